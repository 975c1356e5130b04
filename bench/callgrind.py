#!/usr/bin/env python3
"""Instructions per operation of the core benchmarks, counted by callgrind.

Instruction counts do not depend on what else the machine is doing, so two
builds can be compared on a busy machine. For each benchmark the inclusive
instruction count of the functions its timed loop calls is divided by the
number of calls of one of them that happens once per operation.

  bench/callgrind.py [BENCH_BINARY]     (default build/release/bench/tesmarin_bench)
"""
import re
import subprocess
import sys
import tempfile

# name, benchmark filter, functions whose inclusive cost is counted, the function counted once per operation
RUN = ["Session::ClearResult(", "Session::DetermineDependencies(", "Session::Step(",
       "Session::RunComplete("]
CASES = []
for reasons, suffix in (("", ""), (", no reasons", "WithoutReasons")):
    for split, pipe in ((0, "simple"), (1, "split")):
        for forwarding, mode in ((0, "no forwarding"), (1, "forwarding")):
            CASES.append((f"Varnel complete run, {pipe}, {mode}{reasons}",
                          f"BM_VarnelCompleteRun{suffix}/split:{split}/forwarding:{forwarding}",
                          RUN, "Session::DetermineDependencies("))
    CASES.append((f"Moskar complete run{reasons}", f"BM_MoskarCompleteRun{suffix}", RUN,
                  "Session::DetermineDependencies("))
for program, name in ((0, "Varnel, 8 independent"), (1, "Varnel, 4 load-use pairs"),
                      (2, "Moskar, 8 independent"), (3, "Moskar, 4 multiply-store pairs")):
    for prune, how in ((0, "every order"), (1, "pruned")):
        CASES.append((f"Best order, {name}, {how}", f"BM_BestOrder/program:{program}/prune:{prune}",
                      ["Session::FindBest("], "Session::FindBest("))
CASES += [
    ("Parse one line, Varnel", "BM_ParseTable/Varnel", ["SyntaxCheck("], "SyntaxCheck("),
    ("Parse one line, Moskar", "BM_ParseTable/Moskar", ["SyntaxCheck("], "SyntaxCheck("),
    ("Load a 10 MB UTF-8 file", "BM_LoadTenMegabyteFile/encoding:0", ["Session::Load("],
     "Session::Load("),
]

LINE = re.compile(r"^\s*([\d,]+)\s+\([^)]*\)\s+([*<>])\s+(.*)$")
CALLS = re.compile(r"\(([\d,]+)x\)")


def measure(binary, bench_filter, counted, marker):
    with tempfile.NamedTemporaryFile(suffix=".cg") as out:
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out.name}",
                        binary, f"--benchmark_filter=^{bench_filter}$",
                        "--benchmark_min_time=0.05"],
                       check=True, capture_output=True)
        text = subprocess.run(["callgrind_annotate", "--tree=caller", "--inclusive=yes",
                               "--threshold=100", out.name],
                              check=True, capture_output=True, text=True).stdout
    inclusive, calls = {}, 0
    for line in text.splitlines():
        m = LINE.match(line)
        if not m:
            continue
        cost, mark, what = int(m.group(1).replace(",", "")), m.group(2), m.group(3)
        # A compiler-made part of a counted function ("[clone .part.0]") is
        # already inside the inclusive cost of the function that calls it.
        if mark == "*" and "[clone ." not in what:
            for name in counted:
                if what.startswith("???:tesmarin::" + name) or what.startswith("tesmarin::" + name):
                    inclusive[what] = cost
    # Calls of the marker: the sum of its callers' "(Nx)" counts.
    block = []
    for chunk in text.split("\n\n"):
        if any(LINE.match(l) and LINE.match(l).group(2) == "*"
               and LINE.match(l).group(3).startswith(("???:tesmarin::" + marker, "tesmarin::" + marker))
               for l in chunk.splitlines()):
            block = chunk.splitlines()
            break
    for line in block:
        m = LINE.match(line)
        if m and m.group(2) == "<":
            c = CALLS.search(m.group(3))
            if c:
                calls += int(c.group(1).replace(",", ""))
    return sum(inclusive.values()), calls


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/release/bench/tesmarin_bench"
    for name, bench_filter, counted, marker in CASES:
        total, calls = measure(binary, bench_filter, counted, marker)
        per = total / calls if calls else float("nan")
        print(f"{name:52s} {per:10.0f} instructions ({calls} operations)")


if __name__ == "__main__":
    main()
