#!/usr/bin/env bash
# End-to-end tests: the real Kestro3Run.exe under Wine, on its own Xvfb
# display and prefix. Two kinds of case files under tests/e2e/cases:
#
#   NAME.ks3    a script, packed and run; its expectations are comment lines
#               at the top, before the first other line
#   NAME.cases  a table of cases separated by blank lines: command lines of
#               the interpreter, or scripts kept elsewhere ("script:")
#
# The scripts of examples/ and those of the pages of docs/ run as cases of
# such tables (cases/examples.cases, cases/docs.cases), which hold what the
# runner needs to drive them; every one of them must have a case.
#
# Expectation keys (one per line, "; KEY: VALUE" in scripts, "KEY: VALUE" in tables):
#   name: NAME          (tables) the case's name
#   cmd: TEXT           (tables) the raw command line after the program name
#   script: FILE        (tables) pack and run FILE (a path from the checkout);
#                       "script: PAGE.md NAME.ks3" takes the ks3 code block of
#                       that page whose first line is "; NAME.ks3 ..."
#   args: TEXT          (scripts) the raw command line after the program name
#   exit: N             expected exit code (default 0)
#   stderr: LINE        one line of the expected standard error (repeatable;
#                       none means standard error must be empty)
#   file NAME: LINE     one line of a file the run must leave in its folder
#                       (compared without carriage returns)
#   timeout: SECONDS    limit of the run (default 30)
#   close after: MS     post WM_CLOSE to the program's windows after MS ms, as a
#                       user closing it would; it must end within a second
#   keys: MS:KEYS ...   inject key combinations (^ Ctrl, ! Alt, + Shift, then
#                       one character) MS ms after the start, e.g. "400:^a"
#   tray: MS:ACTION ... act on the program's tray icon and main window at those
#                       times and log what is seen to tray.log (actions: see
#                       tests/e2e/tools/rawrun.c), e.g. "800:click 1200:escape"
#   timeline: window    the times of keys and tray count from the moment the
#                       program's main window exists, not from its start (a
#                       slow start then moves them all)
#   program: NAME       (scripts) file name of the packed program (default
#                       script.exe)
#   winver: NAME        the Windows version Wine reports to the program for
#                       this case (winxp, win2k, nt40, win98, ...)
#   damage: HOW N       (scripts) spoil the packed file before the run:
#                       "truncate N" cuts N bytes off its end, "flip N"
#                       changes the byte N bytes before its end
#   start: PROGRAM ARGS start a program in the case's folder before the run,
#                       wait until it shows a window, and close it after the
#                       run (repeatable, started in order). PROGRAM is a test
#                       tool of tests/e2e/tools (ks3target) or one of Wine's
#                       own (notepad); ARGS is its exact command line rest,
#                       e.g. "start: ks3target /title "KS3 Target" /log t.log"
#   driver: COMMAND     one command of tests/e2e/tools/dialogdriver.c
#                       (repeatable, run in order while the program runs):
#                       it answers and inspects the program's boxes and
#                       windows and logs what it sees to driver.log
#   form: COMMAND       one command of tests/e2e/tools/formdriver.c (repeatable,
#                       run in order alongside the program; "attach" first
#                       waits for the KS3GUI form the script starts, which the
#                       next commands drive as a user would); its output goes
#                       to form.log and it must end with 0
#   beside: FILE        copy FILE of the product's folder (KS3GUI.exe) into the
#                       case's folder, beside the packed program, as the two
#                       are shipped together (repeatable)
#   tool: TOOL ARGS     run tests/e2e/tools/TOOL alongside the program, in the
#                       case's folder (ARGS split at blanks), as a user at the
#                       program's windows; it must end with 0 by the end of
#                       the run (its output goes to tool.log)
#   reg add: ARGS       run Wine's "reg add ARGS /f" before the case (repeatable;
#                       ARGS split at blanks), for values of types that
#                       scripts cannot write
#   check: FINDING      (scripts) one finding the check before a run reports,
#                       as "ks3pack --check" prints it without the file name,
#                       e.g. "(3,7): error 110: Error in expression."
#                       (repeatable). Without it a script that runs without
#                       an error box must pass the check, and for one that
#                       shows a box the check finds nothing or that error.
#   env: NAME=VALUE     set an environment variable for the program's run
#                       alone (repeatable), e.g. "env: KESTRO_TRACE=windows"
#
# A script finds the helper programs of tests/e2e/tools in the folder named
# by the environment variable KESTRO_E2E_TOOLS, and KS3GUI.exe in the one
# named by KESTRO_E2E_DIST (both Windows paths).
#
# Usage: tests/e2e/run.sh [FILTER]   (runs the cases whose name contains FILTER)
# Ends with "e2e: N passed, M failed". With KESTRO_E2E_KEEP=1 the cases'
# folders are kept and their place is printed.
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=lib/wine.sh
source "$ROOT/tests/e2e/lib/wine.sh"
filter=${1:-}
export KESTRO_ERRORS=stderr
# A trace asked for by the caller's own environment would add lines to
# every case's standard error; cases ask for it with "env:".
unset KESTRO_TRACE

