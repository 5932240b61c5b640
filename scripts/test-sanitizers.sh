#!/usr/bin/env bash
# Builds with AddressSanitizer+UBSan (build-asan/, every test) and with ThreadSanitizer
# (build-tsan/, all but the tests labelled qt or bluez: Qt, sd-bus and sdbus-c++ are not
# built for it), both with the run-time thread checks on. Any sanitizer report or wrong-thread
# call fails the run. Run as root.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

bash "$ROOT/scripts/install-deps.sh"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

what="${1:-all}"
case "$what" in
asan | all) build_and_test build-asan '-DVANTOREL_SANITIZE=address;undefined -DVANTOREL_THREAD_CHECKS=ON' "" ;;&
tsan | all) build_and_test build-tsan '-DVANTOREL_SANITIZE=thread -DVANTOREL_THREAD_CHECKS=ON' '-LE qt|bluez' ;;
asan) ;;
*)
  echo "usage: $0 [asan|tsan|all]" >&2
  exit 2
  ;;
esac
