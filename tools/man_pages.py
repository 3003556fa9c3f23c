#!/usr/bin/env python3
"""Writes the man pages (section 3) from Doxygen's XML output.

Usage: man_pages.py XML_DIR OUT_DIR VERSION HEADER

One page per routine with NAME, SYNOPSIS, DESCRIPTION, the parameters, the
result, the levels at which the routine may be called, its warnings, its
group and SEE ALSO; one page per group, kelvor-GROUP(3), with the group's
introduction and its routines; and the overview kelvor(3), made from the main
page.  Synopses are wrapped to fit 80 columns.  The pages carry no date, so
the same header always gives the same pages.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

# The text of a synopsis line, after the page's indent of 7 columns, within
# the 78 columns man fills at a width of 80.
SYNOPSIS_WIDTH = 71


def group_page_name(group_id):
    """The man page of a group: kelvor-maps, kelvor-window-settings ..."""
    return "kelvor-" + group_id.replace("_", "-")


def roff_escape(text):
    return text.replace("\\", "\\e")


# Marks the roff requests that the converter writes into running text, so
# that protect_lines keeps them.
REQUEST = "\0"


def protect_lines(text):
    """Keeps lines of running text from being read as roff requests."""
    out = []
    for line in text.split("\n"):
        if line.startswith(REQUEST):
            out.append(line[1:])
            continue
        line = line.strip()
        if line.startswith((".", "'")):
            line = "\\&" + line
        out.append(line)
    return "\n".join(l for l in out if l)


def one_line(text):
    """Paragraphs of converted text as one line (for NAME and lists)."""
    return re.sub(r"\s+", " ", re.sub(r"\n" + REQUEST + r"\.PP\n", " ", text)).strip()


def code_text(node):
    """The text of a program listing: Doxygen writes blanks as <sp/>."""
    lines = []
    for codeline in node.iter("codeline"):
        parts = []
        for el in codeline.iter():
            if el.tag == "sp":
                parts.append(" ")
            elif el.text and el.tag != "codeline":
                parts.append(el.text)
            if el.tail and el is not codeline:
                parts.append(el.tail)
        lines.append("".join(parts))
    return "\n".join(lines) if lines else "".join(node.itertext())


class Converter:
    """Turns Doxygen description markup into roff, section by section."""

    def __init__(self):
        self.params = []      # (name, text)
        self.returns = []
        self.sections = []    # (title, text) of @par blocks
        self.see = []
        self.notes = []

    def inline(self, node):
        parts = [roff_escape(node.text or "")]
        for child in node:
            tag = child.tag
            if tag in ("computeroutput", "bold"):
                parts.append("\\fB" + self.inline(child) + "\\fR")
            elif tag == "emphasis":
                parts.append("\\fI" + self.inline(child) + "\\fR")
            elif tag == "ref":
                parts.append("\\fB" + self.inline(child) + "\\fR")
            elif tag == "linebreak":
                parts.append("\n" + REQUEST + ".br\n")
            elif tag == "itemizedlist" or tag == "orderedlist":
                items = []
                for k, item in enumerate(child.findall("listitem"), 1):
                    mark = "\\(bu" if tag == "itemizedlist" else f"{k}."
                    items.append(f"\n{REQUEST}.IP {mark} 3\n" + self.block(item))
                parts.append("".join(items) + "\n" + REQUEST + ".PP\n")
            elif tag == "parameterlist":
                for item in child.findall("parameteritem"):
                    names = [self.inline(n).strip() for n in item.iter("parametername")]
                    desc = item.find("parameterdescription")
                    self.params.append((", ".join(names), self.block(desc) if desc is not None else ""))
            elif tag == "simplesect":
                kind = child.get("kind")
                if kind == "return":
                    self.returns.append(self.block(child))
                elif kind == "see":
                    self.see.append(self.block(child))
                elif kind == "par":
                    title = child.find("title")
                    body = [p for p in child if p.tag != "title"]
                    text = "\n".join(self.para_text(p) for p in body)
                    self.sections.append((self.inline(title).strip() if title is not None else "", text))
                else:
                    self.notes.append(self.block(child))
            elif tag in ("programlisting", "verbatim", "preformatted"):
                code = code_text(child)
                # Blank lines of the listing stay, as an empty request.
                parts.append(f"\n{REQUEST}.PP\n{REQUEST}.nf\n"
                             + "\n".join(REQUEST + ("\\&" + roff_escape(l) if l.strip() else ".sp") for l in code.split("\n"))
                             + f"\n{REQUEST}.fi\n{REQUEST}.PP\n")
            elif tag == "ulink":
                parts.append(self.inline(child) + " <" + child.get("url", "") + ">")
            elif tag == "sp":
                parts.append(" ")
            elif tag == "anchor":
                pass
            else:
                parts.append(self.inline(child))
            parts.append(roff_escape(child.tail or ""))
        return "".join(parts)

    def para_text(self, para):
        return self.inline(para).strip()

    def block(self, node):
        paras = [self.para_text(p) for p in node.findall("para")]
        return f"\n{REQUEST}.PP\n".join(p for p in paras if p)

    def page_body(self, node, level=1):
        """The paragraphs and sections of a page (the main page's Markdown
        headings become .SH and .SS)."""
        out = []
        for child in node:
            if child.tag == "para":
                text = self.para_text(child)
                if text:
                    out += [".PP", protect_lines(text)]
            elif re.fullmatch(r"sect[1-4]", child.tag):
                title = child.find("title")
                heading = self.inline(title).strip() if title is not None else ""
                out.append(".SH " + heading.upper() if level == 1 else ".SS " + heading)
                out += self.page_body(child, level + 1)
        # No paragraph break right after a heading.
        return [l for k, l in enumerate(out) if not (l == ".PP" and k > 0 and out[k - 1].startswith((".SH", ".SS")))]


def see_names(texts):
    names = []
    for text in texts:
        plain = re.sub(r"\\f[BIR]", "", text)
        for word in re.split(r"[,\s]+", plain):
            word = word.strip(".;()")
            if re.fullmatch(r"[a-z][a-z0-9_]*", word) and word not in names:
                names.append(word)
    return names


def synopsis_spans(member):
    """The prototype as (font, text) pieces: B for the C text, I for names."""
    rtype = "".join(member.find("type").itertext()).strip()
    name = member.findtext("name")
    params = []
    for p in member.findall("param"):
        ptype = "".join(p.find("type").itertext()).strip() if p.find("type") is not None else ""
        pname = p.findtext("declname") or ""
        if ptype == "void" and not pname:
            continue
        params.append((ptype, pname))
    spans = [("B", f"{rtype}{'' if rtype.endswith('*') else ' '}{name}(")]
    if not params:
        spans.append(("B", "void"))
    for k, (ptype, pname) in enumerate(params):
        if k:
            spans.append(("B", ", "))
        if "(*)" in ptype:
            # A pointer to a function: the name goes inside its parentheses,
            # void (*routine)(int).
            head, tail = ptype.split("(*)", 1)
            spans += [("B", head.rstrip() + " (*"), ("I", pname), ("B", ")" + tail)]
        else:
            spans += [("B", ptype + ("" if ptype.endswith("*") or not pname else " ")), ("I", pname)]
    spans.append(("B", ");"))
    merged = []
    for font, text in spans:
        if not text:
            continue
        if merged and merged[-1][0] == font:
            merged[-1] = (font, merged[-1][1] + text)
        else:
            merged.append((font, text))
    return merged


def wrap_spans(spans, width=SYNOPSIS_WIDTH):
    """Breaks a prototype after the commas between parameters into lines of
    at most width characters where it can; a continued line starts under the
    first parameter of the innermost open parenthesis."""
    atoms, current = [], []
    for font, text in spans:
        pieces = text.split(", ")
        for k, piece in enumerate(pieces):
            if k < len(pieces) - 1:
                current.append((font, piece + ","))
                atoms.append(current)
                current = []
            elif piece:
                current.append((font, piece))
    if current:
        atoms.append(current)
    lines, line, column, opened = [], [], 0, []
    for atom in atoms:
        text = "".join(t for _, t in atom)
        if line and column + 1 + len(text) <= width:
            line.append(("B", " "))
            column += 1
        elif line:
            lines.append(line)
            indent = opened[-1] if opened and opened[-1] + len(text) <= width else 4
            line, column = [("B", " " * indent)], indent
        line += atom
        for ch in text:
            column += 1
            if ch == "(":
                opened.append(column)
            elif ch == ")" and opened:
                opened.pop()
    lines.append(line)
    return lines


def roff_spans(line):
    """One synopsis line as a .BI or .IB request (fonts alternating)."""
    merged = []
    for font, text in line:
        if merged and merged[-1][0] == font:
            merged[-1] = (font, merged[-1][1] + text)
        else:
            merged.append((font, text))
    request = ".BI" if merged[0][0] == "B" else ".IB"
    return request + "".join(' "' + roff_escape(t).replace('"', "\\(dq") + '"' for _, t in merged)


def synopsis(member):
    return "\n".join(roff_spans(l) for l in wrap_spans(synopsis_spans(member)))


def man_page(member, group_id, group_title, version):
    name = member.findtext("name")
    conv = Converter()
    brief = conv.block(member.find("briefdescription"))
    detail = conv.block(member.find("detaileddescription"))
    lines = [
        f'.TH {name.upper()} 3 "" "KELVOR {version}" "KELVOR Library Functions"',
        ".SH NAME",
        f"{name} \\- " + one_line(brief).rstrip("."),
        ".SH SYNOPSIS",
        ".nf",
        ".B #include <kelvor.h>",
        ".PP",
        synopsis(member),
        ".fi",
        ".SH DESCRIPTION",
        protect_lines(brief),
    ]
    if detail:
        lines += [".PP", protect_lines(detail)]
    for note in conv.notes:
        lines += [".PP", protect_lines(note)]
    if conv.params:
        lines.append(".SH PARAMETERS")
        for pname, text in conv.params:
            lines += [".TP", f".I {pname}", protect_lines(text)]
    if conv.returns:
        lines.append(".SH RETURN VALUE")
        lines.append(protect_lines(f"\n{REQUEST}.PP\n".join(conv.returns)))
    for title, text in conv.sections:
        lines += [f".SH {title.upper()}", protect_lines(text)]
    page = group_page_name(group_id)
    lines += [".SH GROUP", roff_escape(group_title) + "; the group's introduction and its routines are in",
              f".BR {page} (3)."]
    refs = see_names(conv.see) + [page]
    lines.append(".SH SEE ALSO")
    lines.append(",\n".join(f".BR {r} (3)" for r in refs))
    return "\n".join(lines) + "\n"


def header_notes(header_text):
    """The plain comments of the header that introduce a run of routines
    ("Window settings: ..."), by the routine that follows each."""
    notes = {}
    for m in re.finditer(r"^/\*(?!\*)(.*?)\*/\s*\n(?:/\*\*.*?\*/\s*\n)?KELVOR_API[^;(]*?[ *]([a-z][a-z0-9_]*)\s*\(",
                         header_text, flags=re.M | re.S):
        text = " ".join(l.strip().lstrip("*").strip() for l in m.group(1).split("\n")).strip()
        if text and not text.startswith("[section:"):
            notes[m.group(2)] = text
    return notes


def group_page(group, group_id, title, version, notes):
    name = group_page_name(group_id)
    conv = Converter()
    intro = [t for t in (conv.block(group.find("briefdescription")), conv.block(group.find("detaileddescription")))
             if t]
    lines = [
        f'.TH {name.upper()} 3 "" "KELVOR {version}" "KELVOR Library Functions"',
        ".SH NAME",
        f"{name} \\- {roff_escape(title)}",
        ".SH DESCRIPTION",
        protect_lines(" ".join(intro)) if intro else roff_escape(title) + ".",
        ".SH ROUTINES",
    ]
    for member in group.iter("memberdef"):
        if member.get("kind") != "function":
            continue
        routine = member.findtext("name")
        if routine in notes:
            lines += [".PP", protect_lines(roff_escape(notes[routine]))]
        brief = one_line(conv.block(member.find("briefdescription")))
        lines += [".TP", f".BR {routine} (3)", protect_lines(brief)]
    lines += [".SH SEE ALSO", ".BR kelvor (3)"]
    return "\n".join(lines) + "\n"


def overview_page(index_page, version, groups):
    conv = Converter()
    brief = "scientific and technical plotting: the overview of the routines"
    lines = [f'.TH KELVOR 3 "" "KELVOR {version}" "KELVOR Library Functions"',
             ".SH NAME", f"kelvor \\- {brief}", ".SH DESCRIPTION"]
    body = conv.page_body(index_page.find("detaileddescription"))
    lines += body[1:] if body and body[0] == ".PP" else body
    lines += [".SH SEE ALSO", ",\n".join(f".BR {group_page_name(g)} (3)" for g in groups)]
    return "\n".join(lines) + "\n"


def main():
    xml_dir, out_dir, version, header = sys.argv[1:5]
    os.makedirs(out_dir, exist_ok=True)
    with open(header, encoding="utf-8") as f:
        notes = header_notes(f.read())
    index = ET.parse(os.path.join(xml_dir, "index.xml")).getroot()
    written, groups = 0, []
    for compound in index.findall("compound"):
        if compound.get("kind") != "group":
            continue
        root = ET.parse(os.path.join(xml_dir, compound.get("refid") + ".xml")).getroot()
        group = root.find("compounddef")
        group_id = group.findtext("compoundname")
        title = group.findtext("title") or group_id
        groups.append(group_id)
        for member in group.iter("memberdef"):
            if member.get("kind") != "function":
                continue
            path = os.path.join(out_dir, member.findtext("name") + ".3")
            with open(path, "w", encoding="utf-8") as f:
                f.write(man_page(member, group_id, title, version))
            written += 1
        with open(os.path.join(out_dir, group_page_name(group_id) + ".3"), "w", encoding="utf-8") as f:
            f.write(group_page(group, group_id, title, version, notes))
    index_page = ET.parse(os.path.join(xml_dir, "indexpage.xml")).getroot().find("compounddef")
    with open(os.path.join(out_dir, "kelvor.3"), "w", encoding="utf-8") as f:
        f.write(overview_page(index_page, version, groups))
    print(f"{written} routine pages, {len(groups)} group pages and kelvor.3 in {out_dir}")


if __name__ == "__main__":
    main()
