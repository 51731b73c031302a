#!/usr/bin/env python3
"""Times knn-batch against the numpy script of the same rule on the four workloads, in one run.

usage: porownaj.py KNN_BATCH [REPEATS]   (whole processes; the minimum of REPEATS runs each)
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MODES = {"W1": "single", "W2": "sweep", "W3": "subsets", "W4": "subsets-all-k"}


def best_time(command, repeats):
    best = None
    for _ in range(repeats):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    knn_batch = os.path.abspath(sys.argv[1])
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([sys.executable, os.path.join(HERE, "generuj.py"), data], check=True)
        print(f"{'workload':<10}{'knn-batch s':>14}{'numpy s':>12}{'ratio':>9}")
        for workload, mode in MODES.items():
            train = os.path.join(data, workload, "train.tab")
            test = os.path.join(data, workload, "test.tab")
            ours = best_time([knn_batch, train, test, "--run", mode, "--no-log", "--threads", "2"], repeats)
            numpy = best_time(["/usr/bin/python3", os.path.join(HERE, "numpy_knn.py"), train, test, mode], repeats)
            print(f"{workload:<10}{ours:>14.3f}{numpy:>12.3f}{numpy / ours:>8.1f}x")


if __name__ == "__main__":
    main()
