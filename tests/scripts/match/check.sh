#!/usr/bin/env bash
# After the match scripts held: every game-end panel a player saw shows what the server recorded
# for that match (the same players, experience and coins), and a player with no panel saw none.
#   check.sh WORK NAME...   (WORK holds server.log and NAME.log of each player)
set -euo pipefail
work="$1"
shift
# One line per match: its entries sorted, "player 5 +12 XP +3 coins; player 6 ...".
sorted_entries() { tr ',' '\n' | sed 's/^ *//' | sort | paste -sd ';' -; }
server_results="$( (grep -o 'Match: room [0-9]* results: .*' "$work/server.log" || true) | sed 's/.*results: //' |
  while read -r line; do echo "$line" | sorted_entries; done)"
status=0
for name in "$@"; do
  # The rows of each panel, a new panel at each row 1.
  panels="$( (grep -o 'MainRoomSceneMng: game end row [0-9]*: .*' "$work/$name.log" || true) |
    sed -E 's/.*row ([0-9]+): player ([0-9]+) "[^"]*" (.*)/\1 player \2 \3/' |
    awk '$1 == 1 && NR > 1 { print line; line = "" } { $1 = ""; sub(/^ /, ""); line = line (line == "" ? "" : ",") $0 }
         END { if (line != "") print line }' |
    while read -r line; do echo "$line" | sorted_entries; done)"
  [ -z "$panels" ] && continue
  while read -r panel; do
    if grep -qxF "$panel" <<<"$server_results"; then
      echo "check: $name's game-end panel matches the server: $panel"
    else
      echo "check: $name's game-end panel shows \"$panel\"; the server recorded:" >&2
      echo "$server_results" >&2
      status=1
    fi
  done <<<"$panels"
done
exit "$status"
