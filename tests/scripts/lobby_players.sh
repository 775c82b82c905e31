#!/usr/bin/env bash
# Players end to end: the parcelora-server of the build folder on a free loopback port with a
# throwaway database, and headless clients started together, each driven by its script. By default
# the four players of the lobby under tests/scripts/lobby/ (host, joiner, third, searcher); a folder
# under tests/scripts/ and player names after the two paths choose others:
#   lobby_players.sh ROOT BUILD [FOLDER NAME...]
# Passes when every script held (and the folder's check.sh, when there is one, passes).
set -euo pipefail
root="$1"
build="$2"
folder="${3:-lobby}"
if [ "$#" -gt 3 ]; then players=("${@:4}"); else players=(host joiner third searcher); fi
work="$(mktemp -d)"
pids=()
server_pid=""
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  if [ -n "$server_pid" ]; then kill -TERM "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  for _ in $(seq 1 50); do
    local port=$((20000 + RANDOM % 12000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return 0; fi
  done
  return 1
}
port="$(free_port)"
client="$build/app/client/parcelora"
server="$build/server/app/parcelora-server"

"$server" --ports "$port:tcp" --db "$work/server.db" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || { echo "$folder: the server stopped" >&2; tail -n 5 "$work/server.log" >&2; exit 1; }
  sleep 0.1
done

for name in "${players[@]}"; do
  "$client" --headless --profile "$work/profile-$name" --host localhost --ports "$port:tcp" \
    --automation "$root/tests/scripts/$folder/$name.txt" --log-file "$work/$name.log" >/dev/null 2>&1 &
  pids+=("$!")
done
status=0
for i in "${!players[@]}"; do
  if wait "${pids[$i]}"; then
    echo "$folder: ${players[$i]} done"
  else
    echo "$folder: ${players[$i]} failed; the end of its log:" >&2
    grep -v "Automation: line" "$work/${players[$i]}.log" | tail -n 6 >&2
    grep "automation failed" "$work/${players[$i]}.log" >&2 || true
    status=1
  fi
done
pids=()
# A folder's check.sh, when it has one, then reads the logs of the server and the players.
if [ "$status" -eq 0 ] && [ -f "$root/tests/scripts/$folder/check.sh" ]; then
  bash "$root/tests/scripts/$folder/check.sh" "$work" "${players[@]}" || status=1
fi
exit "$status"
