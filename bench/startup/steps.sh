#!/usr/bin/env bash
# Where the start-up of a packed script goes under Wine, on a headless
# display of its own (as bench/run.sh runs it).
#
#   bench/startup/steps.sh [--reps N] [PACKED.exe...] [-- DLL...]
#
# 1. Whole runs, interleaved, median wall time of each (ms): the bare exe
#    (bare.c), then bench/startup/steps.c doing less and less of what a
#    run does (no window at all; a window, without the tray icon and the
#    minimised show; without one of the two; all of it), then each
#    PACKED.exe given (packed empty scripts, e.g. build/bench/kestro/empty.exe
#    after bench/run.sh). The differences are what each step costs,
#    including the work it makes other processes do (the tray's owner,
#    the X server) and the end of the process.
# 2. The steps of one full run of steps.c timed inside the process
#    (median ms of each), after loading the DLLs named after "--", each
#    timed (e.g. -- comctl32 ole32 winmm).
#
# The machine is shared and noisy: take the medians of many runs (N, 15 by
# default) and compare only figures of the same call.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
reps=15
packed=()
dlls=()
while [ $# -gt 0 ]; do
    case "$1" in
        --reps) reps=${2:?--reps needs a count}; shift ;;
        --) shift; dlls=("$@"); break ;;
        *) packed+=("$(cd "$(dirname "$1")" && pwd)/$(basename "$1")") ;;
    esac
    shift
done
# shellcheck source=../../tests/e2e/lib/wine.sh
source "$ROOT/tests/e2e/lib/wine.sh"
OUT=$ROOT/build/bench/startup
mkdir -p "$OUT"
cc=x86_64-w64-mingw32-gcc
[ "$KESTRO_WINE_BITS" = 32 ] && cc=i686-w64-mingw32-gcc
$cc -O2 -mwindows -o "$OUT/bare.exe" "$ROOT/bench/startup/bare.c" || exit 1
$cc -O2 -o "$OUT/steps.exe" "$ROOT/bench/startup/steps.c" -luser32 -lgdi32 -lshell32 || exit 1
unset KESTRO_USE_DISPLAY
export KESTRO_ERRORS=stderr
# Stopped also when the start fails half-way (a wineserver already running).
trap wine_env_stop EXIT
wine_env_start || exit 1
cd "$OUT" || exit 1

# Median of the numbers on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

runs=("bare.exe" "steps.exe -window" "steps.exe -tray -show" "steps.exe -show" "steps.exe -tray" "steps.exe")
runs+=("${packed[@]}")
"$KESTRO_WINE" steps.exe >/dev/null 2>&1  # warm-up: the prefix's services
: >walls.log
for ((i = 0; i < reps; i++)); do
    for run in "${runs[@]}"; do
        read -r -a cmd <<<"$run"
        start=$EPOCHREALTIME
        # A run that fails does not count.
        timeout 60 "$KESTRO_WINE" "${cmd[@]}" >/dev/null 2>&1 || { echo "steps: $run failed" >&2; continue; }
        awk -v a="$start" -v b="$EPOCHREALTIME" -v r="$run" 'BEGIN { printf "%s\t%.1f\n", r, (b - a) * 1000 }' >>walls.log
    done
done
echo "Whole runs under Wine, median wall ms of $reps:"
for run in "${runs[@]}"; do
    printf '  %-40s %8s\n' "$(basename "$run")" "$(awk -F'\t' -v r="$run" '$1 == r { print $2 }' walls.log | median)"
done

: >steps.log
for ((i = 0; i < reps; i++)); do
    "$KESTRO_WINE" steps.exe "${dlls[@]}" 2>/dev/null >>steps.log
done
echo "Steps of a run inside the process, median ms of $reps:"
awk '{ if (!($1 in n)) order[++k] = $1; v[$1, ++n[$1]] = $2 }
END {
    for (i = 1; i <= k; i++) {
        s = order[i]; m = n[s]
        for (a = 1; a <= m; a++) x[a] = v[s, a]
        for (a = 2; a <= m; a++) for (b = a; b > 1 && x[b - 1] > x[b]; b--) { t = x[b]; x[b] = x[b - 1]; x[b - 1] = t }
        printf "  %-40s %8.2f\n", s, (m % 2) ? x[(m + 1) / 2] : (x[m / 2] + x[m / 2 + 1]) / 2
    }
}' steps.log
