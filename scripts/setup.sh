#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing for a task, as root
# directly or else through sudo:
#   scripts/setup.sh            building and running the program
#   scripts/setup.sh headless   ... and a virtual X display, for running it
#                               where there is no display
#   scripts/setup.sh package    ... and what building the Debian package needs
#   scripts/setup.sh test       ... and the test tools: test frameworks,
#                               benchmarks, desktop-entry, metainfo and
#                               package checks
#   scripts/setup.sh screenshots ... and Qt's GTK platform theme, to show the
#                               window on GNOME's dark theme
# Groups combine: scripts/setup.sh test headless.
set -euo pipefail

packages=(
  build-essential cmake pkg-config qt6-base-dev libgl-dev libcurl4-openssl-dev
  qt6-qpa-plugins qt6-translations-l10n python3
  fonts-wqy-microhei fonts-noto-color-emoji fonts-hanazono
)
for group in "$@"; do
  case $group in
    headless) packages+=(xvfb xauth) ;;
    package) packages+=(dpkg-dev file) ;;
    screenshots) packages+=(qt6-gtk-platformtheme) ;;
    test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev locales time clang-format clang-tidy
                     desktop-file-utils appstream dpkg-dev file man-db groff-base) ;;
    *) echo "setup.sh: unknown group '$group' (known: headless, package, screenshots, test)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

as_root() {
  if ((EUID == 0)); then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "Installing ${missing[*]} needs root: run this as root or install sudo." >&2
    exit 1
  fi
}

echo "Installing: ${missing[*]}"
as_root apt-get update -qq
# Recommended packages too, as the Qt development files expect.
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
