#!/usr/bin/env bash
# Brings every catalogue in translations/ up to date with the texts in the
# sources: new texts are added for translating, texts no longer used are
# dropped. Then translate what is new (Qt Linguist, or by hand in the .ts
# file); the build makes the catalogues the program loads.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -no-obsolete -locations none -source-language en -I . \
  core cli widgets app -ts translations/zipzorpler_*.ts
