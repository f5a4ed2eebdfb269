#!/usr/bin/env bash
# Runs lintian on the Debian package PACKAGE: no error or warning, with none of the package's overrides heeded; and no
# tag of the lower levels, informational or pedantic, but those that its overrides name, each with its reason, so that
# a stale override fails too. The programs are not built with fortified functions yet (-D_FORTIFY_SOURCE, which means
# compiling every object again), and lintian's tag for that is the one left aside.
# Usage: lintian_check.sh PACKAGE
set -euo pipefail
package=$1

lintian --fail-on error,warning --no-override "$package"
lintian --fail-on error,warning,info,pedantic --pedantic --suppress-tags hardening-no-fortify-functions "$package"
echo "lintian: nothing in $(basename "$package")"
