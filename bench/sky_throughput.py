#!/usr/bin/python3
"""Batch throughput of `tunk3 --explain --sky --format tsv`: dates from 3500 BC to AD 3000 from
standard input to a pipe, timed as a process, beside a Python loop over python3-ephem (Debian
package python3-ephem, for the system Python) computing the same five sky values for each date
(the last new moon before 18:00 local mean time at Palenque, the next one, the full moon between
them, the age and the lunation's length).

usage: sky_throughput.py TUNK3 [--dates N] [--python-dates N]
"""
import argparse
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from batch_throughput import timed  # noqa: E402

FIRST_JDN, LAST_JDN = 443049, 2817152
CORRELATION = 584285
LONGITUDE = -92.0


def day_lines(count):
    # Spread evenly over the sky's range, a dozen dates a lunation.
    step = (LAST_JDN - FIRST_JDN) / count
    for i in range(count):
        yield f"day:{FIRST_JDN + int(i * step) - CORRELATION}\n"


def ephem_worker():
    import ephem

    dublin = 2415020.0  # ephem counts days from 1899 December 31, 12:00 UT
    write = sys.stdout.write
    write("input\tsky_moon_age\tsky_new_moon_day\tsky_next_new_moon_day\tsky_full_moon_day\t"
          "sky_lunation_days\n")

    def day(t):
        return math.floor(t + dublin + LONGITUDE / 360.0 + 0.5) - CORRELATION

    for line in sys.stdin:
        text = line.strip()
        n = int(text[4:])
        evening = n + CORRELATION + 0.25 - LONGITUDE / 360.0 - dublin
        new = float(ephem.previous_new_moon(evening))
        nxt = float(ephem.next_new_moon(evening))
        full = float(ephem.next_full_moon(new))
        age = math.floor((evening - new) * 10 + 0.5) / 10
        write(f"{text}\t{age:.1f}\t{day(new)}\t{day(nxt)}\t{day(full)}\t{day(nxt) - day(new)}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tunk3", nargs="?")
    parser.add_argument("--dates", type=int, default=1_000_000)
    parser.add_argument("--python-dates", type=int, default=5_000)
    parser.add_argument("--ephem-worker", action="store_true")
    args = parser.parse_args()
    if args.ephem_worker:
        ephem_worker()
        return
    with tempfile.TemporaryDirectory() as folder:
        dates = os.path.join(folder, "dates.txt")
        with open(dates, "w") as f:
            f.writelines(day_lines(args.dates))
        python_dates = os.path.join(folder, "python_dates.txt")
        with open(python_dates, "w") as f:
            f.writelines(day_lines(args.python_dates))
        tunk3 = os.path.abspath(args.tunk3)
        os.chdir(folder)  # no profile here: the default correlation, 584285
        seconds, cpu, lines = timed(["taskset", "-c", "0", tunk3, "--explain", "--sky", "--format",
                                     "tsv"], dates)
        rate = (lines - 1) / seconds
        print(f"tunk3 --explain --sky --format tsv: {lines - 1} dates in {seconds:.3f} s "
              f"({cpu:.3f} s CPU) = {rate / 1e3:.0f} thousand dates/s "
              f"({(lines - 1) / cpu / 1e3:.0f} thousand per CPU second); goal 300 thousand")
        py_seconds, py_cpu, py_lines = timed(["taskset", "-c", "0", sys.executable,
                                              os.path.abspath(__file__), "--ephem-worker"],
                                             python_dates)
        py_rate = (py_lines - 1) / py_seconds
        print(f"python3 ephem, the five sky values: {py_lines - 1} dates in {py_seconds:.3f} s "
              f"({py_cpu:.3f} s CPU) = {py_rate:.0f} dates/s")
        cpu_ratio = ((lines - 1) / cpu) / ((py_lines - 1) / py_cpu)
        print(f"ratio: tunk3 is {rate / py_rate:.0f} times as fast ({cpu_ratio:.0f} by CPU time); "
              f"goal 20")


if __name__ == "__main__":
    main()
