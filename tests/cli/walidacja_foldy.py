#!/usr/bin/env python3
"""knn-batch --cv against the folds run on their own: every fold --folds names is written out as a
training file (the other folds) and a test file (the fold), knn-batch runs the same command on them
without --cv, and every figure of the cross-validated run must be the sum of the folds' own, bit for
bit; the chosen model's held-out figure must be the single run's on the whole files. And Ctrl+C stops a
cross-validated sweep or search keeping what it did.

Usage: walidacja_foldy.py KNN_BATCH EXAMPLES_DIR
"""
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile

from wsad import read_tab, run, tsv, write_tab

# A table of runs: data set, --run, --distance, --cv, further options.
CASES = [
    ("iris", "single", "kartezjanska", "10", ["--k", "3", "--mask", "0011"]),
    ("iris", "single", "miejska", "loo", ["--k", "4"]),
    ("iris", "sweep", "miejska", "5", []),
    ("wine", "single", "kartezjanska", "2", ["--k", "7"]),
    ("wine", "sweep", "kartezjanska", "10", []),
    ("wine", "subsets", "miejska", "5", ["--k", "3", "--threads", "4"]),
    ("ties", "single", "miejska", "loo", ["--k", "5"]),
    ("ties", "sweep", "kartezjanska", "loo", []),
    ("ties", "subsets", "kartezjanska", "loo", ["--k", "2", "--threads", "1"]),
    ("ties", "subsets-all-k", "miejska", "2", ["--threads", "2"]),
    ("decimals", "sweep", "miejska", "10", []),
    ("decimals", "subsets-all-k", "kartezjanska", "10", ["--threads", "8"]),
    ("unbalanced", "single", "kartezjanska", "5", ["--k", "9"]),
    ("unbalanced", "subsets-all-k", "miejska", "loo", ["--threads", "4"]),
    ("unbalanced", "subsets", "kartezjanska", "4", ["--k", "7", "--threads", "16"]),
]


def generated(name):
    """Small sets whose distances tie exactly and often: whole numbers, one decimal place, uneven classes."""
    rng = random.Random(name)
    if name == "ties":
        sizes, attributes, value = [20, 20, 20], 4, lambda: rng.randint(0, 3)
    elif name == "decimals":
        sizes, attributes, value = [25, 25], 3, lambda: rng.randint(0, 20) / 10
    else:
        sizes, attributes, value = [10, 20, 30], 5, lambda: rng.randint(-2, 2) + rng.choice([0, 0.5])
    labels = [c + 1 for c, size in enumerate(sizes) for _ in range(size)]
    rng.shuffle(labels)
    return [([float(value()) for _ in range(attributes)], label) for label in labels]


def check(batch, folder, train, test, run_kind, distance, cv, extra):
    folds_file = os.path.join(folder, "folds.tsv")
    common = ["--run", run_kind, "--distance", distance, *extra]
    document = json.loads(run(batch, train, test, *common, "--cv", cv, "--folds", folds_file, "--format", "json"))
    rows = tsv(run(batch, train, test, *common, "--cv", cv, "--format", "tsv"))
    fold_of = [int(r["fold"]) for r in tsv(open(folds_file).read())]
    data = read_tab(train)
    validation = document["validation"]
    # The K the cross-validated run used: within the smallest class of every fold's training part.
    if run_kind in ("single", "subsets"):
        without_k = [a for i, a in enumerate(extra) if a != "--k" and (i == 0 or extra[i - 1] != "--k")]
        common = ["--run", run_kind, "--distance", distance, *without_k, "--k", str(validation["k"])]
    k_bound = None
    # The folds on their own: per fold the runs' own figures, by object or by (mask, K).
    expected_rows, correct = {}, {}
    per_fold = []
    for fold in range(1, max(fold_of) + 1):
        trn = os.path.join(folder, f"trn{fold}.tab")
        tst = os.path.join(folder, f"tst{fold}.tab")
        members = [j for j, f in enumerate(fold_of) if f == fold]
        write_tab(trn, [row for j, row in enumerate(data) if fold_of[j] != fold])
        write_tab(tst, [data[j] for j in members])
        own = tsv(run(batch, trn, tst, *common, "--format", "tsv"))
        own_doc = json.loads(run(batch, trn, tst, *common, "--format", "json"))
        smallest = own_doc["train"]["smallest_class"]
        k_bound = smallest if k_bound is None else min(k_bound, smallest)
        if run_kind == "single":
            per_fold.append(sum(c["correct"] for c in own_doc["classes"]))
            for r, j in zip(own, members):
                expected_rows[j + 1] = (r["class"], r["predicted"], r["sum"])
        else:
            for r in own:
                key = (r.get("mask"), int(r["k"]))
                correct[key] = correct.get(key, 0) + round(float(r["accuracy"]) * len(members))
    n = len(data)
    if run_kind == "single":
        got = {int(r["object"]): (r["class"], r["predicted"], r["sum"]) for r in rows}
        assert got == expected_rows, "the objects' classes and sums differ from the folds' own"
        assert [f["correct"] for f in validation["per_fold"]] == per_fold, (validation["per_fold"], per_fold)
        assert {int(r["object"]): int(r["fold"]) for r in rows} == {j + 1: f for j, f in enumerate(fold_of)}
    else:
        checked = 0
        for r in rows:
            key = (r.get("mask"), int(r["k"]))
            assert int(r["k"]) <= k_bound, f"K {r['k']} above the folds' smallest class {k_bound}"
            assert float(r["accuracy"]) == correct[key] / n, (key, r["accuracy"], correct[key], n)
            checked += 1
        if run_kind.startswith("subsets"):
            # The best as the one-process search meets ties: the higher accuracy, then the lower worker
            # (a mask's first bits), then the earlier combination, and within a mask the smaller K.
            threads = int(extra[extra.index("--threads") + 1]) if "--threads" in extra else 2
            attributes = len(rows[0]["mask"])
            bits = min(threads.bit_length() - 1, attributes)
            number = lambda mask: sum(1 << i for i, ch in enumerate(mask) if ch == "1")
            best = min(rows, key=lambda r: (-float(r["accuracy"]), number(r["mask"]) % (1 << bits),
                                            number(r["mask"]) >> bits, int(r["k"])))
            assert (validation["mask"], validation["k"]) == (best["mask"], int(best["k"])), (validation, best)
        ks = {int(r["k"]) for r in rows}
        if run_kind in ("sweep", "subsets-all-k"):
            assert ks == set(range(1, k_bound + 1)), (sorted(ks), k_bound)
        assert checked == len(rows) > 0
    assert validation["correct"] == sum(f["correct"] for f in validation["per_fold"])
    # The chosen model on the whole files, as the plain single run scores it.
    held = document["held_out"]
    single = json.loads(run(batch, train, test, "--run", "single", "--distance", distance, "--k", str(held["k"]),
                            "--mask", held["mask"], "--format", "json"))
    assert held["accuracy"] == single["result"]["accuracy"], (held, single["result"])
    assert validation["mask"] == held["mask"] and validation["k"] == held["k"]


