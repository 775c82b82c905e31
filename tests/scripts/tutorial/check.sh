#!/usr/bin/env bash
# After the tutorial's walk (check.sh WORK PLAYER...: the folder of the logs, the players): between
# the tutorial's start and the guest's leaving it, the guest's log holds no sent message (pings
# aside, which the connection sends on its own and never logs).
set -euo pipefail
log="$1/guest.log"
sent="$(awk '/Scene Awake : Tutorial/{inside=1} /Tutorial clicked/{inside=0} inside && /[Mm]essage sent|no message client to send/' "$log")"
if ! grep -q "Scene Awake : Tutorial" "$log"; then
  echo "tutorial: the tutorial never started" >&2
  exit 1
fi
if [ -n "$sent" ]; then
  echo "tutorial: messages were sent while the tutorial ran:" >&2
  echo "$sent" >&2
  exit 1
fi
echo "tutorial: nothing was sent while the tutorial ran"
