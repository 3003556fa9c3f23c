#!/usr/bin/env python3
"""Checks that the folders of src/ form a stack of layers.

src/platform/ may include only its own headers and the standard library's.
src/kernel/ may include only its own headers, src/platform/ and the public
kelvor.h; the one exception is kernel/state.h, which assembles the state
record from the subsystems' plain-data blocks (*_state.h), and each such block
may itself include only standard headers.  Nothing outside src/plot/ includes
src/plot/, the plot's life cycle on top of every subsystem.

Above that, the folders as a whole include one another without a cycle.  Every
.h, .cpp and .c file under src/ belongs to its top folder (src/draw/backends/
counts as draw), and each quoted include "folder/..." naming another top folder
is an edge from the file's folder to that one.  Every include counts except
kernel/state.h's includes of the *_state.h blocks, which hold no code and
include nothing of the library (checked above).  Each cycle is printed as the
folders of its strongly connected component with, for every edge inside it,
the files and includes that make the edge.  Without a cycle the layer order is
printed bottom up: at each step, of the folders whose includes are all placed,
the one with the fewest folders below it (directly or through others) comes
next, ties by name.  That puts each small foundation as low as it can go and
gives the same order for the same graph, whatever the file system's order.

Usage: include_layers.py SRC_DIR      check a source tree (exit 1 on a breach
                                      or a cycle) and print the layer order
       include_layers.py --self-test  check that breaches and cycles are found
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def quoted_includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def sources(folder):
    for dirpath, dirnames, names in os.walk(folder):
        dirnames.sort()
        for name in sorted(names):
            if name.endswith((".h", ".cpp", ".c")):
                yield os.path.join(dirpath, name)


def state_block_include(rel, inc):
    """Whether the include is kernel/state.h's of a block of the state record."""
    return rel == os.path.join("kernel", "state.h") and inc.endswith("_state.h")


def breaches(src):
    found = []
    platform = os.path.join(src, "platform")
    kernel = os.path.join(src, "kernel")
    for path in sources(platform):
        for inc in quoted_includes(path):
            if "/" in inc and not inc.startswith("platform/"):
                found.append(f"{os.path.relpath(path, src)}: includes {inc} (platform is the lowest layer)")
    for path in sources(kernel):
        rel = os.path.relpath(path, src)
        for inc in quoted_includes(path):
            if inc == "kelvor.h" or inc.startswith(("kernel/", "platform/")) or "/" not in inc:
                continue
            if state_block_include(rel, inc):
                block = os.path.join(src, inc)
                if not os.path.isfile(block):
                    found.append(f"{rel}: includes {inc}, which does not exist")
                    continue
                for sub in quoted_includes(block):
                    found.append(f"{inc} (a block of the state record): includes {sub}")
                continue
            found.append(f"{rel}: includes {inc} (the kernel includes only kernel/ and platform/)")
    for path in sources(src):
        rel = os.path.relpath(path, src)
        if rel.startswith("plot" + os.sep):
            continue
        for inc in quoted_includes(path):
            if inc.startswith("plot/"):
                found.append(f"{rel}: includes {inc} (only the plot layer includes plot/)")
    return found


def folder_graph(src):
    """The top folders of src and the edges between them: a map from each pair
    (folder, included folder) to the (file, include) pairs that make it."""
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    edges = {}
    for path in sources(src):
        rel = os.path.relpath(path, src)
        here = rel.split(os.sep)[0]
        if here == rel:
            continue  # a file directly in src/ belongs to no folder
        for inc in quoted_includes(path):
            there = inc.split("/")[0]
            if there == inc or there == here or there not in folders:
                continue
            if state_block_include(rel, inc):
                continue
            edges.setdefault((here, there), []).append((rel.replace(os.sep, "/"), inc))
    return folders, edges


def cycles(folders, edges):
    """The strongly connected components of more than one folder, each sorted
    by name, in the order of their first folders."""
    succ = {f: sorted(b for a, b in edges if a == f) for f in folders}
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(f):  # Tarjan's algorithm; the graph is a dozen folders deep at most
        index[f] = low[f] = len(index)
        stack.append(f)
        on_stack.add(f)
        for g in succ[f]:
            if g not in index:
                visit(g)
                low[f] = min(low[f], low[g])
            elif g in on_stack:
                low[f] = min(low[f], index[g])
        if low[f] == index[f]:
            component = []
            while True:
                g = stack.pop()
                on_stack.discard(g)
                component.append(g)
                if g == f:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for f in folders:
        if f not in index:
            visit(f)
    return sorted(found)