RUNNER=$KESTRO_EXE_DIR/Kestro3Run.exe
TOOLS=$ROOT/build/win64/e2e-tools
[ "$KESTRO_WINE_BITS" = 32 ] && TOOLS=$ROOT/build/win/e2e-tools
RAWRUN=$TOOLS/rawrun.exe
DRIVER=$TOOLS/dialogdriver.exe
FORMDRIVER=$TOOLS/formdriver.exe
PACKER=$ROOT/build/native/ks3pack
WORK=$(mktemp -d /tmp/kestro-e2e.XXXXXX)
# The shell's recycle bin under Wine is the XDG trash, kept by a service
# of the session that has the environment of the session's first process:
# for the whole run it lies in the work folder (../xdg-data/Trash/files
# seen from a case's folder), never in the user's own.
export XDG_DATA_HOME=$WORK/xdg-data

passed=0
failed=0
failures=()

wine_env_start || { echo "e2e: 0 passed, 1 failed"; exit 1; }
if [ "${KESTRO_E2E_KEEP:-}" = 1 ]; then
    trap 'clear_wine_version; wine_env_stop; echo "e2e: the cases ran in $WORK"' EXIT
else
    trap 'clear_wine_version; wine_env_stop; rm -rf "$WORK"' EXIT
fi

# The version Wine reports is set per program name and removed after the case.
winver_program=
set_wine_version() {  # program name, version
    winver_program=$1
    "$KESTRO_WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\$1" /v Version /d "$2" /f >/dev/null 2>&1
}
clear_wine_version() {
    [ -n "$winver_program" ] || return 0
    "$KESTRO_WINE" reg delete "HKCU\\Software\\Wine\\AppDefaults\\$winver_program" /f >/dev/null 2>&1
    winver_program=
}

# Starts the programs of the case's "start:" lines in its folder; their
# process ids go to launched.pids there, for stop_programs.
start_programs() {  # dir
    local dir=$1 start program rest line
    for start in "${c_starts[@]}"; do
        program=${start%% *}
        rest=
        [[ $start == *" "* ]] && rest=" ${start#* }"
        line=$program$rest
        [ -f "$TOOLS/$program.exe" ] && line="\"$(winepath_of "$TOOLS/$program.exe")\"$rest"
        (cd "$dir" && KESTRO_LAUNCH=$line wine_run 20 "$TOOLS/launch.exe" start launched.pids) \
            >>"$dir/launch.log" 2>&1 || return 1
    done
}

stop_programs() {  # dir
    [ -f "$1/launched.pids" ] || return 0
    (cd "$1" && wine_run 20 "$TOOLS/launch.exe" stop launched.pids) >>"$1/launch.log" 2>&1
}

