# What the checks of the scripts share; a check sets `root` to the project's folder and sources this.

# Counts the checks whose finding is not the one expected, and tells each.
failures=0
expect() {
  local what=$1 expected=$2 found=$3
  if [ "$found" != "$expected" ]; then
    echo "$what:"
    echo "  expected: '$expected'"
    echo "  found:    '$found'"
    failures=$((failures + 1))
  fi
}

# Ends the check: with the count of those that failed, else with what it has shown.
finish() {
  [ "$failures" = 0 ] || {
    echo "$failures of the checks failed"
    exit 1
  }
  echo "$1"
}

# A copy of scripts/bench in the folder, whose build, packages and database are left alone, with a stand-in for the
# benchmarks that prints the figures read from the standard input, or those whose names hold its argument. The figures
# are read as a double-quoted text when it runs, so that one may take its value from the environment.
bench_stand_in() {
  local folder=$1
  mkdir -p "$folder/scripts" "$folder/build/release"
  cp "$root/scripts/bench" "$folder/scripts/"
  cat >"$folder/scripts/common.sh" <<'COMMON'
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
install_packages() { :; }
build() { :; }
start_postgresql() { :; }
COMMON
  {
    echo '#!/usr/bin/env bash'
    echo "all=\"$(cat)\""
    echo 'if [ $# -gt 0 ]; then grep "$1" <<<"$all"; else echo "$all"; fi'
  } >"$folder/build/release/quenzo_bench"
  chmod +x "$folder/build/release/quenzo_bench"
}
