#!/usr/bin/env python3
"""Times knn-batch against the numpy script of the same rule on the benchmark workloads, in one run,
and measures knn-batch's peak memory at the store's full capacity with 16 threads; the cross-validated
searches (--cv) against the hold-out ones, per pair evaluated. With --against, times an older knn-batch
against it instead, interleaved, by processor time. The large workloads (knn-batch --no-limits) also
set knn-batch beside the floor of its distance loop and its peak memory beside the bound of 1.5 times
the data's doubles and 64 MiB; their ranks workloads time two ranks of mpirun of one thread each against
one process of two threads.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from argumenty import positive

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
# The four small workloads, timed by the wall clock against numpy.
MODES = {"W1": "single", "W2": "sweep", "W3": "subsets", "W4": "subsets-all-k"}
# The subset searches at full size (8191 masks of 1000 x 999 objects), timed by processor time;
# the numpy peer evaluates a spread sample of its masks and is extrapolated from it.
SEARCHES = {"P13-k5": "subsets", "P13-all-k": "subsets-all-k"}
SEARCH_SET = "P13"
# The same searches cross-validated on the training file alone (--cv), timed by processor time against
# the hold-out search, per (training object, test object) pair each evaluates per mask.
CROSS = {"P13-k5-cv10": ("P13-k5", "10"), "P13-k5-loo": ("P13-k5", "loo"),
         "P13-all-k-cv10": ("P13-all-k", "10"), "P13-all-k-loo": ("P13-all-k", "loo")}
# Past the window's limits, on request: a single run and the sweep of a set of --size (training and
# test objects, attributes, classes), timed by the wall clock on both threads.
LARGE = {"L1": "single", "L2": "sweep"}
# The same under mpirun: two ranks of one thread each against one process of two threads, by processor
# time and by the wall clock.
RANKS = {"R1": "L1", "R2": "L2"}
LARGE_SET = "L"
LARGE_SIZE = (20000, 10000, 64, 26)
PEER_MASKS = 128
SAMPLE_LINE = re.compile(r"Masks=(\d+)/(\d+)   Processor seconds=([0-9.]+)")
WORKING_TIME = re.compile(r"^Czas pracy: (?:(\d+) godz\. )?(?:(\d+) min\. )?([0-9.]+) s\.$", re.MULTILINE)
# Full capacity: 1000 training objects (2 x 500), 999 test objects; 100 attributes, or 31 for the
# subset searches, which are stopped (as by Ctrl+C) once every worker is well under way.
FULL = {"F100": 100, "F31": 31}
STOP_AFTER = 3.0
# Settings the machine may give OpenBLAS for its own kind of processor; a numpy user's has neither.
PEER_UNSET = ("OPENBLAS_CORETYPE", "OPENBLAS_L2_SIZE")


class Usage:
    """What a finished process took: wall seconds, processor seconds (user + system), peak MB."""

    def __init__(self, wall, usage):
        self.wall = wall
        self.processor = usage.ru_utime + usage.ru_stime
        self.peak = usage.ru_maxrss / 1024


def run(command, stop_after=None, env=None, stdout=subprocess.DEVNULL):
    """Runs a whole process; returns its Usage."""
    start = time.perf_counter()
    # A shell that starts this script in the background ignores SIGINT, and its children would inherit
    # that: give the run the default back, so the stop below reaches it.
    process = subprocess.Popen(command, stdout=stdout, stderr=subprocess.DEVNULL, env=env,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    # Reaped here alone, so that its resource usage is its own; a run that ends before its stop is due is
    # never sent the stop.
    stop_sent = stop_after is None
    while True:
        pid, status, usage = os.wait4(process.pid, 0 if stop_sent else os.WNOHANG)
        if pid != 0:
            break
        if time.perf_counter() - start >= stop_after:
            process.send_signal(signal.SIGINT)
            stop_sent = True
        else:
            time.sleep(0.01)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    # A search stopped by the SIGINT above ends with 130, as a Ctrl+C does.
    if process.returncode not in ((0, 130) if stop_after is not None else (0,)):
        raise RuntimeError(f"{command} ended with {process.returncode}")
    return Usage(elapsed, usage)


def peer_environment(threads=2):
    """The environment of the numpy peer: the machine's processor settings for OpenBLAS left out,
    and OpenBLAS on THREADS threads unless OPENBLAS_NUM_THREADS says otherwise."""
    env = {name: value for name, value in os.environ.items() if name not in PEER_UNSET}
    env.setdefault("OPENBLAS_NUM_THREADS", str(threads))
    return env


def peer_blas(env):
    result = subprocess.run([PYTHON, os.path.join(HERE, "blas_numpy.py")], env=env, check=True,
                            capture_output=True, text=True)
    return result.stdout.strip()


def sampled_peer(command, env):
    """Processor seconds of the whole numpy search, extrapolated from its sample of masks."""
    with tempfile.TemporaryFile("w+") as output:
        usage = run(command + ["--masks", str(PEER_MASKS)], env=env, stdout=output)
        output.seek(0)
        last = output.read().splitlines()[-1]
    found = SAMPLE_LINE.fullmatch(last)
    if found is None:
        raise RuntimeError(f"{command} ended with {last!r}, not the line of its sample")
    done, total, sample = int(found[1]), int(found[2]), float(found[3])
    return usage.processor - sample + sample * total / done


def write_full(folder, attributes):
    rng = random.Random(attributes)
    os.makedirs(folder, exist_ok=True)
    for name, count in (("train.tab", 1000), ("test.tab", 999)):
        with open(os.path.join(folder, name), "w") as f:
            for i in range(count):
                label = i % 2 + 1
                values = " ".join(f"{rng.gauss(label * 2, 4):.2f}" for _ in range(attributes))
                f.write(f"{values} {label}\n")


def workload_list(text):
    names = [name for name in text.split(",") if name]
    known = [*MODES, *SEARCHES, *CROSS, *LARGE, *RANKS]
    unknown = [name for name in names if name not in known]
    if unknown or not names:
        raise argparse.ArgumentTypeError(f"unknown workload {', '.join(unknown) or '(none)'}: "
                                         f"choose from {', '.join(known)}")
    return names


def files(data, workload):
    large = workload in LARGE or workload in RANKS
    set_name = SEARCH_SET if workload in SEARCHES or workload in CROSS else LARGE_SET if large else workload
    folder = os.path.join(data, set_name)
    return [os.path.join(folder, "train.tab"), os.path.join(folder, "test.tab")]


def mode_of(workload):
    return SEARCHES.get(workload) or LARGE.get(workload) or LARGE.get(RANKS.get(workload)) or MODES[workload]


def knn_command(knn_batch, data, workload):
    """The one-process command of a workload (of a ranks workload, its large one)."""
    if workload in RANKS:
        return knn_command(knn_batch, data, RANKS[workload])
    if workload in CROSS:
        search, folds = CROSS[workload]
        return [*knn_command(knn_batch, data, search), "--cv", folds]
    command = [knn_batch, *files(data, workload), "--run", mode_of(workload), "--no-log", "--threads", "2"]
    return command + ["--no-limits"] if workload in LARGE else command


def floor_seconds(floor, terms):
    """Wall seconds of the floor program for that many terms on two threads."""
    result = subprocess.run([floor, str(terms), "2"], check=True, capture_output=True, text=True)
    return float(result.stdout.split()[0])


def against_numpy_large(knn_batch, floor, data, workloads, repeats, size):
    if not any(w in LARGE for w in workloads):
        return
    train, tests, attributes, classes = size
    terms = train * tests * attributes
    bound = 1.5 * (train + tests) * attributes * 8 / 2**20 + 64
    print(f"\n{train} x {tests} x {attributes}, {classes} classes: the floor is {terms} extended-precision terms in a "
          f"tight loop; peak RSS bound {bound:.1f} MiB")
    print(f"{'workload':<10}{'knn-batch s':>12}{'numpy s':>10}{'ratio':>8}{'floor s':>10}{'/floor':>8}"
          f"{'peak MiB':>10}")
    env = peer_environment()
    for workload in (w for w in workloads if w in LARGE):
        command = [PYTHON, os.path.join(HERE, "numpy_knn.py"), *files(data, workload), LARGE[workload]]
        runs = [run(knn_command(knn_batch, data, workload)) for _ in range(repeats)]
        ours = min(r.wall for r in runs)
        peak = max(r.peak for r in runs)
        numpy = min(run(command, env=env).wall for _ in range(repeats))
        least = min(floor_seconds(floor, terms) for _ in range(repeats))
        print(f"{workload:<10}{ours:>12.2f}{numpy:>10.2f}{numpy / ours:>7.1f}x{least:>10.2f}{ours / least:>7.2f}x"
              f"{peak:>10.1f}")


def mpirun_command(ranks, mca):
    mpirun = shutil.which("mpirun")
    if mpirun is None:
        raise RuntimeError("the ranks workloads need mpirun (openmpi-bin)")
    # As root (a container) mpirun needs telling, and a container may not allow the single copy.
    root = ["--allow-run-as-root"] if os.geteuid() == 0 else []
    settings = [word for name, value in mca for word in ("--mca", name, value)]
    return [mpirun, *root, "--mca", "btl_vader_single_copy_mechanism", "none", *settings, "-np", str(ranks)]


def working_time(command):
    """The Usage of a whole run, and the working time its result line tells (the run without the start
    and the load)."""
    with tempfile.TemporaryFile("w+") as output:
        usage = run(command, env={**os.environ, "LC_ALL": "C"}, stdout=output)
        output.seek(0)
        found = WORKING_TIME.search(output.read())
    if found is None:
        raise RuntimeError(f"{command} printed no working time")
    hours, minutes, seconds = found.groups()
    return usage, int(hours or 0) * 3600 + int(minutes or 0) * 60 + float(seconds)


def against_ranks(knn_batch, data, workloads, repeats, mca):
    settings = "".join(f" --mca {name} {value}" for name, value in mca)
    print(f"\nTwo ranks of one thread (mpirun{settings}) against one process of two threads; efficiency: the "
          "process's seconds over the ranks'; the run: its working time, without the start and the load")
    print(f"{'workload':<12}{'one cpu s':>11}{'ranks cpu s':>13}{'cpu eff':>9}{'one wall s':>12}{'ranks wall s':>14}"
          f"{'wall eff':>10}{'one run s':>11}{'ranks run s':>13}{'run eff':>9}")
    for workload in (w for w in workloads if w in RANKS):
        one = knn_command(knn_batch, data, workload)
        threads = one.index("--threads") + 1
        ranks = [*mpirun_command(2, mca), *one[:threads], "1", *one[threads + 1:]]
        runs = {"one": [], "ranks": []}
        # Interleaved, so that a change in the machine's load falls on both alike.
        for _ in range(repeats):
            runs["one"].append(working_time(one))
            runs["ranks"].append(working_time(ranks))
        cpu = {name: min(u.processor for u, _ in rs) for name, rs in runs.items()}
        wall = {name: min(u.wall for u, _ in rs) for name, rs in runs.items()}
        work = {name: min(t for _, t in rs) for name, rs in runs.items()}
        # A run too short for the working time's hundredths has no efficiency of its own.
        efficiency = {name: times["one"] / times["ranks"] if times["ranks"] > 0 else float("nan")
                      for name, times in (("cpu", cpu), ("wall", wall), ("work", work))}
        print(f"{workload + ' ' + mode_of(workload):<12}{cpu['one']:>11.2f}{cpu['ranks']:>13.2f}"
              f"{efficiency['cpu']:>9.0%}{wall['one']:>12.2f}{wall['ranks']:>14.2f}"
              f"{efficiency['wall']:>10.0%}{work['one']:>11.2f}{work['ranks']:>13.2f}{efficiency['work']:>9.0%}")


def objects(path):
    with open(path) as f:
        return sum(1 for line in f if line.strip())


def pairs_per_mask(data, workload):
    """Hold-out: every training object with every test object. Cross-validated: every training object
    with the training objects outside its fold (stratified folds differ in size by one at most)."""
    train, test = (objects(path) for path in files(data, workload))
    if workload not in CROSS:
        return train * test
    folds = CROSS[workload][1]
    count = train if folds == "loo" else int(folds)
    sizes = [train // count + (1 if i < train % count else 0) for i in range(count)]
    return sum(size * (train - size) for size in sizes)


def against_hold_out(knn_batch, data, workloads, repeats):
    print(f"\n{'cross-validated':<16}{'hold-out cpu s':>15}{'cv cpu s':>10}{'pairs ratio':>13}"
          f"{'time per pair':>15}")
    for workload in workloads:
        base = CROSS[workload][0]
        times = {base: [], workload: []}
        # Interleaved, so that a change in the machine's load falls on both alike.
        for _ in range(repeats):
            for w in times:
                times[w].append(run(knn_command(knn_batch, data, w)).processor)
        hold_out, cross = min(times[base]), min(times[workload])
        pairs = pairs_per_mask(data, workload) / pairs_per_mask(data, base)
        print(f"{workload:<16}{hold_out:>15.2f}{cross:>10.2f}{pairs:>13.3f}{cross / hold_out / pairs:>14.2f}x")


def against_numpy(knn_batch, data, workloads, repeats):
    env = peer_environment()
    print(f"numpy's BLAS: {peer_blas(env)}")
    if any(w in MODES or w in SEARCHES for w in workloads):
        print(f"{'workload':<10}{'knn-batch s':>14}{'numpy s':>12}{'ratio':>9}")
    for workload in (w for w in workloads if w in MODES):
        command = [PYTHON, os.path.join(HERE, "numpy_knn.py"), *files(data, workload), MODES[workload]]
        ours = min(run(knn_command(knn_batch, data, workload)).wall for _ in range(repeats))
        numpy = min(run(command, env=env).wall for _ in range(repeats))
        print(f"{workload:<10}{ours:>14.3f}{numpy:>12.3f}{numpy / ours:>8.1f}x")
    searches = [w for w in workloads if w in SEARCHES]
    if searches:
        print(f"\n{'full size':<10}{'knn-batch cpu s':>16}{'numpy cpu s':>14}{'ratio':>9}"
              f"   (numpy: {PEER_MASKS} masks, extrapolated)")
    # Timed by processor time, the peer's products of one mask are too small to share: a second
    # OpenBLAS thread only waits for work, and its waiting doubled the processor time counted.
    search_env = peer_environment(threads=1)
    for workload in searches:
        command = [PYTHON, os.path.join(HERE, "numpy_knn.py"), *files(data, workload), SEARCHES[workload]]
        ours = min(run(knn_command(knn_batch, data, workload)).processor for _ in range(repeats))
        numpy = min(sampled_peer(command, search_env) for _ in range(repeats))
        print(f"{workload:<10}{ours:>16.2f}{numpy:>14.2f}{numpy / ours:>8.1f}x")


def against_old(old, knn_batch, data, workloads, repeats):
    print(f"{'workload':<10}{'old cpu s':>12}{'new cpu s':>12}{'old/new':>9}")
    for workload in workloads:
        times = {old: [], knn_batch: []}
        # Interleaved, so that a change in the machine's load falls on both alike.
        for _ in range(repeats):
            for program in times:
                times[program].append(run(knn_command(program, data, workload)).processor)
        before, now = min(times[old]), min(times[knn_batch])
        print(f"{workload:<10}{before:>12.3f}{now:>12.3f}{before / now:>8.2f}x")


def peak_memory(knn_batch, data):
    print(f"\n{'full capacity, 16 threads':<32}{'peak RSS MB':>12}")
    for name, attributes in FULL.items():
        folder = os.path.join(data, name)
        write_full(folder, attributes)
        modes = ["single", "sweep"] if attributes > 31 else ["subsets", "subsets-all-k"]
        for mode in modes:
            command = [knn_batch, os.path.join(folder, "train.tab"), os.path.join(folder, "test.tab"),
                       "--run", mode, "--no-log", "--threads", "16"]
            peak = run(command, STOP_AFTER if mode.startswith("subsets") else None).peak
            print(f"{name + ' ' + mode:<32}{peak:>12.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0].replace("\n", " "))
    parser.add_argument("knn_batch", metavar="KNN_BATCH", help="the knn-batch program to time")
    parser.add_argument("repeats", metavar="REPEATS", nargs="?", type=positive, default=3,
                        help="runs of each whole process, the fastest counting (default: 3)")
    parser.add_argument("--against", metavar="OLD_KNN_BATCH",
                        help="time this older knn-batch on the same workloads, interleaved with KNN_BATCH, "
                        "and print processor seconds and the ratio old/new instead of the numpy peer "
                        "and the memory")
    parser.add_argument("--workloads", metavar="LIST", type=workload_list, default=[*MODES, *SEARCHES],
                        help=f"comma-separated, from {', '.join([*MODES, *SEARCHES, *CROSS, *LARGE, *RANKS])} "
                        "(default: all but the cross-validated ones, which are timed against the hold-out search "
                        "with the ratio of their time per pair, the large ones, and those of the large ones on two "
                        "ranks of mpirun against one process; the full-size searches take the most time)")
    parser.add_argument("--size", nargs=4, type=positive, default=LARGE_SIZE,
                        metavar=("TRAIN", "TEST", "ATTRIBUTES", "CLASSES"),
                        help="the set of the large workloads (default: %(default)s)")
    parser.add_argument("--mca", nargs=2, action="append", default=[], metavar=("NAME", "VALUE"),
                        help="an Open MPI setting for mpirun in the ranks workloads, e.g. --mca pml ob1 on one "
                        "machine where Open MPI tries its other messaging layers first (may be given again)")
    parser.add_argument("--floor", metavar="PROGRAM",
                        help="the floor program of the large workloads (default: bench_podloga_czlonow of the "
                        "build tree that holds KNN_BATCH)")
    arguments = parser.parse_args()
    knn_batch = os.path.abspath(arguments.knn_batch)
    floor = arguments.floor or os.path.join(os.path.dirname(os.path.dirname(knn_batch)), "bench",
                                            "bench_podloga_czlonow")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([sys.executable, os.path.join(HERE, "generuj.py"), data], check=True)
        if any(w in LARGE or w in RANKS for w in arguments.workloads):
            subprocess.run([sys.executable, os.path.join(HERE, "generuj.py"), os.path.join(data, LARGE_SET),
                            "--size", *map(str, arguments.size)], check=True)
        if arguments.against:
            against_old(os.path.abspath(arguments.against), knn_batch, data, arguments.workloads,
                        arguments.repeats)
        else:
            against_numpy(knn_batch, data, arguments.workloads, arguments.repeats)
            against_numpy_large(knn_batch, floor, data, arguments.workloads, arguments.repeats, arguments.size)
            if any(w in RANKS for w in arguments.workloads):
                against_ranks(knn_batch, data, arguments.workloads, arguments.repeats, arguments.mca)
            if any(w in CROSS for w in arguments.workloads):
                against_hold_out(knn_batch, data, [w for w in arguments.workloads if w in CROSS],
                                 arguments.repeats)
            if not all(w in LARGE or w in RANKS for w in arguments.workloads):
                peak_memory(knn_batch, data)


if __name__ == "__main__":
    main()
