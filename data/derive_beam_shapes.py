#!/usr/bin/env python3
"""Derives data/beam_shapes.csv from the published W and HP section properties.

Usage: derive_beam_shapes.py SOURCE.csv > beam_shapes.csv

SOURCE has the columns Type, AISC_Manual_Label, W, A, d, tw, bf, tf, Ix, Sx, ..., ry
(inches, in^2, in^4, in^3). d, tw, bf, tf, Ix, Sx, A and ry are copied as published
(A and ry, last, for the axial and combined checks of a restrained beam); two
columns are computed for the allowable-stress bending checks:
  rT   = bf / sqrt(12 (1 + aw/6)), aw = (d - 2 tf) tw / (bf tf): radius of
         gyration of the compression flange plus a third of the compression web
         of a doubly symmetric I-shape, in;
  d/Af = d / (bf tf), 1/in;
both rounded to three decimals. Rows: W shapes, then HP, each by nominal depth
and then by nominal weight, ascending; ids count from 1 in that order.
"""
import csv
import math
import sys


def main(source):
    with open(source, newline="") as f:
        rows = list(csv.DictReader(f))
    kinds = {"W": 0, "HP": 1}

    def key(row):
        label = row["AISC_Manual_Label"]
        depth = int(label[len(row["Type"]):label.index("X")])
        return (kinds[row["Type"]], depth, float(row["W"]), label)

    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["id", "name", "d", "tw", "bf", "tf", "rT", "d/Af", "Ix", "Sx", "A", "ry"])
    for n, row in enumerate(sorted(rows, key=key), start=1):
        d, tw, bf, tf = (float(row[k]) for k in ("d", "tw", "bf", "tf"))
        aw = (d - 2 * tf) * tw / (bf * tf)
        rt = bf / math.sqrt(12 * (1 + aw / 6))
        d_af = d / (bf * tf)
        out.writerow([n, row["AISC_Manual_Label"], row["d"], row["tw"], row["bf"], row["tf"],
                      f"{rt:.3f}", f"{d_af:.3f}", row["Ix"], row["Sx"], row["A"], row["ry"]])


if __name__ == "__main__":
    main(sys.argv[1])
