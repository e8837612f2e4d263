#!/usr/bin/env bash
# Starts a private MariaDB for this checkout (own data folder, 127.0.0.1, own port,
# root with an empty password). Does nothing when a server already answers on the port.
# Usage: mariadb-start.sh [dev|test]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
KIND="${1:-dev}"
if [ "$KIND" = test ]; then PORT="${POS_TEST_MYSQL_PORT:-33307}"; else PORT="${POS_MYSQL_PORT:-33306}"; fi
DIR="$ROOT/.local/mariadb-$KIND"
if mariadb-admin --no-defaults -h127.0.0.1 -P"$PORT" -uroot ping >/dev/null 2>&1; then
  echo "MariaDB already answers on 127.0.0.1:$PORT"; exit 0
fi
mkdir -p "$DIR"
if [ ! -d "$DIR/data/mysql" ]; then
  mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$DIR/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$DIR/install.log" 2>&1
fi
nohup mariadbd --no-defaults --user="$(id -un)" --datadir="$DIR/data" \
  --bind-address=127.0.0.1 --port="$PORT" --socket="$DIR/mysqld.sock" \
  --pid-file="$DIR/mysqld.pid" --log-error="$DIR/error.log" \
  --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
  --max-connections=500 --innodb-flush-log-at-trx-commit=2 >/dev/null 2>&1 &
for _ in $(seq 1 100); do
  if mariadb-admin --no-defaults -h127.0.0.1 -P"$PORT" -uroot ping >/dev/null 2>&1; then
    echo "MariaDB started on 127.0.0.1:$PORT"; exit 0
  fi
  sleep 0.2
done
echo "MariaDB did not start; see $DIR/error.log" >&2
tail -20 "$DIR/error.log" >&2 || true
exit 1
