#!/usr/bin/env bash
# Runs the benchmarks with goals and prints each figure beside its goal: the
# median and the worst of <runs> runs, with the load average (/proc/loadavg)
# before and after. List Flights, the Administrator's actions, the older
# Administrator's pages, the log line, the engine cycle of the whole flight
# and the lock-step flight.
#   bench/run.sh [<runs> [<bench build dir>]]    (default: 10, build/bench)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
build=$(cd "${2:-$src/build/bench}" && pwd)
b=$build/bench
for f in bench_dispatch bench_admin bench_admin07 bench_world bench_flight; do
  [[ -x $b/$f ]] || { echo "run.sh: $b/$f is missing (cmake --preset bench && cmake --build build/bench)" >&2; exit 2; }
done
load() { cut -d' ' -f1 /proc/loadavg; }
# Median and worst of the numbers on stdin: "median <m> worst <w>".
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "median %.2f worst %.2f", v[int((NR + 1) / 2)], v[NR] }'; }
work=$(mktemp -d /tmp/skh-bench-run-XXXXXX)
trap 'rm -rf "$work"' EXIT

echo "== List Flights (bench_dispatch, $runs runs of 10 searches; load $(load))"
for ((i = 0; i < runs; i++)); do "$b/bench_dispatch" >>"$work/dispatch.out"; done
first=$(awk '/first search/ { print $7 }' "$work/dispatch.out" | stats)
later=$(awk '/later searches:/ { print $4 }' "$work/dispatch.out" | stats)
ratio=$(awk '/all 10 searches/ { gsub(/[(]/, "", $10); print $10 }' "$work/dispatch.out" | stats)
sys=$(awk '/system time:/ { gsub(/[(%)]/, "", $9); print $9 }' "$work/dispatch.out" | stats)
faults=$(awk '/^  page faults/ { print $8 }' "$work/dispatch.out" | stats)
loads=$(awk '/^List Flights/ { sub(/,$/, "", $(NF - 2)); printf "%s ", $(NF - 2) }' "$work/dispatch.out")
printf '  first search:             %-32s ms   goal: under 100 ms (load < 4)\n' "$first"
printf '  later searches (median):  %-32s ms   goal: under 50 ms (load < 4)\n' "$later"
printf '  wall / CPU of a run:      %-32s      goal: under 2\n' "$ratio"
printf '  system share of CPU:      %-32s %%    goal: under 20 %%\n' "$sys"
printf '  page faults, first search: %-31s      (the airport table touched the first time)\n' "$faults"
printf '  load before each run:     %s\n' "$loads"

echo "== Administrator actions (bench_admin, $runs runs each; load $(load))"
"$b/bench_admin" "$runs" | tail -n +2

echo "== The older Administrator's pages (bench_admin07, $runs runs each; load $(load))"
"$b/bench_admin07" "$runs" | tail -n +2

echo "== A log line (bench_world BM_LogLine, $runs repetitions; load $(load))"
"$b/bench_world" --benchmark_filter='BM_LogLine$' --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /^"BM_LogLine"$/ { print $4 }' | stats | sed 's/^/  CPU per line (ns): /'
# The system calls of 1,000 lines: one write each, nothing else.
if command -v strace >/dev/null; then
  strace -f -c -o "$work/log.strace" "$b/bench_world" --benchmark_filter='BM_LogLine$' --benchmark_min_time=0.05 >/dev/null 2>&1 || true
  awk '$NF == "write" || $NF == "openat" || $NF == "close" || $NF == "newfstatat" || $NF == "statx" || $NF ~ /inotify/ { printf "  %s %s", $NF, $4 } END { print "   (whole run, lines and set-up; goal: writes only, one a line)" }' "$work/log.strace"
fi

echo "== Engine cycle of the whole flight (bench_flight, $runs runs; load $(load))"
for ((i = 0; i < runs; i++)); do "$b/bench_flight" >>"$work/flight.out"; done
printf '  engine us a cycle:        %s   (no worse than before)\n' \
  "$(awk '/^harness:/ { print $(NF - 3) }' "$work/flight.out" | stats)"
printf '  whole run in process (s): %s\n' "$(awk '/^engine cycles:/ { gsub(/;/, "", $3); print $9 }' "$work/flight.out" | stats)"

if [[ -x $build/simhost/simhost && -x $build/vexu/vexu ]]; then
  lruns=${LOCKSTEP_RUNS:-3}
  echo "== Lock-step flight (bench/lockstep.sh, $lruns runs; load $(load))"
  for ((i = 0; i < lruns; i++)); do "$src/bench/lockstep.sh" "$build" >>"$work/lockstep.out"; done
  printf '  lock-step wall (s):       %s   (no worse than before)\n' \
    "$(awk -F: '/^simhost \+ vexu in lock-step/ { split($2, a, " "); print a[1] }' "$work/lockstep.out" | stats)"
  printf '  CPU per engine cycle (us): %s\n' \
    "$(awk -F: '/^lock-step CPU per engine cycle/ { split($2, a, " "); print a[1] }' "$work/lockstep.out" | stats)"
fi
echo "load after: $(load)"
