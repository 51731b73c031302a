#!/usr/bin/env python3
"""Times knn-batch's decision rules against its own sum on the speed workloads (W1 single, W2 sweep),
paired in one run: the rules interleaved at every repeat, by processor time, the fastest repeat counting.
"""
import argparse
import os
import subprocess
import sys
import tempfile

from argumenty import positive
from porownaj import HERE, MODES, files, run

WORKLOADS = ("W1", "W2")
RULES = ("suma", "glosowanie", "wazone", "srednia")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0].replace("\n", " "))
    parser.add_argument("knn_batch", metavar="KNN_BATCH", help="the knn-batch program to time")
    parser.add_argument("repeats", metavar="REPEATS", nargs="?", type=positive, default=5,
                        help="runs of each whole process, the fastest counting (default: 5)")
    arguments = parser.parse_args()
    knn_batch = os.path.abspath(arguments.knn_batch)
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([sys.executable, os.path.join(HERE, "generuj.py"), data], check=True)
        print(f"{'workload':<12}{'rule':<12}{'cpu s':>8}{'/ suma':>9}")
        for workload in WORKLOADS:
            times = {rule: [] for rule in RULES}
            for _ in range(arguments.repeats):
                for rule in RULES:
                    command = [knn_batch, *files(data, workload), "--run", MODES[workload], "--no-log",
                               "--threads", "2", "--rule", rule]
                    times[rule].append(run(command).processor)
            for rule in RULES:
                best = min(times[rule])
                print(f"{workload + ' ' + MODES[workload]:<12}{rule:<12}{best:>8.3f}{best / min(times['suma']):>8.2f}x")


if __name__ == "__main__":
    main()
