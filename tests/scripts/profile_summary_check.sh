#!/usr/bin/env bash
# Checks what scripts/profile makes of a profile of three frames, with a stand-in for perf that prints the samples:
# each sample goes to the frame and phase whose marks hold its time, the frame loop's callers are left off its stack,
# a function is counted once in a sample however often it stands on its stack, and the longest frame and those at the
# 99th percentile have their own account.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/bin" "$folder/profile"

source "$root/tests/scripts/check_support.sh"

# Frame 0 from 1.000 s, frame 1 from 1.010 s, frame 2 (the longest, with the most own work) from 1.020 s to 1.040 s.
cat >"$folder/profile/marks.txt" <<'MARKS'
0 between-frames 999000000
0 input 1000000000
0 updates 1002000000
0 drawing 1005000000
0 presenting 1008000000
0 between-frames 1009000000
1 input 1010000000
1 updates 1012000000
1 drawing 1015000000
1 between-frames 1019000000
2 input 1020000000
2 updates 1022000000
2 drawing 1030000000
2 between-frames 1040000000
MARKS
printf '0 9.000 5.000 5.000 3.000 10 100\tnothing but play\n' >"$folder/profile/frames.txt"
printf '1 9.000 5.000 5.000 4.000 10 100\tnothing but play\n' >>"$folder/profile/frames.txt"
printf '2 20.000 10.000 10.000 10.000 40 900\this own death\n' >>"$folder/profile/frames.txt"
echo "700 game" >"$folder/profile/thread.txt"
touch "$folder/profile/perf.data"

# One sample of 1 ms: `sample TIME FUNCTION...`, the innermost first, under the frame loop and its callers.
sample() {
  local time=$1
  shift
  printf 'quenzo_bench   700 %s:    1000000 \n' "$time"
  for function in "$@" quenzo::FrameLoop::RunFrame main _start; do
    printf '\t          4f930 %s (/build/quenzo_bench)\n' "$function"
  done
  printf '\n'
}
{
  sample 1.000500000 quenzo::UICamera::UpdateInput
  sample 1.003000000 quenzo::Mover::Update quenzo::Behaviours::Run
  sample 1.006000000 'quenzo::gl::Painter::Draw<int>' quenzo::Camera::Render
  sample 1.013000000 quenzo::Behaviours::Run
  sample 1.016000000 '[unknown]' quenzo::Camera::Render
  sample 1.023000000 quenzo::Behaviours::Run quenzo::Behaviours::Run
  sample 1.024000000 quenzo::Pet::Start quenzo::Behaviours::RunStarts
  sample 1.031000000 quenzo::Camera::Render
  # The benchmark's own, between the frames: not the frames' work.
  sample 1.019500000 quenzo::Fighter::Frame
} | sed 's|\[unknown\] (/build/quenzo_bench)|[unknown] (/usr/lib/swrast_dri.so)|' >"$folder/samples.txt"
cat >"$folder/bin/perf" <<STANDIN
#!/bin/sh
cat "$folder/samples.txt"
STANDIN
chmod +x "$folder/bin/perf"

summary=$(PATH="$folder/bin:$PATH" "$root/scripts/profile" --longest 1 "$folder/profile")
phase() { echo "$summary" | awk -v phase="$1" '$1 == phase { print $2; exit }'; }
expect "the updates' time" "4.0" "$(phase updates)"
expect "the drawing's time" "3.0" "$(phase drawing)"
expect "the input's time" "1.0" "$(phase input)"
# The lines of a list, from its title to the blank line after it.
list() { echo "$summary" | awk -v title="$1" 'index($0, title) == 1 { on = 1; next } on && /^$/ { exit } on'; }
own=$(list "Every frame's own work")
expect "Behaviours::Run's inclusive and own share of the frames' own work" \
  "3.0  60.0%  40.0%  quenzo::Behaviours::Run" \
  "$(echo "$own" | grep ' quenzo::Behaviours::Run$' | sed 's/^ *//; s/  */  /g')"
expect "the frame loop and its callers are left out" "" "$(echo "$own" | grep -E 'RunFrame|main|_start' || true)"
drawing=$(list "Every frame's drawing")
expect "a template's arguments and a nameless function's library" \
  "1.0  33.3%  33.3%  quenzo::gl::Painter::Draw<>
1.0  33.3%  33.3%  [swrast_dri.so]" \
  "$(echo "$drawing" | grep -E 'Painter|swrast' | sed 's/^ *//; s/  */  /g')"
expect "the benchmark's own work is outside the frames" \
  "1.0  100.0%  100.0%  quenzo::Fighter::Frame" \
  "$(list "Outside the frames" | grep Fighter | sed 's/^ *//; s/  */  /g')"
expect "the frames at the 99th percentile of own work" \
  "The frames whose own work took 10.000 ms (its 99th percentile) or more: frame 2 (10.00 ms: his own death)
  their own work: 2.0 ms in 2 samples" \
  "$(echo "$summary" | grep -A2 '^The frames whose own work took' | grep -v '^$')"
expect "the longest frame's account" \
  "== Longest frame 1 of 1, frame 2: 20.0 ms; its own work 10.00 ms (10.00 ms of processor time); 10.00 ms of processor time handing over 40 draws of 900 triangles; in it: his own death
  sampled: updates 2.0 ms; drawing 1.0 ms" \
  "$(echo "$summary" | grep -A1 '^== Longest frame')"

finish "All checks passed"
