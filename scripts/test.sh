#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test (window tests on a virtual display), with the format check beside them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" debug
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
# Threads' TLS is not scanned: on this toolchain (GCC 12's LeakSanitizer, glibc 2.36) the scan of
# the GL driver's threads' dynamic TLS at exit crashes or not depending on the memory layout of the
# program. Nothing of ours lives in TLS; the loader's own blocks held there are suppressed.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0:use_tls=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$root/build/debug"
jobs="$(nproc 2>/dev/null || echo 2)"
# The format check runs beside the tests and reports only when it fails.
bash "$root/scripts/format-check.sh" > format-check.log 2>&1 &
format_pid=$!
status=0
xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$jobs" --timeout 600 "$@" || status=$?
wait "$format_pid" || { cat format-check.log >&2; status=1; }
tail -1 format-check.log
exit "$status"
