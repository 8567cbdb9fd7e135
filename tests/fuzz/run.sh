#!/usr/bin/env bash
# Fuzz targets: builds every tests/fuzz/*Fuzz.cpp with clang and libFuzzer
# (under ASan and UBSan) in build/fuzz and runs each for a bounded time from
# its seed corpus in tests/fuzz/corpus/<Target>/. Inputs the fuzzer finds go
# to build/fuzz/corpus/<Target>/, crashes to build/fuzz/artifacts/.
#
#   KESTRO_FUZZ_SECONDS   seconds per target (default: 75 shared by all
#                         targets, at least 10 each); set it for longer runs
#   tests/fuzz/run.sh [TARGET...]   only the named targets
#
# Ends with "fuzz: N passed, M failed" (one per target).
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$ROOT/build/fuzz

targets=("$@")
if [ ${#targets[@]} = 0 ]; then
    for source in "$ROOT"/tests/fuzz/*Fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
seconds=${KESTRO_FUZZ_SECONDS:-$((75 / ${#targets[@]}))}
[ "$seconds" -ge 10 ] || seconds=10

if [ ! -f "$BUILD/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKESTRO_FUZZ=ON -DKESTRO_SANITIZE=OFF >/dev/null || { echo "fuzz: 0 passed, ${#targets[@]} failed"; exit 1; }
fi
if ! ninja -C "$BUILD" -j2 "${targets[@]}" >"$BUILD/build.log" 2>&1; then
    tail -n 30 "$BUILD/build.log"
    echo "fuzz: 0 passed, ${#targets[@]} failed"
    exit 1
fi

passed=0
failed=0
mkdir -p "$BUILD/artifacts"
for target in "${targets[@]}"; do
    corpus=$BUILD/corpus/$target
    seeds=$ROOT/tests/fuzz/corpus/$target
    mkdir -p "$corpus" "$seeds"
    log=$BUILD/$target.log
    if "$BUILD/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
        -artifact_prefix="$BUILD/artifacts/$target-" "$corpus" "$seeds" >"$log" 2>&1; then
        passed=$((passed + 1))
        echo "ok   $target ($(grep -oE '#[0-9]+' "$log" | tail -n 1 | tr -d '#') runs in ${seconds}s)"
    else
        failed=$((failed + 1))
        echo "FAIL $target (see $log)"
        grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -n 5 | sed 's/^/     /'
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
