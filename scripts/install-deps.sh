#!/usr/bin/env bash
# Installs every system package that the build, the program and the tests need.
# Quick when everything is already there.
set -euo pipefail
PKGS=(cmake ninja-build g++ ccache pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n
      libsqlcipher-dev sqlcipher libssl-dev libxlsxwriter-dev libgtest-dev libgmock-dev
      coinor-libcbc-dev
      xvfb xdotool imagemagick poppler-utils python3-openpyxl python3-icalendar
      openbox # the window manager of the tests run on a real X display
      x11-utils # xev: another program's window for those tests
      strace # reads the system calls of a save in the tests
      chromium # opens the exported HTML site in the tests
      fonts-dejavu-core) # the printouts' font (DestinoImpresion::FuenteImpresion)
missing=()
PKGS+=(python3) # the layer check reads CMake's link graph with it
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
