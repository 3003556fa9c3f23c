#!/usr/bin/python3
"""Reference results of histog and linfit from numpy.

Reads data sets written by the statistics tests, one per line: a keyword
("histog" or "linfit"), then the values (linfit: x values, a "|", y values).
Writes one result line per set: the distinct values and their counts, or
the slope, intercept and correlation coefficient, each with 17 digits."""
import sys

import numpy as np


def main():
    out = []
    for line in open(sys.argv[1]):
        words = line.split()
        if not words:
            continue
        if words[0] == "histog":
            x = np.array([float(w) for w in words[1:]])
            values, counts = np.unique(x, return_counts=True)
            out.append(" ".join("%.17g" % v for v in values) + " | " + " ".join(str(c) for c in counts))
        elif words[0] == "linfit":
            bar = words.index("|")
            x = np.array([float(w) for w in words[1:bar]])
            y = np.array([float(w) for w in words[bar + 1:]])
            a, b = np.polyfit(x, y, 1)
            r = np.corrcoef(x, y)[0, 1]
            out.append("%.17g %.17g %.17g" % (a, b, r))
    open(sys.argv[2], "w").write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
