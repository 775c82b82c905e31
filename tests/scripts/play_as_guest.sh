#!/usr/bin/env bash
# Runs scripts/play against the given build folder on free loopback ports, with a throwaway server
# folder and profile, and drives the client to the lobby as a guest. Exits with the client's status.
set -euo pipefail
root="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A port nothing listens on, below the range the system hands out for port 0, so it cannot meet the
# other tests' servers.
free_port() {
  for _ in $(seq 1 50); do
    local port=$((20000 + RANDOM % 12000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return 0; fi
  done
  return 1
}
port="$(free_port)"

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

bash "$root/scripts/play" --no-setup --build "$build" --ports "$port:tcp" \
  --data "$work/server" --profile "$work/profile" -- --automation "$work/guest.txt"
