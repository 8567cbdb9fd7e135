#!/usr/bin/env bash
# Runs the GoogleTest binary and ends with "N passed, M failed".
set -u
binary=$1
out=$(mktemp)
"$binary" --gtest_brief=1 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
passed=$(grep -oE '^\[  PASSED  \] [0-9]+' "$out" | grep -oE '[0-9]+$' || echo 0)
failed=$(grep -oE '^\[  FAILED  \] [0-9]+ test' "$out" | grep -oE '[0-9]+' || echo 0)
rm -f "$out"
[ -n "$passed" ] || passed=0
[ -n "$failed" ] || failed=0
if [ "$status" != 0 ] && [ "$failed" = 0 ]; then failed=1; fi
echo "unit: $passed passed, $failed failed"
