#!/usr/bin/env bash
# The network between a client and the server cut for a while: the server in a network namespace of
# its own behind a veth pair, the link slowed and lossy by tc netem (delay and a little loss) and
# cut by netem dropping everything, then mended. The client plays on the stream-plus-datagram
# transport, so pings go as datagrams and a cut loses them.
#   net_cut.sh ROOT BUILD SCRIPT CUT_SECONDS WATCHDOG_PACE_PERCENT
# The client's script (under tests/scripts/faults/) checks what the watchdog did; the cut starts a
# second after the match has begun. Needs root (network namespaces); skipped otherwise (status 77).
# Without netem in the kernel the link has no delay or loss and the cut takes the link down instead.
root="$1"
build="$2"
script="$3"
cut_seconds="$4"
pace="$5"
name="net_cut $(basename "$script" .txt)"
if [ "$(id -u)" -ne 0 ]; then
  echo "$name: skipped: network namespaces need root (CI runs as root)"
  exit 77
fi
source "$root/tests/scripts/kit.sh"

ns="pcl-cut-$$"
host_if="pc$$h"
ns_if="pc$$n"
subnet="10.231.$(($$ % 250)).$((($$ / 250 % 60) * 4))"
host_ip="${subnet%.*}.$((${subnet##*.} + 1))"
server_address="${subnet%.*}.$((${subnet##*.} + 2))"
if ! ip netns add "$ns" 2>/dev/null; then
  echo "$name: skipped: this machine refuses network namespaces (ip netns add failed)"
  exit 77
fi
on_exit+=("ip link del $host_if" "ip netns del $ns")
in_ns=(ip netns exec "$ns")
ip link add "$host_if" type veth peer name "$ns_if"
ip link set "$ns_if" netns "$ns"
ip addr add "$host_ip/30" dev "$host_if"
ip link set "$host_if" up
"${in_ns[@]}" ip addr add "$server_address/30" dev "$ns_if"
"${in_ns[@]}" ip link set "$ns_if" up
"${in_ns[@]}" ip link set lo up

slow_link="delay 30ms 10ms loss 1%"
netem=1
# shellcheck disable=SC2086
tc qdisc add dev "$host_if" root netem $slow_link 2>/dev/null || netem=0
if [ "$netem" -eq 1 ]; then
  # shellcheck disable=SC2086
  "${in_ns[@]}" tc qdisc add dev "$ns_if" root netem $slow_link
else
  echo "$name: note: no tc netem in this kernel: the link has no delay or loss, the cut takes it down"
fi
# Both directions at once.
cut_link() {
  if [ "$netem" -eq 1 ]; then
    tc qdisc change dev "$host_if" root netem loss 100%
    "${in_ns[@]}" tc qdisc change dev "$ns_if" root netem loss 100%
  else
    ip link set "$host_if" down
  fi
}
mend_link() {
  if [ "$netem" -eq 1 ]; then
    # shellcheck disable=SC2086
    tc qdisc change dev "$host_if" root netem $slow_link
    # shellcheck disable=SC2086
    "${in_ns[@]}" tc qdisc change dev "$ns_if" root netem $slow_link
  else
    ip link set "$host_if" up
  fi
}

port_kind=bichannel
start_server "${in_ns[@]}"
start_client player "$root/tests/scripts/faults/$script" --watchdog-pace "$pace"
wait_log player "MessageMngGame: r_Start" 120
sleep 1
cut_link
echo "$name: the link is cut for $cut_seconds s"
sleep "$cut_seconds"
mend_link
echo "$name: the link is back"
finish_clients "$name" || exit 1
echo "$name: every command held"
