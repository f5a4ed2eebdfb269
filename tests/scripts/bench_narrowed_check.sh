#!/usr/bin/env bash
# Checks that a narrowed run of scripts/bench replaces only its own figures of those that a whole run kept, with a
# stand-in for the benchmarks in a copy of the scripts whose build, packages and database are left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
source "$root/tests/scripts/check_support.sh"
# The stand-in measures a start-up of START_TIME seconds.
bench_stand_in "$folder" <<'FIGURES'
match_fps 80 fps
match_memory 230 MB
start_time ${START_TIME:-0.5} s
map_load 0.2 s
FIGURES

figures() { sort "$folder/build/bench.txt" | paste -sd'|'; }
accounts() { sed 's/ were measured.*//; s/ on [0-9]* cores.*//' "$folder/build/bench-machine.txt" | paste -sd'|'; }

"$folder/scripts/bench" >/dev/null
START_TIME=0.3 "$folder/scripts/bench" start_time >/dev/null
expect "the figures after a narrowed run" "map_load 0.2 s|match_fps 80 fps|match_memory 230 MB|start_time 0.3 s" \
  "$(figures)"
expect "what it printed" "start_time 0.25 s" "$(START_TIME=0.25 "$folder/scripts/bench" start_time 2>/dev/null)"
expect "the machine's account after two narrowed runs of one narrowing" \
  "Measured with the release build at 1280x720|The figures of a narrowed run (start_time)" "$(accounts)"

# Several runs of the match give its spreads; one run of it after them replaces its figures and drops their spreads,
# and the account keeps one line for the narrowing.
"$folder/scripts/bench" --runs 3 match >/dev/null 2>&1
"$folder/scripts/bench" --runs 3 map_load >/dev/null 2>&1
"$folder/scripts/bench" match_fps >/dev/null
expect "the spreads after one run of a figure" "map_load 0.2 0.2 3|match_memory 230 230 3" \
  "$(sort "$folder/build/bench-spread.txt" | paste -sd'|')"
expect "the figures after it" "map_load 0.2 s|match_fps 80 fps|match_memory 230 MB|start_time 0.25 s" "$(figures)"

# A narrowing that measures nothing keeps every figure.
"$folder/scripts/bench" no_such_benchmark >/dev/null || true
expect "the figures after a narrowing that measured nothing" \
  "map_load 0.2 s|match_fps 80 fps|match_memory 230 MB|start_time 0.25 s" "$(figures)"

# With nothing kept before it, a narrowed run stands alone.
rm -f "$folder/build/bench.txt"
"$folder/scripts/bench" map_load >/dev/null
expect "a narrowed run with nothing kept" "map_load 0.2 s" "$(figures)"
expect "its account" "Measured with the release build at 1280x720" "$(accounts)"

finish "A narrowed run replaces only its own figures."
