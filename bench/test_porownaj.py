#!/usr/bin/env python3
"""Tests of the benchmark's own parts: the peer's sampled search, the BLAS line, --workloads and
--against. Run with the knn-batch to time as the first argument."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
KNN_BATCH = ""
MODULE_MPI = ""
REFERENCE_BLAS = "/usr/lib/x86_64-linux-gnu/blas"


def script(name, *arguments, env=None):
    return subprocess.run([PYTHON, os.path.join(HERE, name), *arguments], capture_output=True, text=True,
                          env=env)


class Benchmark(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        subprocess.run([PYTHON, os.path.join(HERE, "generuj.py"), cls.folder.name], check=True)
        cls.w4 = [os.path.join(cls.folder.name, "W4", name) for name in ("train.tab", "test.tab")]

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_sample_of_every_mask_is_the_whole_search(self):
        for mode in ("subsets", "subsets-all-k"):
            whole = script("numpy_knn.py", *self.w4, mode)
            sampled = script("numpy_knn.py", *self.w4, mode, "--masks", "1023")
            self.assertEqual(whole.returncode, 0, whole.stderr)
            lines = sampled.stdout.splitlines()
            self.assertEqual(lines[0], whole.stdout.strip())
            self.assertRegex(lines[1], r"^Masks=1023/1023   Processor seconds=[0-9.]+$")

    def test_sample_is_spread_over_the_search(self):
        lines = script("numpy_knn.py", *self.w4, "subsets", "--masks", "4").stdout.splitlines()
        self.assertRegex(lines[1], r"^Masks=4/1023 ")

    def test_blas_line_names_a_mapped_library(self):
        line = script("blas_numpy.py").stdout.strip()
        found = re.search(r"(/\S+\.so[.0-9]*)", line)
        self.assertIsNotNone(found, line)
        self.assertTrue(os.path.exists(found[1]), line)

    @unittest.skipUnless(os.path.exists(REFERENCE_BLAS + "/libblas.so.3"), "Debian's reference BLAS not installed")
    def test_reference_blas_is_told(self):
        # Debian's reference libraries ahead of the ones the alternatives choose.
        env = dict(os.environ, LD_LIBRARY_PATH=f"{REFERENCE_BLAS}:/usr/lib/x86_64-linux-gnu/lapack")
        line = script("blas_numpy.py", env=env).stdout.strip()
        self.assertIn("not OpenBLAS", line)

    def test_peer_threads_are_the_callers_or_the_ones_asked_for(self):
        # The full-size searches ask for one OpenBLAS thread, the small workloads for two.
        sys.path.insert(0, HERE)
        import porownaj
        saved = os.environ.pop("OPENBLAS_NUM_THREADS", None)
        try:
            self.assertEqual(porownaj.peer_environment()["OPENBLAS_NUM_THREADS"], "2")
            self.assertEqual(porownaj.peer_environment(threads=1)["OPENBLAS_NUM_THREADS"], "1")
            os.environ["OPENBLAS_NUM_THREADS"] = "4"
            self.assertEqual(porownaj.peer_environment(threads=1)["OPENBLAS_NUM_THREADS"], "4")
        finally:
            os.environ.pop("OPENBLAS_NUM_THREADS", None)
            if saved is not None:
                os.environ["OPENBLAS_NUM_THREADS"] = saved

    def test_unknown_workload_is_refused(self):
        result = script("porownaj.py", KNN_BATCH, "--workloads", "W4,W9")
        self.assertEqual(result.returncode, 2)
        self.assertIn("unknown workload W9", result.stderr)

    def test_against_prints_a_ratio_for_each_chosen_workload(self):
        result = script("porownaj.py", KNN_BATCH, "1", "--workloads", "W4,W2", "--against", KNN_BATCH)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0].split(), ["workload", "old", "cpu", "s", "new", "cpu", "s", "old/new"])
        self.assertEqual([line.split()[0] for line in lines[1:]], ["W4", "W2"])
        for line in lines[1:]:
            self.assertRegex(line, r"^W\d\s+[0-9.]+\s+[0-9.]+\s+[0-9.]+x$")

    def test_large_workloads_set_knn_batch_beside_numpy_the_floor_and_the_memory_bound(self):
        result = script("porownaj.py", KNN_BATCH, "1", "--workloads", "L1,L2", "--size", "300", "200", "70", "3")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertIn("300 x 200 x 70, 3 classes: the floor is 4200000 extended-precision terms", lines[2])
        self.assertEqual(lines[3].split(), ["workload", "knn-batch", "s", "numpy", "s", "ratio", "floor", "s", "/floor",
                                            "peak", "MiB"])
        self.assertEqual([line.split()[0] for line in lines[4:]], ["L1", "L2"])
        for line in lines[4:]:
            self.assertRegex(line, r"^L\d\s+[0-9.]+\s+[0-9.]+\s+[0-9.]+x\s+[0-9.]+\s+[0-9.]+x\s+[0-9.]+$")

    def test_ranks_workloads_give_the_efficiency_of_two_ranks_against_one_process(self):
        if not shutil.which("mpirun") or not os.path.exists(MODULE_MPI):
            self.skipTest("knn-batch without Open MPI")
        result = script("porownaj.py", KNN_BATCH, "1", "--workloads", "R1,R2", "--size", "300", "200", "70", "3")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertTrue(lines[2].startswith("Two ranks of one thread (mpirun) against one process of two threads"))
        self.assertEqual(lines[3].split(), ["workload", "one", "cpu", "s", "ranks", "cpu", "s", "cpu", "eff", "one",
                                            "wall", "s", "ranks", "wall", "s", "wall", "eff", "one", "run", "s", "ranks",
                                            "run", "s", "run", "eff"])
        self.assertEqual([line.split()[:2] for line in lines[4:]], [["R1", "single"], ["R2", "sweep"]])
        for line in lines[4:]:
            self.assertRegex(line, r"^R\d \w+(\s+[0-9.]+\s+[0-9.]+\s+([0-9]+|nan)%){3}$")

    def test_ranks_workloads_pass_open_mpi_settings_to_mpirun(self):
        if not shutil.which("mpirun") or not os.path.exists(MODULE_MPI):
            self.skipTest("knn-batch without Open MPI")
        size = ["--size", "300", "200", "70", "3"]
        result = script("porownaj.py", KNN_BATCH, "1", "--workloads", "R1", *size, "--mca", "pml", "ob1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Two ranks of one thread (mpirun --mca pml ob1) against", result.stdout)
        # A messaging layer that does not exist: mpirun's ranks cannot start, so the setting reached them.
        result = script("porownaj.py", KNN_BATCH, "1", "--workloads", "R1", *size, "--mca", "pml", "nosuch")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("ended with", result.stderr)


if __name__ == "__main__":
    KNN_BATCH = sys.argv.pop(1)
    # The Open MPI module beside the build tree's knn-batch, without which it cannot run under mpirun.
    MODULE_MPI = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(KNN_BATCH))), "lib", "knn",
                              "knn-mpi.so")
    unittest.main()
