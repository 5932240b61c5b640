#!/usr/bin/env bash
# Cross-builds everything for 32-bit Arm (armhf) and/or 64-bit Arm (arm64) with Debian's
# cross compilers (Release builds, as packagers make them) and runs the whole test suite under
# user-mode qemu, in build-<arch>/.
# Usage: test-cross.sh [armhf|arm64|all] (default all). Run as root.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# qemu runs each test far slower than the host; a hung one must not eat the CI run.
CROSS_TEST_TIMEOUT="${CROSS_TEST_TIMEOUT:-300}"

case "${1:-all}" in
armhf | arm64) arches=("$1") ;;
all) arches=(armhf arm64) ;;
*)
  echo "usage: $0 [armhf|arm64|all]" >&2
  exit 2
  ;;
esac

bash "$ROOT/scripts/install-deps.sh" --cross

for arch in "${arches[@]}"; do
  build_and_test "build-$arch" \
    "-DCMAKE_BUILD_TYPE=Release --toolchain $ROOT/cmake/toolchains/$arch.cmake" \
    "--timeout $CROSS_TEST_TIMEOUT"
done