# Runs one case. Globals set by the caller: c_name c_cmd c_script c_exit
# c_stderr (expected text) c_files (array of "NAME<TAB>LINE") c_timeout
# c_starts (programs to start) c_envs (the program's own environment).
run_case() {
    [ -n "$filter" ] && [[ $c_name != *"$filter"* ]] && return
    local dir=$WORK/$c_name
    mkdir -p "$dir"
    local program=$RUNNER
    if [ -n "$c_source" ]; then
        c_script=$(script_of "$c_source" "$dir") || { fail "$c_name" "no script $c_source"; return; }
    fi
    if [ -n "$c_script" ]; then
        program=$dir/$c_program
        # The check is a case's expectation of its own; cases with errors
        # on purpose are packed as they are.
        if ! "$PACKER" "$c_script" -o "$program" --stub "$RUNNER" --no-check >"$dir/pack.log" 2>&1; then
            fail "$c_name" "packing failed: $(cat "$dir/pack.log")"
            return
        fi
        [ -n "$c_damage" ] && damage_file "$program" $c_damage
    fi
    local beside
    for beside in "${c_beside[@]}"; do
        cp "$KESTRO_EXE_DIR/$beside" "$dir/" || { fail "$c_name" "no $beside in $KESTRO_EXE_DIR"; return; }
    done
    [ -n "$c_winver" ] && set_wine_version "${program##*/}" "$c_winver"
    local reg_add
    for reg_add in "${c_reg_adds[@]}"; do
        # shellcheck disable=SC2086  # the arguments are split at blanks
        "$KESTRO_WINE" reg add $reg_add /f >/dev/null 2>&1 || { fail "$c_name" "reg add $reg_add failed"; return; }
    done
    if ! start_programs "$dir"; then
        stop_programs "$dir"
        clear_wine_version
        fail "$c_name" "a program to start did not show a window: $(cat "$dir/launch.log")"
        return
    fi
    local driver_pid=
    if [ "${#c_driver[@]}" -gt 0 ]; then
        printf '%s\n' "${c_driver[@]}" >"$dir/driver.txt"
        (cd "$dir" && wine_run "$c_timeout" "$DRIVER" driver.txt >"$dir/driver.out" 2>&1) &
        driver_pid=$!
    fi
    local form_pid=
    if [ "${#c_form[@]}" -gt 0 ]; then
        printf '%s\n' "${c_form[@]}" >"$dir/form.txt"
        (cd "$dir" && wine_run "$c_timeout" "$FORMDRIVER" form.txt KS3GUI.exe >"$dir/form.log" 2>&1) &
        form_pid=$!
    fi
    local tool_pid=
    if [ -n "$c_tool" ]; then
        # shellcheck disable=SC2086  # the arguments are split at blanks
        set -- $c_tool
        local tool="$TOOLS/$1.exe"
        shift
        (cd "$dir" && wine_run "$c_timeout" "$tool" "$@" >"$dir/tool.log" 2>&1) &
        tool_pid=$!
    fi
    local status=0
    (cd "$dir" && export_case_env && KESTRO_RAW_ARGS=$c_cmd KESTRO_CLOSE_AFTER_MS=$c_close_after KESTRO_KEYS=$c_keys KESTRO_TRAY=$c_tray KESTRO_TIMELINE=$c_timeline wine_run "$c_timeout" "$RAWRUN" "$(winepath_of "$program")" \
        >"$dir/stdout" 2>"$dir/stderr") || status=$?
    stop_programs "$dir"
    clear_wine_version
    # The driver ends with the program, or when its commands are done.
    [ -n "$driver_pid" ] && wait "$driver_pid"
    local tool_status=0 form_status=0
    [ -n "$tool_pid" ] && { wait "$tool_pid" || tool_status=$?; }
    [ -n "$form_pid" ] && { wait "$form_pid" || form_status=$?; }
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        fail "$c_name" "timed out after ${c_timeout}s (a box waiting for a click, or a hang)"
        return
    fi
    local problems=""
    [ "$form_status" = 0 ] || problems+="form driver ended with $form_status: $(cat "$dir/form.log")"$'\n'
    [ "$tool_status" = 0 ] || problems+="tool ended with $tool_status: $(cat "$dir/tool.log" "$dir/dialogs.log" 2>/dev/null)"$'\n'
    [ "$status" = "$c_exit" ] || problems+="exit code $status, expected $c_exit"$'\n'
    local actual
    # Wine says this whenever the shell (a file dialog) asks drive Z:, the
    # Unix root, for its volume: it is no output of the program.
    actual=$(tr -d '\r' <"$dir/stderr" | grep -v '^wine: Read access denied for device L"\\\\??\\\\Z:\\\\"')
    if [ "$actual" != "$c_stderr" ]; then
        problems+="standard error differs:"$'\n'"$(diff <(printf '%s\n' "$c_stderr") <(printf '%s\n' "$actual") | head -20)"$'\n'
    fi
    if [ -n "$c_script" ]; then
        local findings line
        findings=$("$PACKER" --check "$c_script" 2>&1 | while IFS= read -r line; do printf '%s\n' "${line#"$c_script"}"; done)
        if [ -n "$c_check" ] || ! grep -qx 'Kestro Error' <<<"$c_stderr"; then
            if [ "$findings" != "$c_check" ]; then
                problems+="the check before a run differs:"$'\n'"$(diff <(printf '%s\n' "$c_check") <(printf '%s\n' "$findings") | head -20)"$'\n'
            fi
        elif [ -n "$findings" ]; then
            # Where the check finds anything, its first finding is the error
            # the run stopped on: the same line and message.
            local box_line box_error first
            box_line=$(sed -n 's/^Line \([0-9]*\):$/\1/p' <<<"$c_stderr" | head -n 1)
            box_error=$(sed -n 's/^Error: //p' <<<"$c_stderr" | head -n 1)
            first=$(head -n 1 <<<"$findings")
            if [[ $first != "($box_line"[,\)]* || $first != *": $box_error"* ]]; then
                problems+="the check's first finding is not the run's error (line $box_line: $box_error): $first"$'\n'
            fi
        fi
    fi
    local entry fname expected
    declare -A files_expected=()
    for entry in "${c_files[@]}"; do
        fname=${entry%%$'\t'*}
        files_expected[$fname]+="${entry#*$'\t'}"$'\n'
    done
    for fname in "${!files_expected[@]}"; do
        expected=${files_expected[$fname]}
        if [ ! -f "$dir/$fname" ]; then
            problems+="file $fname was not written"$'\n'
        elif [ "$(tr -d '\r' <"$dir/$fname"; echo x)" != "${expected}x" ]; then
            problems+="file $fname differs:"$'\n'"$(diff <(printf '%s' "$expected") "$dir/$fname" | head -20)"$'\n'
        fi
    done
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
        echo "ok   $c_name"
    else
        fail "$c_name" "$problems"
    fi
}

