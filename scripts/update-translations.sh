#!/usr/bin/env bash
# Brings every catalogue in translations/ up to date with the texts in the
# sources: new texts are added for translating, texts no longer used are
# dropped. Then translate what is new (Qt Linguist, or by hand in the .ts
# file); the build makes the catalogues the program loads.
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt 6's own lupdate: a plain "lupdate" on the PATH may be Qt 5's.
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate6 || command -v lupdate)
"$lupdate" -no-obsolete -locations none -source-language en -I . \
  core cli widgets app -ts translations/zipzorpler_*.ts
