#!/usr/bin/python3
"""Every routine of kelvor.h has its man page in the built reference.

Usage: man_pages_check.py HEADER MAN3_DIR
A page must exist as NAME.3, name the routine in its NAME section and show
its prototype in the SYNOPSIS."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "c"))
from exports_check import header_routines  # noqa: E402


def main():
    header, man3 = sys.argv[1:3]
    names, bad = header_routines(header)
    problems = [f"unreadable declaration: {b}" for b in bad]
    for name in names:
        path = os.path.join(man3, name + ".3")
        if not os.path.isfile(path):
            problems.append(f"{name}: no man page {path}")
            continue
        text = open(path, encoding="utf-8").read()
        if f"\n.SH NAME\n{name} \\- " not in text or f"{name}(" not in text.split(".SH DESCRIPTION")[0]:
            problems.append(f"{name}: the page lacks its NAME line or prototype")
    if not names:
        problems.append("no routines found in the header")
    for p in problems:
        print(p)
    print(f"{len(names)} routines, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