# The case's "env:" settings, in the subshell that runs the program.
export_case_env() {
    local setting
    for setting in "${c_envs[@]}"; do export "${setting?}"; done
}

fail() {
    failed=$((failed + 1))
    failures+=("$1")
    echo "FAIL $1"
    printf '%s\n' "$2" | sed 's/^/     /'
}

damage_file() {  # file, truncate|flip, N
    local file=$1 how=$2 n=$3 size byte
    size=$(stat -c %s "$file")
    case "$how" in
        truncate) truncate -s $((size - n)) "$file" ;;
        flip)
            byte=$(od -An -tu1 -j $((size - n)) -N1 "$file" | tr -d ' ')
            printf "\\$(printf '%03o' $((byte ^ 1)))" | dd of="$file" bs=1 seek=$((size - n)) conv=notrunc status=none ;;
    esac
}

winepath_of() {  # Unix path -> Z:\... path
    local p=$1
    printf 'Z:%s' "${p//\//\\}"
}

# Scripts find the helper programs of tests/e2e/tools and KS3GUI.exe through
# these variables (Windows paths of the folders).
export KESTRO_E2E_TOOLS KESTRO_E2E_DIST
KESTRO_E2E_TOOLS=$(winepath_of "$(dirname "$RAWRUN")")
KESTRO_E2E_DIST=$(winepath_of "$KESTRO_EXE_DIR")

