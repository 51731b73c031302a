#!/usr/bin/env python3
"""The same per-class nearest-neighbour rule in numpy (float64), as a user would script it.

For each test object and class: the sum of the K smallest distances to that class's training
objects; the smallest sum wins, ties to the lower class.
"""
import argparse
import time

import numpy as np

from argumenty import positive


def load(path):
    data = np.loadtxt(path, ndmin=2)
    return data[:, :-1], data[:, -1].astype(int)


def squared_distances(train_x, test_x):
    # |a|^2 + |b|^2 - 2ab through BLAS: the fast way to all squared distances at once.
    return (test_x * test_x).sum(axis=1)[:, None] + (train_x * train_x).sum(axis=1)[None, :] - 2 * test_x @ train_x.T


def per_attribute_terms(train_x, test_x):
    diff = test_x[:, None, :] - train_x[None, :, :]
    return diff * diff


def accuracy_for_k(distances, train_y, test_y, classes, k):
    sums = np.stack([np.partition(distances[:, train_y == c], k - 1, axis=1)[:, :k].sum(axis=1) for c in classes], axis=1)
    predicted = np.array(classes)[np.argmin(sums, axis=1)]
    return float(np.mean(predicted == test_y))


def accuracies_all_k(distances, train_y, test_y, classes, max_k):
    # Sort each class's distances once; cumulative sums give every K at once.
    cumulative = [np.cumsum(np.sort(distances[:, train_y == c], axis=1)[:, :max_k], axis=1) for c in classes]
    sums = np.stack(cumulative, axis=2)  # test x K x class
    predicted = np.array(classes)[np.argmin(sums, axis=2)]
    return (predicted == test_y[:, None]).mean(axis=0)


def sampled(total, count):
    """COUNT non-empty masks spread evenly over the TOTAL of the search, for timing a part of it."""
    count = min(count, total - 1)
    return [1 + i * (total - 1) // count for i in range(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0].replace("\n", " "))
    parser.add_argument("train", metavar="TRAIN", help="training tab file")
    parser.add_argument("test", metavar="TEST", help="test tab file")
    parser.add_argument("mode", metavar="MODE", choices=("single", "sweep", "subsets", "subsets-all-k"),
                        help="single | sweep | subsets | subsets-all-k")
    parser.add_argument("k", metavar="K", nargs="?", type=positive, default=5,
                        help="K of single and subsets, cut to the size of the smallest class (default: 5)")
    parser.add_argument("--masks", metavar="N", type=positive,
                        help="subset searches: only N masks spread over the search, then a line with their "
                        "number and processor seconds, to extrapolate from")
    arguments = parser.parse_args()
    train_x, train_y = load(arguments.train)
    test_x, test_y = load(arguments.test)
    mode = arguments.mode
    k = arguments.k
    classes = sorted(set(train_y.tolist()))
    smallest = min(int((train_y == c).sum()) for c in classes)
    k = min(k, smallest)
    n = train_x.shape[1]

    if mode == "single":
        print(f"Total accuracy={accuracy_for_k(squared_distances(train_x, test_x), train_y, test_y, classes, k):.4f}")
    elif mode == "sweep":
        acc = accuracies_all_k(squared_distances(train_x, test_x), train_y, test_y, classes, smallest)
        print(f"K={int(np.argmax(acc)) + 1}   Total accuracy={acc.max():.4f}")
    else:
        terms = per_attribute_terms(train_x, test_x)
        best = (-1.0, None, None)
        total = 2**n
        numbers = range(total) if arguments.masks is None else sampled(total, arguments.masks)
        start = time.process_time()
        for number in numbers:
            bits = tuple((number >> (n - 1 - i)) & 1 for i in range(n))
            mask = np.array(bits[::-1], dtype=float)
            distances = terms @ mask
            if mode == "subsets":
                acc, best_k = accuracy_for_k(distances, train_y, test_y, classes, k), k
            else:
                all_k = accuracies_all_k(distances, train_y, test_y, classes, smallest)
                acc, best_k = float(all_k.max()), int(np.argmax(all_k)) + 1
            if acc > best[0]:
                best = (acc, "".join(str(b) for b in bits[::-1]), best_k)
        print(f"Atrybuty={best[1]}   K={best[2]}   Total accuracy={best[0]:.4f}")
        if arguments.masks is not None:
            print(f"Masks={len(numbers)}/{total - 1}   Processor seconds={time.process_time() - start:.6f}")


if __name__ == "__main__":
    main()
