# Shared by the end-to-end scripts that start their own server (sourced): a throwaway folder, the
# reference server on a free loopback port, clients in the background, and waits on their logs.
# Each script sets root and build first.
set -euo pipefail
work="$(mktemp -d)"
client="$build/app/client/parcelora"
server="$build/server/app/parcelora-server"
server_pid=""
client_pids=()
client_names=()
# Extra cleanup steps of the script (namespaces, mounts), run first.
on_exit=()
kit_cleanup() {
  local step
  for pid in "${client_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  stop_server TERM
  for step in "${on_exit[@]}"; do eval "$step" 2>/dev/null || true; done
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap kit_cleanup EXIT

source "$root/scripts/lib/server.sh"
# The transport of the server's port and the clients' port list.
port_kind=tcp

# start_server [PREFIX...]: the server on a free port ($port_kind) with its database in $work, port
# set to it; PREFIX runs it (e.g. "ip netns exec NAME"). Returns once it listens on ADDRESS (default
# 127.0.0.1). Started again (a restart), it keeps the port the clients know.
# server_options: more options of the server.
server_address=127.0.0.1
server_options=()
port=""
start_server() {
  launch_server "$work/server.log" "$server_address" "$port_kind" "${port:-free}" \
    "$@" "$server" --db "$work/server.db" "${server_options[@]}" || exit 1
  port="$server_port"
}

# stop_server SIGNAL
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "-$1" "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}

# start_client NAME SCRIPT [OPTION...]: a headless client with its own log, in the background; its
# profile is named by NAME up to a dot, so "ann" and "ann.again" are one player run twice.
start_client() {
  local name="$1" script="$2"
  shift 2
  "$client" --headless --profile "$work/profile-${name%%.*}" --host "$server_address" --ports "$port:$port_kind" \
    --automation "$script" --log-file "$work/$name.log" "$@" >/dev/null 2>&1 &
  client_pids+=("$!")
  client_names+=("$name")
}

# wait_log NAME TEXT SECONDS: until the client's log holds TEXT.
wait_log() {
  local deadline=$((SECONDS + $3))
  until grep -qF -- "$2" "$work/$1.log" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then echo "$1: no \"$2\" in its log within $3 s" >&2; return 1; fi
    sleep 0.1
  done
}

# finish_clients LABEL: waits for every client; on a failure prints the end of its log. Exit status 1
# when any failed.
finish_clients() {
  local status=0 i
  for i in "${!client_pids[@]}"; do
    if ! wait "${client_pids[$i]}"; then
      local log="$work/${client_names[$i]}.log"
      echo "$1: ${client_names[$i]} failed; the end of its log:" >&2
      grep -v "Automation: line" "$log" | tail -n 6 >&2
      grep "automation failed" "$log" >&2 || true
      status=1
    fi
  done
  client_pids=()
  client_names=()
  return "$status"
}