# Ctrl+C runs: --run, training and test objects and attributes, the line after which the signal goes,
# what standard error says (the number done and planned), the lines that count what was done.
STOPS = [
    # The search: once its first mask's line is out.
    ("subsets", 400, 100, 14, "Atrybuty=", r"(\d+) of (16384) combinations evaluated", r"Atrybuty=.*Cross-validated"),
    # The sweep works every K out at its first, so it is stopped as it starts, on data that keep that
    # first K busy for a while (the hold-out sweep's way: the K in progress counts).
    ("sweep", 1000, 100, 100, "Cross-validation on the training file", r"K from 1 to (\d+) of (\d+) evaluated",
     r"K=\d+   Cross-validated"),
]


def check_stop(batch, folder, run_kind, trains, tests, attributes, trigger, said, counted):
    """Ctrl+C in a cross-validated sweep or search: what was evaluated counts, the result of what was done
    comes out, standard error says how far it got, and the status is a stopped run's."""
    rng = random.Random("stop")
    for name, count in (("stop-trn.tab", trains), ("stop-tst.tab", tests)):
        write_tab(os.path.join(folder, name),
                  [([round(rng.gauss(i % 2 + 1, 2), 2) for _ in range(attributes)], i % 2 + 1)
                   for i in range(count)])
    process = subprocess.Popen([batch, os.path.join(folder, "stop-trn.tab"), os.path.join(folder, "stop-tst.tab"),
                                "--run", run_kind, "--threads", "1", "--cv", "10"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, env={**os.environ, "LC_ALL": "C"})
    lines = []
    for line in process.stdout:
        lines.append(line)
        if line.startswith(trigger):
            process.send_signal(signal.SIGINT)
            break
    # Through the same buffered reader: what it has read ahead belongs to the rest.
    lines += process.stdout.readlines()
    errors = process.stderr.read()
    process.wait(timeout=600)
    assert process.returncode == 130, (process.returncode, errors)
    stopped = re.fullmatch(r"knn-batch: stopped: " + said + r"\n", errors)
    assert stopped, errors
    done = [l for l in lines if re.match(counted, l)]
    assert 0 < len(done) == int(stopped.group(1)) < int(stopped.group(2)), (len(done), errors)
    if run_kind == "sweep":
        assert [l.split()[0] for l in done] == [f"K={k}" for k in range(1, len(done) + 1)], done
    assert any(l.startswith("Held-out accuracy=") for l in lines)


def main():
    batch, examples = sys.argv[1], sys.argv[2]
    failures = 0
    for stop in STOPS:
        with tempfile.TemporaryDirectory() as folder:
            try:
                check_stop(batch, folder, *stop)
                print(f"ok: Ctrl+C in a cross-validated {stop[0]}")
            except AssertionError as e:
                failures += 1
                print(f"FAILED: Ctrl+C in a cross-validated {stop[0]}: {e}")
    with tempfile.TemporaryDirectory() as folder:
        for name in sorted({c[0] for c in CASES}):
            if name in ("iris", "wine"):
                continue
            rows = generated(name)
            write_tab(os.path.join(folder, f"{name}-trn.tab"), rows[: len(rows) * 2 // 3 + 12])
            write_tab(os.path.join(folder, f"{name}-tst.tab"), rows[len(rows) * 2 // 3 + 12 :])
        for name, run_kind, distance, cv, extra in CASES:
            if name in ("iris", "wine"):
                train, test = (os.path.join(examples, name, f) for f in ("tst.tab", "trn.tab"))
            else:
                train, test = (os.path.join(folder, f"{name}-{f}.tab") for f in ("trn", "tst"))
            label = f"{name} {run_kind} {distance} --cv {cv} {' '.join(extra)}"
            try:
                check(batch, folder, train, test, run_kind, distance, cv, extra)
                print(f"ok: {label}")
            except AssertionError as e:
                failures += 1
                print(f"FAILED: {label}: {e}")
    print(f"{len(CASES) + len(STOPS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
