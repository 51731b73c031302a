#!/usr/bin/env python3
"""knn-batch's metrics against scikit-learn's on the same predictions: per class precision, recall, F1
and support (classification_report), their macro and weighted averages, balanced_accuracy_score and
cohen_kappa_score, for the held-out single run and the pooled cross-validated one. Exits 77 (skipped)
when scikit-learn is not installed.

Usage: miary_sklearn.py KNN_BATCH EXAMPLES_DIR
"""
import json
import os
import random
import sys
import tempfile

from wsad import run, tsv, write_tab

try:
    from sklearn.metrics import balanced_accuracy_score, classification_report, cohen_kappa_score
except ImportError:
    print("scikit-learn is not installed: skipped")
    sys.exit(77)

# Data set, options: each run gives the held-out figures and, with --cv, the cross-validated ones.
CASES = [
    ("iris", ["--k", "3", "--mask", "0011"]),
    ("iris", ["--cv", "10", "--k", "1", "--distance", "miejska"]),
    ("wine", ["--cv", "5", "--k", "5"]),
    ("wine", ["--cv", "loo", "--k", "2", "--mask", "0100001011000"]),
    ("mixed", ["--cv", "4", "--k", "2"]),
    ("outsider", ["--k", "3"]),
    ("uneven", ["--cv", "3", "--k", "4", "--distance", "miejska"]),
]

TOLERANCE = 1e-12


def generated(name):
    """Overlapping classes, so that every figure is off its bounds; 'outsider' has a test label that is
    none of the training classes."""
    rng = random.Random(name)
    sizes = {"mixed": [30, 30, 30], "outsider": [20, 25], "uneven": [9, 30, 15, 12]}[name]
    rows = []
    for c, size in enumerate(sizes):
        for _ in range(size):
            rows.append(([round(rng.gauss(c * 0.7, 1.0), 1) for _ in range(3)], c + 1))
    rng.shuffle(rows)
    cut = len(rows) * 2 // 3
    train, test = rows[:cut], rows[cut:]
    if name == "outsider":
        test = test + [([0.0, 0.5, 1.0], 7), ([1.5, 0.5, 0.0], 7)]
    return train, test


def pairs(text, fold_column):
    header = text.splitlines()[0].split("\t")
    assert ("fold" in header) == fold_column, header
    rows = tsv(text)
    return [int(r["class"]) for r in rows], [int(r["predicted"]) for r in rows]


def close(a, b):
    return abs(a - b) <= TOLERANCE


def compare(metrics, truth, predicted, training_classes):
    report = classification_report(truth, predicted, output_dict=True, zero_division=0)
    problems = []
    for row in metrics["classes"]:
        if row["class"] == "other":
            outside = sorted({t for t in truth if t not in training_classes})
            assert len(outside) == 1, "one label outside the training classes in these cases"
            key = str(outside[0])
        else:
            key = str(row["class"])
        theirs = report[key]
        for ours, name in (("precision", "precision"), ("recall", "recall"), ("f1", "f1-score")):
            if not close(row[ours], theirs[name]):
                problems.append(f"class {key} {ours}: {row[ours]} against {theirs[name]}")
        if row["support"] != theirs["support"]:
            problems.append(f"class {key} support: {row['support']} against {theirs['support']}")
    listed = {str(r["class"]) for r in metrics["classes"] if r["class"] != "other"}
    theirs_listed = {k for k in report if k not in ("accuracy", "macro avg", "weighted avg")}
    if len(listed) + (1 if any(r["class"] == "other" for r in metrics["classes"]) else 0) != len(theirs_listed):
        problems.append(f"classes {sorted(listed)} against {sorted(theirs_listed)}")
    for ours, theirs_name in (("macro", "macro avg"), ("weighted", "weighted avg")):
        for name, their_name in (("precision", "precision"), ("recall", "recall"), ("f1", "f1-score")):
            if not close(metrics[ours][name], report[theirs_name][their_name]):
                problems.append(f"{ours} {name}: {metrics[ours][name]} against {report[theirs_name][their_name]}")
    for ours, theirs in (("accuracy", report["accuracy"]),
                         ("balanced_accuracy", balanced_accuracy_score(truth, predicted)),
                         ("kappa", cohen_kappa_score(truth, predicted))):
        if not close(metrics[ours], theirs):
            problems.append(f"{ours}: {metrics[ours]} against {theirs}")
    return problems


def main():
    batch, examples = sys.argv[1], sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, options in CASES:
            if name in ("iris", "wine"):
                train, test = (os.path.join(examples, name, f) for f in ("tst.tab", "trn.tab"))
            else:
                train, test = (os.path.join(folder, f"{name}-{f}.tab") for f in ("trn", "tst"))
                for path, rows in zip((train, test), generated(name)):
                    write_tab(path, rows)
            common = [train, test, "--run", "single", "--metrics", *options]
            document = json.loads(run(batch, *common, "--format", "json"))
            training_classes = set(range(1, document["train"]["classes"] + 1))
            cross = "--cv" in options
            held = document["held_out"] if cross else document["metrics"]
            # The held-out predictions of the K the run used (--cv keeps it within every fold's classes).
            plain = without(options, "--cv")
            if cross:
                plain = without(without(options, "--cv"), "--k") + ["--k", str(held["k"])]
            held_pairs = pairs(run(batch, train, test, "--run", "single", *plain, "--format", "tsv"), False)
            problems = [f"held-out {p}" for p in compare(held, *held_pairs, training_classes)]
            if cross:
                problems += [f"cross-validated {p}" for p in compare(document["validation"]["metrics"],
                                                                     *pairs(run(batch, *common, "--format", "tsv"), True),
                                                                     training_classes)]
            label = f"{name} {' '.join(options)}"
            if problems:
                failures += 1
                print(f"FAILED: {label}: " + "; ".join(problems))
            else:
                print(f"ok: {label}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


def without(options, name):
    """The options but name and its value."""
    return [a for i, a in enumerate(options) if a != name and (i == 0 or options[i - 1] != name)]


if __name__ == "__main__":
    sys.exit(main())
