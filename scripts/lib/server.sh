# Sourced by the scripts that start a game server of their own. The server's log, not a connection
# to its port, tells that it listens: another program may already listen on the same port, and a
# connection would then reach that one.

# await_listening PID LOG OFFSET ADDRESS PORT: status 0 once the server PID has written, past the
# first OFFSET bytes of LOG, that it listens on ADDRESS:PORT; 1 once it has written that it could not
# bind there, has stopped, or has done neither within 10 s.
await_listening() {
  local pid="$1" log="$2" offset="$3" where="$4:$5" seen
  for _ in $(seq 1 100); do
    # "... listening: tcp on ADDRESS:PORT" or "... tcp on ADDRESS:PORT skipped: cannot bind: ...".
    seen="$(tail -c +"$((offset + 1))" "$log" 2>/dev/null | awk -v where="$where" '
      { for (i = 1; i < NF; i++) if ($i == "on" && $(i + 1) == where) {
          if ($(i + 2) == "skipped:") { print "skipped"; exit }
          if (/listening: /) { print "listening"; exit } } }')"
    [ "$seen" = listening ] && return 0
    [ "$seen" = skipped ] && return 1
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# log_size LOG: the bytes LOG holds now (0 when it is not there yet), the OFFSET of await_listening.
log_size() {
  stat -c %s "$1" 2>/dev/null || echo 0
}

# free_port: a port nothing listens on now, below the range the system hands out for port 0 (so no
# client's own end of a connection takes it). Another script may pick the same one before the
# server binds it: await_listening tells, and the caller picks again.
free_port() {
  for _ in $(seq 1 50); do
    local port=$((20000 + RANDOM % 12000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return 0; fi
  done
  return 1
}

# launch_server LOG ADDRESS KIND PORT COMMAND...: runs COMMAND --listen ADDRESS --ports PORT:KIND in
# the background, its output added to LOG, and waits until it listens. PORT "free" takes a free port,
# and another when another program took that one first. Sets server_pid and server_port; status 1
# (with the end of LOG on standard error) when it does not listen.
launch_server() {
  local log="$1" address="$2" kind="$3" wanted="$4" offset candidate
  shift 4
  for _ in $(seq 1 10); do
    candidate="$wanted"
    if [ "$wanted" = free ]; then candidate="$(free_port)" || break; fi
    offset="$(log_size "$log")"
    "$@" --listen "$address" --ports "$candidate:$kind" >>"$log" 2>&1 &
    server_pid=$!
    if await_listening "$server_pid" "$log" "$offset" "$address" "$candidate"; then
      server_port="$candidate"
      return 0
    fi
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
    # Only a port taken first is worth another try.
    [ "$wanted" = free ] && tail -c +"$((offset + 1))" "$log" | grep -q "cannot bind" || break
  done
  echo "the game server did not listen on $address (${wanted/free/a free port}); its log ends with:" >&2
  tail -n 5 "$log" >&2
  return 1
}
