#!/usr/bin/env bash
# Takes the README's board pictures again with the board bench into a scratch folder and checks
# that every one is written: a PNG of the 720 x 1280 screen.
set -euo pipefail
bench="$1"
root="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$bench" --png "$work" >/dev/null
"$bench" --png "$work" ar >/dev/null
status=0
for picture in $(grep -oE 'docs/(board-[A-Z]|match-|countdown-|emoji-|game-end-)[A-Za-z0-9_-]*\.png' "$root/README.md" | sort -u); do
  file="$work/$(basename "$picture")"
  if [ ! -s "$file" ]; then
    echo "board pictures: no $(basename "$picture")" >&2
    status=1
    continue
  fi
  header="$(od -An -tx1 -N24 "$file" | tr -d ' \n')"
  if [ "${header:0:16}" != "89504e470d0a1a0a" ] || [ "${header:32:16}" != "000002d000000500" ]; then
    echo "board pictures: $(basename "$picture") is not a 720 x 1280 PNG (header $header)" >&2
    status=1
  fi
done
exit "$status"
