#!/usr/bin/python3
"""Batch throughput of `tunk3 --explain --format tsv`: a million dates from standard input to a
pipe, timed as a process, side by side with the same columns computed by Python's convertdate
(Debian package python3-convertdate, for the system Python).

usage: batch_throughput.py TUNK3 [--dates N] [--python-dates N]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

LATEST = 23 * 144000 - 1


def long_counts(count):
    # Spread over 00.00.00.00.00 to 22.19.19.17.19, written as a scholar writes them.
    step = max(1, LATEST // count)
    for i in range(count):
        n = (i * step) % (LATEST + 1)
        b, r = divmod(n, 144000)
        k, r = divmod(r, 7200)
        t, r = divmod(r, 360)
        u, d = divmod(r, 20)
        yield f"{b}.{k}.{t}.{u}.{d}\n"


def timed(command, input_path):
    """Wall-clock and CPU seconds the command takes to turn the input file into output read
    from a pipe (on a shared machine the CPU time is the steadier figure)."""
    with open(input_path, "rb") as source:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=source, stdout=subprocess.PIPE)
        lines = 0
        while True:
            chunk = process.stdout.read(1 << 20)
            if not chunk:
                break
            lines += chunk.count(b"\n")
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = status
        seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} failed with status {status}")
    return seconds, usage.ru_utime + usage.ru_stime, lines


def convertdate_worker():
    """The same columns as the TSV, computed with convertdate and plain arithmetic."""
    from convertdate import gregorian, julian, mayan

    months = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
    directions = ["Yellow/South", "Black/West", "White/North", "Red/East"]
    correlation = 584285
    out = sys.stdout
    write = out.write
    write("input\tlong_count\tday\tjdn\tcorrelation\ttzolkin_number\ttzolkin_name\thaab_day\t"
          "haab_month\tjulian\tjulian_written\tgregorian\tgregorian_written\tg\tmoon_age\t"
          "moon_number\tmoon_letter\tstation\tstation_direction\tstation_day\t"
          "station_long_count\tdays_from_station\tlabel\n")
    shift = correlation - 584283  # convertdate counts with the GMT correlation
    for line in sys.stdin:
        text = line.strip()
        b, k, t, u, d = (int(p) for p in text.split("."))
        jd = mayan.to_jd(b, k, t, u, d) + 0.5 + shift
        jdn = int(jd)
        day = jdn - correlation
        lc = mayan.from_jd(jd - shift)
        tz_number, tz_name = mayan.to_tzolkin(jd - shift)
        haab_day, haab_month = mayan.to_haab(jd - shift)
        jy, jm, jd_ = julian.from_jd(jd - 0.5 + 0.5)
        gy, gm, gd = gregorian.from_jd(jd - 0.5 + 0.5)
        g = day % 9 or 9
        age_days = (day - 1386112) / 29.530588
        moon_age = (19.0 + (age_days - int(age_days)) * 29.530588) % 29.5
        station = (day + 2460) // 819
        station_day = station * 819 - 2460
        s = station_day
        sb, r = divmod(s, 144000)
        sk, r = divmod(r, 7200)
        st, r = divmod(r, 360)
        su, sd = divmod(r, 20)
        write(f"{text}\t{lc[0]:02d}.{lc[1]:02d}.{lc[2]:02d}.{lc[3]:02d}.{lc[4]:02d}\t{day}\t{jdn}\t"
              f"{correlation}\t{tz_number}\t{tz_name}\t{haab_day}\t{haab_month}\t"
              f"{jy:04d}-{jm:02d}-{jd_:02d}\t{jd_} {months[jm - 1]} {abs(jy)}\t"
              f"{gy:04d}-{gm:02d}-{gd:02d}\t{gd} {months[gm - 1]} {gy if gy > 0 else 1 - gy}\t"
              f"{g}\t{moon_age:.1f}\t{int(age_days) % 6 + 1}\tF\t{station}\t"
              f"{directions[station % 4]}\t{station_day}\t"
              f"{sb:02d}.{sk:02d}.{st:02d}.{su:02d}.{sd:02d}\t{day - station_day}\t\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tunk3", nargs="?")
    parser.add_argument("--dates", type=int, default=1_000_000)
    parser.add_argument("--python-dates", type=int, default=1_000_000)
    parser.add_argument("--convertdate-worker", action="store_true")
    args = parser.parse_args()
    if args.convertdate_worker:
        convertdate_worker()
        return
    with tempfile.TemporaryDirectory() as folder:
        # An empty folder: no profile, the default settings, and none is created.
        dates = os.path.join(folder, "dates.txt")
        with open(dates, "w") as f:
            f.writelines(long_counts(args.dates))
        python_dates = os.path.join(folder, "python_dates.txt")
        with open(python_dates, "w") as f:
            f.writelines(long_counts(args.python_dates))
        tunk3 = os.path.abspath(args.tunk3)
        os.chdir(folder)
        seconds, cpu, lines = timed(["taskset", "-c", "0", tunk3, "--explain", "--format", "tsv"], dates)
        print(f"tunk3 --explain --format tsv: {lines - 1} dates in {seconds:.3f} s "
              f"({cpu:.3f} s CPU) = {(lines - 1) / seconds / 1e6:.2f} million dates/s "
              f"({(lines - 1) / cpu / 1e6:.2f} million per CPU second)")
        py_seconds, py_cpu, py_lines = timed(["taskset", "-c", "0", sys.executable,
                                              os.path.abspath(__file__), "--convertdate-worker"],
                                             python_dates)
        print(f"python3 convertdate, same columns: {py_lines - 1} dates in {py_seconds:.3f} s "
              f"({py_cpu:.3f} s CPU) = {(py_lines - 1) / py_seconds / 1e6:.3f} million dates/s")
        wall_ratio = ((lines - 1) / seconds) / ((py_lines - 1) / py_seconds)
        cpu_ratio = ((lines - 1) / cpu) / ((py_lines - 1) / py_cpu)
        print(f"ratio: tunk3 is {wall_ratio:.1f} times as fast ({cpu_ratio:.1f} by CPU time)")


if __name__ == "__main__":
    main()
