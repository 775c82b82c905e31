#!/usr/bin/env bash
# Runs scripts/play against the given build folder on free loopback ports, with a throwaway server
# folder and profile, and drives the client to the lobby as a guest. Exits with the client's status.
set -euo pipefail
root="$1"
build="$2"
# A throwaway folder and a free loopback port, as the other end-to-end scripts have them.
source "$root/tests/scripts/kit.sh"

cat >"$work/guest.txt" <<SCRIPT
wait-scene LoginScene
click LoginScene/Canvas/languagePnl/Box/Btn_EN
expect-log "isConnected = true"
click LoginScene/Canvas/mainLoginPageUIPnl/btnGuest
click Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1
click Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1
wait-scene MainRoomScene 30
quit
SCRIPT

# Another script may take the free port before the server binds it: then play says so, and this
# tries again on another port.
port="$(free_port)"
for _ in 1 2 3; do
  status=0
  bash "$root/scripts/play" --no-setup --build "$build" --ports "$port:tcp" \
    --data "$work/server" --profile "$work/profile" -- --automation "$work/guest.txt" 2>"$work/play.err" || status=$?
  cat "$work/play.err" >&2
  grep -q "could not listen on port" "$work/play.err" || exit "$status"
  port="$(free_port)"
done
exit "$status"
