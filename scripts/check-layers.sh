#!/usr/bin/env bash
# Fails when a folder includes a layer above it, or when a layer below the
# widgets includes Qt's graphical modules (or the engine any Qt at all).
#   engine <- core <- cli, widgets <- app
set -euo pipefail
cd "$(dirname "$0")/.."
found=0
check() { # folder, pattern that must not appear in its includes
    if grep -rnE "$2" "$1" --include='*.h' --include='*.cpp'; then
        found=1
    fi
}
check engine '#include [<"](core|cli|widgets|app)/|#include <Q'
check core '#include "(cli|widgets|app)/|#include <Q(Widget|Application|Gui|Label|Dialog|PushButton|LineEdit|Screen|Cursor|Font|Icon|Color|Pixmap|Desktop)'
check cli '#include "(widgets|app)/|#include <Q(Widget|Application|Gui|Label|Dialog|PushButton|LineEdit|Screen|Cursor|Font|Icon|Color|Pixmap|Desktop)'
check widgets '#include "(cli|app)/'
check tests/engine '#include "(core|cli|widgets|app)/'
check tests/core '#include "(cli|widgets|app)/'
check tests/cli '#include "(widgets|app)/'
if [ "$found" -ne 0 ]; then
    echo "check-layers: a folder includes a layer above it" >&2
    exit 1
fi
echo "check-layers: every folder includes only itself and the layers below it"
