#!/usr/bin/env bash
# Benchmarks: each program of bench/ written in Kestro and, doing the same
# work, in Python 3, Lua 5.4, Tcl 8.6, Perl 5 and C++ (-O2, the floor).
#
#   bench/run.sh [--quick] [--reps N] [PROGRAM...]
#
# Every program takes its work size N as its only argument and yields one
# checksum: the peers print it as one line on standard output; the Kestro
# programs (packed exes, run under Wine as users' scripts are) write it as one
# line to checksum.txt in the current directory. The runner runs each program
# once to warm up and then --reps times (5, or 3 with --quick), checks every
# checksum against the others, and prints the medians and the ratios
# Kestro / peer of the same run. Then
# the start-up cost (a packed empty script against a bare exe that only
# returns, both under Wine) and the peak memory of the sieve.
#
# Peers run natively; their packages are in bench/packages.txt and are
# installed here when missing (not by ./kestro setup: CI does not benchmark).
# KESTRO_BENCH_PACKER and KESTRO_BENCH_STUB name another ks3pack and
# Kestro3Run.exe than those of this checkout's build.
# Exit code 0 when every program that ran gave the agreed checksum.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH=$ROOT/bench
OUT=$ROOT/build/bench

PROGRAMS=(while_loop for_sum fib strings sieve branches file_lines)
# Work sizes: full (each peer but C++ takes about 0.3 to 3 s) and --quick.
declare -A FULL_SIZE=([while_loop]=25000000 [for_sum]=40000000 [fib]=32 [strings]=2000000
    [sieve]=4000000 [branches]=5000000 [file_lines]=1000000)
declare -A QUICK_SIZE=([while_loop]=100000 [for_sum]=100000 [fib]=16 [strings]=20000
    [sieve]=50000 [branches]=20000 [file_lines]=10000)
LANGS=(kestro cpp python lua tcl perl)
PEERS=(cpp python lua tcl perl)
declare -A TITLE=([kestro]=Kestro [cpp]=C++ [python]=Python [lua]=Lua [tcl]=Tcl [perl]=Perl)
LIMIT=600  # seconds for one run; a hung program must not stall the suite

quick=0
reps=5
selected=()
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) quick=1 ;;
        --reps) reps=${2:?--reps needs a count}; shift ;;
        -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "bench: unknown option $1" >&2; exit 2 ;;
        *) [ -n "${FULL_SIZE[$1]:-}" ] || { echo "bench: no program $1" >&2; exit 2; }
           selected+=("$1") ;;
    esac
    shift