# What "script:" names, from the checkout: a file, or the code block of a page.
script_of() {  # source, case folder -> path of the script
    local source=$1 page name
    if [[ $source == *.md\ * ]]; then
        page=$ROOT/${source%% *}
        name=${source#* }
        extract_block "$page" "$name" "$2/$name" || return 1
        printf '%s' "$2/$name"
    else
        [ -f "$ROOT/$source" ] || return 1
        printf '%s' "$ROOT/$source"
    fi
}

# The ks3 code block of a Markdown page whose first line names it.
extract_block() {  # page, name, out
    awk -v name="$2" '
        /^```/ && inblock { if (found) exit; inblock = 0; next }
        /^```ks3/ { inblock = 1; first = 1; next }
        inblock && first { first = 0; if ($0 == "; " name || index($0, "; " name " ") == 1) found = 1 }
        inblock && found { print }
    ' "$1" >"$3"
    [ -s "$3" ]
}

# The scripts that must have a case: the examples and the named code blocks
# of the pages of docs/ (outside the reference, whose examples are checked
# by the unit tests).
scripts_to_run() {
    local file name
    for file in "$ROOT"/examples/*.ks3; do printf '%s\n' "${file#"$ROOT"/}"; done
    for file in "$ROOT"/docs/*.md; do
        awk '/^```ks3/ { getline; if (match($0, /^; [A-Za-z0-9_.-]+\.ks3/)) print substr($0, 3, RLENGTH - 2) }' "$file" |
            while IFS= read -r name; do printf '%s %s\n' "${file#"$ROOT"/}" "$name"; done
    done
}
declare -A sources_run=()

reset_case() {
    c_name=$1 c_cmd="" c_script="" c_source="" c_exit=0 c_stderr="" c_timeout=30 c_damage= c_winver= c_close_after= c_keys= c_tray= c_timeline= c_tool= c_program=script.exe
    c_files=()
    c_starts=()
    c_driver=()
    c_form=()
    c_beside=()
    c_reg_adds=()
    c_envs=()
    c_has_stderr=0
    c_check=""
}

take_key() {  # key value -> 0 when the key was known
    local key=$1 value=$2
    case "$key" in
        name) c_name=$value ;;
        cmd|args) c_cmd=$value ;;
        script) c_source=$value; sources_run[$value]=1 ;;
        exit) c_exit=$value ;;
        timeout) c_timeout=$value ;;
        close\ after) c_close_after=$value ;;
        keys) c_keys=$value ;;
        tray) c_tray=$value ;;
        timeline) c_timeline=$value ;;
        program) c_program=$value ;;
        damage) c_damage=$value ;;
        winver) c_winver=$value ;;
        start) c_starts+=("$value") ;;
        stderr)
            if [ "$c_has_stderr" = 1 ]; then c_stderr+=$'\n'"$value"; else c_stderr=$value; c_has_stderr=1; fi ;;
        file\ *) c_files+=("${key#file }"$'\t'"$value") ;;
        driver) c_driver+=("$value") ;;
        form) c_form+=("$value") ;;
        beside) c_beside+=("$value") ;;
        reg\ add) c_reg_adds+=("$value") ;;
        tool) c_tool=$value ;;
        check) c_check+="${c_check:+$'\n'}$value" ;;
        env) c_envs+=("$value") ;;
        *) return 1 ;;
    esac
}

# A value is the text after "KEY:" and one space; "stderr:" alone is an empty line.
split_key() {  # line -> key, value in globals
    local line=$1
    kv_key=${line%%:*}
    kv_value=${line#*:}
    kv_value=${kv_value# }
}

run_table() {
    local file=$1 line in_case=0
    local base
    base=$(basename "$file" .cases)
    reset_case "$base"
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        if [ -z "$line" ]; then
            [ "$in_case" = 1 ] && run_case
            in_case=0
            reset_case "$base"
            continue
        fi
        [[ $line == \#* ]] && continue
        split_key "$line"
        take_key "$kv_key" "$kv_value" || { echo "e2e: $file: unknown key in: $line" >&2; }
        [ "$kv_key" = name ] && c_name="$base/$kv_value"
        in_case=1
    done <"$file"
    [ "$in_case" = 1 ] && run_case
}

run_script() {
    local file=$1 line
    reset_case "$(basename "$file" .ks3)"
    c_script=$file
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        [[ $line == ";"* ]] || break
        line=${line#;}
        line=${line# }
        split_key "$line"
        take_key "$kv_key" "$kv_value" || true
    done <"$file"
    run_case
}

shopt -s nullglob
for file in "$ROOT"/tests/e2e/cases/*.cases "$ROOT"/tests/e2e/cases/*/*.cases; do run_table "$file"; done
for file in "$ROOT"/tests/e2e/cases/*.ks3 "$ROOT"/tests/e2e/cases/*/*.ks3; do
    run_script "$file"
done
if [ -z "$filter" ]; then
    while IFS= read -r source; do
        [ -n "${sources_run[$source]:-}" ] || fail "$source" "no case runs it (add one to tests/e2e/cases/examples.cases or docs.cases)"
    done < <(scripts_to_run)
fi

if [ "$failed" -gt 0 ]; then
    echo "failed cases: ${failures[*]}"
fi
echo "e2e: $passed passed, $failed failed"
[ "$failed" = 0 ]
