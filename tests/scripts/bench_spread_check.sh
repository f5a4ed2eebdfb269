#!/usr/bin/env bash
# Checks what scripts/bench makes of several runs' figures without measuring anything: the median and spread of each
# figure, and the table of docs/performance.md written from them, in a copy of the scripts beside a page of their own;
# then what narrowed runs keep of the figures and of the machine's account, with a stand-in for the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/scripts" "$folder/build" "$folder/runs" "$folder/docs"
cp "$root/scripts/bench" "$root/scripts/common.sh" "$folder/scripts/"
source "$root/tests/scripts/check_support.sh"

# Five runs of the match, one of which lost a figure, in the order the runs' files sort.
printf 'match_fps 80.5 fps\nmatch_worst_frame 21.7 ms\n' >"$folder/runs/1.txt"
printf 'match_fps 78.1 fps\nmatch_worst_frame 19.2 ms\n' >"$folder/runs/10.txt"
printf 'match_fps 82.3 fps\nmatch_worst_frame 24.0 ms\n' >"$folder/runs/2.txt"
printf 'match_fps 81 fps\n' >"$folder/runs/3.txt"
printf 'match_fps 79.9 fps\nmatch_worst_frame 20.1 ms\n' >"$folder/runs/4.txt"
expect "the medians and spreads of five runs" \
  "match_fps 80.5 fps 78.1 82.3 5
match_worst_frame 21.7 ms 19.2 24 4" \
  "$("$folder/scripts/bench" --spread "$folder"/runs/*.txt)"
expect "a single run" "start_time 0.3857 s 0.3857 0.3857 1" \
  "$(printf 'start_time 0.3857 s\n' | "$folder/scripts/bench" --spread /dev/stdin)"

# The table: a figure with a spread says so, met or missed; one without keeps its plain form.
cat >"$folder/docs/performance.md" <<'PAGE'
Before.
<!-- The figures below are written by scripts/bench --readme from build/bench.txt. -->
old table
<!-- End of the figures. -->
After.
PAGE
printf 'match_fps 80.5 fps\nmatch_worst_frame 16.2 ms\nmap_load 0.1561 s\nstart_time 0.41 s\n' >"$folder/build/bench.txt"
printf 'match_fps 78.1 82.3 5\nmatch_worst_frame 15.9 17.1 5\n' >"$folder/build/bench-spread.txt"
echo "The machine." >"$folder/build/bench-machine.txt"
"$folder/scripts/bench" --readme
row() { grep "^| \`$1\` " "$folder/docs/performance.md" | cut -d'|' -f4 | sed 's/^ //; s/ $//'; }
expect "a missed figure with its spread" "80.5 fps (missed, median; 78.1 to 82.3 fps in 5 runs)" "$(row match_fps)"
expect "a met figure with its spread" "16.2 ms (median; 15.9 to 17.1 ms in 5 runs)" "$(row match_worst_frame)"
expect "a met figure of one run" "0.1561 s" "$(row map_load)"
expect "a missed figure of one run" "0.41 s (missed)" "$(row start_time)"
expect "the text around the table" "Before.|After." "$(grep -x 'Before.\|After.' "$folder/docs/performance.md" | paste -sd'|')"

# A number of runs that is not one is refused before anything is built or measured.
for runs in 0 -2 five; do
  if "$folder/scripts/bench" --runs "$runs" match >/dev/null 2>&1; then
    echo "--runs $runs was taken"
    failures=$((failures + 1))
  fi
done

# Narrowed runs, measured by a stand-in for the benchmarks in a copy whose build, packages and database are left
# alone: each narrowing keeps one line of the machine's account, the latest, beside the whole run's.
measured=$(mktemp -d)
trap 'rm -rf "$folder" "$measured"' EXIT
bench_stand_in "$measured" <<'FIGURES'
match_fps 80 fps
start_time 0.5 s
map_load 0.2 s
FIGURES
"$measured/scripts/bench" >/dev/null
"$measured/scripts/bench" --runs 3 match >/dev/null 2>&1
"$measured/scripts/bench" --runs 2 start_time >/dev/null 2>&1
"$measured/scripts/bench" --runs 5 match >/dev/null 2>&1
accounts() { sed 's/ were measured.*//; s/ on [0-9]* cores.*//' "$measured/build/bench-machine.txt" | paste -sd'|'; }
expect "the machine's account after three narrowed runs, two of one narrowing" \
  "Measured with the release build at 1280x720|The figures given with a spread (start_time, 2 runs)|The figures given with a spread (match, 5 runs)" \
  "$(accounts)"
expect "the figures after them" "map_load 0.2 s|start_time 0.5 s|match_fps 80 fps" \
  "$(paste -sd'|' "$measured/build/bench.txt")"
"$measured/scripts/bench" >/dev/null
expect "a whole run's account" "Measured with the release build at 1280x720" "$(accounts)"

finish "The spreads of several runs and the table written from them are as expected."
