#!/usr/bin/env bash
# Times the demo flight three ways in one run: simhost alone (the module
# loaded, no client), simhost with vexu beside it in lock-step, and the
# in-process whole-flight benchmark; prints the times, the speed against
# real time, the ratios and the programs' peak memory.
#   bench/lockstep.sh [<bench build dir>]    (default: build/bench)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build/bench}" && pwd)
simhost=$build/simhost/simhost
vexu=$build/vexu/vexu
flight=$build/bench/bench_flight
for f in "$simhost" "$vexu" "$build/module/Skyhollow.so" "$flight"; do
  [[ -e $f ]] || { echo "lockstep.sh: $f is missing (cmake --preset bench && cmake --build build/bench)" >&2; exit 2; }
done
work=$(mktemp -d /tmp/skh-lockstep-XXXXXX)
trap 'rm -rf "$work"' EXIT
flight_sec=5462   # the demo scenario's simulator time, 01:31:02

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
# Peak resident memory (VmHWM, kB) of a process, 0 once it has gone.
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# run <name> <extra simhost args...>: flies the demo on a fresh copy of demo/.
run() {
  local name=$1; shift
  rm -rf "$work/$name"; cp -r "$src/demo" "$work/$name"
  local t0 t1 pid vpid simpeak=0 vpeak=0 h
  t0=$(now)
  SKH_SIM_SOCKET=$work/$name.sock SKH_MODULE_PATH=$build/module \
    "$simhost" --root "$work/$name" --scenario "$work/$name/KSEA_KPDX.scn" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    h=$(hwm "$pid"); (( h > simpeak )) && simpeak=$h
    vpid=$(pgrep -P "$pid" -x vexu || true)
    if [[ -n $vpid ]]; then h=$(hwm "$vpid"); (( h > vpeak )) && vpeak=$h; fi
    sleep 0.05
  done
  wait "$pid" || { echo "lockstep.sh: $name run failed" >&2; cat "$work/$name.err" >&2; exit 1; }
  t1=$(now)
  grep -q '^phase .* end ' "$work/$name.out" || { echo "lockstep.sh: $name run did not reach the end" >&2; exit 1; }
  echo "$(calc "$t1 - $t0") $simpeak $vpeak"
}

read -r alone alone_mem _ < <(run alone)
read -r locked locked_mem vexu_mem < <(SKH_SIM_LOCKSTEP=1 run lockstep --launch "$vexu" --root "$work/lockstep" \
  --script "$work/lockstep/device.script" --answers yes)
t0=$(now)
"$flight" >"$work/flight.out" || { cat "$work/flight.out"; echo "lockstep.sh: bench_flight failed" >&2; exit 1; }
t1=$(now)
inproc=$(calc "$t1 - $t0")
engine=$(awk '/^engine cycles:/ {print $3}' "$work/flight.out")

printf 'simhost alone:                 %7.2f s  %7.0fx real time  peak %6d kB\n' "$alone" "$(calc "$flight_sec / $alone")" "$alone_mem"
printf 'simhost + vexu in lock-step:   %7.2f s  %7.0fx real time  peak %6d kB (vexu %d kB)\n' "$locked" "$(calc "$flight_sec / $locked")" "$locked_mem" "$vexu_mem"
printf 'in-process whole flight:       %7.2f s  (engine cycles %s s)\n' "$inproc" "$engine"
printf 'lock-step / simhost alone:     %7.2f\n' "$(calc "$locked / $alone")"
printf 'lock-step / in-process flight: %7.2f\n' "$(calc "$locked / $inproc")"
