#!/usr/bin/env python3
"""Generates the corpora, checks that every tool extracts the same files, then
times them side by side and prints the medians."""
import argparse
import filecmp
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

PASSWORD = "Secret"
WORDS = ("zip zorpler archive folder extract file data backup export download "
         "alpha beta gamma delta omega lorem ipsum dolor sit amet consectetur").split()


def text(rng, size):
    out = []
    total = 0
    while total < size:
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 14))) + "\n"
        out.append(line)
        total += len(line)
    return "".join(out)[:size].encode()


def binary(rng, size):
    # Half noise, half structure: compresses somewhat, like real binaries.
    block = bytearray()
    while len(block) < size:
        chunk = rng.randbytes(256)
        block += chunk + bytes(chunk[i % 16] for i in range(256))
    return bytes(block[:size])


def make_s(folder):
    rng = random.Random(1)
    for a in range(500):
        with zipfile.ZipFile(os.path.join(folder, "s%03d.zip" % a), "w",
                             zipfile.ZIP_DEFLATED) as z:
            for f in range(20):
                z.writestr("s%03d/part%02d/file%02d.txt" % (a, f % 4, f),
                           text(rng, rng.randint(2000, 14000)))


def make_l(folder):
    rng = random.Random(2)
    for a in range(3):
        with zipfile.ZipFile(os.path.join(folder, "l%d.zip" % a), "w", zipfile.ZIP_DEFLATED) as z:
            for f in range(8):
                size = 5_750_000
                data = text(rng, size) if f % 2 == 0 else binary(rng, size)
                z.writestr("l%d/entry%d.%s" % (a, f, "txt" if f % 2 == 0 else "bin"), data)


def make_w(folder):
    # One wide archive: 200,000 small stored and deflated entries.
    rng = random.Random(4)
    with zipfile.ZipFile(os.path.join(folder, "wide.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for i in range(200_000):
            z.writestr("w/%03d/f%06d.txt" % (i % 1000, i), text(rng, rng.randint(10, 200)))


def make_m(folder, work):
    rng = random.Random(3)
    files = {"m/text%d.txt" % i: text(rng, 400_000) for i in range(4)}
    files.update({"m/data%d.bin" % i: binary(rng, 300_000) for i in range(4)})
    for name, method in (("m-bzip2.zip", zipfile.ZIP_BZIP2), ("m-lzma.zip", zipfile.ZIP_LZMA)):
        with zipfile.ZipFile(os.path.join(folder, name), "w", method) as z:
            for n, d in files.items():
                z.writestr(n, d)
    src = os.path.join(work, "m-src")
    for n, d in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, n)), exist_ok=True)
        with open(os.path.join(src, n), "wb") as f:
            f.write(d)
    for name, args in (("m-aes256.zip", ["-p" + PASSWORD, "-mem=AES256"]),
                       ("m-xz.zip", ["-mm=xz"]), ("m-ppmd.zip", ["-mm=PPMd"])):
        subprocess.run(["7zz", "a", "-tzip", *args, os.path.join(folder, name), "m"], cwd=src,
                       check=True, stdout=subprocess.DEVNULL)


M_METHODS = ("bzip2", "LZMA", "xz", "PPMd", "AES")


def make_m_method(folder, work, method):
    # One method alone, on four times corpus M's files (11 MB), so that each
    # tool's start-up is a small part of its time.
    rng = random.Random(6)
    files = {"m/text%d.txt" % i: text(rng, 400_000) for i in range(16)}
    files.update({"m/data%d.bin" % i: binary(rng, 300_000) for i in range(16)})
    archive = os.path.join(folder, "m-%s.zip" % method.lower())
    if method in ("bzip2", "LZMA"):
        kind = zipfile.ZIP_BZIP2 if method == "bzip2" else zipfile.ZIP_LZMA
        with zipfile.ZipFile(archive, "w", kind) as z:
            for n, d in files.items():
                z.writestr(n, d)
        return
    src = os.path.join(work, "m-src-" + method)
    shutil.rmtree(src, ignore_errors=True)
    for n, d in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, n)), exist_ok=True)
        with open(os.path.join(src, n), "wb") as f:
            f.write(d)
    args = {"AES": ["-p" + PASSWORD, "-mem=AES256"], "xz": ["-mm=xz"], "PPMd": ["-mm=PPMd"]}
    subprocess.run(["7zz", "a", "-tzip", *args[method], archive, "m"], cwd=src, check=True,
                   stdout=subprocess.DEVNULL)
    shutil.rmtree(src)


def make_d(folder, work):
    # Deflate64, as Windows Explorer writes for large archives; 7-Zip makes it here.
    rng = random.Random(5)
    for a in range(2):
        src = os.path.join(work, "d-src%d" % a)
        shutil.rmtree(src, ignore_errors=True)
        os.makedirs(os.path.join(src, "d%d" % a))
        for f in range(10):
            size = 6_000_000
            data = text(rng, size) if f % 2 == 0 else binary(rng, size)
            with open(os.path.join(src, "d%d" % a, "entry%d.%s" % (f, "txt" if f % 2 == 0 else "bin")),
                      "wb") as out:
                out.write(data)
        subprocess.run(["7zz", "a", "-tzip", "-mm=Deflate64", os.path.join(folder, "d%d.zip" % a),
                        "d%d" % a], cwd=src, check=True, stdout=subprocess.DEVNULL)
        shutil.rmtree(src)


