#!/usr/bin/env bash
# Builds the engine's libFuzzer targets with clang (into build-fuzz/) and runs
# each of them on a corpus seeded from the test archives (the bzip2 target
# on bzip2 streams made here).
#   bash scripts/fuzz.sh [--seconds N] [--jobs N]
# Without --seconds each target runs for 30 minutes. Findings (crashes,
# timeouts, out-of-memory) are written to fuzz-findings/; the corpus grows
# in fuzz-corpus/ (both ignored by git). Exits non-zero when a target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=1800
jobs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "usage: $0 [--seconds N] [--jobs N]" >&2; exit 64 ;;
  esac
done

bash scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DZZ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz

mkdir -p fuzz-findings
status=0
# Seeds for the bzip2 target: streams of a few kinds of data, written by the
# bzip2 tool and by 7-Zip at their fastest and strongest, and two streams in
# a row.
bzip2_seeds() {
  local corpus=$1 tmp
  tmp=$(mktemp -d)
  : >"$tmp/empty"
  printf 'x' >"$tmp/one"
  head -c 3000 /dev/zero | tr '\0' 'a' >"$tmp/run"
  head -c 20000 README.md >"$tmp/text"
  head -c 4000 /dev/urandom >"$tmp/noise"
  for f in empty one run text noise; do
    if command -v bzip2 >/dev/null; then
      bzip2 -1 -c "$tmp/$f" >"$corpus/seed-$f-1.bz2"
      bzip2 -9 -c "$tmp/$f" >"$corpus/seed-$f-9.bz2"
    fi
    for level in 1 9; do
      if 7zz a -tbzip2 -mx=$level "$tmp/$f-$level.bz2" "$tmp/$f" >/dev/null 2>&1; then
        cp "$tmp/$f-$level.bz2" "$corpus/seed-$f-7z-$level.bz2"
      fi
    done
  done
  [ -f "$corpus/seed-text-1.bz2" ] &&
    cat "$corpus/seed-text-1.bz2" "$corpus/seed-run-9.bz2" >"$corpus/seed-two-streams.bz2"
  rm -rf "$tmp"
}

# Seeds that reach the PPMd decoder at once: small entries of text, noise
# and a pattern at the lowest and highest orders, one of them cut down
# rather than restarted (-mx=9). Read from a pipe, 7-Zip keeps PPMd even for
# noise.
ppmd_seeds() {
  local corpus=$1 tmp name kind order level
  command -v 7zz >/dev/null || return 0
  tmp=$(mktemp -d)
  head -c 8000 README.md >"$tmp/text"
  head -c 3000 /dev/urandom >"$tmp/noise"
  for i in $(seq 200); do printf 'ab%03dcd' $((i % 17)); done >"$tmp/pattern"
  for made in text-2-5 text-16-9 noise-2-5 noise-8-5 pattern-6-5 pattern-16-9; do
    IFS=- read -r kind order level <<<"$made"
    name="$corpus/seed-ppmd-$made.zip"
    rm -f "$name"
    7zz a -tzip -mm=PPMd -mo="$order" -mmem=1m -mx="$level" -si"$kind" "$name" \
      <"$tmp/$kind" >/dev/null 2>&1 || true
  done
  rm -rf "$tmp"
}

for target in fuzz_extract fuzz_test fuzz_lzma fuzz_bzip2; do
  corpus=fuzz-corpus/$target
  mkdir -p "$corpus"
  if [ "$target" = fuzz_bzip2 ]; then
    bzip2_seeds "$corpus"
  elif [ "$target" = fuzz_lzma ]; then
    # Seeds: raw LZMA streams (a zero byte, properties, a size) and xz
    # streams (a one byte), made by Python's lzma module.
    python3 - "$corpus" <<'EOF' || true
import lzma, os, sys
text = b"the range coder and the literal coder " * 200 + os.urandom(300)
for i, (lc, lp, pb) in enumerate([(3, 0, 2), (0, 4, 0), (4, 0, 4), (1, 1, 1)]):
    n = 500 * (i + 1)
    raw = lzma.compress(text[:n], format=lzma.FORMAT_RAW,
                        filters=[{"id": lzma.FILTER_LZMA1, "preset": i, "lc": lc, "lp": lp,
                                  "pb": pb, "dict_size": 65536}])
    props = bytes([(pb * 5 + lp) * 9 + lc]) + (65536).to_bytes(4, "little")
    open(f"{sys.argv[1]}/seed-lzma{i}", "wb").write(b"\0" + props + n.to_bytes(3, "little") + raw)
for i, check in enumerate([lzma.CHECK_NONE, lzma.CHECK_CRC32, lzma.CHECK_CRC64]):
    xz = lzma.compress(text[: 3000 * (i + 1)], format=lzma.FORMAT_XZ, check=check, preset=i)
    open(f"{sys.argv[1]}/seed-xz{i}", "wb").write(b"\1" + xz + xz)
EOF
  else
    # Seeds: every small archive the tests hold, and the shared test data
    # where it is beside the project.
    seeds=(tests/fixtures)
    [ -d ../shared/testdata ] && seeds+=(../shared/testdata)
    find "${seeds[@]}" -name '*.zip' -size -200k -print0 |
      while IFS= read -r -d '' seed; do cp -n "$seed" "$corpus/seed-$(basename "$seed")"; done
    ppmd_seeds "$corpus"
  fi
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
  echo "== $target: $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "build-fuzz/tests/fuzz/$target" "$corpus" "${parallel[@]}" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="fuzz-findings/$target-" -print_final_stats=1 >"fuzz-findings/$target.log" 2>&1; then
    status=1
  fi
  tail -n 20 "fuzz-findings/$target.log"
done
exit $status
