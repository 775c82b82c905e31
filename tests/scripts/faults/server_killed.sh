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
wait_log player "MessageMngGame: r_Start" 120
# The day's gift collected before the match: 10 coins, no gift left.
deadline=$((SECONDS + 10))
until [ "$(sqlite3 "$db" "SELECT coins FROM accounts WHERE name = 'Kestrel'")" = 10 ]; do
  [ "$SECONDS" -lt "$deadline" ] || { echo "server_killed: the collected gift is not in the database" >&2; exit 1; }
  sleep 0.1
done
before="$(holdings)"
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