done
[ ${#selected[@]} -gt 0 ] && PROGRAMS=("${selected[@]}")
[ "$quick" = 1 ] && [ "$reps" = 5 ] && reps=3

# ---------------------------------------------------------------- packages

install_packages() {
    local missing=() p
    while read -r p; do
        [ -z "$p" ] || [[ $p == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done <"$BENCH/packages.txt"
    [ ${#missing[@]} = 0 ] && return 0
    local sudo=
    [ "$(id -u)" = 0 ] || sudo=sudo
    echo "bench: installing ${missing[*]}..." >&2
    $sudo apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# ---------------------------------------------------------------- building

declare -A SKIP  # language -> why it does not run

build_cpp() {
    mkdir -p "$OUT/cpp"
    local p
    for p in "${PROGRAMS[@]}"; do
        if [ ! -x "$OUT/cpp/$p" ] || [ "$BENCH/$p/$p.cpp" -nt "$OUT/cpp/$p" ]; then
            g++ -O2 -std=c++17 -o "$OUT/cpp/$p" "$BENCH/$p/$p.cpp" || SKIP[cpp]="g++ failed on $p.cpp"
        fi
    done
}

# Packs the Kestro programs and the empty script, builds the bare exe.
build_kestro() {
    local packer=${KESTRO_BENCH_PACKER:-$ROOT/build/native/ks3pack}
    local stub=${KESTRO_BENCH_STUB:-$KESTRO_EXE_DIR/Kestro3Run.exe}
    if [ ! -x "$packer" ]; then SKIP[kestro]="no packer at $packer"; return; fi
    if [ ! -f "$stub" ]; then SKIP[kestro]="no $stub"; return; fi
    mkdir -p "$OUT/kestro"
    local p
    for p in "${PROGRAMS[@]}" empty; do
        local script=$BENCH/$p/$p.ks3
        [ "$p" = empty ] && script=$BENCH/startup/empty.ks3
        if ! "$packer" "$script" -o "$OUT/kestro/$p.exe" --stub "$stub" >"$OUT/kestro/$p.pack.log" 2>&1; then
            SKIP[kestro]="packing $script failed: $(head -n 3 "$OUT/kestro/$p.pack.log")"
            return
        fi
    done
    local cc=x86_64-w64-mingw32-gcc
    [ "$KESTRO_WINE_BITS" = 32 ] && cc=i686-w64-mingw32-gcc
    $cc -O2 -mwindows -o "$OUT/kestro/bare.exe" "$BENCH/startup/bare.c" || SKIP[startup]="$cc failed on bare.c"
}

# ---------------------------------------------------------------- running

# Command line of one program in one language (without the size).
command_of() {  # lang program
    case "$1" in
        kestro) echo "$KESTRO_WINE $OUT/kestro/$2.exe" ;;
        cpp) echo "$OUT/cpp/$2" ;;
        python) echo "/usr/bin/python3 $BENCH/$2/$2.py" ;;
        lua) echo "lua5.4 $BENCH/$2/$2.lua" ;;
        tcl) echo "tclsh8.6 $BENCH/$2/$2.tcl" ;;
        perl) echo "perl $BENCH/$2/$2.pl" ;;
    esac
}

# One run in a scratch folder of its own. Sets run_status (ok, or what went
# wrong), run_checksum and run_seconds.
run_once() {  # lang program size
    local lang=$1 program=$2 size=$3
    local dir=$OUT/work/$lang
    rm -rf "$dir"
    mkdir -p "$dir"
    local -a cmd
    read -r -a cmd <<<"$(command_of "$lang" "$program")"
    local start end status=0
    start=$EPOCHREALTIME
    (cd "$dir" && exec timeout --kill-after=5 "$LIMIT" "${cmd[@]}" "$size" >"$dir/stdout" 2>"$dir/stderr") || status=$?
    end=$EPOCHREALTIME
    run_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    if [ "$lang" = kestro ]; then
        run_checksum=$(tr -d '\r\n' <"$dir/checksum.txt" 2>/dev/null)
    else
        run_checksum=$(head -n 1 "$dir/stdout" | tr -d '\r')
    fi
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        run_status="timed out after ${LIMIT}s"
    elif [ "$status" != 0 ]; then
        run_status="exit code $status: $(head -c 300 "$dir/stderr" | tr '\r\n' '  ')"
    elif [ "$lang" = kestro ] && [ -s "$dir/stderr" ]; then
        # Error boxes go to standard error: a script error, even after the
        # checksum was written.
        run_status="error: $(head -c 300 "$dir/stderr" | tr '\r\n' '  ')"
    elif [ -z "$run_checksum" ]; then
        run_status="no checksum$([ -s "$dir/stderr" ] && echo ": $(head -c 300 "$dir/stderr" | tr '\r\n' '  ')")"
    else
        run_status=ok
    fi
}

median() {  # values...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) exit
        if (NR % 2) printf "%.4f", v[(NR + 1) / 2]
        else printf "%.4f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A MEDIAN STATUS CHECKSUM  # keyed "program/lang"

# Warm-up, then the timed runs; every run's checksum must be the first one's.
bench_one() {  # lang program size
    local lang=$1 program=$2 size=$3 key=$2/$1 times=() i
    run_once "$lang" "$program" "$size"
    STATUS[$key]=$run_status
    CHECKSUM[$key]=$run_checksum
    [ "$run_status" = ok ] || return
    for ((i = 0; i < reps; i++)); do
        run_once "$lang" "$program" "$size"
        if [ "$run_status" != ok ]; then STATUS[$key]=$run_status; return; fi
        if [ "$run_checksum" != "${CHECKSUM[$key]}" ]; then
            STATUS[$key]="checksum changed between runs: ${CHECKSUM[$key]}, then $run_checksum"
            return
        fi
        times+=("$run_seconds")
    done
    MEDIAN[$key]=$(median "${times[@]}")
}

# The agreed checksum of a program: the one most peers gave (the first of
# them in PEERS order on a tie). Marks each language whose checksum differs.
check_agreement() {  # program
    local program=$1 lang reference='' best=0
    declare -A votes=()
    for lang in "${PEERS[@]}"; do
        [ "${STATUS[$program/$lang]:-}" = ok ] || continue
        local sum=${CHECKSUM[$program/$lang]}
        votes[$sum]=$((${votes[$sum]:-0} + 1))
        [ "${votes[$sum]}" -gt "$best" ] && { best=${votes[$sum]}; reference=$sum; }
    done
    AGREED[$program]=$reference
    [ -n "$reference" ] || return
    for lang in "${LANGS[@]}"; do
        local key=$program/$lang
        if [ "${STATUS[$key]:-}" = ok ] && [ "${CHECKSUM[$key]}" != "$reference" ]; then
            STATUS[$key]="wrong checksum ${CHECKSUM[$key]} (the others: $reference)"
            unset "MEDIAN[$key]"
        fi
    done
}
declare -A AGREED

# ---------------------------------------------------------------- report

cell() {  # program lang: the median, or why there is none
    local key=$1/$2
    if [ -n "${SKIP[$2]:-}" ]; then echo skipped
    elif [ -n "${MEDIAN[$key]:-}" ]; then echo "${MEDIAN[$key]}"
    elif [[ ${STATUS[$key]:-} == wrong* ]]; then echo WRONG
    else echo FAILED
    fi
}

ratio() {  # program peer: Kestro median / peer median
    local k=${MEDIAN[$1/kestro]:-} p=${MEDIAN[$1/$2]:-}
    if [ -n "$k" ] && [ -n "$p" ]; then awk -v k="$k" -v p="$p" 'BEGIN { printf "%.2f", k / p }'
    else echo -
    fi
}

print_table() {
    local program lang
    echo
    echo "Median seconds of $reps runs after a warm-up (Kestro packed, under Wine; peers native):"
    printf '%-11s %9s %15s' program N checksum
    for lang in "${LANGS[@]}"; do printf ' %8s' "${TITLE[$lang]}"; done
    printf '  |'
    for lang in python lua tcl perl cpp; do printf ' %7s' "K/${TITLE[$lang]}"; done
    echo
    for program in "${PROGRAMS[@]}"; do
        printf '%-11s %9s %15s' "$program" "${SIZE[$program]}" "${AGREED[$program]:--}"
        for lang in "${LANGS[@]}"; do printf ' %8s' "$(cell "$program" "$lang")"; done
        printf '  |'
        for lang in python lua tcl perl cpp; do printf ' %7s' "$(ratio "$program" "$lang")"; done
        echo
    done
}

print_problems() {
    local program lang shown=0
    for program in "${PROGRAMS[@]}"; do
        for lang in "${LANGS[@]}"; do
            local status=${STATUS[$program/$lang]:-}
            [ -z "$status" ] || [ "$status" = ok ] && continue
            [ "$shown" = 0 ] && { echo; echo "Problems:"; shown=1; }
            echo "  $program, ${TITLE[$lang]}: $status"
        done
    done
    for lang in "${!SKIP[@]}"; do
        [ "$shown" = 0 ] && { echo; echo "Problems:"; shown=1; }
        echo "  ${TITLE[$lang]:-$lang} skipped: ${SKIP[$lang]}"
    done
}

# Start-up under Wine: the packed empty script against the bare exe.
print_startup() {
    [ -n "${SKIP[kestro]:-}" ] || [ -n "${SKIP[startup]:-}" ] && return
    local name times
    declare -A startup
    for name in empty bare; do
        times=()
        local i status
        (cd "$OUT/work" && timeout 60 "$KESTRO_WINE" "$OUT/kestro/$name.exe" >/dev/null 2>&1)  # warm-up
        for ((i = 0; i < reps; i++)); do
            local start=$EPOCHREALTIME
            status=0
            (cd "$OUT/work" && timeout 60 "$KESTRO_WINE" "$OUT/kestro/$name.exe" >/dev/null 2>&1) || status=$?
            times+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')")
            [ "$status" = 0 ] || { startup[$name]="exit code $status"; break; }
        done
        [ -n "${startup[$name]:-}" ] || startup[$name]=$(median "${times[@]}")
    done
    echo
    echo "Start-up under Wine (median of $reps): packed empty script ${startup[empty]} s," \
        "bare exe ${startup[bare]} s"
}

# Peak resident memory of one sieve run per language, from GNU time.
print_memory() {
    local program=sieve lang size=${SIZE[sieve]:-}
    [ -n "$size" ] || return
    echo
    printf 'Peak memory of sieve %s (MiB):' "$size"
    for lang in "${LANGS[@]}"; do
        [ -n "${SKIP[$lang]:-}" ] && continue
        [ "${STATUS[$program/$lang]:-}" = ok ] || { printf ' %s -' "${TITLE[$lang]}"; continue; }
        local -a cmd
        read -r -a cmd <<<"$(command_of "$lang" "$program")"
        local dir=$OUT/work/$lang
        (cd "$dir" && /usr/bin/time -f %M -o "$dir/maxrss" timeout "$LIMIT" "${cmd[@]}" "$size" >/dev/null 2>&1)
        printf ' %s %s' "${TITLE[$lang]}" "$(awk '{ printf "%.1f", $1 / 1024 }' "$dir/maxrss" 2>/dev/null)"
    done
    echo
}

# The goals: Kestro faster than CPython on every program, and within 2x of
# Lua on the median.
print_verdict() {
    local program below=0 counted=0 lua_ratios=()
    for program in "${PROGRAMS[@]}"; do
        local r l
        r=$(ratio "$program" python)
        l=$(ratio "$program" lua)
        [ "$r" = - ] || { counted=$((counted + 1)); awk -v r="$r" 'BEGIN { exit !(r < 1) }' && below=$((below + 1)); }
        [ "$l" = - ] || lua_ratios+=("$l")
    done
    echo
    if [ -n "${SKIP[kestro]:-}" ]; then
        echo "Kestro was not measured: ${SKIP[kestro]}."
        return
    fi
    echo "Kestro/Python below 1 on $below of ${#PROGRAMS[@]} programs ($counted measured);" \
        "median Kestro/Lua: $([ ${#lua_ratios[@]} -gt 0 ] && median "${lua_ratios[@]}" || echo -)" \
        "(goals: below 1 on every program, median below 2)."
}

# ---------------------------------------------------------------- main

install_packages || { echo "bench: cannot install the packages of bench/packages.txt" >&2; exit 1; }
mkdir -p "$OUT/work"
declare -A SIZE
for program in "${PROGRAMS[@]}"; do
    if [ "$quick" = 1 ]; then SIZE[$program]=${QUICK_SIZE[$program]}; else SIZE[$program]=${FULL_SIZE[$program]}; fi
done

build_cpp
# shellcheck source=tests/e2e/lib/wine.sh
source "$ROOT/tests/e2e/lib/wine.sh"
build_kestro
if [ -z "${SKIP[kestro]:-}" ]; then
    export KESTRO_ERRORS=stderr  # an error box would wait for a click
    unset KESTRO_USE_DISPLAY
    wine_env_start || SKIP[kestro]="Wine did not start"
    trap wine_env_stop EXIT
fi

for program in "${PROGRAMS[@]}"; do
    for lang in "${LANGS[@]}"; do
        [ -n "${SKIP[$lang]:-}" ] && continue
        echo "bench: $program ${TITLE[$lang]} (N = ${SIZE[$program]})..." >&2
        bench_one "$lang" "$program" "${SIZE[$program]}"
    done
    check_agreement "$program"
done

print_table
print_startup
print_memory
print_problems
print_verdict

failed=0
for key in "${!STATUS[@]}"; do [ "${STATUS[$key]}" = ok ] || failed=1; done
for program in "${PROGRAMS[@]}"; do [ -n "${AGREED[$program]:-}" ] || failed=1; done
[ -n "${SKIP[cpp]:-}" ] && failed=1
exit "$failed"
