#!/usr/bin/env python3
"""Times knn-batch against the numpy script of the same rule on the four workloads, in one run, and
measures knn-batch's peak memory at the store's full capacity with 16 threads.
"""
import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MODES = {"W1": "single", "W2": "sweep", "W3": "subsets", "W4": "subsets-all-k"}
# Full capacity: 1000 training objects (2 x 500), 999 test objects; 100 attributes, or 31 for the
# subset searches, which are stopped (as by Ctrl+C) once every worker is well under way.
FULL = {"F100": 100, "F31": 31}
STOP_AFTER = 3.0


def run(command, stop_after=None):
    """Runs a whole process; returns its wall time and peak resident memory in MB."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if stop_after is not None:
        try:
            process.wait(stop_after)
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGINT)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    # A search stopped by the SIGINT above ends with 130, as a Ctrl+C does.
    if process.returncode not in ((0, 130) if stop_after is not None else (0,)):
        raise RuntimeError(f"{command} ended with {process.returncode}")
    return elapsed, usage.ru_maxrss / 1024


def best_time(command, repeats):
    return min(run(command)[0] for _ in range(repeats))


def write_full(folder, attributes):
    rng = random.Random(attributes)
    os.makedirs(folder, exist_ok=True)
    for name, count in (("train.tab", 1000), ("test.tab", 999)):
        with open(os.path.join(folder, name), "w") as f:
            for i in range(count):
                label = i % 2 + 1
                values = " ".join(f"{rng.gauss(label * 2, 4):.2f}" for _ in range(attributes))
                f.write(f"{values} {label}\n")


def positive(text):
    value = int(text)
    if value < 1:
        raise ValueError(text)
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0].replace("\n", " "))
    parser.add_argument("knn_batch", metavar="KNN_BATCH", help="the knn-batch program to time")
    parser.add_argument("repeats", metavar="REPEATS", nargs="?", type=positive, default=3,
                        help="runs of each whole process, the fastest counting (default: 3)")
    arguments = parser.parse_args()
    knn_batch = os.path.abspath(arguments.knn_batch)
    repeats = arguments.repeats
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([sys.executable, os.path.join(HERE, "generuj.py"), data], check=True)
        print(f"{'workload':<10}{'knn-batch s':>14}{'numpy s':>12}{'ratio':>9}")
        for workload, mode in MODES.items():
            train = os.path.join(data, workload, "train.tab")
            test = os.path.join(data, workload, "test.tab")
            ours = best_time([knn_batch, train, test, "--run", mode, "--no-log", "--threads", "2"], repeats)
            numpy = best_time(["/usr/bin/python3", os.path.join(HERE, "numpy_knn.py"), train, test, mode], repeats)
            print(f"{workload:<10}{ours:>14.3f}{numpy:>12.3f}{numpy / ours:>8.1f}x")

        print(f"\n{'full capacity, 16 threads':<32}{'peak RSS MB':>12}")
        for name, attributes in FULL.items():
            folder = os.path.join(data, name)
            write_full(folder, attributes)
            modes = ["single", "sweep"] if attributes > 31 else ["subsets", "subsets-all-k"]
            for mode in modes:
                command = [knn_batch, os.path.join(folder, "train.tab"), os.path.join(folder, "test.tab"),
                           "--run", mode, "--no-log", "--threads", "16"]
                _, peak = run(command, STOP_AFTER if mode.startswith("subsets") else None)
                print(f"{name + ' ' + mode:<32}{peak:>12.1f}")


if __name__ == "__main__":
    main()
