#!/usr/bin/env bash
# Times the demo flight three ways in one run: simhost alone (the module
# loaded, no client), simhost with vexu beside it in lock-step, and the
# in-process whole-flight benchmark; prints the times, the speed against
# real time, the ratios, the programs' peak memory and their CPU time (user +
# system, from /proc) with the CPU per engine cycle of the pair.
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
cycles=$(( flight_sec * 1000 / 40 ))   # the engine runs every 40 ms of simulator time
tck=$(getconf CLK_TCK)

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
# Peak resident memory (VmHWM, kB) of a process, 0 once it has gone.
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
# CPU ticks (user + system) of a process itself, and of its waited-for
# children; the name in field 2 has no spaces for these programs.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
child_ticks() { awk '{print $16 + $17}' "/proc/$1/stat" 2>/dev/null || echo 0; }

# run <name> <extra simhost args...>: flies the demo on a fresh copy of demo/.
run() {
  local name=$1; shift
  rm -rf "$work/$name"; cp -r "$src/demo" "$work/$name"
  local t0 t1 pid spid= vpid simpeak=0 vpeak=0 vticks=0 h
  t0=$(now)
  # A subshell waits for simhost, which waits for vexu: the subshell's child
  # time is the pair's whole CPU time, read before the subshell exits.
  (
    SKH_SIM_SOCKET=$work/$name.sock SKH_MODULE_PATH=$build/module \
      "$simhost" --root "$work/$name" --scenario "$work/$name/KSEA_KPDX.scn" "$@" >"$work/$name.out" 2>"$work/$name.err"
    rc=$?
    child_ticks "$BASHPID" >"$work/$name.cpu"
    exit $rc
  ) &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    [[ -n $spid ]] || spid=$(pgrep -P "$pid" -x simhost || true)
    if [[ -n $spid ]]; then
      h=$(hwm "$spid"); (( h > simpeak )) && simpeak=$h
      vpid=$(pgrep -P "$spid" -x vexu || true)
      if [[ -n $vpid ]]; then
        h=$(hwm "$vpid"); (( h > vpeak )) && vpeak=$h
        h=$(ticks "$vpid"); (( h > vticks )) && vticks=$h
      fi
    fi
    sleep 0.02
  done
  wait "$pid" || { echo "lockstep.sh: $name run failed" >&2; cat "$work/$name.err" >&2; exit 1; }
  t1=$(now)
  grep -q '^phase .* end ' "$work/$name.out" || { echo "lockstep.sh: $name run did not reach the end" >&2; exit 1; }
  # vexu's time is its last look before it ended (within 20 ms of its end).
  echo "$(calc "$t1 - $t0") $simpeak $vpeak $(cat "$work/$name.cpu") $vticks"
}

read -r alone alone_mem _ _ _ < <(run alone)
read -r locked locked_mem vexu_mem pair_ticks vexu_ticks < <(SKH_SIM_LOCKSTEP=1 run lockstep --launch "$vexu" --root "$work/lockstep" \
  --script "$work/lockstep/device.script" --answers yes)
t0=$(now)
"$flight" >"$work/flight.out" || { cat "$work/flight.out"; echo "lockstep.sh: bench_flight failed" >&2; exit 1; }
t1=$(now)
inproc=$(calc "$t1 - $t0")
engine=$(awk '/^engine cycles:/ {print $3}' "$work/flight.out")

printf 'simhost alone:                 %7.2f s  %7.0fx real time  peak %6d kB\n' "$alone" "$(calc "$flight_sec / $alone")" "$alone_mem"
printf 'simhost + vexu in lock-step:   %7.2f s  %7.0fx real time  peak %6d kB (vexu %d kB)\n' "$locked" "$(calc "$flight_sec / $locked")" "$locked_mem" "$vexu_mem"
pair_cpu=$(calc "$pair_ticks / $tck"); vexu_cpu=$(calc "$vexu_ticks / $tck")
printf 'lock-step CPU (user + system): %7.2f s  simhost %.2f s, vexu %.2f s\n' "$pair_cpu" "$(calc "$pair_cpu - $vexu_cpu")" "$vexu_cpu"
printf 'lock-step CPU per engine cycle:%7.1f us  (%d cycles)\n' "$(calc "$pair_cpu * 1000000 / $cycles")" "$cycles"
printf 'in-process whole flight:       %7.2f s  (engine cycles %s s)\n' "$inproc" "$engine"
printf 'lock-step / simhost alone:     %7.2f\n' "$(calc "$locked / $alone")"
printf 'lock-step / in-process flight: %7.2f\n' "$(calc "$locked / $inproc")"
