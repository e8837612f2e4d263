#!/usr/bin/env bash
# Installs, builds, checks that the build used only packages the install list brings,
# starts the private test MariaDB and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"
"$ROOT/scripts/check-packages.sh" "${BUILD_DIR:-$ROOT/build}"
export POS_TEST_MYSQL_PORT="${POS_TEST_MYSQL_PORT:-33307}"
"$ROOT/scripts/mariadb-start.sh" test
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-$ROOT/build}"
# A relayed save test waits out the relay's own limits case after case (about 12
# minutes on a busy machine); the bound is for a program that hangs, not a slow one.
ctest --output-on-failure -j"$(nproc)" --timeout 1500
