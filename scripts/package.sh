#!/usr/bin/env bash
# Builds a release into build-package/ (no tests) and makes the Debian
# package zipzorpler_<version>_<arch>.deb in the repository's folder:
#   bash scripts/package.sh
#   apt install ./zipzorpler_3.0.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=build-package
# Debian's own hardening flags (stack protector, fortified functions, full
# RELRO, immediate binding), as a Debian build would use.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build_dir" -G Ninja -DZZ_WERROR=ON -DZZ_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build_dir"
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(ls "$build_dir"/zipzorpler_*.deb)
cp "$deb" .
echo "Built $(basename "$deb")"
