#!/usr/bin/env python3
"""Writes the benchmark data sets as tab files: W1..W4 and P13, deterministic (fixed seed).

Each class has its own centre; values are decimals with two places, like measured data.
"""
import argparse
import os
import random

# name: (training objects per class, test objects, attributes, classes)
WORKLOADS = {
    "W1": (500, 999, 100, 2),
    "W2": (500, 999, 20, 2),
    "W3": (100, 200, 14, 3),
    "W4": (50, 150, 10, 3),
    # Full size: the store's 1000 training and 999 test objects, for the subset searches (8191 masks).
    "P13": (500, 999, 13, 2),
}


def rows(rng, count, attributes, classes, centres, spread):
    out = []
    for i in range(count):
        label = i % classes + 1
        values = [round(rng.gauss(centres[label][a], spread), 2) for a in range(attributes)]
        out.append(" ".join(f"{v:.2f}" for v in values) + f" {label}\n")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", metavar="OUT_DIR", help="folder to write W1..W4/train.tab, P13/train.tab and test.tab into")
    out_dir = parser.parse_args().out_dir
    for name, (per_class, tests, attributes, classes) in WORKLOADS.items():
        rng = random.Random(name)
        centres = {c: [rng.uniform(0, 10) for _ in range(attributes)] for c in range(1, classes + 1)}
        spread = 4.0
        folder = os.path.join(out_dir, name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "train.tab"), "w") as f:
            f.writelines(rows(rng, per_class * classes, attributes, classes, centres, spread))
        with open(os.path.join(folder, "test.tab"), "w") as f:
            f.writelines(rows(rng, tests, attributes, classes, centres, spread))


if __name__ == "__main__":
    main()
