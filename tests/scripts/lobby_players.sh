#!/usr/bin/env bash
# Players end to end: the parcelora-server of the build folder on a free loopback port with a
# throwaway database, and headless clients started together, each driven by its script. By default
# the four players of the lobby under tests/scripts/lobby/ (host, joiner, third, searcher); a folder
# under tests/scripts/ and player names after the two paths choose others:
#   lobby_players.sh ROOT BUILD [FOLDER NAME...]
# The name "restart" stops the server once the players before it are done and starts it again on
# the same database for the players after it. NAME.2 (NAME.3, ...) runs the script NAME.2.txt with
# NAME's profile folder, as the same player starting the game again. FOLDER/server-options, when
# there, holds more options for the server, on one line.
# Passes when every script held (and the folder's check.sh, when there is one, passes).
root="$1"
build="$2"
folder="${3:-lobby}"
if [ "$#" -gt 3 ]; then players=("${@:4}"); else players=(host joiner third searcher); fi
source "$root/tests/scripts/kit.sh"
if [ -f "$root/tests/scripts/$folder/server-options" ]; then
  read -r -a server_options <"$root/tests/scripts/$folder/server-options"
fi

# Runs the players of one group together and waits for them all.
run_group() {
  local name
  for name in "$@"; do start_client "$name" "$root/tests/scripts/$folder/$name.txt"; done
  finish_clients "$folder"
  echo "$folder: $* done"
}

start_server
group=()
for name in "${players[@]}"; do
  if [ "$name" = restart ]; then
    run_group "${group[@]}"
    group=()
    stop_server TERM
    start_server
  else
    group+=("$name")
  fi
done
[ ${#group[@]} -eq 0 ] || run_group "${group[@]}"
# A folder's check.sh, when it has one, then reads the logs of the server and the players.
if [ -f "$root/tests/scripts/$folder/check.sh" ]; then
  bash "$root/tests/scripts/$folder/check.sh" "$work" "${players[@]}"
fi
