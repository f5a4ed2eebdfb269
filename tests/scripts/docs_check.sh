#!/usr/bin/env bash
# Checks the project's documents: the README is a player's, at most 200 lines, with a section for each thing that a
# player looks for in it; and every link between the documents (the README, ARCHITECTURE.md, CHANGELOG.md, docs/ and
# the READMEs beside the code and content) names a file that is there and, after its #, a heading of that file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
failures=()

lines=$(wc -l <README.md)
[ "$lines" -le 200 ] || failures+=("the README has $lines lines, more than 200")
for section in "Play" "Controls" "Playing with friends" "Where saves live" "What it does not do" "More"; do
  grep -qx "## $section" README.md || failures+=("the README has no section \"$section\"")
done
for document in docs/server.md docs/performance.md ARCHITECTURE.md CHANGELOG.md LICENSE; do
  grep -q "]($document)" README.md || failures+=("the README does not lead to $document")
done

# A heading's anchor, as the forges that show these files make it.
anchors() { sed -n 's/^#\{1,6\} //p' "$1" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'; }
while IFS= read -r document; do
  folder=$(dirname "$document")
  while IFS= read -r link; do
    target=${link%%#*}
    anchor=""
    [[ $link != *"#"* ]] || anchor=${link#*#}
    file=$document
    if [ -n "$target" ]; then
      file=$folder/$target
      [ -e "$file" ] || { failures+=("$document leads to $link, which is not there"); continue; }
    fi
    if [ -n "$anchor" ] && ! anchors "$file" | grep -qx -- "$anchor"; then
      failures+=("$document leads to $link, whose heading is not there")
    fi
  done < <(grep -o -E '\]\([^)[:space:]]+\)' "$document" | sed 's/^](//; s/)$//' | grep -v -E '^[a-z]+:' || true)
done < <(git ls-files '*.md')

if [ ${#failures[@]} -gt 0 ]; then
  printf '%s\n' "${failures[@]}"
  exit 1
fi
echo "The README is a player's and every link between the documents leads somewhere."
