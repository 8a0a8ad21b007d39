#!/bin/sh
# Runs every fuzz target at once (one process each, seven in all) for SECONDS, growing the corpus in
# BUILD/corpus/<target> from the seeds in BUILD/seeds/<target> (written by make_seeds.py when
# missing). Findings go to BUILD/artifacts/<target>/, the fuzzers' output to BUILD/logs/<target>.log.
#
# usage: fuzz/run_all.sh [BUILD [SECONDS]]     defaults: build-fuzz 240
set -eu
build=${1:-build-fuzz}
seconds=${2:-240}
here=$(dirname "$0")
[ -d "$build/seeds" ] || python3 "$here/make_seeds.py" "$build/seeds" "$build/velmora"

max_len() {
  case $1 in
    gif) echo 40000 ;;
    mod) echo 32768 ;;
    wave) echo 4096 ;;
    records) echo 1024 ;;
    settings) echo 8192 ;;
    input_script) echo 4096 ;;
    submission) echo 16384 ;;
  esac
}

mkdir -p "$build/logs"
for t in gif mod wave records settings input_script submission; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  "$build/fuzz/fuzz_$t" "$build/corpus/$t" "$build/seeds/$t" -max_total_time="$seconds" \
    -max_len="$(max_len $t)" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t/" >"$build/logs/$t.log" 2>&1 &
done
wait
for t in gif mod wave records settings input_script submission; do
  echo "== $t: $(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$build/logs/$t.log" | tail -1)"
  grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' "$build/logs/$t.log" || true
  ls "$build/artifacts/$t"
done
# Any finding fails the run (CI).
found=$(find "$build/artifacts" -type f | head -1)
if [ -n "$found" ]; then
  echo "fuzz: findings in $build/artifacts, e.g. $found"
  exit 1
fi
