#!/usr/bin/python3
"""--fit-correlation finds the correlation that made the inscriptions. The recorded ages come
from python3-ephem (an independent lunar theory), under a known correlation, at 18:00 local
mean time at Palenque, rounded to whole days and then spoiled by noise: the fit must still put
the known correlation first, from a file and from standard input. (A range wider than two
lunations would hold a second correlation that fits as well: ages repeat after 59 days.)

usage: fit_correlation_test.py TUNK3
"""
import json
import math
import os
import random
import subprocess
import sys
import tempfile

import ephem

DUBLIN = 2415020.0  # ephem counts days from 1899 December 31, 12:00 UT
LONGITUDE = -92.0


def long_count(day):
    b, r = divmod(day, 144000)
    k, r = divmod(r, 7200)
    t, r = divmod(r, 360)
    u, d = divmod(r, 20)
    return f"{b}.{k}.{t}.{u}.{d}"


def sky_age(jdn):
    evening = jdn + 0.25 - LONGITUDE / 360.0 - DUBLIN
    return evening - float(ephem.previous_new_moon(evening))


def inscriptions(correlation, rng, count=40):
    lines = []
    for i in range(count):
        day = rng.randint(1296000, 1440000)  # 9.0.0.0.0 to 10.0.0.0.0
        age = round(sky_age(day + correlation)) + rng.choice((-1, 0, 0, 0, 1))
        age = max(0, min(30, age))
        lines.append(f"{long_count(day)}\t{age}\tmonument {i}\n")
    # One age recorded from first visibility, two days late, as some are.
    day = 1386478
    lines.append(f"{long_count(day)}\t{min(30, round(sky_age(day + correlation)) + 2)}\n")
    return "".join(lines)


def run(tunk3, args, text=None):
    p = subprocess.run([tunk3, "--fit-correlation", *args], input=text, capture_output=True,
                       text=True)
    if p.returncode != 0:
        sys.exit(f"tunk3 {' '.join(args)}: status {p.returncode}: {p.stderr}")
    return p.stdout


def main():
    tunk3 = sys.argv[1]
    rng = random.Random(584)
    failures = 0
    for correlation in (584283, 584285, 584286, 584272):
        text = inscriptions(correlation, rng)
        tsv = run(tunk3, ["-", "--format", "tsv"], text).splitlines()
        header, first = tsv[0].split("\t"), tsv[1].split("\t")
        best = int(first[header.index("correlation")])
        if len(tsv) != 32 or best != correlation:
            print(f"FAIL {correlation}: {len(tsv) - 1} rows, first {tsv[1]}")
            failures += 1
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text)
        try:
            rows = [json.loads(l) for l in run(tunk3, [f.name, "--format", "json",
                                                          "--from-correlation", "584240",
                                                          "--to-correlation", "584320"]).splitlines()]
        finally:
            os.unlink(f.name)
        if len(rows) != 81 or rows[0]["correlation"] != correlation:
            print(f"FAIL {correlation} from a file over 584240-584320: first {rows[0]}")
            failures += 1
        print(f"{correlation}: found first; {first}")
    sys.exit(1 if failures else 0)


main()
