#!/usr/bin/env python3
"""The behaviour corpus: generated program files with a hash of what `tesmarin`
prints for each of them in every machine mode.

  corpus.py generate --tool PATH [--count N]   writes corpus.txt beside this script
  corpus.py show --tool PATH ID [MODE]         prints a case's whole output

corpus.txt holds one `mode` line per command line run for every program, then
one line per program: id, the part-way step count, the file's bytes (escaped,
one line), and the hashes of the outputs in mode order. A hash is 64-bit
FNV-1a over "<exit status>\\n", standard output, a NUL byte and standard error.
The program is read from standard input ("-"), so no path shows in any output.
"""
import argparse
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus.txt")

VARNEL_MODES = [
    ("simple", "on"), ("simple", "off"), ("split", "on"), ("split", "off"),
]


def modes():
    """(name, args) with {steps} standing for the case's part-way step count."""
    out = []
    for pipe, fwd in VARNEL_MODES:
        base = ["run", "--sim", "varnel", "--pipe", pipe, "--forwarding", fwd, "--format", "json"]
        out.append((f"varnel-{pipe}-{fwd}", base + ["-"]))
        out.append((f"varnel-{pipe}-{fwd}-part", base + ["--steps", "{steps}", "-"]))
        out.append((f"varnel-{pipe}-{fwd}-text", base[:-2] + ["--format", "text", "-"]))
    base = ["run", "--sim", "moskar", "--format", "json"]
    out.append(("moskar", base + ["-"]))
    out.append(("moskar-part", base + ["--steps", "{steps}", "-"]))
    out.append(("moskar-text", ["run", "--sim", "moskar", "--format", "text", "-"]))
    out.append(("check-varnel", ["check", "--sim", "varnel", "-"]))
    out.append(("check-moskar", ["check", "--sim", "moskar", "-"]))
    return out


def fnv1a64(data: bytes) -> str:
    h = 0xCBF29CE484222325
    for b in data:
        h ^= b
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def escape(data: bytes) -> str:
    out = []
    for b in data:
        if 0x20 <= b < 0x7F and b != 0x5C:
            out.append(chr(b))
        else:
            out.append(f"\\x{b:02x}")
    return "".join(out)


def unescape(text: str) -> bytes:
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i] == "\\":
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        else:
            out.append(ord(text[i]))
            i += 1
    return bytes(out)


# ---------------------------------------------------------------------------
# Programs. Few registers, so that most programs are full of dependencies.

def reg(rng, moskar):
    if moskar and rng.random() < 0.45:
        return f"D{rng.choice([0, 1, 2, 3, 7])}"
    return f"R{rng.choice([0, 1, 2, 3, 4, 15])}"


def memref(rng):
    base = f"R{rng.choice([1, 2, 3])}"
    return rng.choice([f"MEM[{base}]", f"MEM[{base}+8]", f"MEM[{base}-4]", f"MEM[ {base} + 1 2 ]"])


def valid_line(rng, moskar):
    shape = rng.random()
    if shape < 0.45:
        op = rng.choice("+-*")
        second = reg(rng, moskar) if rng.random() < 0.8 else str(rng.randint(0, 99))
        return f"{reg(rng, moskar)} <- {reg(rng, moskar)} {op} {second}"
    if shape < 0.65:
        return f"{reg(rng, moskar)} <- {memref(rng)}"
    if shape < 0.85:
        return f"{memref(rng)} <- {reg(rng, moskar)}"
    if shape < 0.92:
        return f"{memref(rng)} <- {memref(rng)}"
    return f"{reg(rng, moskar)} <- {reg(rng, moskar)}"


def broken_line(rng, moskar):
    line = valid_line(rng, moskar)
    kind = rng.randrange(9)
    if kind == 0:
        return ""
    if kind == 1:
        return line.replace("<-", "=")
    if kind == 2:
        return line.replace("R", "R1", 1) + "6"
    if kind == 3:
        return "D8 <- D1 + D2"
    if kind == 4:
        return line + " ; " + "x" * rng.randint(40, 70)
    if kind == 5:
        pos = rng.randrange(len(line) + 1)
        return line[:pos] + rng.choice("#?/&)(") + line[pos:]
    if kind == 6:
        return line.replace("MEM[", "MEM(")
    if kind == 7:
        return "r" + line[1:]
    return line.replace(" ", "", 1) + " tail\"<&%_{\\"


