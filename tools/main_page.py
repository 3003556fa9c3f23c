#!/usr/bin/env python3
"""Writes the main page of the reference (Doxygen Markdown) from the README
and the header.

Usage: main_page.py README HEADER OUT

The page holds the README's overview, its section "Using the library" up to
the first subsection (a first program, compiling, levels and warnings), and
the groups of routines of kelvor.h, each linked to its group page and
followed by its routines.  tools/man_pages.py turns the same page into
kelvor(3).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from man_pages import group_page_name  # noqa: E402


def readme_parts(text):
    """The overview (the text before the first section, without the title)
    and the section "Using the library" up to its first subsection."""
    overview = text.split("\n## ", 1)[0]
    overview = re.sub(r"\A# [^\n]*\n", "", overview).strip()
    m = re.search(r"^## Using the library\n(.*?)(?=^##)", text, flags=re.M | re.S)
    if not m:
        raise SystemExit("README.md has no section \"## Using the library\"")
    return overview, m.group(1).strip()


def header_groups(text):
    """(group id, title, [routine names]) in the order of the header."""
    starts = list(re.finditer(r"@defgroup\s+(\w+)\s+([^\n]*)", text))
    groups = []
    for k, m in enumerate(starts):
        end = starts[k + 1].start() if k + 1 < len(starts) else len(text)
        body = text[m.end():end]
        names = re.findall(r"^KELVOR_API[^;(]*?[ *]([a-z][a-z0-9_]*)\s*\(", body, flags=re.M)
        groups.append((m.group(1), m.group(2).strip(), names))
    return groups


def main_page(readme, header):
    overview, using = readme_parts(readme)
    lines = ["# KELVOR {#mainpage}", "", overview, "", "## Using the library", "", using, "",
             "## Routines by group", "",
             "Each group has a page of its own with its introduction and its routines (under Modules "
             "here, and the man page named after it); `man 3 NAME` shows the page of a routine.", ""]
    for gid, title, names in header_groups(header):
        routines = ", ".join(f"{n}()" for n in names)
        lines.append(f"- @ref {gid} \"{title}\", {group_page_name(gid)}(3): {routines}")
    return "\n".join(lines) + "\n"


def main():
    readme_path, header_path, out = sys.argv[1:4]
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    with open(header_path, encoding="utf-8") as f:
        header = f.read()
    with open(out, "w", encoding="utf-8") as f:
        f.write(main_page(readme, header))


if __name__ == "__main__":
    main()