def tools(program, corpus, work, window=None):
    pw_ours = []
    if corpus == "M":
        pw_file = os.path.join(work, "passwords.txt")
        with open(pw_file, "w") as f:
            f.write(PASSWORD + "\n" * 1)
        pw_ours = ["--password-file", pw_file]
    pw_unzip = "-P %s " % PASSWORD if corpus == "M" else ""
    pw_bsdtar = "--passphrase %s " % PASSWORD if corpus == "M" else ""
    pw_7z = ["-p" + PASSWORD] if corpus == "M" else []
    ours = {
        "zipzorpler": lambda s, d: [program, "--extract", s, d, "--no-subdirs", "--no-new-folder",
                                    "--keep-paths", "--overwrite", *pw_ours],
        "unzip": lambda s, d: ["sh", "-c", 'for f in "$0"/*.zip; do unzip -oq %s"$f" -d "$1"; done'
                               % pw_unzip, s, d],
        "7zz": lambda s, d: ["7zz", "x", "-y", *pw_7z, "-o" + d, os.path.join(s, "*.zip")],
        "bsdtar": lambda s, d: ["sh", "-c", 'mkdir -p "$1"; for f in "$0"/*.zip; do bsdtar %s-xf "$f" -C "$1"; done'
                                % pw_bsdtar, s, d],
    }
    return ours


def timed(cmd):
    # Wall time to the microsecond; user and system time from the rusage of
    # /usr/bin/time, which holds its child's; peak memory as /usr/bin/time
    # reports it (a child of this Python process would start from Python's).
    start = time.perf_counter()
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M", *cmd], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    err = child.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit("failed: %s\n%s" % (" ".join(cmd), err[-2000:]))
    return wall, usage.ru_utime, usage.ru_stime, int(err.strip().splitlines()[-1]) / 1024


def same_tree(a, b):
    cmp = filecmp.dircmp(a, b)
    if cmp.left_only or cmp.right_only or cmp.funny_files:
        return False
    _, mismatch, errors = filecmp.cmpfiles(a, b, cmp.common_files, shallow=False)
    return not mismatch and not errors and all(
        same_tree(os.path.join(a, d), os.path.join(b, d)) for d in cmp.common_dirs)


