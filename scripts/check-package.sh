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
  if [ "$was_installed" -eq 0 ] &&
    dpkg-query -W -f='${Status}' zipzorpler 2>/dev/null | grep -q 'install ok installed'; then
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
# bzip2 is decoded by the engine's own decoder: libbz2 is no dependency.
if dpkg-deb -f "$deb" Depends | grep -q libbz2; then
  fail "the package depends on libbz2"
fi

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

# Not a folder opener: a user without settings of their own, on a desktop
# that xdg-mime has no own way for, gets no Zip Zorpler for folders.
mkdir -p "$work/home"
clean_env=(env -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION
  -u KDE_SESSION_VERSION -u GNOME_DESKTOP_SESSION_ID -u DE HOME="$work/home"
  XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" LC_ALL=C)
if command -v xdg-mime >/dev/null; then
  opener=$("${clean_env[@]}" xdg-mime query default inode/directory || true)
  case $opener in *[Zz]ip[Zz]orpler*) fail "xdg-mime names $opener as what opens folders" ;; esac
else
  echo "check-package: xdg-mime is not installed (xdg-utils); its look-up is not checked" >&2
fi
if command -v gio >/dev/null; then
  openers=$("${clean_env[@]}" gio mime inode/directory 2>&1 || true)
  case $openers in *[Zz]ip[Zz]orpler*) fail "gio names Zip Zorpler for folders: $openers" ;; esac
fi
# The right-click command for the file managers with menus for all users.
[ -x /usr/share/kio/servicemenus/zipzorpler.desktop ] || fail "no Plasma 6 service menu"
[ -f /usr/share/kservices5/ServiceMenus/zipzorpler.desktop ] || fail "no Plasma 5 service menu"
[ -f /usr/share/nemo/actions/zipzorpler.nemo_action ] || fail "no Nemo action"
for size in 16 24 32 48 64 128 256 512; do
  [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/zipzorpler.png" ] || fail "no ${size}px icon"
done
[ -f /usr/share/icons/hicolor/scalable/apps/zipzorpler.svg ] || fail "no scalable icon"

if [ "$was_installed" -eq 0 ]; then
  # Every file of the package in /usr/share, and then none of them.
  dpkg -L zipzorpler | grep '^/usr/share/' >"$work/files"
  "${sudo_cmd[@]}" apt-get remove -y -qq zipzorpler >/dev/null
  left=()
  while IFS= read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
  done <"$work/files"
  [ ${#left[@]} -eq 0 ] || fail "left after apt remove: ${left[*]}"
  # Whatever dpkg still keeps of it (configuration files) goes too.
  if dpkg-query -W -f='${Status}' zipzorpler 2>/dev/null | grep -q config-files; then
    "${sudo_cmd[@]}" apt-get purge -y -qq zipzorpler >/dev/null
  fi
  echo "check-package: removed, it leaves none of its files in /usr/share"
else
  echo "check-package: zipzorpler was installed before, so its removal is not checked" >&2
fi
echo "check-package: $deb installs, extracts, has its manual and opens no folders"
