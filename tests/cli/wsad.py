"""What the scripts that drive knn-batch share: tab files written and read, a run that must succeed, and
a tsv table read into rows."""

import os
import subprocess


def write_tab(path, rows):
    with open(path, "w") as f:
        for values, label in rows:
            f.write(" ".join(repr(v) for v in values) + f" {label}\n")


def read_tab(path):
    rows = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if fields:
                rows.append(([float(v) for v in fields[:-1]], int(fields[-1])))
    return rows


def run(batch, *args):
    done = subprocess.run([batch, *args], capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(args)}: status {done.returncode}: {done.stderr}")
    return done.stdout


def tsv(text):
    """The rows under the header line, each a dict by column name."""
    lines = text.splitlines()
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:]]
