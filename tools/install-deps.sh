#!/usr/bin/env bash
# Installs what Ravenbook needs to build, run and test, from Debian's packages.
# Only what is missing is installed; a machine that has everything is left alone.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config lld
  qt6-base-dev libsqlite3-dev libpq-dev libqt6sql6-sqlite libqt6sql6-psql libgl1-mesa-dev
  libsodium-dev
  postgresql postgresql-client
  xvfb xauth poppler-utils openbox x11-utils
  zbar-tools
  fonts-dejavu-core fonts-noto-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
