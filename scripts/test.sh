#!/usr/bin/env bash
# Installs the dependencies, builds everything in build/ and runs every test. Run as root.
# The build is a Release one (-O3), so warnings and faults that only the optimiser shows are
# caught here (the cross builds are Release too; the sanitizer builds RelWithDebInfo).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

bash "$ROOT/scripts/install-deps.sh"
build_and_test build -DCMAKE_BUILD_TYPE=Release ""
