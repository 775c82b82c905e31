#!/usr/bin/env bash
# The daily sign-in gifts over two days: a new account's first sign-in and its gift received, then
# the server started again on the same database with its calendar a day ahead: the automatic
# sign-in brings the day-2 gift. The database holds both days' coins.
#   daily_gifts.sh ROOT BUILD
root="$1"
build="$2"
source "$root/tests/scripts/kit.sh"
db="$work/server.db"
# The player's coins, cycle day and gifts waiting.
standing() { sqlite3 "$db" "SELECT a.coins, a.daily_day, (SELECT count(*) FROM gifts g WHERE g.account_id = a.id)
                            FROM accounts a WHERE a.name = 'Plover'"; }
expect_standing() {
  local deadline=$((SECONDS + 10))
  until [ "$(standing)" = "$1" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "daily_gifts: $2: coins|day|gifts $(standing), expected $1" >&2
      exit 1
    fi
    sleep 0.1
  done
}

start_server
start_client plover "$root/tests/scripts/daily/first_day.txt"
finish_clients "daily_gifts first day"
expect_standing "10|1|0" "after the first day"

stop_server TERM
server_options=(--days-ahead 1)
start_server
start_client plover.next "$root/tests/scripts/daily/next_day.txt"
finish_clients "daily_gifts next day"
expect_standing "25|2|0" "after the next day"
echo "daily_gifts: both days' gifts shown, received and kept"
