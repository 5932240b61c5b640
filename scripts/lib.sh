# Shared by the test scripts: the repository root, job counts and a configure-build-test step.
# shellcheck shell=bash
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
# Tests start their own buses and displays, so they run side by side.
TEST_JOBS="${CTEST_PARALLEL_LEVEL:-$JOBS}"
# Qt programs need no display unless a test starts Xvfb for itself.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# build_and_test DIR "CMAKE ARGS..." "CTEST ARGS..."
build_and_test() {
  local dir="$1" cmake_args="$2" ctest_args="$3"
  echo "== $dir: configure"
  mkdir -p "$ROOT/$dir"
  # shellcheck disable=SC2086 # the argument strings are word lists
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -Wno-dev -DVANTOREL_WERROR=ON $cmake_args >"$ROOT/$dir/configure.log" 2>&1 ||
    {
      cat "$ROOT/$dir/configure.log"
      return 1
    }
  echo "== $dir: build"
  cmake --build "$ROOT/$dir" -j "$JOBS"
  echo "== $dir: test"
  # shellcheck disable=SC2086
  ctest --test-dir "$ROOT/$dir" --output-on-failure --no-tests=error -j "$TEST_JOBS" $ctest_args
}
