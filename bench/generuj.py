#!/usr/bin/env python3
"""Writes the benchmark data sets as tab files: W1..W4 and P13, deterministic (fixed seed).

Each class has its own centre; values are decimals with two places, like measured data. With --size,
one set of any size instead (for knn-batch --no-limits), written row by row in constant memory.
"""
import argparse
import os
import random

from argumenty import positive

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
    for i in range(count):
        label = i % classes + 1
        values = [round(rng.gauss(centres[label][a], spread), 2) for a in range(attributes)]
        yield " ".join(f"{v:.2f}" for v in values) + f" {label}\n"


def write_set(folder, seed, train, tests, attributes, classes):
    """train.tab and test.tab of one set into folder: objects of class i % classes + 1 in turn."""
    rng = random.Random(seed)
    centres = {c: [rng.uniform(0, 10) for _ in range(attributes)] for c in range(1, classes + 1)}
    spread = 4.0
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "train.tab"), "w") as f:
        f.writelines(rows(rng, train, attributes, classes, centres, spread))
    with open(os.path.join(folder, "test.tab"), "w") as f:
        f.writelines(rows(rng, tests, attributes, classes, centres, spread))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", metavar="OUT_DIR", help="folder to write W1..W4/train.tab, P13/train.tab and test.tab into")
    parser.add_argument("--size", nargs=4, type=positive, metavar=("TRAIN", "TEST", "ATTRIBUTES", "CLASSES"),
                        help="instead, one set of these many training and test objects, attributes and classes "
                             "into OUT_DIR/train.tab and OUT_DIR/test.tab")
    parser.add_argument("--seed", type=int, default=1, help="the seed of the --size set (default: 1)")
    args = parser.parse_args()
    if args.size:
        write_set(args.out_dir, f"size-{args.seed}", *args.size)
        return
    for name, (per_class, tests, attributes, classes) in WORKLOADS.items():
        write_set(os.path.join(args.out_dir, name), name, per_class * classes, tests, attributes, classes)


if __name__ == "__main__":
    main()
