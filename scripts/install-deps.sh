#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Does nothing when they are all present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev fonts-liberation
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n fonts-droid-fallback
  libdeflate-dev nettle-dev zlib1g-dev libbz2-dev liblzma-dev libzstd-dev libisal-dev libicu-dev
  libgtest-dev clang libclang-rt-14-dev
  zip unzip 7zip zstd xz-utils python3 xvfb xauth libglib2.0-bin desktop-file-utils xdg-utils dbus-daemon
  appstream bash-completion man-db file lintian
  exfatprogs exfat-fuse ntfs-3g
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
