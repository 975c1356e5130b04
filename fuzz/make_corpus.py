#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus (fuzz/corpus/<target>/) from the tests'
fixtures: the golden cases' program files and the first programs of the
behaviour corpus, in the layout each target reads.

  fuzz/make_corpus.py [--programs N]

The targets read their choices with libFuzzer's FuzzedDataProvider, which
takes numbers from the input's end and text from its front: a seed is the
text, then the choices written backwards.
"""
import argparse
import base64
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "regression"))
from corpus import unescape  # noqa: E402

# The session driver's operations, in the order of SessionFuzz.cpp's Op.
OPS = ["TypeLine", "TypeWord", "TypeUnits", "Insert", "New", "Delete", "Determine", "Step",
       "StepBack", "RunToEnd", "ClearResult", "ClearAll", "ChooseFrom", "ChooseTo", "Undo",
       "Best", "LoadBytes", "Save", "Forwarding", "PipeType", "Look"]


def programs(count):
    found = []
    golden = os.path.join(ROOT, "tests", "golden")
    for case in sorted(os.listdir(golden)):
        for name in ("input.mmp", "stdin.mmp"):
            path = os.path.join(golden, case, name)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    found.append(f.read())
    with open(os.path.join(ROOT, "tests", "regression", "corpus.txt"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f
                if not line.startswith(("#", "mode\t"))]
    found += [unescape(row[2]) for row in rows[:count]]
    return found


def lines_of(program):
    text = program.decode("latin-1").replace("\r\n", "\n").replace("\r", "\n")
    return [line[4:] for line in text.split("\n") if line]


def session_seed(program, sim, ops):
    """The file for "Betölt" in front (ended as FuzzedDataProvider's strings
    end, by a backslash and another byte), then the machine and operations."""
    text = program.replace(b"\\", b"\\\\") + b"\\x"
    choices = [sim] + [OPS.index(op) for op in ops]
    return text + bytes(reversed(choices))


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    for seed in seeds:
        name = hashlib.sha1(seed).hexdigest()[:16]
        with open(os.path.join(folder, name), "wb") as f:
            f.write(seed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--programs", type=int, default=12)
    count = parser.parse_args().programs
    files = programs(count)

    write("parser", [bytes([sim]) + "\n".join(lines_of(p)).encode("latin-1")
                     for p in files for sim in (0, 1)])

    encodings = [b"\xef\xbb\xbf" + files[0], b"\xff\xfe" + files[0].decode("latin-1")
                 .encode("utf-16-le"), b"\xfe\xff" + files[0].decode("latin-1").encode("utf-16-be"),
                 files[0] + " i9 R1 <- R2 + R3 \xe9\r\n".encode("latin-1")]
    write("program_file", files + encodings)

    # The tool's choices, read from the end: command, where the file stands,
    # machine, and so on; a few fixed tails give run, check and best.
    tails = [bytes([0, 0, 0, 1, 0, 2]), bytes([1, 1, 2, 0, 0, 0]), bytes([2, 0, 1, 1, 1, 1]),
             bytes([0, 1, 1, 2, 2, 0, 1, 0, 1])]
    write("tool", [files[i] + tails[i % len(tails)] for i in range(len(files))])

    plays = [
        ["LoadBytes", "Determine", "RunToEnd", "StepBack", "Look"],
        ["LoadBytes", "Determine", "Step", "Step", "Determine", "Step", "Step", "Step"],
        ["LoadBytes", "Best", "Undo", "Determine", "RunToEnd", "Save"],
        ["LoadBytes", "ChooseFrom", "ChooseTo", "Determine", "Forwarding", "RunToEnd"],
        ["LoadBytes", "PipeType", "TypeLine", "TypeLine", "Determine", "Step", "Delete", "Save"],
    ]
    write("session", [session_seed(files[i], i % 2, plays[i % len(plays)])
                      for i in range(len(files))])

    # Exercise files of every kind asked, both machines, with unknown keys.
    asks = [["chart"], ["step"], ["figures"], ["deps"], ["chart", "figures", "deps"]]
    exercises = []
    for i, program in enumerate(files):
        exercise = {"tesmarin": "exercise", "version": 1, "title": "Feladat %d" % (i + 1),
                    "text": "Töltsd ki!", "sim": ["varnel", "moskar"][i % 2],
                    "ask": asks[i % len(asks)], "program": base64.b64encode(program).decode(),
                    "lines": lines_of(program)}
        if i % 2 == 0:
            exercise.update({"pipe": ["simple", "split"][i // 2 % 2], "forwarding": i % 3 == 0})
        if i % 3 == 1:
            exercise.update({"rows": [1, 2], "cycles": [3, 4, 5]})
        if i % 4 == 2:
            exercise.update({"figures": ["cycles", "cpi"], "later": {"seed": 7, "list": [1.5]}})
        exercises.append(json.dumps(exercise, ensure_ascii=False, indent=2).encode("utf-8"))
    write("exercise_file", exercises)


if __name__ == "__main__":
    main()
