#!/usr/bin/env bash
# Checks what scripts/reach makes of a build's dependencies without building anything: a copy of it beside a stand-in
# for ninja that gives the dependencies of a few objects, each a header of the vocabulary or of the engine, in the form
# `ninja -t deps` writes them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/scripts" "$folder/bin"
cp "$root/scripts/reach" "$folder/scripts/"
cat >"$folder/scripts/common.sh" <<'COMMON'
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
install_packages() { :; }
build() { :; }
COMMON
source "$root/tests/scripts/check_support.sh"

# objects NAME COUNT HEADER...: the dependencies of COUNT objects named from NAME, each listing the source it compiles
# and the headers.
objects() {
  local name=$1 count=$2 object
  shift 2
  for object in $(seq "$count"); do
    echo "CMakeFiles/game.dir/src/${name}_$object.cpp.o: #deps $(($# + 1)), deps mtime 1 (VALID)"
    echo "    ../../src/${name}_$object.cpp"
    printf '    %s\n' "$@"
    echo
  done
}
# The stand-in for ninja prints the file that `deps` names.
cat >"$folder/bin/ninja" <<STAND_IN
#!/usr/bin/env bash
cat "$folder/deps"
STAND_IN
chmod +x "$folder/bin/ninja"
reach() { PATH="$folder/bin:$PATH" "$folder/scripts/reach" "$@" 2>&1 && echo passed || echo failed; }

vocabulary=../../src/game/core/definitions
# A header of the vocabulary in one object more than the limit, named twice in one of them; one at the limit; the
# engine's scene and a test's helper in every object.
{
  objects part 60 "$vocabulary/wide_keys.h" "$vocabulary/narrow_keys.h" /work/src/engine/scene/scene.h ../../tests/support/game.h
  objects other 1 "$vocabulary/wide_keys.h" "$vocabulary/wide_keys.h" /work/src/engine/scene/scene.h
} >"$folder/deps"
expect "a vocabulary header past the limit fails, named with its count" \
  "src/game/core/definitions/wide_keys.h: in 61 objects, more than 60
failed" "$(reach)"
expect "every header of src/ is counted, each object once, largest first" \
  "   61 engine/scene/scene.h
   61 game/core/definitions/wide_keys.h
   60 game/core/definitions/narrow_keys.h
passed" "$(reach --all)"

# At the limit, and an engine header far past it, pass.
objects part 60 "$vocabulary/wide_keys.h" /work/src/engine/scene/scene.h >"$folder/deps"
objects other 40 /work/src/engine/scene/scene.h >>"$folder/deps"
expect "the vocabulary at its limit, and the engine past it" "passed" "$(reach)"

finish "scripts/reach fails on a header of the vocabulary past its limit, and only there"
