#!/usr/bin/env bash
# Installs, builds, makes sure a MariaDB answers (starting the private one when none does)
# and starts the program.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
# Only the program: the tests and benchmarks are built by test.sh.
"$ROOT/scripts/build.sh" qib_retail
HOST="${POS_MYSQL_HOST:-localhost}"; PORT="${POS_MYSQL_PORT:-3306}"
if ! mariadb-admin --no-defaults -h"$HOST" -P"$PORT" -uroot ping >/dev/null 2>&1; then
  export POS_MYSQL_HOST=127.0.0.1 POS_MYSQL_PORT=33306
  "$ROOT/scripts/mariadb-start.sh" dev
fi
exec "${BUILD_DIR:-$ROOT/build}/qib_retail" "$@"
