#!/usr/bin/env bash
# Installs the dependencies, builds everything in build/ and runs every test. Run as root.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

bash "$ROOT/scripts/install-deps.sh"
build_and_test build "" ""
