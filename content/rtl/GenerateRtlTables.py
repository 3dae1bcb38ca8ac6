#!/usr/bin/env python3
"""Write the right-to-left tables asset from the system's Unicode character database.

The asset holds the canonical decompositions of the letters in the right-to-left blocks and the canonical
compositions back (the same pairs, less the composition exclusions and the singletons). Run as
`GenerateRtlTables.py <UnicodeData.txt> <CompositionExclusions.txt> <output.json>`.
"""

import json
import os
import sys

# The blocks the reordering component composes in: Hebrew to Arabic Extended-A, the Hebrew and Arabic
# presentation forms A, and the Arabic presentation forms B.
RANGES = ((0x0590, 0x08FF), (0xFB1D, 0xFDFF), (0xFE70, 0xFEFF))


def in_ranges(code):
    return any(low <= code <= high for low, high in RANGES)


def read_exclusions(path):
    excluded = set()
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if ".." in line:
                low, high = line.split("..")
                excluded.update(range(int(low, 16), int(high, 16) + 1))
            else:
                excluded.add(int(line, 16))
    return excluded


def read_decompositions(path):
    decompositions = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split(";")
            if len(fields) < 6 or not fields[5] or fields[5].startswith("<"):
                continue  # no decomposition, or a compatibility one
            code = int(fields[0], 16)
            if in_ranges(code):
                decompositions[code] = [int(part, 16) for part in fields[5].split()]
    return decompositions


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: GenerateRtlTables.py UnicodeData.txt CompositionExclusions.txt output.json\n")
        return 2
    decompositions = read_decompositions(argv[1])
    excluded = read_exclusions(argv[2])
    hexes = lambda codes: " ".join("%04X" % code for code in codes)
    tables = {
        "decompositions": {"%04X" % code: hexes(parts) for code, parts in sorted(decompositions.items())},
        "compositions": {
            hexes(parts): "%04X" % code
            for code, parts in sorted(decompositions.items())
            if len(parts) == 2 and code not in excluded
        },
    }
    text = json.dumps(tables, indent=1) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(argv[3])), exist_ok=True)
    # Rewrite only on change, so an unchanged table does not touch what depends on it.
    if os.path.exists(argv[3]):
        with open(argv[3], encoding="utf-8") as previous:
            if previous.read() == text:
                return 0
    with open(argv[3], "w", encoding="utf-8", newline="\n") as output:
        output.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
