#!/usr/bin/env python3
"""Times mapbox's earcut (Debian's python3-mapbox-earcut wraps the C++ library) on the outlines
written by qz58_bench_outlines, for the side-by-side table in bench/README.md.

    build/bench/qz58_bench_outlines /tmp/outlines.txt 100 1000 10000 100000 1000000
    python3 bench/earcut_bench.py /tmp/outlines.txt

Each outline is handed over once as a NumPy array; the call is repeated until at least
`--min-time` seconds of processor time have passed (processor time, as the benchmark's CPU
column, so that other load on the machine does not count), and the time of a call on a single triangle (the cost of
crossing into the library) is subtracted. Prints one line per outline: family, size, corners,
triangles and milliseconds per call.
"""
import argparse
import json
import pathlib
import time

import mapbox_earcut
import numpy as np


def read_outlines(path):
    with open(path, encoding="ascii") as f:
        while True:
            header = f.readline()
            if not header:
                return
            family, size, count = header.split()
            count = int(count)
            points = np.loadtxt(f, dtype=np.float64, max_rows=count, ndmin=2)
            yield family, int(size), points


def per_call(points, rings, min_time):
    calls = 0
    start = time.process_time()
    elapsed = 0.0
    result = None
    while elapsed < min_time or calls < 3:
        result = mapbox_earcut.triangulate_float64(points, rings)
        calls += 1
        elapsed = time.process_time() - start
    return elapsed / calls, result


def time_ring_files(folder, min_time, empty):
    """Outlines with holes from ring files (earcut's JSON test form), for qz58_bench_mode2's
    PeerHoles benchmarks: one line per file with at least one hole."""
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            rings = json.loads(path.read_text())
        except ValueError:
            continue
        if not isinstance(rings, list) or len(rings) < 2:
            continue
        rings = [r[:-1] if len(r) > 1 and r[0] == r[-1] else r for r in rings]
        points = np.array([p[:2] for r in rings for p in r], dtype=np.float64)
        ends = np.cumsum([len(r) for r in rings]).astype(np.uint32)
        seconds, indices = per_call(points, ends, min_time)
        print(f"{path.stem} {len(points)} {len(rings) - 1} {len(indices) // 3} "
              f"{max(seconds - empty, 0.0) * 1e3:.6f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("outlines", nargs="?")
    parser.add_argument("--rings", help="folder of ring files (outline first, then its holes)")
    parser.add_argument("--min-time", type=float, default=0.5)
    parser.add_argument("--skip", action="append", default=[],
                        help="FAMILY:SIZE to leave out (earcut is quadratic on combs)")
    args = parser.parse_args()
    triangle = np.array([[0.0, 0.0], [1.0, 0.0], [0.0, 1.0]])
    empty, _ = per_call(triangle, np.array([3], dtype=np.uint32), args.min_time)
    print(f"# per-call overhead {empty * 1e3:.6f} ms")
    if args.rings:
        time_ring_files(args.rings, args.min_time, empty)
        return
    skipped = {tuple(item.split(":")) for item in args.skip}
    for family, size, points in read_outlines(args.outlines):
        if (family, str(size)) in skipped:
            print(f"{family} {size} {len(points)} - -")
            continue
        rings = np.array([len(points)], dtype=np.uint32)
        seconds, indices = per_call(points, rings, args.min_time)
        print(f"{family} {size} {len(points)} {len(indices) // 3} "
              f"{max(seconds - empty, 0.0) * 1e3:.6f}")


if __name__ == "__main__":
    main()
