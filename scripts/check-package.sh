#!/usr/bin/env bash
# Checks the package that scripts/package.sh made: lintian finds no error in
# it, and installed with apt it gives a zipzorpler on the PATH that shows its
# version, extracts an archive made with zip, and has its manual page. The
# package is removed again afterwards (unless it was installed before).
#   bash scripts/check-package.sh [zipzorpler_3.0.0_amd64.deb]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls zipzorpler_*_*.deb | head -n 1)}
[ -f "$deb" ] || { echo "check-package: no package; run scripts/package.sh" >&2; exit 1; }

lintian --fail-on error --info "$deb"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
was_installed=0
dpkg-query -W -f='${Status}' zipzorpler 2>/dev/null | grep -q 'install ok installed' && was_installed=1
"${sudo_cmd[@]}" apt-get install -y -qq --reinstall "./${deb#./}" >/dev/null
work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
  if [ "$was_installed" -eq 0 ]; then
    "${sudo_cmd[@]}" apt-get remove -y -qq zipzorpler >/dev/null
  fi
}
trap cleanup EXIT

fail() { echo "check-package: $*" >&2; exit 1; }
[ "$(command -v zipzorpler)" = /usr/bin/zipzorpler ] || fail "zipzorpler is not on the PATH"
expected="zipzorpler $(dpkg-deb -f "$deb" Version)"
[ "$(zipzorpler --version)" = "$expected" ] || fail "--version does not say $expected"
# The libraries the program links are its dependencies (dpkg-shlibdeps):
# libzstd among them, which decodes Zstandard entries, and ISA-L, which
# inflates large Deflate entries.
for lib in libzstd1 libisal2; do
  dpkg-deb -f "$deb" Depends | grep -q "$lib" || fail "the package does not depend on $lib"
done

mkdir -p "$work/in/sub" "$work/source" "$work/dest"
echo "first" >"$work/in/a.txt"
echo "second" >"$work/in/sub/b.txt"
(cd "$work/in" && zip -q -r "$work/source/one.zip" a.txt sub)
XDG_CONFIG_HOME="$work/config" zipzorpler --extract "$work/source" "$work/dest" --keep-paths \
  --no-new-folder --quiet || fail "extraction failed"
[ "$(cat "$work/dest/a.txt")" = first ] && [ "$(cat "$work/dest/sub/b.txt")" = second ] ||
  fail "the extracted files are not the archive's"

# It speaks the user's language, from its installed catalogues.
LANGUAGE=de zipzorpler --help | head -n 1 | grep -q '^Aufruf: ' || fail "LANGUAGE=de gives no German"
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n ||
  fail "the package does not recommend Qt's own translations"

MANWIDTH=80 man zipzorpler 2>/dev/null | grep -q -- '--password-file' || fail "man zipzorpler shows no manual"
echo "check-package: $deb installs, extracts and has its manual"
