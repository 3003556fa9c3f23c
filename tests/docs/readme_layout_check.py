#!/usr/bin/python3
"""The README's layout names every folder under src/, the top folders in an
order the includes allow.

Usage: readme_layout_check.py README SRC_DIR
       readme_layout_check.py --self-test
The layout is the README section headed "## Layout"; a folder counts as named
when its path below the tree root ("src/draw/backends/") appears there.  Each
top folder must also have a list item of its own ("- `src/draw/` — ..."), and
the first such items go from the bottom up: no folder is listed before a folder
it includes (the include graph of tests/layering/include_layers.py).  Includes
inside a cycle of folders allow no order; that test reports them, so they are
left out here.  A subfolder's item comes after its parent's."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "layering"))
import include_layers  # noqa: E402

ITEM = re.compile(r"^\s*[-*]\s+`src/([^`]+)/`", re.M)


def faults(text, src):
    m = re.search(r"^## Layout\n(.*?)(?=^## |\Z)", text, re.S | re.M)
    if not m:
        return ["README has no '## Layout' section"]
    layout = m.group(1)
    found = []
    for dirpath, dirnames, _ in os.walk(src):
        dirnames.sort()
        rel = os.path.relpath(dirpath, src)
        if rel == os.curdir:
            continue
        name = "src/" + rel.replace(os.sep, "/") + "/"
        if name not in layout:
            found.append(f"not named in the README's layout: {name}")

    items = []
    for name in ITEM.findall(layout):
        if name not in items:
            items.append(name)
    folders, edges = include_layers.folder_graph(src)
    for folder in folders:
        if folder not in items:
            found.append(f"no list item of its own in the README's layout: src/{folder}/")
    for name in items:
        parent = name.split("/")[0]
        if parent != name and parent in items and items.index(name) < items.index(parent):
            found.append(f"the README's layout lists src/{name}/ before its parent src/{parent}/")
    in_cycle = [set(c) for c in include_layers.cycles(folders, edges)]
    for (a, b), made_by in sorted(edges.items()):
        if a not in items or b not in items or any(a in c and b in c for c in in_cycle):
            continue
        if items.index(a) < items.index(b):
            rel, inc = made_by[0]
            more = f" and {len(made_by) - 1} more" if len(made_by) > 1 else ""
            found.append(f"the README's layout lists src/{a}/ before src/{b}/, which it includes"
                         f' ({rel}: "{inc}"{more})')
    return found


def self_test():
    tree = {"a/x.h": "", "a/sub/y.h": "", "b/x.cpp": '#include "a/x.h"\n',
            "c/x.cpp": '#include "b/x.h"\n#include "d/x.h"\n', "d/x.cpp": '#include "c/x.h"\n'}

    def readme(*names, before="", after=""):
        return ("# K\n\n## Layout\n\n" + before
                + "".join(f"- `src/{n}/` — the {n}\n" for n in names) + "\n" + after)

    cases = [
        ("bottom up", readme("a", "a/sub", "b", "c", "d"), False),
        ("a folder of a cycle in either order", readme("a", "a/sub", "b", "d", "c"), False),
        ("the subfolder anywhere after its parent", readme("a", "b", "c", "d", "a/sub"), False),
        ("a prose mention before the items", readme("a", "a/sub", "b", "c", "d", before="Nothing includes `src/d/`.\n"), False),
        ("a later mention out of order", readme("a", "a/sub", "b", "c", "d", after="- `src/a/` again\n"), False),
        ("a list in the next section", readme("a", "a/sub", "b", "c", "d", after="## More\n\n- `src/d/`\n- `src/a/`\n"), False),
        ("a folder before one it includes", readme("b", "a", "a/sub", "c", "d"), True),
        ("a folder of a cycle before one it includes", readme("a", "a/sub", "c", "d", "b"), True),
        ("the subfolder before its parent", readme("a/sub", "a", "b", "c", "d"), True),
        ("a subfolder not named", readme("a", "b", "c", "d"), True),
        ("a top folder named only in prose", readme("a", "a/sub", "b", "c", after="and `src/d/`\n"), True),
        ("no layout section", "# K\n\n## Building\n\n- `src/a/`\n", True),
    ]
    failures = 0
    with tempfile.TemporaryDirectory() as src:
        include_layers.write_tree(src, tree)
        for what, text, expect in cases:
            got = faults(text, src)
            if bool(got) != expect:
                failures += 1
                print(f"self-test: {what}: faults {got}, expected {'some' if expect else 'none'}")
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    readme, src = sys.argv[1:3]
    found = faults(open(readme, encoding="utf-8").read(), src)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
