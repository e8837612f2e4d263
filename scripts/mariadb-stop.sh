#!/usr/bin/env bash
# Stops the private MariaDB of this checkout. Usage: mariadb-stop.sh [dev|test]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
KIND="${1:-dev}"
PIDF="$ROOT/.local/mariadb-$KIND/mysqld.pid"
if [ -f "$PIDF" ]; then
  kill "$(cat "$PIDF")" 2>/dev/null || true
  for _ in $(seq 1 50); do [ -f "$PIDF" ] || break; sleep 0.2; done
fi
