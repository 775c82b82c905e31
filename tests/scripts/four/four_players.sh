#!/usr/bin/env bash
# A four-player match on one board, played to its end by four headless clients against the
# reference server: the host makes a private room of four on the board, three players join it by
# number, and every one of them draws lines on its turns (play-match) until the results show.
#   four_players.sh ROOT BUILD SCENE SHAPE SIZE_INDEX [locked]
# A locked board (above level 0) is hosted by a registered player who has 6 ads points (given in
# the database between two runs of its client): the board chooser's popup offers Continue, and the
# room costs the points its level gap asks.
root="$1"
build="$2"
board="$3"
shape="$4"
size="$5"
locked="${6:-}"
source "$root/tests/scripts/kit.sh"
parts="$root/tests/scripts/four"
db="$work/server.db"
case "$shape" in 0 | 1 | 3) dimension=3D ;; *) dimension=2D ;; esac

# compose OUT PART...: the parts one after the other, the board's values filled in.
compose() {
  local out="$1"
  shift
  local part
  for part in "$@"; do cat "$parts/$part"; done | sed -e "s/@BOARD@/$board/g" -e "s/@SHAPE@/$shape/g" \
    -e "s/@SIZE@/$size/g" -e "s/@DIMENSION@/$dimension/g" -e "s|@CONFIRM@|$confirm|" >"$out"
}

start_server
if [ -n "$locked" ]; then
  start_client host "$parts/register.txt"
  finish_clients "$board register"
  sqlite3 "$db" "UPDATE accounts SET ads_points = 6 WHERE name = 'Harrier'"
  host_sign_in=remembered_sign_in.txt
  confirm="expect-text Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn2 Continue\nclick Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn2"
else
  host_sign_in=guest_sign_in.txt
  confirm="# a board of level 0: no popup"
fi
compose "$work/host.txt" "$host_sign_in" host_room.txt play.txt
compose "$work/joiner.txt" guest_sign_in.txt joiner.txt play.txt

start_client host.play "$work/host.txt"
for joiner in first second third; do start_client "$joiner" "$work/joiner.txt"; done
finish_clients "$board"
# Every game-end panel shows what the server recorded for the match.
bash "$root/tests/scripts/match/check.sh" "$work" host.play first second third >/dev/null
if [ -n "$locked" ]; then
  # A new account is level 1: a board unlocking at level 5 costs 4 points, one of 10 or 15 the most, 5.
  case "$shape" in 2 | 5) left=2 ;; *) left=1 ;; esac
  points="$(sqlite3 "$db" "SELECT ads_points FROM accounts WHERE name = 'Harrier'")"
  [ "$points" = "$left" ] || { echo "$board: the host has $points ads points after the room, not $left" >&2; exit 1; }
fi
echo "$board: four players played the match to its end"
