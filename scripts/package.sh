#!/usr/bin/env bash
# Builds the Debian package nalvic_<version>-1_<arch>.deb as Debian builds its
# own packages: compiler and linker flags from dpkg-buildflags (optimised,
# hardened), and no tests. Arguments go to cmake, for instance
#   scripts/package.sh -DNALVIC_SITE_ADDRESS=https://nalvic.example.org
# The package is left in build-package/ (or in $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package

build=${BUILD_DIR:-build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flag() { dpkg-buildflags --get "$1"; }

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" "$@" >/dev/null
rm -f "$build"/nalvic_*.deb
cmake --build "$build" -j"$(nproc)" --target package
