#!/usr/bin/python3
"""Independent checks of the map files and of their drawing.

  map_reference.py files DIR
      parses map0.dat .. map8.dat by their layout: identifiers ascending,
      coordinates in range, every polygon and line ended by a terminator.
  map_reference.py land PDF CONTROL DPI PROJ
      IoU of the ink of the rendered PDF against map1.dat's land polygons
      (identifiers 1..8 even-odd) filled by Pillow; PROJ is "linear" or a
      PROJ string.  CONTROL holds lines "lon lat px py" (PDF points from the
      upper left) that fix the mapping.  A fifth argument "sea" compares
      against the complement within the bounding box of the control points.
  map_reference.py lines PDF CONTROL DPI PROJ
      near-overlap (2 px) of the ink against map1.dat's outlines projected.
"""
import struct
import warnings
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter


def values(path):
    data = open(path, "rb").read()
    if len(data) % 4:
        raise SystemExit("%s: length not a multiple of 4" % path)
    return struct.unpack("<%di" % (len(data) // 4), data)


def parse(path, polygons):
    """The polygons (id, points) or lines of a map file, checking its layout."""
    out, slots, slot, points, ident, started = [], [0, 0], 0, [], None, False
    ended = False
    for i, v in enumerate(values(path)):
        if v >= 0:
            slots[slot] = v
            slot += 1
            if slot == 2:
                slot = 0
                lon, lat = slots[0] / 1000.0 - 180, slots[1] / 1000.0 - 90
                if not (-180 <= lon <= 180 and -90 <= lat <= 90):
                    raise SystemExit("%s: point %g %g out of range" % (path, lon, lat))
                points.append((lon, lat))
        elif v == -1000:
            continue
        else:
            if polygons:
                if started and points:
                    out.append((ident, points))
                elif points:
                    raise SystemExit("%s: points before the first polygon" % path)
                nxt = int(round(slots[0] / 1000.0))
                if v != -9000:
                    if ident is not None and nxt < ident:
                        raise SystemExit("%s: identifiers not ascending (%d after %d)" % (path, nxt, ident))
                    ident, started = nxt, True
            elif points:
                out.append((None, points))
            points, slot = [], 0
            if v == -9000:
                ended = True
                break
    if not ended or points:
        raise SystemExit("%s: data not ended by -9000" % path)
    return out


def check_files(directory):
    for n in range(9):
        items = parse("%s/map%d.dat" % (directory, n), n > 0)
        if not items:
            raise SystemExit("map%d.dat is empty" % n)
        if n == 1 and sorted({i for i, _ in items}) != list(range(1, 9)):
            raise SystemExit("map1.dat lacks identifiers 1..8")
    print("ok")


def fit(control, proj):
    """Least-squares affine map from projected coordinates to PDF points."""
    rows = [list(map(float, line.split())) for line in open(control) if line.strip()]
    src = np.array([[r[0], r[1]] for r in rows])
    xy = project(src[:, 0], src[:, 1], proj)
    a = np.column_stack([xy[0], xy[1], np.ones(len(rows))])
    cx = np.linalg.lstsq(a, np.array([r[2] for r in rows]), rcond=None)[0]
    cy = np.linalg.lstsq(a, np.array([r[3] for r in rows]), rcond=None)[0]
    return cx, cy, np.array([[r[2], r[3]] for r in rows])


_transformers = {}


def project(lon, lat, proj):
    lon, lat = np.asarray(lon, float), np.asarray(lat, float)
    if proj == "linear":
        return lon, lat
    if proj not in _transformers:
        from pyproj import Transformer
        _transformers[proj] = Transformer.from_crs("+proj=lonlat +R=6371000", proj + " +R=6371000",
                                                   always_xy=True)
    x, y = _transformers[proj].transform(lon, lat)
    if "stere" in proj:  # the visible hemisphere of a polar map
        x = np.where(lat >= 0, x, np.nan)
    return x, y


def render(pdf, dpi):
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-png", "-singlefile", pdf, tmp + "/r"], check=True)
        img = np.array(Image.open(tmp + "/r.png").convert("L"))
    return img < 128


def to_pixels(points, proj, cx, cy, k):
    pts = np.array(points)
    x, y = project(pts[:, 0], pts[:, 1], proj)
    ok = np.isfinite(x) & np.isfinite(y)
    px = (cx[0] * x + cx[1] * y + cx[2]) * k
    py = (cy[0] * x + cy[1] * y + cy[2]) * k
    return px, py, ok


def main():
    warnings.simplefilter("ignore", RuntimeWarning)
    mode = sys.argv[1]
    if mode == "files":
        return check_files(sys.argv[2])
    pdf, control, dpi, proj = sys.argv[2], sys.argv[3], float(sys.argv[4]), sys.argv[5]
    directory = sys.argv[6]
    ours = render(pdf, dpi)
    h, w = ours.shape
    cx, cy, ctl = fit(control, proj)
    k = dpi / 72.0
    polys = parse(directory + "/map1.dat", True)
    if mode in ("land", "sea"):
        ref = Image.new("1", (w, h), 0)
        for _, points in polys:
            px, py, ok = to_pixels(points, proj, cx, cy, k)
            mask = Image.new("1", (w, h), 0)
            ImageDraw.Draw(mask).polygon(list(zip(px, py)), fill=1)
            ref = ImageChops.logical_xor(ref, mask)
        ref = np.array(ref)
        x0, y0 = (ctl.min(axis=0) * k).astype(int) + 3
        x1, y1 = (ctl.max(axis=0) * k).astype(int) - 3
        box = np.zeros_like(ref)
        box[y0:y1, x0:x1] = True
        if mode == "sea":
            ref = box & ~ref
        a, b = ours & box, ref & box
        print("%.4f" % ((a & b).sum() / max(1, (a | b).sum())))
    else:
        ref = Image.new("L", (w, h), 0)
        draw = ImageDraw.Draw(ref)
        for _, points in polys:
            px, py, ok = to_pixels(points + points[:1], proj, cx, cy, k)
            # Runs of drawable points; a jump across the map breaks a run.
            cut = ~ok[1:] | ~ok[:-1] | (np.abs(np.diff(px)) > w / 4)
            start = 0
            for i in list(np.nonzero(cut)[0]) + [len(px) - 1]:
                run = [(px[j], py[j]) for j in range(start, i + 1) if ok[j]]
                if len(run) > 1:
                    draw.line(run, fill=255, width=1)
                start = i + 1
        ref = np.array(ref) > 0
        grow = lambda m: np.array(Image.fromarray(m.astype(np.uint8) * 255).filter(ImageFilter.MaxFilter(5))) > 0
        near_ours = (ours & grow(ref)).sum() / max(1, ours.sum())
        near_ref = (ref & grow(ours)).sum() / max(1, ref.sum())
        print("%.4f %.4f" % (near_ours, near_ref))


if __name__ == "__main__":
    main()
