#!/usr/bin/env bash
# Runs every fuzz target for a while: the stage loader, the text tables and
# what the game reads out of downloaded files and addresses.
#
#   bash scripts/fuzz.sh [SECONDS] [--libfuzzer]
#
# SECONDS per target (default 60). By default the targets are the seeded
# mutation loop of the dev build (AddressSanitizer and UBSan on); with
# --libfuzzer they are built with clang on libFuzzer in build/fuzz.
# A failing input is written to fuzz-crash-* (crash-* for libFuzzer) in the
# current folder; replay it with `build/dev/tests/fuzz_stage --replay FILE`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=60
libfuzzer=0
for argument in "$@"; do
  case "$argument" in
    --libfuzzer) libfuzzer=1 ;;
    ''|*[!0-9]*) echo "usage: bash scripts/fuzz.sh [SECONDS] [--libfuzzer]" >&2; exit 2 ;;
    *) seconds="$argument" ;;
  esac
done

targets=(fuzz_stage fuzz_tables fuzz_remote)
declare -A seeds=(
  [fuzz_stage]="$root/assets/Stages"
  [fuzz_tables]="$root/assets/Data"
  [fuzz_remote]="$root/tests/fuzz/seeds/remote"
)
jobs=$(( $(nproc 2>/dev/null || echo 4) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1

if [ "$libfuzzer" -eq 1 ]; then
  command -v clang++ >/dev/null || { echo "fuzz: --libfuzzer needs clang++ (apt-get install clang)" >&2; exit 1; }
  build="$root/build/fuzz"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DSEAFEAST_SANITIZE=ON -DSEAFEAST_LIBFUZZER=ON -DSEAFEAST_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
  for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "fuzz: $target for ${seconds}s (libFuzzer)"
    "$build/tests/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[$target]}"
  done
else
  cd "$root"
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$jobs" --target "${targets[@]}"
  seed=$(date +%s)
  for target in "${targets[@]}"; do
    echo "fuzz: $target for ${seconds}s (seed $seed)"
    "$root/build/dev/tests/$target" --seconds "$seconds" --seed "$seed" "${seeds[$target]}"
  done
fi
