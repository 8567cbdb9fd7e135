#!/usr/bin/env bash
# End-to-end tests of KS3GUI.exe under Wine. Every *.cases file here is a
# table of cases separated by blank lines ("#" starts a comment line):
#
#   name: NAME           the case's name
#   env: NAME=VALUE      a variable of the form's environment (names with dots
#                        are set inside Windows by the driver)
#   do: COMMAND          a driver command (see tests/e2e/tools/formdriver.c);
#                        "start" comes first when no command starts the form
#   out: LINE            one line of the driver's output (all of them, in order;
#                        none means the driver prints nothing; the driver
#                        shows tab, CR and LF as \t, \r and \n)
#   file NAME: LINE      one line of a file the run leaves in its folder; the
#                        file must hold exactly these lines, each ended by CR LF
#   has NAME: LINE       the file holds this line (among others)
#   lacks NAME: LINE     the file does not hold this line
#   match NAME: REGEX    some line of the file matches the extended REGEX
#   nofile: NAME         the run leaves no such file
#   size NAME: BYTES     the file has this size
#   shot: NAME.png       a screenshot of the display, taken when the driver
#                        creates the file "ready", kept under build/form-shots
#   timeout: SECONDS     limit of the run (default 30)
#
# In env and do lines, %DRIVER% is the driver's Windows path, %DIR% the
# case's folder and %HERE% this folder; there a backslash starts an escape
# (\t, \r, \n, \\), so a path reads %DIR%\\name. In expected file lines
# \t and \r stand for tab and carriage return.
#
# Usage: tests/e2e/form/run.sh [FILTER]. Ends with "form: N passed, M failed".
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
# shellcheck source=../lib/wine.sh
source "$ROOT/tests/e2e/lib/wine.sh"
filter=${1:-}

if [ "$KESTRO_WINE_BITS" = 32 ]; then TOOLS=$ROOT/build/win/e2e-tools; else TOOLS=$ROOT/build/win64/e2e-tools; fi
DRIVER=$TOOLS/formdriver.exe
FORM=$KESTRO_EXE_DIR/KS3GUI.exe
SHOTS=$ROOT/build/form-shots
WORK=$(mktemp -d /tmp/kestro-form.XXXXXX)

passed=0
failed=0
failures=()

winepath_of() {  # Unix path -> Z:\... path
    local p=$1
    printf 'Z:%s' "${p//\//\\}"
}

fail() {
    failed=$((failed + 1))
    failures+=("$1")
    echo "FAIL $1"
    printf '%s\n' "$2" | sed 's/^/     /'
}

unescape() {  # \t and \r in an expected line
    local s=$1
    s=${s//\\t/$'\t'}
    s=${s//\\r/$'\r'}
    printf '%s' "$s"
}

reset_case() {
    c_name=$1 c_timeout=30 c_shot=""
    c_env=() c_do=() c_out=() c_files=() c_has=() c_lacks=() c_match=() c_nofile=() c_size=()
}

take_line() {  # line of a case
    local line=$1 key value
    key=${line%%:*}
    value=${line#*:}
    value=${value# }
    case "$key" in
        name) c_name="$table/$value" ;;
        env) c_env+=("$value") ;;
        do) c_do+=("$value") ;;
        out) c_out+=("$value") ;;
        timeout) c_timeout=$value ;;
        shot) c_shot=$value ;;
        nofile) c_nofile+=("$value") ;;
        size\ *) c_size+=("${key#size }"$'\t'"$value") ;;
        file\ *) c_files+=("${key#file }"$'\t'"$value") ;;
        has\ *) c_has+=("${key#has }"$'\t'"$value") ;;
        lacks\ *) c_lacks+=("${key#lacks }"$'\t'"$value") ;;
        match\ *) c_match+=("${key#match }"$'\t'"$value") ;;
        *) echo "form: unknown key in: $line" >&2 ;;
    esac
}

# A Windows path as a sed replacement giving the driver's escaped form:
# every backslash doubled for the driver, and doubled again for sed.
sed_path() {
    local p=$1
    printf '%s' "${p//\\/\\\\\\\\}"
}

write_script() {  # dir -> driver script
    local dir=$1 line started=0
    local drv dirw herew
    drv=$(winepath_of "$DRIVER")
    dirw=$(winepath_of "$dir")
    herew=$(winepath_of "$ROOT/tests/e2e/form")
    for line in "${c_do[@]}"; do [[ $line == start* ]] && started=1; done
    {
        for line in "${c_env[@]}"; do printf 'set %s\n' "$line"; done
        [ "$started" = 1 ] || echo start
        for line in "${c_do[@]}"; do printf '%s\n' "$line"; done
    } | sed -e "s|%DRIVER%|$(sed_path "$drv")|g" -e "s|%DIR%|$(sed_path "$dirw")|g" \
            -e "s|%HERE%|$(sed_path "$herew")|g" >"$dir/script.txt"
}

