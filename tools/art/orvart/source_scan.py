"""The client's C++ sources read as the resource and movement checks need
them: by file pair (X.cpp with X.h), comments dropped, with the string
constants (`kName = "..."`) the pair can use, and the arguments of a call
resolved to the strings they always have.

A class split over several sources (attrPanel.cpp, attrPanelLevelUp.cpp)
keeps its constants in one header of its folder; a pair also sees the
constants of the headers of its own folder that it includes, so a play or
a load written in such a source is read like one in the class's own file."""
import os
import re

CONSTANT = re.compile(r'\b(k[A-Z]\w*)\s*(?:\[\s*\])?\s*=\s*"([^"\\]*)"')
LITERAL = re.compile(r'"([^"\\]*)"')
INCLUDE = re.compile(r'#include\s+"([^"]+\.h)"')


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def call_args(text, start):
    """The top-level arguments of the call whose '(' is at text[start - 1]."""
    depth, i, args, cur, quoted = 1, start, [], [], False
    while i < len(text) and depth:
        ch = text[i]
        if quoted:
            cur.append(ch)
            if ch == "\\":
                cur.append(text[i + 1])
                i += 1
            elif ch == '"':
                quoted = False
        elif ch == '"':
            quoted = True
            cur.append(ch)
        elif ch in "([{":
            depth += 1
            cur.append(ch)
        elif ch in ")]}":
            depth -= 1
            if depth:
                cur.append(ch)
        elif ch == "," and depth == 1:
            args.append("".join(cur).strip())
            cur = []
        else:
            cur.append(ch)
        i += 1
    args.append("".join(cur).strip())
    return args


def value(expr, constants):
    """The string an argument always has, or None when it is computed."""
    terms = [t.strip() for t in expr.split("+")]
    out = []
    for t in terms:
        m = re.fullmatch(r'(?:std::string(?:_view)?\()?\s*("[^"\\]*"|k[A-Z]\w*)\s*\)?', t)
        if not m:
            return None
        tok = m.group(1)
        if tok.startswith('"'):
            out.append(tok[1:-1])
        elif tok in constants:
            out.append(constants[tok])
        else:
            return None
    return "".join(out) if out else None


def _read(path):
    with open(path, encoding="utf-8", errors="replace") as fh:
        return strip_comments(fh.read())


def file_pairs(src):
    """{path without extension: [its .cpp and .h]} under src."""
    pairs = {}
    for base, _, files in os.walk(src):
        for n in sorted(files):
            stem, ext = os.path.splitext(n)
            if ext in (".cpp", ".h"):
                pairs.setdefault(os.path.join(base, stem), []).append(os.path.join(base, n))
    return pairs


def pair_sources(src):
    """[(stem, text of the pair, constants it sees)], the constants taken
    from the pair and from the headers of its folder that it includes."""
    out = []
    for stem, paths in sorted(file_pairs(src).items()):
        text = "".join(_read(p) + "\n" for p in sorted(paths))
        constants = {}
        folder = os.path.dirname(stem)
        for inc in sorted(set(INCLUDE.findall(text))):
            header = os.path.join(folder, os.path.basename(inc))
            if header not in paths and os.path.isfile(header):
                constants.update(CONSTANT.findall(_read(header)))
        constants.update(CONSTANT.findall(text))
        out.append((stem, text, constants))
    return out
