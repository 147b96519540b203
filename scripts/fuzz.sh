#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 60), from corpora seeded with the content and the test fixtures.
# A crash, leak, hang or broken property leaves its input in build/fuzz/findings/<target>/: copy it
# into tests/fixtures/fuzz/<target>/ and the test suite replays it from then on.
set -euo pipefail
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ] || [ "$seconds" -gt 86400 ]; then
  echo "usage: scripts/fuzz.sh SECONDS (a whole number from 1 to 86400: how long each target runs)" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cd "$root"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null

out="$root/build/fuzz"
fixtures="$root/tests/fixtures"
seed() {  # seed TARGET FILE...: copies the files into the target's corpus, named after their paths
  local target="$1"
  shift
  mkdir -p "$out/corpus/$target" "$out/findings/$target" "$fixtures/fuzz/$target"
  local f
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$out/corpus/$target/$(echo "${f#"$root"/}" | tr '/' '_')"
  done
  return 0
}
shopt -s nullglob globstar
seed progress_reader "$fixtures"/fuzz/progress_reader/*
seed scene_text "$root"/content/scenes/*.json "$root"/content/templates/*.json "$fixtures"/**/*.json
seed scene_frames "$root"/content/scenes/*.json "$fixtures"/**/*.json
seed build_list "$root"/content/build.json
seed preference_file "$fixtures"/fuzz/preference_file/*
seed outbox_reader "$fixtures"/fuzz/outbox_reader/*
seed report_line "$fixtures"/fuzz/report_line/* "$fixtures"/fuzz/outbox_reader/*
seed services_store "$fixtures"/fuzz/services_store/*

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for target in progress_reader scene_text scene_frames build_list preference_file outbox_reader report_line \
    services_store; do
  # libFuzzer needs every folder it is given to exist, a target with no kept inputs yet included.
  mkdir -p "$out/corpus/$target" "$out/findings/$target" "$fixtures/fuzz/$target"
  echo "fuzz: $target for ${seconds}s"
  if ! "$out/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$out/findings/$target/" \
      "$out/corpus/$target" "$fixtures/fuzz/$target" > "$out/fuzz_$target.log" 2>&1; then
    failed+=("$target")
    tail -30 "$out/fuzz_$target.log"
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$out/fuzz_$target.log" | tail -1 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $out/findings/)" >&2
  exit 1
fi
echo "fuzz: no findings"
