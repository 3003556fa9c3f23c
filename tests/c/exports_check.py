#!/usr/bin/python3
"""Compares the dynamic symbol table of the shared library with the routines
kelvor.h declares: every KELVOR_API routine is exported, and nothing else is."""
import re
import subprocess
import sys


def header_routines(path):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r"\\\n", " ", text)
    text = re.sub(r"^\s*#[^\n]*", " ", text, flags=re.M)
    names, bad = [], []
    for decl in re.findall(r"\bKELVOR_API\b([^;]*);", text):
        m = re.match(r"[^(]*?\b([A-Za-z_]\w*)\s*\(", decl)
        if not m or "(" in decl[: m.start(1)] or m.group(1) in ("void", "int", "double", "char", "const"):
            bad.append(" ".join(decl.split()))
        else:
            names.append(m.group(1))
    return names, bad


def exported(path):
    out = subprocess.run(["nm", "-D", "--defined-only", path], check=True,
                         capture_output=True, text=True).stdout
    # "address type name[@version]"; version definitions (type A) are no routines.
    return {f[2].split("@")[0] for f in (l.split() for l in out.splitlines())
            if len(f) == 3 and f[1] != "A"}


def main():
    names, bad = header_routines(sys.argv[1])
    symbols = exported(sys.argv[2])
    ok = True
    if bad:
        ok = False
        print("KELVOR_API declarations this check cannot read:", *bad, sep="\n  ")
    if not names:
        ok = False
        print("no KELVOR_API routines found in", sys.argv[1])
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        ok = False
        print("declared twice:", *dup)
    missing = sorted(set(names) - symbols)
    if missing:
        ok = False
        print("declared in kelvor.h but not exported:", *missing, sep="\n  ")
    extra = sorted(symbols - set(names))
    if extra:
        ok = False
        print("exported but not declared in kelvor.h:", *extra, sep="\n  ")
    if ok:
        print(len(names), "routines declared and exported, nothing else")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
