#!/usr/bin/env bash
# Players end to end: the parcelora-server of the build folder on a free loopback port with a
# throwaway database, and headless clients started together, each driven by its script. By default
# the four players of the lobby under tests/scripts/lobby/ (host, joiner, third, searcher); a folder
# under tests/scripts/ and player names after the two paths choose others:
#   lobby_players.sh ROOT BUILD [FOLDER NAME...]
# Passes when every script held (and the folder's check.sh, when there is one, passes).
root="$1"
build="$2"
folder="${3:-lobby}"
if [ "$#" -gt 3 ]; then players=("${@:4}"); else players=(host joiner third searcher); fi
source "$root/tests/scripts/kit.sh"

start_server
for name in "${players[@]}"; do start_client "$name" "$root/tests/scripts/$folder/$name.txt"; done
finish_clients "$folder"
echo "$folder: ${players[*]} done"
# A folder's check.sh, when it has one, then reads the logs of the server and the players.
if [ -f "$root/tests/scripts/$folder/check.sh" ]; then
  bash "$root/tests/scripts/$folder/check.sh" "$work" "${players[@]}"
fi
