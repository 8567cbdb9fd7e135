#!/usr/bin/env bash
# The HTML pages of docs/ in a real browser: builds them (docs/html/build.sh),
# opens the index in headless Chromium and follows every link from page to
# page. A link must reach a page that was built, and its #fragment an
# element of that id in the page as the browser reads it; every page must be
# reachable from the index; no link leaves the pages (they are read offline).
# Screenshots of a few pages go to build/docs-shots for a person to look at.
#
# Usage: tests/docs/run.sh. One case a page; ends with "docs: N passed, M failed".
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=$ROOT/build/docs
SHOTS=$ROOT/build/docs-shots
WORK=$(mktemp -d /tmp/kestro-docs.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

passed=0
failed=0
failures=()

rm -rf "$OUT"
if ! index=$("$ROOT/docs/html/build.sh" "$OUT" 2>"$WORK/build.log"); then
    cat "$WORK/build.log"
    echo "docs: 0 passed, 1 failed"
    exit 1
fi

# Chromium as root needs --no-sandbox; the machine has no network, so
# everything that would reach out is off.
browser() {  # arguments...
    timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$WORK/profile" "$@" 2>/dev/null
}

# The page as the browser built it, one file a page, fetched once.
dom_of() {  # page (path under OUT) -> file holding its DOM
    local file=$WORK/dom/${1//\//__}
    if [ ! -f "$file" ]; then
        mkdir -p "$WORK/dom"
        browser --dump-dom "file://$OUT/$1" >"$file"
    fi
    printf '%s' "$file"
}

# Resolves a relative link against the folder of a page: "a/b.html" and "../c.html".
resolve() {  # page, link path -> path under OUT, or "" when it leaves OUT
    local dir path part
    dir=$(dirname "$1")
    [ "$dir" = . ] && path=$2 || path=$dir/$2
    local parts=()
    IFS=/ read -ra segments <<<"$path"
    for part in "${segments[@]}"; do
        case "$part" in
            ''|.) ;;
            ..) [ ${#parts[@]} -gt 0 ] || { printf ''; return; }; unset 'parts[${#parts[@]}-1]' ;;
            *) parts+=("$part") ;;
        esac
    done
    local IFS=/
    printf '%s' "${parts[*]}"
}

declare -A seen=()
queue=(index.html)
seen[index.html]=1
while [ ${#queue[@]} -gt 0 ]; do
    page=${queue[0]}
    queue=("${queue[@]:1}")
    problems=
    dom=$(dom_of "$page")
    if ! grep -q '</html>' "$dom"; then
        problems+="the browser could not open it"$'\n'
    fi
    links=0
    while IFS= read -r href; do
        href=${href//&amp;/&}
        links=$((links + 1))
        case "$href" in
            *://*|mailto:*) problems+="a link leaves the pages: $href"$'\n'; continue ;;
        esac
        path=${href%%#*}
        fragment=
        [[ $href == *"#"* ]] && fragment=${href#*#}
        if [ -z "$path" ]; then
            target=$page
        else
            target=$(resolve "$page" "$path")
        fi
        if [ -z "$target" ] || [ ! -f "$OUT/$target" ]; then
            problems+="no page for the link $href"$'\n'
            continue
        fi
        [[ $target == *.html ]] || continue
        if [ -z "${seen[$target]:-}" ]; then
            seen[$target]=1
            queue+=("$target")
        fi
        if [ -n "$fragment" ] && ! grep -q "id=\"$fragment\"" "$(dom_of "$target")"; then
            problems+="no #$fragment in $target (the link $href)"$'\n'
        fi
    done < <(grep -o 'href="[^"]*"' "$dom" | sed 's/^href="//; s/"$//')
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
        echo "ok   docs/$page ($links links)"
    else
        failed=$((failed + 1))
        failures+=("docs/$page")
        echo "FAIL docs/$page"
        printf '%s' "$problems" | sed 's/^/     /'
    fi
done

# Every page is reached from the index.
while IFS= read -r page; do
    page=${page#"$OUT"/}
    if [ -z "${seen[$page]:-}" ]; then
        failed=$((failed + 1))
        failures+=("docs/$page")
        echo "FAIL docs/$page"
        echo "     no link from the index reaches it"
    fi
done < <(find "$OUT" -name '*.html' | sort)

mkdir -p "$SHOTS"
for page in index.html tutorial.html reference/form.html reference/builtins-windows.html; do
    [ -f "$OUT/$page" ] || continue
    browser --screenshot="$SHOTS/${page//\//-}.png" --window-size=1100,1400 --hide-scrollbars "file://$OUT/$page" >/dev/null
done

if [ "$failed" -gt 0 ]; then
    echo "failed cases: ${failures[*]}"
fi
echo "docs: $passed passed, $failed failed"
[ "$failed" = 0 ]
