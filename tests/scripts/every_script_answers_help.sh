#!/usr/bin/env bash
# Every script answers --help with its usage and nothing else: status 0, a few "usage:" lines, and
# no tool run (stand-ins for the build, package and format tools, first on the PATH, record any
# call). An unknown option is one line on standard error and status 2, again with nothing run.
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin"
for tool in cmake ninja ctest apt-get sudo dpkg-query clang-format clang++ git; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for script in "$root"/scripts/* "$root"/.ci/run; do
  [ -f "$script" ] || continue   # scripts/lib holds what the scripts source
  name="${script#"$root"/}"
  rm -f "$work/called"
  out="$(cd "$work" && timeout 20 bash "$script" --help 2>"$work/err")"
  status=$?
  [ "$status" -eq 0 ] || fail "$name --help exits $status"
  [ -s "$work/err" ] && fail "$name --help writes to standard error: $(cat "$work/err")"
  [ -f "$work/called" ] && fail "$name --help ran: $(cat "$work/called")"
  first="$(printf '%s\n' "$out" | head -n 1)"
  case "$first" in "usage: $name"*) ;; *) fail "$name --help starts with '$first', not 'usage: $name'" ;; esac
  lines="$(printf '%s\n' "$out" | wc -l)"
  [ "$lines" -le 4 ] || fail "$name --help prints $lines lines: usage lines only"
  if printf '%s\n' "$out" | grep -qE '^(set |cd |if |for )'; then fail "$name --help prints shell: $out"; fi

  rm -f "$work/called"
  (cd "$work" && timeout 20 bash "$script" --no-such-option >/dev/null 2>"$work/err")
  status=$?
  [ "$status" -eq 2 ] || fail "$name --no-such-option exits $status, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name --no-such-option: not one line: $(cat "$work/err")"
  [ -f "$work/called" ] && fail "$name --no-such-option ran: $(cat "$work/called")"
done
exit "$failed"
