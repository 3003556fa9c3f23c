#!/usr/bin/python3
"""The man pages of the built reference, read as a user reads them.

Usage: man_pages_check.py HEADER MAN3_DIR CC
       man_pages_check.py --self-test CC

Every routine of kelvor.h has its page NAME.3 with its NAME line.  All pages
are rendered by groff with the man macros at the 78 columns man fills at a
width of 80: groff must not warn, and no line may be wider than 80 columns.
The SYNOPSIS of every routine page, as rendered, is compiled by the C
compiler together with the header, so a synopsis that is not C or differs
from the declaration fails.  Every group of the header has its page
kelvor-GROUP.3 listing its routines, every routine page names its group page
under SEE ALSO, and the overview kelvor.3 names every group page.

The self-test runs the check on a small header and hand-written pages with
the faults it must find."""
import os
import re
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "c"))
sys.path.insert(0, os.path.join(here, "..", "..", "tools"))
from exports_check import header_routines  # noqa: E402
from main_page import header_groups  # noqa: E402
from man_pages import group_page_name  # noqa: E402

HEADING = re.compile(r"^(\S+)\(3\) +KELVOR Library Functions +\S+\(3\)$")


def render(paths):
    """Renders the pages in one groff run; returns {PAGE: lines} keyed by the
    page's upper-case title and groff's warnings."""
    run = subprocess.run(["groff", "-man", "-Tutf8", "-P-cbou", "-rLL=78n", "-ww", *paths],
                         capture_output=True, text=True)
    pages, current = {}, None
    for line in run.stdout.split("\n"):
        m = HEADING.match(line)
        if m:
            current = pages.setdefault(m.group(1), [])
        elif current is not None:
            current.append(line.rstrip())
    problems = [f"groff: {l}" for l in run.stderr.splitlines()]
    if run.returncode:
        problems.append(f"groff ended with status {run.returncode}")
    return pages, problems


def section(lines, title):
    """The lines of a rendered section, up to the next heading."""
    out, inside = [], False
    for line in lines:
        if re.fullmatch(r"[A-Z][A-Z ]*", line):
            inside = line == title
        elif inside:
            out.append(line)
    return out


def joined(lines):
    """Running text of rendered lines: a word broken after its own hyphen is
    joined again, and groff's hyphenation undone."""
    text = " ".join(l.strip() for l in lines)
    text = re.sub(r"(\w)\u2010 (\w)", r"\1\2", text)
    return re.sub(r"(\w)- (\w)", r"\1-\2", text)


