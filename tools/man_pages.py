#!/usr/bin/env python3
"""Writes one man page per routine (section 3) from Doxygen's XML output.

Usage: man_pages.py XML_DIR OUT_DIR VERSION

Each page has NAME, SYNOPSIS, DESCRIPTION, the parameters, the result, the
levels at which the routine may be called, its warnings and SEE ALSO, and
names the group the routine belongs to.  The pages carry no date, so the same
header always gives the same pages.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def roff_escape(text):
    text = text.replace("\\", "\\e")
    return text


def protect_lines(text):
    """Keeps lines of running text from being read as roff requests."""
    out = []
    for line in text.split("\n"):
        line = line.strip()
        if line.startswith((".", "'")):
            line = "\\&" + line
        out.append(line)
    return "\n".join(l for l in out if l)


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
                parts.append("\n.br\n")
            elif tag == "itemizedlist" or tag == "orderedlist":
                items = []
                for k, item in enumerate(child.findall("listitem"), 1):
                    mark = "\\(bu" if tag == "itemizedlist" else f"{k}."
                    items.append(f"\n.IP {mark} 3\n" + self.block(item))
                parts.append("".join(items) + "\n.PP\n")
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
                code = "".join(child.itertext())
                parts.append("\n.nf\n" + roff_escape(code) + "\n.fi\n")
            elif tag == "ulink":
                parts.append(self.inline(child) + " <" + child.get("url", "") + ">")
            elif tag == "sp":
                parts.append(" ")
            else:
                parts.append(self.inline(child))
            parts.append(roff_escape(child.tail or ""))
        return "".join(parts)

    def para_text(self, para):
        return self.inline(para).strip()

    def block(self, node):
        paras = [self.para_text(p) for p in node.findall("para")]
        return "\n.PP\n".join(p for p in paras if p)


def see_names(texts):
    names = []
    for text in texts:
        plain = re.sub(r"\\f[BIR]", "", text)
        for word in re.split(r"[,\s]+", plain):
            word = word.strip(".;()")
            if re.fullmatch(r"[a-z][a-z0-9_]*", word) and word not in names:
                names.append(word)
    return names


def synopsis(member):
    rtype = "".join(member.find("type").itertext()).strip()
    name = member.findtext("name")
    params = []
    for p in member.findall("param"):
        ptype = "".join(p.find("type").itertext()).strip() if p.find("type") is not None else ""
        pname = p.findtext("declname") or ""
        if ptype == "void" and not pname:
            continue
        params.append((ptype, pname))
    lead = f"{rtype} {name}(" if not rtype.endswith("*") else f"{rtype}{name}("
    if not params:
        return f'.B "{roff_escape(lead)}void);"'
    pieces = ['.BI "' + roff_escape(lead)]
    for k, (ptype, pname) in enumerate(params):
        sep = "" if ptype.endswith("*") else " "
        pieces[-1] += roff_escape(ptype) + sep + '"'
        end = ");" if k == len(params) - 1 else ", "
        pieces.append(' "' + roff_escape(pname) + '" "' + end)
    return "".join(pieces) + '"'


def man_page(member, group_title, version):
    name = member.findtext("name")
    conv = Converter()
    brief = conv.block(member.find("briefdescription"))
    detail = conv.block(member.find("detaileddescription"))
    lines = [
        f'.TH {name.upper()} 3 "" "KELVOR {version}" "KELVOR Library Functions"',
        ".SH NAME",
        f"{name} \\- " + re.sub(r"\s+", " ", re.sub(r"\n\.PP\n", " ", brief)).strip().rstrip("."),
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
        lines.append(protect_lines("\n.PP\n".join(conv.returns)))
    for title, text in conv.sections:
        lines += [f".SH {title.upper()}", protect_lines(text)]
    lines += [".SH GROUP", roff_escape(group_title) + "."]
    refs = see_names(conv.see)
    if refs:
        lines.append(".SH SEE ALSO")
        lines.append(",\n".join(f".BR {r} (3)" for r in refs))
    return "\n".join(lines) + "\n"


def main():
    xml_dir, out_dir, version = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    index = ET.parse(os.path.join(xml_dir, "index.xml")).getroot()
    written = 0
    for compound in index.findall("compound"):
        if compound.get("kind") != "group":
            continue
        root = ET.parse(os.path.join(xml_dir, compound.get("refid") + ".xml")).getroot()
        group = root.find("compounddef")
        title = group.findtext("title") or compound.findtext("name")
        for member in group.iter("memberdef"):
            if member.get("kind") != "function":
                continue
            path = os.path.join(out_dir, member.findtext("name") + ".3")
            with open(path, "w", encoding="utf-8") as f:
                f.write(man_page(member, title, version))
            written += 1
    print(f"{written} man pages in {out_dir}")


if __name__ == "__main__":
    main()