def cycle_report(component, edges):
    lines = ["cycle of folders: " + " ".join(component) + "; the includes inside it:"]
    for (a, b), made_by in sorted(edges.items()):
        if a in component and b in component:
            lines.append(f"  {a} -> {b}:")
            lines.extend(f'    {rel}: includes "{inc}"' for rel, inc in made_by)
    return lines


def layer_order(folders, edges):
    """The folders bottom up (see the module's comment); the graph has no cycle."""
    succ = {f: {b for a, b in edges if a == f} for f in folders}
    below = {}

    def all_below(f):
        if f not in below:
            below[f] = set(succ[f]).union(*(all_below(g) for g in succ[f]))
        return below[f]

    order, placed = [], set()
    while len(order) < len(folders):
        ready = [f for f in folders if f not in placed and succ[f] <= placed]
        f = min(ready, key=lambda f: (len(all_below(f)), f))
        order.append(f)
        placed.add(f)
    return order


def write_tree(src, files):
    """Writes a tree of files for a self-test: a map from path below src to text."""
    for rel, text in files.items():
        path = os.path.join(src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def graph_self_test():
    """Cases of trees of files: the cycles expected, or the order expected."""
    cases = [
        ("two folders including each other",
         {"a/x.cpp": '#include "b/y.h"\n', "b/y.h": '#include "a/z.h"\n', "a/z.h": ""},
         [["a", "b"]], None),
        ("three folders in a ring, one more on top",
         {"a/x.cpp": '#include "b/y.h"\n', "b/y.h": '#include "c/z.h"\n',
          "c/z.cpp": '#include "a/x.h"\n', "d/w.cpp": '#include "a/x.h"\n'},
         [["a", "b", "c"]], None),
        ("a subfolder's file and an include of a subfolder count to the top folder",
         {"a/sub/x.cpp": '#include "b/y.h"\n', "b/y.cpp": '#include "a/sub/z.h"\n'},
         [["a", "b"]], None),
        ("two cycles apart",
         {"a/x.cpp": '#include "b/y.h"\n', "b/y.cpp": '#include "a/x.h"\n',
          "c/x.cpp": '#include "d/y.h"\n', "d/y.cpp": '#include "c/x.h"\n#include "a/x.h"\n'},
         [["a", "b"], ["c", "d"]], None),
        ("kernel/state.h's includes of state blocks are no edges",
         {"kernel/state.h": '#include "axes/axis_state.h"\n#include "draw/backends/ps_state.h"\n',
          "axes/a.cpp": '#include "kernel/kernel.h"\n', "draw/backends/ps.cpp": '#include "kernel/kernel.h"\n'},
         None, ["kernel", "axes", "draw"]),
        ("another kernel file's include of a state block is an edge",
         {"kernel/core.h": '#include "axes/axis_state.h"\n', "axes/a.cpp": '#include "kernel/kernel.h"\n'},
         [["axes", "kernel"]], None),
        ("a state block of the same name elsewhere is no exception",
         {"kernel/sub/state.h": '#include "axes/axis_state.h"\n', "axes/a.cpp": '#include "kernel/kernel.h"\n'},
         [["axes", "kernel"]], None),
        ("kernel/state.h's include of a header other than a state block is an edge",
         {"kernel/state.h": '#include "axes/axes.h"\n', "axes/a.cpp": '#include "kernel/kernel.h"\n'},
         [["axes", "kernel"]], None),
        ("a tree: fewest folders below first, ties by name",
         {"platform/p.cpp": '#include "platform/p.h"\n#include <cstdio>\n',
          "kernel/k.cpp": '#include "platform/p.h"\n#include "kelvor.h"\n',
          "draw/d.cpp": '#include "kernel/k.h"\n#include "nowhere/n.h"\n',
          "text/t.cpp": '#include "draw/d.h"\n',
          "screen/s.cpp": '#include "kernel/k.h"\n#include "platform/p.h"\n',
          "axes/a.cpp": '#include "text/t.h"\n#include "draw/d.h"\n',
          "zeta/z.cpp": "", "top.cpp": '#include "axes/a.h"\n'},
         None, ["platform", "zeta", "kernel", "draw", "screen", "text", "axes"]),
    ]
    failures = 0
    for what, files, want_cycles, want_order in cases:
        with tempfile.TemporaryDirectory() as src:
            write_tree(src, files)
            folders, edges = folder_graph(src)
            got = cycles(folders, edges)
            if got != (want_cycles or []):
                failures += 1
                print(f"self-test: {what}: cycles {got}, expected {want_cycles or []}")
            elif want_order is not None and layer_order(folders, edges) != want_order:
                failures += 1
                print(f"self-test: {what}: order {layer_order(folders, edges)}, expected {want_order}")
            if got and want_cycles:
                # The report names every include inside the cycle.
                report = "\n".join(line for c in got for line in cycle_report(c, edges))
                for rel, text in files.items():
                    for inc in quoted_includes(os.path.join(src, rel)):
                        here, there = rel.split("/")[0], inc.split("/")[0]
                        inside = any(here in c and there in c for c in got)
                        if inside and here != there and f'{rel}: includes "{inc}"' not in report:
                            failures += 1
                            print(f"self-test: {what}: the report does not name {rel}'s {inc}")
    return failures


def self_test():
    cases = [
        ("kernel/a.cpp", '#include "draw/draw.h"\n', True),
        ("kernel/a.cpp", '#include "plot/plot.h"\n', True),
        ("kernel/a.cpp", '  #  include "widgets/widgets.h"\n', True),
        ("kernel/a.cpp", '#include "kernel/kernel.h"\n#include "platform/platform.h"\n', False),
        ("kernel/a.h", '#include "axes/axis_state.h"\n', True),
        ("kernel/state.h", '#include "axes/axis_state.h"\n', False),
        ("kernel/state.h", '#include "axes/axes.h"\n', True),
        ("platform/p.cpp", '#include "text/text.h"\n', True),
        ("platform/p.cpp", '#include "kernel/kernel.h"\n', True),
        ("platform/p.cpp", '#include "platform/platform.h"\n#include <cstdio>\n', False),
        ("axes/a.cpp", '#include "plot/plot.h"\n', True),
        ("axes/a.cpp", '#include "kernel/kernel.h"\n#include "draw/draw.h"\n', False),
        ("plot/b.cpp", '#include "plot/plot.h"\n#include "axes/axes.h"\n', False),
    ]
    failures = 0
    for rel, text, expect in cases:
        with tempfile.TemporaryDirectory() as src:
            for d in ("kernel", "platform", "axes", "plot"):
                os.makedirs(os.path.join(src, d))
            with open(os.path.join(src, "axes", "axis_state.h"), "w") as f:
                f.write("#include <cstdint>\n")
            with open(os.path.join(src, rel), "w") as f:
                f.write(text)
            got = bool(breaches(src))
            if got != expect:
                failures += 1
                print(f"self-test: {rel} with {text!r}: breach found {got}, expected {expect}")
    # A state block that reaches further is a breach of kernel/state.h.
    with tempfile.TemporaryDirectory() as src:
        for d in ("kernel", "axes"):
            os.makedirs(os.path.join(src, d))
        with open(os.path.join(src, "axes", "axis_state.h"), "w") as f:
            f.write('#include "axes/axes.h"\n')
        with open(os.path.join(src, "kernel", "state.h"), "w") as f:
            f.write('#include "axes/axis_state.h"\n')
        if not breaches(src):
            failures += 1
            print("self-test: a state block including axes/axes.h was not found")
    failures += graph_self_test()
    return 1 if failures else 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    src = sys.argv[1]
    found = breaches(src)
    for line in found:
        print(line)
    folders, edges = folder_graph(src)
    components = cycles(folders, edges)
    for component in components:
        print("\n".join(cycle_report(component, edges)))
    if components:
        print("no layer order while folders include one another in a cycle")
    else:
        print("layer order, bottom up: " + " ".join(layer_order(folders, edges)))
    return 1 if found or components else 0


if __name__ == "__main__":
    sys.exit(main())