run_driver() {  # dir -> exit status of the driver
    local dir=$1 status=0
    if [ -z "$c_shot" ]; then
        (cd "$dir" && wine_run "$c_timeout" "$DRIVER" script.txt "$(winepath_of "$FORM")" >"$dir/stdout" 2>"$dir/stderr") || status=$?
        return $status
    fi
    (cd "$dir" && wine_run "$c_timeout" "$DRIVER" script.txt "$(winepath_of "$FORM")" >"$dir/stdout" 2>"$dir/stderr") &
    local pid=$! i
    for i in $(seq 1 200); do
        [ -f "$dir/ready" ] && break
        sleep 0.1
    done
    mkdir -p "$SHOTS"
    [ -f "$dir/ready" ] && import -display "$DISPLAY" -window root "$SHOTS/$c_shot" 2>/dev/null
    wait "$pid" || status=$?
    return $status
}

check_files() {  # dir -> problems on stdout
    local dir=$1 entry fname expected
    declare -A want=()
    for entry in "${c_files[@]}"; do
        fname=${entry%%$'\t'*}
        want[$fname]+="$(unescape "${entry#*$'\t'}")"$'\r\n'
    done
    for fname in "${!want[@]}"; do
        expected=${want[$fname]}
        if [ ! -f "$dir/$fname" ]; then
            echo "file $fname was not written"
        elif [ "$(cat "$dir/$fname"; echo x)" != "${expected}x" ]; then
            echo "file $fname differs:"
            diff <(printf '%s' "$expected" | cat -A) <(cat -A "$dir/$fname") | head -20
        fi
    done
    for entry in "${c_has[@]}"; do
        fname=${entry%%$'\t'*}
        grep -qxF -- "$(unescape "${entry#*$'\t'}")"$'\r' "$dir/$fname" 2>/dev/null ||
            echo "file $fname lacks the line: ${entry#*$'\t'}"
    done
    for entry in "${c_lacks[@]}"; do
        fname=${entry%%$'\t'*}
        ! grep -qxF -- "$(unescape "${entry#*$'\t'}")"$'\r' "$dir/$fname" 2>/dev/null ||
            echo "file $fname holds the line: ${entry#*$'\t'}"
    done
    for entry in "${c_match[@]}"; do
        fname=${entry%%$'\t'*}
        tr -d '\r' <"$dir/$fname" 2>/dev/null | grep -qE -- "${entry#*$'\t'}" ||
            echo "no line of file $fname matches: ${entry#*$'\t'}"
    done
    for entry in "${c_size[@]}"; do
        fname=${entry%%$'\t'*}
        [ "$(stat -c %s "$dir/$fname" 2>/dev/null)" = "${entry#*$'\t'}" ] ||
            echo "file $fname has $(stat -c %s "$dir/$fname" 2>/dev/null) bytes, expected ${entry#*$'\t'}"
    done
    for fname in "${c_nofile[@]}"; do
        [ ! -e "$dir/$fname" ] || echo "file $fname was written"
    done
    if [ -n "$c_shot" ]; then
        local size
        size=$(stat -c %s "$SHOTS/$c_shot" 2>/dev/null || echo 0)
        [ "$size" -gt 10000 ] || echo "no screenshot $c_shot"
    fi
}

run_case() {
    [ -n "$filter" ] && [[ $c_name != *"$filter"* ]] && return
    local dir=$WORK/${c_name//\//_}
    mkdir -p "$dir"
    write_script "$dir"
    local status=0
    run_driver "$dir" || status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        fail "$c_name" "timed out after ${c_timeout}s"
        return
    fi
    local problems="" expected actual
    [ "$status" = 0 ] || problems+="driver exit code $status: $(tr -d '\r' <"$dir/stderr")"$'\n'
    expected=$(for line in "${c_out[@]}"; do printf '%s\n' "$line"; done)
    actual=$(tr -d '\r' <"$dir/stdout")
    if [ "$actual" != "$expected" ]; then
        problems+="driver output differs:"$'\n'"$(diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -20)"$'\n'
    fi
    problems+=$(check_files "$dir")
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
        echo "ok   $c_name"
    else
        fail "$c_name" "$problems"
    fi
}

run_table() {
    local file=$1 line in_case=0
    table=$(basename "$file" .cases)
    reset_case "$table"
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        if [ -z "$line" ]; then
            [ "$in_case" = 1 ] && run_case
            in_case=0
            reset_case "$table"
            continue
        fi
        [[ $line == \#* ]] && continue
        take_line "$line"
        in_case=1
    done <"$file"
    [ "$in_case" = 1 ] && run_case
}

if [ ! -f "$FORM" ] || [ ! -f "$DRIVER" ]; then
    echo "form: missing $FORM or $DRIVER (run ./kestro build)"
    echo "form: 0 passed, 1 failed"
    exit 1
fi
wine_env_start || { echo "form: 0 passed, 1 failed"; exit 1; }
trap 'wine_env_stop; rm -rf "$WORK"' EXIT

shopt -s nullglob
for file in "$ROOT"/tests/e2e/form/*.cases; do run_table "$file"; done

if [ "$failed" -gt 0 ]; then
    echo "failed cases: ${failures[*]}"
fi
echo "form: $passed passed, $failed failed"
[ "$failed" = 0 ]
