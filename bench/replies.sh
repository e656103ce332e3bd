#!/usr/bin/env bash
# Records the bytes of every status reply the module sends the device over
# the lock-step demo flight (SKH_REPLY_RECORD), and prints the reply count
# and the recording's SHA-256. Given an earlier recording, compares the two
# byte for byte and names the first reply that differs.
#   bench/replies.sh <recording> [<earlier recording>] [<bench build dir>]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: bench/replies.sh <recording> [<earlier recording>] [<build dir>]" >&2; exit 2; }
out=$(realpath -m "$1")
earlier=${2:-}
build=$(cd "${3:-$src/build/bench}" && pwd)
simhost=$build/simhost/simhost
vexu=$build/vexu/vexu
for f in "$simhost" "$vexu" "$build/module/Skyhollow.so"; do
  [[ -e $f ]] || { echo "replies.sh: $f is missing (cmake --preset bench && cmake --build build/bench)" >&2; exit 2; }
done
reply_size=2108
work=$(mktemp -d /tmp/skh-replies-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$src/demo" "$work/demo"
rm -f "$out"
SKH_REPLY_RECORD=$out SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET=$work/sim.sock SKH_MODULE_PATH=$build/module \
  "$simhost" --root "$work/demo" --scenario "$work/demo/KSEA_KPDX.scn" --launch "$vexu" --root "$work/demo" \
  --script "$work/demo/device.script" --answers yes >"$work/out" 2>"$work/err" ||
  { echo "replies.sh: the flight failed" >&2; cat "$work/err" >&2; exit 1; }
grep -q '^phase .* end ' "$work/out" || { echo "replies.sh: the flight did not reach the end" >&2; exit 1; }
[[ -s $out ]] || { echo "replies.sh: no reply was recorded" >&2; exit 1; }
size=$(stat -c %s "$out")
(( size % reply_size == 0 )) || { echo "replies.sh: $size bytes is no whole number of replies" >&2; exit 1; }
echo "replies: $(( size / reply_size ))  sha256: $(sha256sum "$out" | cut -d' ' -f1)"
[[ -n $earlier ]] || exit 0
if cmp -s "$earlier" "$out"; then
  echo "same bytes as $earlier"
  exit 0
fi
first=$(cmp "$earlier" "$out" 2>/dev/null | awk '{print $5}' | tr -d ,) || true
if [[ -n $first ]]; then
  echo "differs from $earlier at byte $first (reply $(( (first - 1) / reply_size )))" >&2
else
  echo "differs from $earlier in length ($(stat -c %s "$earlier") against $size bytes)" >&2
fi
exit 1
