#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need (listed in
# packages.txt beside this script). Safe to run again.
set -euo pipefail
mapfile -t PKGS < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$(dirname "$0")/packages.txt")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
