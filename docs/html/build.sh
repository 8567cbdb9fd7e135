#!/usr/bin/env bash
# Turns the Markdown pages of docs/ into HTML pages:
#
#   docs/html/build.sh OUT-DIR
#
# Each page keeps its place (docs/reference/errors.md -> OUT/reference/errors.html;
# a folder's README.md becomes its index.html), gets a table of contents of
# its headings and a line of links to the index pages, and links between the
# pages point to the HTML pages (links.lua). Prints the path of the index.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DOCS=$(dirname "$HERE")
out=${1:?usage: docs/html/build.sh OUT-DIR}
command -v pandoc >/dev/null || { echo "docs: pandoc is missing (apt-get install pandoc)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
cp "$HERE/style.css" "$out/"

nav=$(mktemp)
trap 'rm -f "$nav"' EXIT
count=0
while IFS= read -r page; do
    relative=${page#"$DOCS"/}
    html=${relative%.md}.html
    [[ $html == README.html || $html == */README.html ]] && html=${html%README.html}index.html
    # The way back up from the page's folder to the top of the pages.
    up=$(sed -e 's|[^/]*/|../|g' -e 's|[^/]*$||' <<<"$relative")
    printf '<nav class="site"><a href="%sindex.html">Kestro 3 documentation</a> · <a href="%sreference/index.html">Reference</a></nav>\n' \
        "$up" "$up" >"$nav"
    # The page's first heading is its title, and the others move up a level.
    title=$(sed -n 's/^# //p' "$page" | head -n 1)
    mkdir -p "$out/$(dirname "$html")"
    pandoc -f gfm -t html5 --standalone --toc --toc-depth=2 --shift-heading-level-by=-1 \
        --metadata title="$title" --metadata lang=en --css "${up}style.css" \
        --include-before-body="$nav" --lua-filter="$HERE/links.lua" \
        -o "$out/$html" "$page"
    count=$((count + 1))
done < <(find "$DOCS" -name '*.md' -not -path "$HERE/*" | sort)
echo "docs: $count pages; the index is $out/index.html" >&2
echo "$out/index.html"
