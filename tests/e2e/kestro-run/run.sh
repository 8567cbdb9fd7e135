#!/usr/bin/env bash
# Tests of `./kestro run` as a user types it: the line after -c and the
# arguments of a script reach the interpreter unchanged, every run says how
# it ended (its exit code, and where an error box went), and --keep keeps
# the program. Also the command lines around it: --help on every command of
# ./kestro does nothing but print its usage, and the versions.
#
# Each run starts and stops its own Wine session on the prefix of the
# end-to-end tests, so this suite must not run beside tests/e2e/run.sh.
#
# Usage: tests/e2e/kestro-run/run.sh [FILTER]. Ends with
# "kestro-run: N passed, M failed".
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
HERE=$ROOT/tests/e2e/kestro-run
filter=${1:-}
WORK=$(mktemp -d /tmp/kestro-run.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

passed=0
failed=0
failures=()

winepath_of() {  # Unix path -> Z:\... path
    printf 'Z:%s' "${1//\//\\}"
}

# Runs ./kestro run ARGS... without a display; status, stdout and stderr in
# globals (stderr without carriage returns).
kestro_run() {
    status=0
    env -u DISPLAY "$ROOT/kestro" run "$@" >"$WORK/stdout" 2>"$WORK/stderr.raw" || status=$?
    tr -d '\r' <"$WORK/stderr.raw" >"$WORK/stderr"
}

problems=
expect_status() { [ "$status" = "$1" ] || problems+="exit status $status, expected $1"$'\n'; }
expect_line() {  # a whole line of standard error
    grep -qxF -- "$1" "$WORK/stderr" || problems+="standard error lacks the line: $1"$'\n'
}
expect_no_line() {
    ! grep -qxF -- "$1" "$WORK/stderr" || problems+="standard error has the line: $1"$'\n'
}
expect_file() {  # file, exact content
    if [ ! -f "$1" ]; then
        problems+="no file $1"$'\n'
    elif [ "$(tr -d '\r' <"$1"; echo x)" != "${2}x" ]; then
        problems+="$1 differs:"$'\n'"$(diff <(printf '%s' "$2") <(tr -d '\r' <"$1") | head -20)"$'\n'
    fi
}

# Runs the test function of a case unless the filter leaves it out.
run_test() {  # name, function
    [ -n "$filter" ] && [[ $1 != *"$filter"* ]] && return
    problems=
    rm -f "$WORK"/*.txt
    "$2"
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
        echo "ok   kestro-run/$1"
    else
        failed=$((failed + 1))
        failures+=("kestro-run/$1")
        echo "FAIL kestro-run/$1"
        printf '%s\n' "$problems" "standard error was:" | sed 's/^/     /'
        sed 's/^/     | /' "$WORK/stderr"
    fi
}

OUT=$(winepath_of "$WORK")

# Double and single quotes (also doubled), runs of blanks, a tab,
# backslashes (one before a double quote), percent signs: the line is
# written back to a file by itself, so any change shows.
TEXT='say "hi" ""twice""  two blanks	tab back\slash\ end\" 100% %PATH% %%'
line_kept() {
    kestro_run -c "FileWriteLine('$OUT\\line.txt', '$TEXT')"
    expect_status 0
    expect_file "$WORK/line.txt" "$TEXT"
    expect_line "kestro: the script ended with exit code 0"
}

# A line that Wine's own quoting spoilt: its result decides the exit code.
window_wait_line() {
    kestro_run -c 'Exit 5 + WinWait("Untitled - Notepad", "", 1)'
    expect_status 5
    expect_line "kestro: the script ended with exit code 5"
    expect_no_line "Kestro Error"
}

# Unix sees the exit code modulo 256; the message gives it whole.
whole_exit_code() {
    kestro_run -c 'Exit 300'
    expect_status 44
    expect_line "kestro: the script ended with exit code 300"
}

# Without a display the box goes to standard error, and the run says so.
error_without_display() {
    kestro_run -c '"a  b" & "c"'
    expect_status 1
    expect_line "Kestro Error"
    expect_line '"a  b" & "c"'
    expect_line "Error: Unable to parse line."
    expect_line "kestro: the script ended with exit code 1"
    expect_line "kestro: it stopped on an error: with no display, its box was written to standard error (above)"
}

# Without a display every box the script shows is written to standard
# error too; one still open after 5 s says that no click can come. Its own
# time-out still ends it (MsgBox gives -1 then).
box_without_display() {
    kestro_run -c 'Exit 5 + MsgBox(0, "hi", "there", 7)'
    expect_status 4
    expect_line 'Kestro box: message box "hi"'
    expect_line "there"
    expect_line 'Kestro box: message box "hi" still waits after 5 s for a click that cannot come: the display is hidden'
    expect_line "kestro: the script ended with exit code 4"
}

# Arguments of a packed script, each as one argument of $CmdLine.
script_arguments() {
    kestro_run "$HERE/arguments.ks3" "$OUT\\arguments.txt" 'a "b" c' '100%' 'back\slash\"' 'x""y' '"'
    expect_status 0
    expect_file "$WORK/arguments.txt" $'6\n'"$OUT"$'\\arguments.txt\na "b" c\n100%\nback\\slash\\"\nx""y\n"\n'
    expect_line "kestro: the script ended with exit code 0"
}

# What the command line cannot carry is refused before anything runs.
refused() {  # arguments of ./kestro run
    kestro_run "$@"
    expect_status 2
    grep -q '^kestro: ' "$WORK/stderr" || problems+="no message for: $*"$'\n'
}
bad_input() {
    refused -c 'Exit 1' extra
    refused -c "$(printf 'x%.0s' {1..1025})"
    refused -c $'Exit 1\nExit 2'
    refused "$HERE/arguments.ks3" ''
    refused --keep "$WORK/kept" -c 'Exit 1'
    refused --keep
}

# --keep DIR (relative to the folder the command was given in) packs the
# program there, beside KS3GUI.exe, runs it there and keeps it.
keep_program() {
    rm -rf "$WORK/kept"
    status=0
    (cd "$WORK" && env -u DISPLAY "$ROOT/kestro" run --keep kept "$HERE/keep.ks3") >"$WORK/stdout" 2>"$WORK/stderr.raw" || status=$?
    tr -d '\r' <"$WORK/stderr.raw" >"$WORK/stderr"
    expect_status 0
    expect_file "$WORK/kept/beside.txt" $'keep.exe\n1\n'
    grep -q "^kestro: the program is $WORK/kept/keep.exe" "$WORK/stderr" || problems+="the run does not say where it kept the program"$'\n'
}

# Every command's --help prints its usage and exits 0 without doing
# anything: stand-ins for the tools the commands use record any call.
help_does_nothing() {
    local stubs=$WORK/stubs command
    mkdir -p "$stubs"
    for command in apt-get dpkg-query dpkg cmake ninja Xvfb wineserver pandoc chromium sudo; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$command" "$stubs" >"$stubs/$command"
        chmod +x "$stubs/$command"
    done
    rm -f "$stubs/called"
    for command in setup build test run docs bench; do
        status=0
        PATH=$stubs:$PATH "$ROOT/kestro" "$command" --help >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
        [ "$status" = 0 ] || problems+="$command --help: exit status $status"$'\n'
        grep -q "^usage: ./kestro $command" "$WORK/stdout" || problems+="$command --help: no usage on standard output"$'\n'
    done
    [ ! -f "$stubs/called" ] || problems+="--help did something: $(cat "$stubs/called")"$'\n'
    status=0
    PATH=$stubs:$PATH "$ROOT/kestro" build extra >/dev/null 2>&1 || status=$?
    [ "$status" = 2 ] || problems+="build with an argument: exit status $status, expected 2"$'\n'
}

# The versions: the project's, from both command lines; ks3pack --help
# answers on standard output, a command line it cannot take gets 2.
versions() {
    local version
    version=$(sed -n 's/^project(Kestro3 VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
    [ "$("$ROOT/kestro" --version)" = "kestro $version" ] || problems+="./kestro --version: $("$ROOT/kestro" --version)"$'\n'
    [ "$("$ROOT/dist/ks3pack" --version)" = "ks3pack $version" ] || problems+="ks3pack --version: $("$ROOT/dist/ks3pack" --version)"$'\n'
    status=0
    "$ROOT/dist/ks3pack" --help >"$WORK/stdout" 2>/dev/null || status=$?
    expect_status 0
    grep -q '^usage: ks3pack SCRIPT' "$WORK/stdout" || problems+="ks3pack --help: no usage on standard output"$'\n'
    status=0
    "$ROOT/dist/ks3pack" >/dev/null 2>&1 || status=$?
    expect_status 2
}

# With a display the box waits there for a click: the run says so at once,
# with the box's text, and again at the end. A driver answers the box.
error_on_display() {
    # shellcheck source=../lib/wine.sh
    source "$ROOT/tests/e2e/lib/wine.sh"
    wine_env_start || { problems+="no Wine session"$'\n'; return; }
    local tools=$ROOT/build/win64/e2e-tools
    [ "$KESTRO_WINE_BITS" = 32 ] && tools=$ROOT/build/win/e2e-tools
    mkdir -p "$WORK/driver"
    # A user takes a while to click: the run has time to see the box.
    printf '%s\n' "box Kestro Error" "wait 1500" "press 1" >"$WORK/driver/driver.txt"
    (cd "$WORK/driver" && wine_run 60 "$tools/dialogdriver.exe" driver.txt >/dev/null 2>&1) &
    local driver=$!
    status=0
    timeout 120 "$ROOT/kestro" run -c '"a  b" & "c"' >"$WORK/stdout" 2>"$WORK/stderr.raw" || status=$?
    tr -d '\r' <"$WORK/stderr.raw" >"$WORK/stderr"
    wait "$driver"
    expect_status 1
    expect_line "kestro: the script stopped on an error; its box waits for a click on display $DISPLAY:"
    expect_line '"a  b" & "c"'
    expect_line "Error: Unable to parse line."
    expect_line "kestro: the script ended with exit code 1"
    expect_line "kestro: it stopped on an error: its box was shown on display $DISPLAY (its text is above)"
    grep -q "^kestro: no DISPLAY" "$WORK/stderr" && problems+="a display was set, yet the run says there is none"$'\n'
    wine_env_stop
}

run_test line-kept line_kept
run_test window-wait-line window_wait_line
run_test whole-exit-code whole_exit_code
run_test error-without-display error_without_display
run_test box-without-display box_without_display
run_test script-arguments script_arguments
run_test bad-input bad_input
run_test error-on-display error_on_display
run_test keep-program keep_program
run_test help-does-nothing help_does_nothing
run_test versions versions

if [ "$failed" -gt 0 ]; then
    echo "failed cases: ${failures[*]}"
fi
echo "kestro-run: $passed passed, $failed failed"
[ "$failed" = 0 ]
