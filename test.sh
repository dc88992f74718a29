#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh [ctest options]             the normal build in build/
#   ./test.sh --sanitize [ctest options]  a build in build-asan/ with
#       AddressSanitizer and UndefinedBehaviorSanitizer; any finding fails its test.
# TM_JOBS sets how many compilers and tests run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
tm_install_missing
jobs="${TM_JOBS:-$(nproc)}"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  tm_build_sanitized "$jobs"
  cd build-asan
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
  ctest --output-on-failure -j "$jobs" "$@"
  exit
fi
tm_build
cd build
ctest --output-on-failure -j "$jobs" "$@"
