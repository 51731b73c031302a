#!/usr/bin/env python3
"""glosowanie and wazone against scikit-learn's KNeighborsClassifier (brute force, uniform and distance
weights; sqeuclidean is "kartezjanska", manhattan "miejska").

usage: sasiedzi_sklearn.py KNN_BATCH EXAMPLES_DIR

On generated sets of continuous values, where no two distances are near each other, every prediction
must be the same. On iris and wine (two-decimal values, repeated rows) a prediction may differ only
where a tie decides: the K-th neighbour's distance is shared by an object beyond the K nearest (this
system takes the earlier one in the training file; scikit-learn's selection takes either), or two
classes' weights are equal to within rounding. Each difference is printed with its tie.
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from sklearn.neighbors import KNeighborsClassifier

MEASURES = {"kartezjanska": "sqeuclidean", "miejska": "manhattan"}
RULES = {"glosowanie": "uniform", "wazone": "distance"}
CLOSE = 1e-9  # relative: far above the roundings of either side, far below any real gap


def load(path):
    rows = np.loadtxt(path, ndmin=2)
    return rows[:, :-1], rows[:, -1].astype(int)


def ours(batch, train, test, rule, measure, k):
    out = subprocess.run([batch, train, test, "--run", "single", "--rule", rule, "--distance", measure, "--k", str(k),
                          "--format", "tsv"], check=True, capture_output=True, text=True).stdout
    return np.array([int(line.split("\t")[2]) for line in out.splitlines()[1:]])


def distances(x_train, x, measure):
    diff = x_train - x
    return (diff * diff).sum(axis=1) if measure == "kartezjanska" else np.abs(diff).sum(axis=1)


def close(a, b):
    return abs(a - b) <= CLOSE * max(abs(a), abs(b))


def tie(x_train, y_train, x, measure, rule, k):
    """The tie that decides this object, or None."""
    d = distances(x_train, x, measure)
    order = np.lexsort((np.arange(len(d)), d))  # by distance, then training order
    if k < len(d) and close(d[order[k]], d[order[k - 1]]):
        return f"the {k}th neighbour's distance {d[order[k - 1]]:.17g} is shared beyond the {k} nearest"
    neighbours = order[:k]
    if rule == "wazone" and (d[neighbours] > 0).all():
        weights = {}
        for j in neighbours:
            weights[y_train[j]] = weights.get(y_train[j], 0.0) + 1.0 / d[j]
        best = sorted(weights.values(), reverse=True)
        if len(best) > 1 and close(best[0], best[1]):
            return f"two classes' weights are equal to within rounding ({best[0]:.17g}, {best[1]:.17g})"
    return None


def generated(folder, name, seed, classes, per_class, tests, attributes):
    rng = np.random.default_rng(seed)
    centres = rng.uniform(0, 3, size=(classes, attributes))
    paths = []
    for part, count in (("tst.tab", per_class * classes), ("trn.tab", tests)):
        labels = np.arange(count) % classes
        values = centres[labels] + rng.normal(0, 1.5, size=(count, attributes))
        path = os.path.join(folder, f"{name}-{part}")
        with open(path, "w") as f:
            for row, label in zip(values, labels):
                f.write(" ".join(repr(float(v)) for v in row) + f" {label + 1}\n")
        paths.append(path)
    return paths


def main():
    batch, examples = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        sets = [("iris", *(os.path.join(examples, "iris", f) for f in ("tst.tab", "trn.tab")), True),
                ("wine", *(os.path.join(examples, "wine", f) for f in ("tst.tab", "trn.tab")), True),
                ("generated-3x60", *generated(folder, "g1", 1, 3, 60, 120, 5), False),
                ("generated-4x40", *generated(folder, "g2", 2, 4, 40, 90, 12), False)]
        failures = compared = differing = at_ties = 0
        for name, train, test, ties_allowed in sets:
            x_train, y_train = load(train)
            x_test, _ = load(test)
            smallest = np.bincount(y_train)[1:].min()
            for k in sorted({1, 2, 3, 5, 8, 15, int(smallest)} & set(range(1, smallest + 1))):
                for measure, metric in MEASURES.items():
                    for rule, weights in RULES.items():
                        peer = KNeighborsClassifier(n_neighbors=k, algorithm="brute", weights=weights, metric=metric)
                        theirs = peer.fit(x_train, y_train).predict(x_test)
                        mine = ours(batch, train, test, rule, measure, k)
                        compared += len(mine)
                        if ties_allowed:
                            at_ties += sum(tie(x_train, y_train, x, measure, rule, k) is not None for x in x_test)
                        for s in np.nonzero(mine != theirs)[0]:
                            differing += 1
                            why = tie(x_train, y_train, x_test[s], measure, rule, k) if ties_allowed else None
                            print(f"{name} {rule} {measure} K={k} object {s + 1}: ours {mine[s]}, scikit-learn "
                                  f"{theirs[s]}: {why or 'NO TIE EXPLAINS IT'}")
                            failures += why is None
        print(f"{compared} predictions compared ({at_ties} of them at a tie), {differing} differ, "
              f"{failures} not explained by a tie")
        sys.exit(1 if failures or compared == 0 else 0)


if __name__ == "__main__":
    main()
