"""The two commands over the catalogue: build (render into the tree) and
check (render aside and compare with what the tree ships)."""
import os
import shutil
import sys
import tempfile

from orvart import render
from orvart.picture import ROOT, SOURCES, catalogue, data_files, source_of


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
        name = os.path.join(root, p.source_name())
        os.makedirs(os.path.dirname(name), exist_ok=True)
        with open(name, "w", encoding="utf-8") as fh:
            fh.write(p.svg)
        written.add(os.path.normpath(name))
    return written


def _write_data(root):
    """The text files beside the pictures (armatures' frame places and
    movements), as the families give them."""
    files = data_files()
    for d in files:
        name = os.path.join(root, d.path)
        os.makedirs(os.path.dirname(name), exist_ok=True)
        with open(name, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(d.text)
    return files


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
    data = _write_data(ROOT)
    print("art: %d pictures rendered and %d data files written, sources under %s" % (
        len(jobs), len(data), os.path.relpath(SOURCES, ROOT)))
    return 0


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
        src_tmp = os.path.join(tmp, "sources")
        _write_sources(src_tmp)
        problems = []
        for p, _, out in jobs:
            shipped = os.path.join(ROOT, p.path)
            if not os.path.isfile(shipped):
                problems.append("missing   %s" % p.path)
            elif not _same(shipped, out):
                problems.append("differs   %s" % p.path)
            if not _same(os.path.join(SOURCES, p.source_name()), os.path.join(src_tmp, p.source_name())):
                problems.append("stale src %s" % p.source_name())
        data = _write_data(tmp)
        for d in data:
            if not _same(os.path.join(ROOT, d.path), os.path.join(tmp, d.path)):
                problems.append("differs   %s" % d.path)
        for line in problems:
            print(line)
        if problems:
            print("art check: %d of %d pictures do not match their sources (run tools/art/build and commit)"
                  % (len(problems), len(jobs)))
            return 1
        print("art check: %d pictures and %d data files match their sources" % (len(jobs), len(data)))
        return 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
