#!/usr/bin/env bash
# Runs scripts/screenshots against the given build folder into a scratch folder and checks that
# every script under docs/screenshots/ wrote its picture, a PNG of the 720 x 1280 screen.
set -euo pipefail
root="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

bash "$root/scripts/screenshots" --build "$build" --no-build --out "$work"
status=0
for script in "$root"/docs/screenshots/*.txt; do
  # A script may take several pictures: every one must be there.
  for picture in $(grep -oE '^ *screenshot +[^ ]+' "$script" | awk '{print $2}'); do
    file="$work/$picture"
    if [ ! -s "$file" ]; then
      echo "screenshots: $(basename "$script") wrote no $picture" >&2
      status=1
      continue
    fi
    # PNG signature, then the IHDR chunk's width and height (big-endian, bytes 16-23).
    header="$(od -An -tx1 -N24 "$file" | tr -d ' \n')"
    if [ "${header:0:16}" != "89504e470d0a1a0a" ] || [ "${header:32:16}" != "000002d000000500" ]; then
      echo "screenshots: $picture is not a 720 x 1280 PNG (header $header)" >&2
      status=1
    fi
  done
done
exit "$status"
