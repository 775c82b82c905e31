#!/usr/bin/env bash
# The server killed in the middle of a match (SIGKILL: no goodbye, no flush of its own): the client
# offers the restart, restarts to the login scene and signs in again by itself on the server started
# again on the same database, and the database lost nothing the player had.
#   server_killed.sh ROOT BUILD
root="$1"
build="$2"
source "$root/tests/scripts/kit.sh"
db="$work/server.db"

# What a player owns, as the database holds it (the sign-in time aside).
holdings() {
  sqlite3 "$db" "SELECT name, coins, xp, ads_points, icon, frame, color1, color2, color3, color4,
                        daily_day FROM accounts ORDER BY id;
                 SELECT * FROM owned_items ORDER BY 1, 2, 3;
                 SELECT * FROM season_xp ORDER BY 1, 2;
                 SELECT count(*) FROM gifts;"
}

start_server
start_client player "$root/tests/scripts/faults/server_killed.txt"
# The second match's start.
deadline=$((SECONDS + 240))
until [ "$(cat "$work/player.log" 2>/dev/null | grep -c "MessageMngGame: r_Start")" -ge 2 ]; do
  if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "${client_pids[0]}" 2>/dev/null; then
    echo "server_killed: the second match did not start" >&2
    finish_clients server_killed
    exit 1
  fi
  sleep 0.1
done
before="$(holdings)"
# The day's gift (10 coins) and the first match's experience are in the database.
sqlite3 "$db" "SELECT coins >= 10 AND xp > 0 FROM accounts WHERE name = 'Kestrel'" | grep -qx 1 ||
  { echo "server_killed: the gift or the match results are not in the database: $before" >&2; exit 1; }
stop_server KILL
wait_log player "MessageClient: connection lost" 20
start_server
status=0
finish_clients server_killed || status=1
after="$(holdings)"
if [ "$before" != "$after" ]; then
  echo "server_killed: the database changed across the kill:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  status=1
fi
grep -q "Kestrel" <<<"$after" || { echo "server_killed: the account is gone" >&2; status=1; }
[ "$status" -eq 0 ] && echo "server_killed: the popup, the restart and the sign-in again held; nothing lost"
exit "$status"
