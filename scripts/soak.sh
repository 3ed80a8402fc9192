#!/usr/bin/env bash
# Plays N seeded headless matches on every stage and on the battle stage and
# prints the peak resident memory of each run, to show memory stays flat.
#
#   bash scripts/soak.sh N [--preset release|dev] [--seconds S]
#
# Run k of a stage uses seed k, so a run is repeatable. Each line reads
#   run=K stage=S seed=K exit=E peak_rss_mb=M  <the match's summary fields>
# and the last lines give, per stage, the lowest and highest peak. A peak
# that climbs from run to run on one stage points at a leak; the spread
# between seeds is normal (different matches). Any exit other than 0 ends
# the script with status 1. The release preset is the default; dev adds the
# sanitizers (slower, and about twice the memory).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=""
preset=release
seconds=70
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    ''|*[!0-9]*) echo "usage: bash scripts/soak.sh N [--preset release|dev] [--seconds S]" >&2; exit 2 ;;
    *) runs="$1"; shift ;;
  esac
done
[ -n "$runs" ] && [ "$runs" -ge 1 ] || { echo "usage: bash scripts/soak.sh N [--preset release|dev] [--seconds S]" >&2; exit 2; }

cd "$root"
jobs=$(( $(nproc 2>/dev/null || echo 4) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" --target seafeast >/dev/null
program="$root/build/$preset/src/seafeast"

python3 - "$program" "$runs" "$seconds" <<'PY'
import os, subprocess, sys
program, runs, seconds = sys.argv[1], int(sys.argv[2]), sys.argv[3]
stages = [("1", []), ("2", []), ("3", []), ("4", []), ("5", []), ("6", []), ("battle", ["--battle"])]
peaks = {name: [] for name, _ in stages}
failed = 0
for run in range(1, runs + 1):
    for name, extra in stages:
        stage = "1" if name == "battle" else name
        command = [program, "--headless", "--scene", "match", "--stage", stage, *extra,
                   "--seconds", seconds, "--seed", str(run), "--prefs", ":memory:"]
        child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        output = child.stdout.read()
        _, status, usage = os.wait4(child.pid, 0)
        code = os.waitstatus_to_exitcode(status)
        peak = usage.ru_maxrss / 1024.0
        peaks[name].append(peak)
        summary = next((line for line in reversed(output.splitlines()) if line.startswith("summary ")), "summary missing")
        failed += code != 0
        print(f"run={run} stage={name} seed={run} exit={code} peak_rss_mb={peak:.1f}  {summary[8:]}", flush=True)
for name, values in peaks.items():
    print(f"stage={name} runs={len(values)} peak_rss_mb min={min(values):.1f} max={max(values):.1f}")
sys.exit(1 if failed else 0)
PY
