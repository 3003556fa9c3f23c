#!/usr/bin/python3
"""The README's layout names every folder under src/.

Usage: readme_layout_check.py README SRC_DIR
The layout is the README section headed "## Layout"; a folder counts as named
when its path below the tree root ("src/draw/backends/") appears there."""
import os
import re
import sys


def main():
    readme, src = sys.argv[1:3]
    text = open(readme, encoding="utf-8").read()
    m = re.search(r"^## Layout\n(.*?)(?=^## |\Z)", text, re.S | re.M)
    if not m:
        print("README has no '## Layout' section")
        return 1
    layout = m.group(1)
    missing = []
    for dirpath, dirnames, _ in os.walk(src):
        dirnames.sort()
        rel = os.path.relpath(dirpath, os.path.dirname(os.path.abspath(src)))
        name = rel.replace(os.sep, "/") + "/"
        if name == "src/":
            continue
        if name not in layout:
            missing.append(name)
    for name in missing:
        print(f"not named in the README's layout: {name}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
