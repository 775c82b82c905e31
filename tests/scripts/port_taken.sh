#!/usr/bin/env bash
# The end-to-end scripts' server start when another server already listens on the port it picked:
# it must not take the other one for its own, but start on another port and say so in its own log.
#   port_taken.sh ROOT BUILD
root="$1"
build="$2"
source "$root/tests/scripts/kit.sh"

taken="$(free_port)"
"$server" --listen 127.0.0.1 --ports "$taken:tcp" --db "$work/other.db" >"$work/other.log" 2>&1 &
other_pid=$!
on_exit+=("kill -TERM $other_pid; wait $other_pid")
await_listening "$other_pid" "$work/other.log" 0 127.0.0.1 "$taken" ||
  { echo "port_taken: the other server did not start" >&2; exit 1; }
# The free port the server start is offered first is the taken one, as when another script bound it
# just after the look.
eval "any_$(declare -f free_port)"
free_port() {
  if [ -e "$work/offered" ]; then any_free_port; else touch "$work/offered"; echo "$taken"; fi
}

start_server
status=0
[ "$port" != "$taken" ] || { echo "port_taken: start_server kept the taken port $taken" >&2; status=1; }
grep -q "listening: tcp on 127.0.0.1:$port\$" "$work/server.log" ||
  { echo "port_taken: the server's log does not show it listening on $port:" >&2; cat "$work/server.log" >&2; status=1; }
kill -0 "$server_pid" 2>/dev/null || { echo "port_taken: the server is not running" >&2; status=1; }
[ "$status" -eq 0 ] && echo "port_taken: $taken was taken; the server listens on $port"
exit "$status"
