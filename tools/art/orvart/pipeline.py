"""The two commands over the catalogue: build (render into the tree) and
check (render aside and compare with what the tree ships)."""
import os
import shutil
import subprocess
import sys
import tempfile

from orvart import movements, render
from orvart.catalogue import catalogue, texts
from orvart.picture import ROOT, SOURCES, source_of, table


def _need_tools():
    missing = render.missing_tools()
    if missing:
        sys.stderr.write("art: the renderer's packages are missing: %s (scripts/setup installs them)\n" % " ".join(missing))
        sys.exit(2)


def _jobs(out_root):
    jobs = []
    for p in catalogue():
        text, _ = source_of(p)
        jobs.append((p, text, os.path.join(out_root, p.path)))
    return jobs


def _write_sources(root):
    """The generated sources as files an artist can open; an artist's own
    drawing lives in tools/art/drawn/ and is not overwritten."""
    written = set()
    for p in catalogue():
        for source, text in p.sources():
            name = os.path.join(root, source)
            os.makedirs(os.path.dirname(name), exist_ok=True)
            with open(name, "w", encoding="utf-8") as fh:
                fh.write(text)
            written.add(os.path.normpath(name))
    return written


def _write_texts(root):
    for t in texts():
        name = os.path.join(root, t.path)
        os.makedirs(os.path.dirname(name), exist_ok=True)
        with open(name, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(t.text)


# The bitmap fonts are rasterised from the TrueType font by Pillow, which is
# Debian's python3-pil and so lives with the system's interpreter.
FONTS = [os.path.join("/usr/bin", "python3"), os.path.join(ROOT, "tools", "fontgen", "make_fonts.py")]


def _fonts(*args):
    return subprocess.call(FONTS + list(args))


# The heroes' heads are measured on their contact sheet (orvart/likeness.py,
# Pillow like the fonts): two heads that read alike fail the check.
LIKENESS = [FONTS[0], os.path.join(ROOT, "tools", "art", "orvart", "likeness.py")]


def _likeness(root):
    ids = ",".join(str(r["ID"]) for r in table("heroprop"))
    return subprocess.call(LIKENESS + [root, "--ids", ids])


def build():
    _need_tools()
    jobs = _jobs(ROOT)
    written = _write_sources(SOURCES)
    # A source whose picture the families no longer draw would mislead an artist.
    for base, _, files in os.walk(SOURCES):
        for n in files:
            full = os.path.normpath(os.path.join(base, n))
            if full not in written:
                os.remove(full)
    render.render_all(jobs)
    _write_texts(ROOT)
    print("art: %d pictures rendered and %d texts written, sources under %s"
          % (len(jobs), len(texts()), os.path.relpath(SOURCES, ROOT)))
    return _fonts()


def _same(a, b):
    try:
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


def check():
    _need_tools()
    tmp = tempfile.mkdtemp(prefix="orvart-check-")
    try:
        jobs = _jobs(tmp)
        render.render_all(jobs)
        _write_texts(tmp)
        src_tmp = os.path.join(tmp, "sources")
        _write_sources(src_tmp)
        problems = []
        shipped_files = [p.path for p, _, _ in jobs] + [t.path for t in texts()]
        for path in shipped_files:
            shipped = os.path.join(ROOT, path)
            if not os.path.isfile(shipped):
                problems.append("missing   %s" % path)
            elif not _same(shipped, os.path.join(tmp, path)):
                problems.append("differs   %s" % path)
        for p, _, _ in jobs:
            for source, _ in p.sources():
                if not _same(os.path.join(SOURCES, source), os.path.join(src_tmp, source)):
                    problems.append("stale src %s" % source)
        for line in problems:
            print(line)
        if problems:
            print("art check: %d problems in %d files (run tools/art/build and commit)"
                  % (len(problems), len(shipped_files)))
        else:
            print("art check: %d files match their sources" % len(shipped_files))
        moves = movements.check()
        alike = _likeness(tmp)
        fonts = _fonts("--check")
        return 1 if problems or fonts or moves or alike else 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