def compile_synopses(synopses, header, cc):
    """Compiles every synopsis with the header; returns the pages whose
    synopsis the compiler rejects, with its first message."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "synopses.c")
        with open(src, "w", encoding="utf-8") as f:
            for page, text in synopses:
                f.write(f'#line 1 "{page}"\n{text}\n')
        run = subprocess.run([cc, "-std=c99", "-pedantic", "-Wall", "-Werror", "-fsyntax-only",
                              "-I", os.path.dirname(os.path.abspath(header)), src],
                             capture_output=True, text=True)
    failed = {}
    for line in run.stderr.splitlines():
        m = re.match(r"(\S+\.3):\d+:(?:\d+:)? (?:error|warning): (.*)", line)
        if m:
            failed.setdefault(m.group(1), m.group(2))
    if run.returncode and not failed:
        failed["(compiler)"] = run.stderr.strip()[:500]
    return failed


def check(header, man3, cc):
    problems = []
    names, bad = header_routines(header)
    problems += [f"unreadable declaration: {b}" for b in bad]
    if not names:
        problems.append("no routines found in the header")
    with open(header, encoding="utf-8") as f:
        groups = header_groups(f.read())
    files = sorted(p for p in os.listdir(man3) if p.endswith(".3"))
    pages, render_problems = render([os.path.join(man3, p) for p in files])
    problems += render_problems
    for upper, lines in sorted(pages.items()):
        for line in lines:
            if len(line) > 80:
                problems.append(f"{upper.lower()}.3: a line of {len(line)} columns: {line.strip()[:60]}...")
    synopses = []
    for name in names:
        lines = pages.get(name.upper())
        if lines is None:
            problems.append(f"{name}: no man page {name}.3")
            continue
        if not re.match(re.escape(name) + r" +[-\u2212] ", joined(section(lines, "NAME"))):
            problems.append(f"{name}.3: the NAME section does not start with \"{name} - \"")
        text = "\n".join(l.strip() for l in section(lines, "SYNOPSIS")).strip()
        if not re.fullmatch(r"#include <kelvor\.h>\s+[^;]*\b" + name + r"\([^;]*\);", text, flags=re.S):
            problems.append(f"{name}.3: the SYNOPSIS is not the one declaration of {name}: {text!r}")
        synopses.append((f"{name}.3", text))
        see = joined(section(lines, "SEE ALSO"))
        group = next((g for g, _, members in groups if name in members), None)
        if group and f"{group_page_name(group)}(3)" not in see:
            problems.append(f"{name}.3: SEE ALSO does not name its group page {group_page_name(group)}(3)")
    for page, message in sorted(compile_synopses(synopses, header, cc).items()):
        problems.append(f"{page}: the synopsis does not compile against the header: {message}")
    overview = pages.get("KELVOR")
    if overview is None:
        problems.append("no overview page kelvor.3")
    for group, title, members in groups:
        page = group_page_name(group)
        lines = pages.get(page.upper())
        if lines is None:
            problems.append(f"group {group}: no page {page}.3")
            continue
        listed = set(re.findall(r"\b([a-z][a-z0-9_]*)\(3\)", joined(section(lines, "ROUTINES"))))
        missing = [m for m in members if m not in listed]
        if missing:
            problems.append(f"{page}.3 does not list " + ", ".join(missing))
        if overview is not None and f"{page}(3)" not in joined(overview):
            problems.append(f"kelvor.3 does not name {page}(3)")
    return len(names), problems


def page(name, synopsis, see="", extra=""):
    return (f'.TH {name.upper()} 3 "" "KELVOR 1" "KELVOR Library Functions"\n.SH NAME\n{name} \\- a routine\n'
            f".SH SYNOPSIS\n.nf\n.B #include <kelvor.h>\n.PP\n{synopsis}\n.fi\n.SH DESCRIPTION\nText.\n{extra}"
            f".SH SEE ALSO\n{see}\n")


def self_test(cc):
    """The check finds a function pointer written as "void(*)(int) routine",
    a parameter of the wrong type, a line wider than 80 columns, a missing
    group page entry and a SEE ALSO without the group page."""
    header = ("#ifndef KELVOR_H\n#define KELVOR_H\n#define KELVOR_API\n"
              "/** @defgroup first The first group\n * @{ */\n"
              "KELVOR_API void setcbk(void (*routine)(int), const char *copt);\n"
              "KELVOR_API void scale(double x);\n"
              "KELVOR_API void wide(int n);\n/** @} */\n#endif\n")
    see = ".BR kelvor-first (3)"
    good = {
        "setcbk.3": page("setcbk", '.BI "void setcbk(void (*" "routine" ")(int), const char *" "copt" ");"', see),
        "scale.3": page("scale", '.BI "void scale(double " "x" ");"', see),
        "wide.3": page("wide", '.BI "void wide(int " "n" ");"', see),
        "kelvor-first.3": ('.TH KELVOR-FIRST 3 "" "KELVOR 1" "KELVOR Library Functions"\n.SH NAME\n'
                           "kelvor-first \\- The first group\n.SH ROUTINES\n.TP\n.BR setcbk (3)\nx\n"
                           ".TP\n.BR scale (3)\nx\n.TP\n.BR wide (3)\nx\n"),
        "kelvor.3": ('.TH KELVOR 3 "" "KELVOR 1" "KELVOR Library Functions"\n.SH NAME\nkelvor \\- all\n'
                     ".SH SEE ALSO\n.BR kelvor-first (3)\n"),
    }
    faults = [
        ("setcbk.3", page("setcbk", '.BI "void setcbk(void(*)(int) " "routine" ", const char *" "copt" ");"', see),
         "setcbk.3: the synopsis does not compile"),
        ("scale.3", page("scale", '.BI "void scale(float " "x" ");"', see), "scale.3: the synopsis does not compile"),
        ("wide.3", page("wide", '.BI "void wide(int " "n" ");"', see, ".nf\n" + "x" * 90 + "\n.fi\n"),
         "wide.3: a line of 97 columns"),
        ("kelvor-first.3", good["kelvor-first.3"].replace(".TP\n.BR wide (3)\nx\n", ""),
         "kelvor-first.3 does not list wide"),
        ("scale.3", page("scale", '.BI "void scale(double " "x" ");"'),
         "scale.3: SEE ALSO does not name its group page"),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "kelvor.h"), "w", encoding="utf-8") as f:
            f.write(header)
        man3 = os.path.join(tmp, "man3")
        os.mkdir(man3)

        def write(pages):
            for p in os.listdir(man3):
                os.remove(os.path.join(man3, p))
            for name, text in pages.items():
                with open(os.path.join(man3, name), "w", encoding="utf-8") as f:
                    f.write(text)

        write(good)
        _, problems = check(os.path.join(tmp, "kelvor.h"), man3, cc)
        if problems:
            failures.append(f"correct pages gave problems: {problems}")
        for name, text, expected in faults:
            write({**good, name: text})
            _, problems = check(os.path.join(tmp, "kelvor.h"), man3, cc)
            if not any(p.startswith(expected) for p in problems):
                failures.append(f"{name}: expected \"{expected}\", got {problems}")
    for f in failures:
        print(f)
    print(f"self-test: {len(faults)} faults, {len(failures)} not found")
    return 1 if failures else 0


def main():
    if sys.argv[1] == "--self-test":
        return self_test(sys.argv[2])
    header, man3, cc = sys.argv[1:4]
    count, problems = check(header, man3, cc)
    for p in problems:
        print(p)
    print(f"{count} routines, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
