"""Turns SVG sources into the shipped files.

A picture is rendered by rsvg-convert at its own size, pngquant maps it to
a palette of at most 256 colours with alpha (no eye sees the difference at
these sizes, and it halves the tree's weight; a picture that would lose
too much stays true colour), then optipng rewrites it losslessly at the
smallest size it finds; a .jpg is the PNG flattened on
its background and written by pnmtojpeg at a fixed quality. None of these
writes a time or a path into the file, so the same source gives the same
bytes on every machine with the same Debian packages (README says which)."""
import concurrent.futures
import os
import shutil
import subprocess
import tempfile

TOOLS = {"rsvg-convert": "librsvg2-bin", "pngquant": "pngquant", "optipng": "optipng", "pngtopnm": "netpbm", "pnmtojpeg": "netpbm"}
JPEG_QUALITY = 88
# pngquant's exit status when the palette would fall below the least quality.
QUANT_TOO_LOSSY = 99


def missing_tools():
    return sorted({pkg for tool, pkg in TOOLS.items() if shutil.which(tool) is None})


def _run(args, stdin=None):
    done = subprocess.run(args, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (args[0], done.stderr.decode(errors="replace").strip()))
    return done.stdout


def render_one(picture, svg_text, out_path):
    """Writes one picture (an orvart.picture.Picture) from its source."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="orvart-") as tmp:
        src = os.path.join(tmp, "in.svg")
        png = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(svg_text)
        _run(["rsvg-convert", "--format=png", "--width=%d" % picture.width, "--height=%d" % picture.height,
              "--output=" + png, src])
        if picture.path.endswith(".jpg"):
            pnm = _run(["pngtopnm", "-mix", "-background=" + picture.matte, png])
            data = _run(["pnmtojpeg", "--quality=%d" % JPEG_QUALITY, "--optimize"], stdin=pnm)
        else:
            # One thread: the palette search sums in floating point, and the
            # order of a parallel sum would make the bytes depend on the core count.
            quant = subprocess.run(["pngquant", "--quality=80-98", "--speed=4", "--strip", "--force",
                                    "--output", png, png], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   check=False, env=dict(os.environ, OMP_NUM_THREADS="1"))
            if quant.returncode not in (0, QUANT_TOO_LOSSY):
                raise RuntimeError("pngquant failed: %s" % quant.stderr.decode(errors="replace").strip())
            _run(["optipng", "-quiet", "-o2", "-strip", "all", png])
            with open(png, "rb") as fh:
                data = fh.read()
    with open(out_path, "wb") as fh:
        fh.write(data)


def render_all(jobs, workers=None):
    """jobs: (picture, svg text, output path). Renders side by side; the
    first failure is raised after the others finish."""
    workers = workers or max(1, min(8, (os.cpu_count() or 2) // 2))
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(render_one, p, s, o) for p, s, o in jobs]
        for fut in futures:
            fut.result()
