#!/usr/bin/env bash
# Builds a fuzz target with Clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for the given number of seconds.
#
#   fuzz/run.sh [seconds] [target]        defaults: 60 seconds, target "text"
#
# The fuzzer starts from the committed corpus fuzz/corpus/<target>/ and keeps
# the new inputs it finds in build-fuzz/corpus/<target>/. An input that fails
# (crash-*, leak-*, timeout-*, oom-*) is written into fuzz/corpus/<target>/,
# where ctest replays it from then on: commit it together with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
target=${2:-text}
corpus=fuzz/corpus/$target
found=build-fuzz/corpus/$target

CXX=clang++ cmake -S . -B build-fuzz -DNALVIC_FUZZ=ON -DNALVIC_GUI=OFF -DNALVIC_BENCH=OFF \
  -DNALVIC_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice -n 10 cmake --build build-fuzz --target "${target}_fuzz" -j"$(nproc)"
mkdir -p "$corpus" "$found"
if ! build-fuzz/fuzz/"${target}_fuzz" -max_total_time="$seconds" -max_len=4096 \
       -artifact_prefix="$corpus/" "$found" "$corpus"; then
  echo "The failing input is in $corpus/ (its name is printed above); ctest replays it." >&2
  exit 1
fi
