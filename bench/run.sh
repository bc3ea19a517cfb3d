#!/usr/bin/env bash
# Times Zip Zorpler against unzip, 7-Zip and bsdtar on generated corpora.
#   bash bench/run.sh [--rounds N] [--big] [--work DIR]
# --big also extracts one archive with a single 3 GiB entry (needs ~3.5 GB of
# free disk) and reports its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

missing=()
for p in libarchive-tools time python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=build-bench bash scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DZZ_BUILD_TESTS=OFF
exec python3 bench/bench.py --program build-bench/zipzorpler --window build-bench/zz_window_run "$@"
