#!/usr/bin/env python3
"""Checks that the two lowest layers include nothing above them.

src/platform/ may include only its own headers and the standard library's.
src/kernel/ may include only its own headers, src/platform/ and the public
kelvor.h; the one exception is kernel/state.h, which assembles the state
record from the subsystems' plain-data blocks (*_state.h), and each such block
may itself include only standard headers.  Nothing outside src/plot/ includes
src/plot/, the plot's life cycle on top of every subsystem.

Usage: include_layers.py SRC_DIR      check a source tree (exit 1 on a breach)
       include_layers.py --self-test  check that breaches are found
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
    for dirpath, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith((".h", ".cpp", ".c")):
                yield os.path.join(dirpath, name)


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
            if rel == os.path.join("kernel", "state.h") and inc.endswith("_state.h"):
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
    return 1 if failures else 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = breaches(sys.argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
