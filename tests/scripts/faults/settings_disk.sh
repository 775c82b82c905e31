#!/usr/bin/env bash
# A settings disk that refuses writes, in a mount namespace of the script's own: the profile folder
# made read-only by a bind mount, and a full small tmpfs. Each time a client that changes its language
# logs one clear error and the settings file of the run before stays as it was.
#   settings_disk.sh ROOT BUILD
# Needs root (mount namespaces; root writes through any file permission); skipped otherwise (77).
root="$1"
build="$2"
if [ "$(id -u)" -ne 0 ]; then
  echo "settings_disk: skipped: mount namespaces need root (CI runs as root)"
  exit 77
fi
if [ -z "${PARCELORA_IN_MOUNT_NS:-}" ]; then
  PARCELORA_IN_MOUNT_NS=1 exec unshare --mount --propagation private bash "$0" "$@" ||
    { echo "settings_disk: skipped: this machine refuses mount namespaces"; exit 77; }
fi
source "$root/tests/scripts/kit.sh"
faults="$root/tests/scripts/faults"
start_server

start_client first "$faults/settings_keep.txt"
finish_clients settings_disk
good="$work/profile-first"
[ -f "$good/settings.json" ] || { echo "settings_disk: the first run wrote no settings file" >&2; exit 1; }

read_only() {
  mount --bind "$1" "$1"
  mount -o remount,bind,ro "$1"
}
full_tmpfs() {
  local keep="$work/keep-$2"
  cp -a "$1" "$keep"
  mount -t tmpfs -o size=64k tmpfs "$1"
  cp -a "$keep/." "$1/"
  dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true
}

status=0
for refusal in read_only full_tmpfs; do
  profile="$work/profile-$refusal"
  cp -a "$good" "$profile"
  "$refusal" "$profile" "$refusal"
  on_exit+=("umount $profile")
  before="$(sha256sum <"$profile/settings.json")"
  start_client "$refusal" "$faults/settings_refused.txt"
  if ! finish_clients "settings_disk $refusal"; then status=1; continue; fi
  if [ "$(sha256sum <"$profile/settings.json")" != "$before" ]; then
    echo "settings_disk $refusal: the settings file changed" >&2
    status=1
  fi
  reports="$(grep -c "^error: SettingsStore: cannot save" "$work/$refusal.log" || true)"
  if [ "$reports" != 1 ]; then
    echo "settings_disk $refusal: the refusal was logged $reports times, not once" >&2
    status=1
  fi
  [ "$status" -eq 0 ] && echo "settings_disk $refusal: one clear error, the settings of the run before intact"
done
exit "$status"
