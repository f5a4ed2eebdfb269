#!/usr/bin/env bash
# Makes the Debian package of the build folder BUILD, as scripts/package does, and checks its name and what it depends
# on. The other package tests read the package that this one makes.
# Usage: made_package.sh BUILD VERSION
set -euo pipefail
build=$1
version=$2
project=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "package: $1" >&2
  exit 1
}

package=$("$project/scripts/package" "$build" | tail -n 1)
[ "$(basename "$package")" = "quenzo_${version}-1_amd64.deb" ] || fail "the package is called $(basename "$package")"
depends=$(dpkg-deb --field "$package" Depends)
for needed in libsdl2-2.0-0 libsqlite3-0 libyaml-0-2 libgl1 libgles2 libgl1-mesa-dri fonts-play adduser debconf; do
  [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
echo "package: $(basename "$package")"
