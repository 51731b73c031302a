#!/usr/bin/env python3
"""Prints which BLAS numpy's matrix product runs on in this process: the library mapped after a
product, with OpenBLAS's own build line and thread count where it is OpenBLAS.

numpy's build configuration names the library it was linked against, not the one that the
system's alternatives hand it at run time, so the process's own mappings are read instead.
"""
import ctypes
import os
import re

import numpy as np

BLAS_FILE = re.compile(r"lib(open)?blas|libmkl_rt|libblis|libflexiblas")
# OpenBLAS's entry points, plain and as renamed in the builds that ship inside numpy's wheels.
OPENBLAS_PREFIXES = ("openblas_", "scipy_openblas_", "scipy_openblas64_")
OPENBLAS_SUFFIXES = ("", "64_")


def mapped_blas():
    matrix = np.ones((64, 64))
    matrix @ matrix
    with open("/proc/self/maps") as maps:
        fields = (line.split() for line in maps)
        paths = {f[5] for f in fields if len(f) == 6 and f[5].startswith("/")}
    return sorted(p for p in paths if BLAS_FILE.search(os.path.basename(p)))


def openblas_function(library, name, result):
    for prefix in OPENBLAS_PREFIXES:
        for suffix in OPENBLAS_SUFFIXES:
            try:
                function = getattr(library, prefix + name + suffix)
            except AttributeError:
                continue
            function.restype = result
            return function
    return None


def openblas(path):
    """OpenBLAS's build line and threads, or None where the library is another BLAS."""
    library = ctypes.CDLL(path)
    config = openblas_function(library, "get_config", ctypes.c_char_p)
    if config is None:
        return None
    threads = openblas_function(library, "get_num_threads", ctypes.c_int)
    count = f", {threads()} threads" if threads is not None else ""
    return f"{config().decode()}{count}: {path}"


def main():
    paths = mapped_blas()
    if not paths:
        print("no BLAS library mapped after a matrix product")
        return
    # Under OpenBLAS both libblas.so.3 and the library it loads are mapped; either tells the same.
    found = [line for line in map(openblas, paths) if line is not None]
    print(found[0] if found else f"{paths[0]} (not OpenBLAS: Debian's reference BLAS, slower than a numpy user's)")


if __name__ == "__main__":
    main()