def number_part(rng, n):
    r = rng.random()
    if r < 0.9:
        return f" i{n} "
    if r < 0.95:
        return "".join(rng.choice("abc 12") for _ in range(4))
    return rng.choice(["", " i", " i1", "\t\t\t\t"])


def program(rng):
    moskar = rng.random() < 0.5
    count = rng.choice([0, 1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 9])
    broken = rng.random() * 0.35 if rng.random() < 0.6 else 0.0
    lines = []
    for n in range(1, count + 1):
        body = broken_line(rng, moskar) if rng.random() < broken else valid_line(rng, moskar)
        lines.append(number_part(rng, n) + body)
    eol = rng.choice(["\n", "\n", "\n", "\r\n", "\r"])
    text = eol.join(lines)
    if lines and rng.random() < 0.7:
        text += eol
    r = rng.random()
    if r < 0.04 and lines:
        return b"\xef\xbb\xbf" + (text + " \u00e1rv\u00edzt\u0171r\u0151").encode("utf-8")
    if r < 0.07 and lines:
        return (text + " t\u00fck\u00f6r").encode("latin-1")
    if r < 0.09 and lines:
        return b"\xff\xfe" + text.encode("utf-16-le")
    if r < 0.10:
        return bytes(rng.randrange(256) for _ in range(rng.randint(0, 60)))
    return text.encode("ascii")


# ---------------------------------------------------------------------------

def run_case(tool, args, steps, data):
    argv = [tool] + [a.replace("{steps}", str(steps)) for a in args]
    p = subprocess.run(argv, input=data, capture_output=True, check=False)
    return p.returncode, p.stdout, p.stderr


def case_hash(status, out, err):
    return fnv1a64(f"{status}\n".encode() + out + b"\0" + err)


def generate(tool, count, seed):
    rng = random.Random(seed)
    cases = [(rng.randint(1, 16), program(rng)) for _ in range(count)]
    mode_list = modes()

    def hashes(case):
        steps, data = case
        return [case_hash(*run_case(tool, args, steps, data)) for _, args in mode_list]

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        all_hashes = list(pool.map(hashes, cases))
    with open(CORPUS, "w", encoding="ascii", newline="\n") as f:
        f.write("# Generated by corpus.py (seed %d); see its header for the format.\n" % seed)
        for name, args in mode_list:
            f.write("mode\t%s\t%s\n" % (name, " ".join(args)))
        for i, ((steps, data), hs) in enumerate(zip(cases, all_hashes), start=1):
            f.write("%d\t%d\t%s\t%s\n" % (i, steps, escape(data), " ".join(hs)))


def read_corpus():
    mode_list, cases = [], {}
    with open(CORPUS, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if fields[0] == "mode":
                mode_list.append((fields[1], fields[2].split(" ")))
            else:
                cases[int(fields[0])] = (int(fields[1]), unescape(fields[2]), fields[3].split(" "))
    return mode_list, cases


def show(tool, case_id, mode_name):
    mode_list, cases = read_corpus()
    steps, data, stored = cases[case_id]
    for k, (name, args) in enumerate(mode_list):
        if mode_name and name != mode_name:
            continue
        status, out, err = run_case(tool, args, steps, data)
        now = case_hash(status, out, err)
        mark = "same" if now == stored[k] else "CHANGED (stored %s)" % stored[k]
        cmd = " ".join(a.replace("{steps}", str(steps)) for a in args)
        sys.stdout.write(f"=== case {case_id} {name}: tesmarin {cmd}  [{mark}]\n")
        sys.stdout.write(f"--- exit {status}\n")
        sys.stdout.buffer.write(out)
        if err:
            sys.stdout.write("--- stderr\n")
            sys.stdout.buffer.write(err)
        sys.stdout.flush()


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="cmd", required=True)
    g = sub.add_parser("generate")
    g.add_argument("--tool", required=True)
    g.add_argument("--count", type=int, default=3000)
    g.add_argument("--seed", type=int, default=20261216)
    s = sub.add_parser("show")
    s.add_argument("--tool", required=True)
    s.add_argument("id", type=int)
    s.add_argument("mode", nargs="?")
    a = ap.parse_args()
    if a.cmd == "generate":
        generate(a.tool, a.count, a.seed)
    else:
        show(a.tool, a.id, a.mode)


if __name__ == "__main__":
    main()
