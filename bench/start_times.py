#!/usr/bin/env python3
"""Start-up of builds of the game side by side: whole processes, wall time and peak memory.

    bench/start_times.py [--rounds N] BINARY...      e.g. bench/start_times.py ../old/build/gacha build/gacha

Each round runs every measure once for every binary, the binaries in turn (their order alternating from
round to round), so a machine busy with other work weighs on all of them alike; the medians are printed.

  version    gacha --version
  headless   gacha --headless --frames 1          a headless start: one frame of a first launch, offscreen
  simulate   gacha --simulate                     against bench/reference/play_rate.py (printed once)
  window     gacha --frames 1 in a window on Xvfb, a later launch, whole process
  first      the same run until its first frame is shown (first_present.c, preloaded, tells when), with the
             peak memory until then
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(argv, env=None, first=None):
    """Wall seconds and peak resident MiB of one whole process; with `first` (the file first_present.c
    writes), of the process until its first frame was shown."""
    start = time.clock_gettime(time.CLOCK_MONOTONIC)
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.clock_gettime(time.CLOCK_MONOTONIC) - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"start_times: {' '.join(argv)} failed ({os.waitstatus_to_exitcode(status)})")
    if first:
        shown, peak = open(first).read().split()
        os.remove(first)
        return float(shown) - start, int(peak) / 1024
    return wall, usage.ru_maxrss / 1024


def later_launch_save(binary, work):
    """A data folder holding a launch past the tutorial, as bench/idle_window.sh makes it."""
    first, data = os.path.join(work, "first"), os.path.join(work, "data")
    subprocess.run([binary, "--headless", "--data-dir", first, "--frames", "1"], capture_output=True, check=True)
    text = subprocess.run([binary, "--data-dir", first, "--export-save", "-"], capture_output=True, text=True,
                          check=True).stdout
    lines = []
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] in ("MILNEA-GACHA-EXPORT", "END"):
            continue
        if fields[0] == "FLAGFIRSTLAUNCH":
            fields[2] = "0"
        if fields[0] == "TUTORIALSTAGE":
            fields[2] = "11"
        lines.append("\t".join(fields))
    save = os.path.join(work, "save.txt")
    with open(save, "w") as out:
        out.write("\n".join(lines) + "\n")
    subprocess.run([binary, "--data-dir", data, "--import-save", save], capture_output=True, check=True)
    return data


def start_xvfb():
    for n in range(70, 100):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(50):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return server, f":{n}"
                time.sleep(0.1)
            server.kill()
    sys.exit("start_times: no X display could be started")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()
    binaries = [os.path.realpath(b) for b in args.binaries]
    if not shutil.which("Xvfb"):
        sys.exit("start_times: needs Xvfb (scripts/install-deps installs it)")

    work = tempfile.mkdtemp()
    shim = os.path.join(work, "first_present.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "first_present.c"), "-ldl"],
                   check=True)
    first = os.path.join(work, "first.txt")
    server, display = start_xvfb()
    try:
        folders = {b: later_launch_save(b, os.path.join(work, str(i))) for i, b in enumerate(binaries)}
        window_env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        window_env.pop("WAYLAND_DISPLAY", None)
        first_env = dict(window_env, LD_PRELOAD=shim, FIRST_PRESENT_FILE=first)
        measures = {
            "version": lambda b: run([b, "--version"]),
            "headless": lambda b: run([b, "--headless", "--frames", "1"]),
            "simulate": lambda b: run([b, "--simulate"]),
            "window": lambda b: run([b, "--data-dir", folders[b], "--frames", "1"], window_env),
            "first": lambda b: run([b, "--data-dir", folders[b], "--frames", "1"], first_env, first),
        }
        results = {(b, m): [] for b in binaries for m in measures}
        reference = []
        for r in range(args.rounds):
            order = binaries if r % 2 == 0 else list(reversed(binaries))
            for name, measure in measures.items():
                for b in order:
                    results[(b, name)].append(measure(b))
            reference.append(run([sys.executable, os.path.join(HERE, "reference", "play_rate.py")])[0])
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    print(f"medians of {args.rounds} rounds; play_rate.py {statistics.median(reference) * 1000:.0f} ms")
    print(f"{'measure':10} " + " ".join(f"{os.path.relpath(b):>30}" for b in binaries))
    for name in measures:
        cells = []
        for b in binaries:
            walls = [w for w, _ in results[(b, name)]]
            peaks = [p for _, p in results[(b, name)]]
            cells.append(f"{statistics.median(walls) * 1000:8.1f} ms {statistics.median(peaks):6.1f} MiB")
        print(f"{name:10} " + " ".join(f"{c:>30}" for c in cells))
    for b in binaries:
        sim = statistics.median(w for w, _ in results[(b, "simulate")])
        print(f"{os.path.relpath(b)}: --simulate {statistics.median(reference) / sim:.0f}x faster than play_rate.py")


if __name__ == "__main__":
    main()