def time_corpus(name, src, program, work, args, pin, mode, checked):
    """Checks our output against the reference once, then times every tool on
    the corpus; returns the table's rows."""
    rows = []
    tl = tools(program, name[0], work, args.window and os.path.abspath(args.window))
    over = name.endswith("over itself")
    reference = "7zz" if name[0] in "MD" else "unzip"
    out = {t: os.path.join(work, "check-%s-%s" % (name.replace(" ", "-"), t))
           for t in ("zipzorpler", reference)}
    if name not in checked:
        for t in out:
            shutil.rmtree(out[t], ignore_errors=True)
            timed(tl[t](src, out[t]))
        if not same_tree(out["zipzorpler"], out[reference]):
            raise SystemExit("corpus %s: our output differs from %s's" % (name, reference))
        print("corpus %s: output identical to %s's" % (name, reference), flush=True)
        checked.add(name)
    floor_src = out[reference]

    # unzip cannot read LZMA, xz or PPMd: it sits out corpus M. Neither
    # unzip nor bsdtar reads Deflate64: both sit out corpus D.
    timed_tools = [t for t in tl if not (name[0] == "M" and t == "unzip")
                   and not (name[0] == "D" and t in ("unzip", "bsdtar"))]
    results = {t: [] for t in timed_tools + ([] if over else ["cp -r"])}
    order = list(results)
    for r in range(args.rounds):
        order = order[1:] + order[:1]  # alternate who goes first
        for t in order:
            dest = os.path.join(work, "dest")
            shutil.rmtree(dest, ignore_errors=True)
            if over:
                shutil.copytree(floor_src, dest, symlinks=True)
                subprocess.run(["sync"], check=True)
            cmd = ["cp", "-r", floor_src, dest] if t == "cp -r" else tl[t](src, dest)
            results[t].append(timed(pin + cmd))
    shutil.rmtree(os.path.join(work, "dest"), ignore_errors=True)
    med = {t: tuple(statistics.median(x[i] for x in v) for i in range(4)) for t, v in results.items()}
    best_peer = min(med[t][0] for t in ("unzip", "7zz", "bsdtar") if t in med)
    for t, (wall, user, sys_, rss) in med.items():
        rows.append((mode, name, t, wall, user, sys_, rss, wall / best_peer))

    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--window", default=None, help="the window-run driver, timed on S and L")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--work", default=None)
    ap.add_argument("--big", action="store_true")
    ap.add_argument("--corpora", default="", help="only these corpora, e.g. D or SL")
    ap.add_argument("--mode", choices=("both", "normal", "pinned"), default="both",
                    help="pinned: every tool on one core (taskset -c 0); normal: as the "
                    "system schedules it on two cores (taskset -c 0,1 where the machine "
                    "has more)")
    args = ap.parse_args()
    program = os.path.abspath(args.program)
    work = args.work or tempfile.mkdtemp(prefix="zz-bench-")
    os.makedirs(work, exist_ok=True)
    env_home = os.path.join(work, "home")
    os.environ["XDG_CONFIG_HOME"] = env_home  # our settings stay out of the user's

    corpora = {}
    for name, make in (("S", make_s), ("L", make_l), ("M", lambda f: make_m(f, work)),
                       ("W", make_w), ("D", lambda f: make_d(f, work))):
        if args.corpora and name not in args.corpora:
            continue
        folder = os.path.join(work, "corpus-" + name)
        if not os.path.isdir(folder):
            os.makedirs(folder)
            print("generating corpus %s ..." % name, flush=True)
            make(folder)
        corpora[name] = folder
    if "M" in corpora:
        for method in M_METHODS:
            folder = os.path.join(work, "corpus-M-" + method)
            if not os.path.isdir(folder):
                os.makedirs(folder)
                print("generating corpus M %s ..." % method, flush=True)
                make_m_method(folder, work, method)
            corpora["M " + method] = folder
    # S again, over its own earlier output: every file is replaced.
    if "S" in corpora:
        corpora["S over itself"] = corpora["S"]

    rows = []
    modes = ("normal", "pinned") if args.mode == "both" else (args.mode,)
    checked = set()
    for mode in modes:
        # Two cores, the size of machine the figures are given for: on a
        # larger one our writer threads would count cores the peers leave idle.
        pin = (["taskset", "-c", "0"] if mode == "pinned"
               else ["taskset", "-c", "0,1"] if len(os.sched_getaffinity(0)) > 2 else [])
        for name, src in corpora.items():
            rows += time_corpus(name, src, program, work, args, pin, mode, checked)

    # The window's run against the command line's, each timed inside the same
    # kind of process so that start-up does not count.
    if args.window:
        for name in [n for n in ("S", "L") if n in corpora]:
            times = {"window": [], "cli": []}
            for r in range(args.rounds):
                for mode in (("window", "cli") if r % 2 else ("cli", "window")):
                    dest = os.path.join(work, "dest")
                    shutil.rmtree(dest, ignore_errors=True)
                    out = subprocess.run(["env", "QT_QPA_PLATFORM=offscreen", os.path.abspath(args.window),
                                          "--" + mode, corpora[name], dest],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                    if out.returncode != 0:
                        raise SystemExit("window run failed: %s" % out.stderr[-2000:])
                    times[mode].append(float(out.stderr.strip().splitlines()[-1].split()[1]))
            shutil.rmtree(os.path.join(work, "dest"), ignore_errors=True)
            w, c = statistics.median(times["window"]), statistics.median(times["cli"])
            print("corpus %s: run through the window %.3f s, through the command line %.3f s "
                  "(window / command line %.3f)" % (name, w, c, w / c), flush=True)

    print()
    print("| cores | corpus | tool | wall s | user s | sys s | peak MiB | wall / best peer |")
    print("|---|---|---|---|---|---|---|---|")
    for mode, name, t, wall, user, sys_, rss, ratio in rows:
        print("| %s | %s | %s | %.3f | %.3f | %.3f | %.1f | %.2f |"
              % ("1 (pinned)" if mode == "pinned" else "2", name, t, wall, user, sys_, rss, ratio))
    print("\n(medians of %d rounds; work folder %s)" % (args.rounds, work))

    if args.big:
        big = os.path.join(work, "big.zip")
        if not os.path.exists(big):
            print("generating a 3 GiB entry ...", flush=True)
            with zipfile.ZipFile(big, "w", zipfile.ZIP_DEFLATED, allowZip64=True) as z:
                with z.open("zeros.bin", "w", force_zip64=True) as f:
                    chunk = bytes(1 << 20)
                    for _ in range(3 * 1024):
                        f.write(chunk)
        src = os.path.join(work, "big-src")
        os.makedirs(src, exist_ok=True)
        link = os.path.join(src, "big.zip")
        if not os.path.exists(link):
            os.symlink(big, link)
        dest = os.path.join(work, "big-dest")
        shutil.rmtree(dest, ignore_errors=True)
        wall, user, sys_, rss = timed(tools(program, "L", work)["zipzorpler"](src, dest))
        size = os.path.getsize(os.path.join(dest, "zeros.bin"))
        zeros = subprocess.run(["cmp", "-n", str(size), os.path.join(dest, "zeros.bin"), "/dev/zero"]).returncode == 0
        print("\n3 GiB entry: %.1f s wall, peak %.0f MiB, size %d, all zeros: %s"
              % (wall, rss, size, zeros))
        shutil.rmtree(dest, ignore_errors=True)


if __name__ == "__main__":
    main()
