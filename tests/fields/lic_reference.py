"""Reference of the line integral convolution tests, written from the rules
of the tracer and the box filter alone.

  lic_reference.py FILE

FILE: "nx ny K L fast method lic_step", then the nx * ny values of xv, of
yv and of the texture (index i * ny + j), then the library's nx * ny hit
counts and nx * ny values.  The reference traces every pixel's streamline
with numpy doubles in the library's order of operations, applies the box
filter (and, with fast 1, the sliding window) and compares: hit counts
equal, values within 1e-9.  Prints "OK <pixels with hits>".
"""
import math
import sys

import numpy as np


def interval(a, v):
    n = len(a)
    if a[n - 1] > a[0]:
        for i in range(n - 1):
            if a[i] <= v <= a[i + 1]:
                return i
    else:
        for i in range(n - 1):
            if a[i + 1] <= v <= a[i]:
                return i
    return -1


def main(path):
    words = open(path).read().split()
    nx, ny, K, L, fast, method = (int(w) for w in words[:6])
    lic_step = float(words[6])
    v = np.array([float(w) for w in words[7:]])
    n = nx * ny
    xv, yv, tex = v[:n], v[n:2 * n], v[2 * n:3 * n].astype(int)
    got_hits, got = v[3 * n:4 * n].astype(int), v[4 * n:5 * n]
    xp = [float(i) for i in range(nx)]
    yp = [float(j) for j in range(ny)]
    h = lic_step / (nx - 1) * (nx - 1)
    max_points = K + L + 1

    def sample(x, y):
        i, j = interval(xp, x), interval(yp, y)
        if i < 0 or j < 0:
            return None
        tx = (x - xp[i]) / (xp[i + 1] - xp[i])
        ty = (y - yp[j]) / (yp[j + 1] - yp[j])
        k = i * ny + j
        out = []
        for c in (xv, yv):
            a = (1 - tx) * c[k] + tx * c[k + ny]
            b = (1 - tx) * c[k + 1] + tx * c[k + ny + 1]
            out.append(a + ty * (b - a))
        length = math.sqrt(out[0] * out[0] + out[1] * out[1])
        if not length >= 1e-35 or not math.isfinite(length):
            return None
        return out[0] / length, out[1] / length

    def trace(x0, y0):
        parts = []
        for step in (h, -h):
            pts = [(x0, y0)]
            px, py = x0, y0
            while True:
                s = sample(px, py)
                if s is None:
                    break
                if method == 0:
                    qx, qy = px + step * s[0], py + step * s[1]
                elif method == 1:
                    m = sample(px + step * s[0] / 2, py + step * s[1] / 2)
                    if m is None:
                        break
                    qx, qy = px + step * m[0], py + step * m[1]
                else:
                    k1 = (step * s[0], step * s[1])
                    s2 = sample(px + k1[0] / 2, py + k1[1] / 2)
                    if s2 is None:
                        break
                    k2 = (step * s2[0], step * s2[1])
                    s3 = sample(px + k2[0] / 2, py + k2[1] / 2)
                    if s3 is None:
                        break
                    k3 = (step * s3[0], step * s3[1])
                    s4 = sample(px + k3[0], py + k3[1])
                    if s4 is None:
                        break
                    k4 = (step * s4[0], step * s4[1])
                    qx = px + k1[0] / 6 + k2[0] / 3 + k3[0] / 3 + k4[0] / 6
                    qy = py + k1[1] / 6 + k2[1] / 3 + k3[1] / 3 + k4[1] / 6
                if qx < 0 or qx > nx - 1 or qy < 0 or qy > ny - 1 or len(pts) >= max_points:
                    break
                pts.append((qx, qy))
                px, py = qx, qy
            parts.append(pts if len(pts) > 1 else [])
        return parts

    def pixel(p):
        i, j = int(p[0]), int(p[1])
        return i * ny + j if 0 <= i < nx and 0 <= j < ny else None

    hits = np.zeros(n, dtype=int)
    value = np.zeros(n)
    for i in range(nx):
        for j in range(ny):
            if hits[i * ny + j] >= 1:
                continue
            down, up = trace(i + 0.5, j + 0.5)
            if not down and not up:
                continue
            # The whole line from the upstream end to the downstream end.
            line = list(reversed(up[1:])) + (down if down else up[:1])
            seed = len(up) - 1 if up else 0
            if pixel(line[seed]) is None:
                continue
            # Box filter: K points each way that the line has, in the image.
            def window(c):
                vals = [tex[pixel(line[c])]]
                for m in range(1, K + 1):
                    for q in (c + m, c - m):
                        if 0 <= q < len(line) and pixel(line[q]) is not None:
                            vals.append(tex[pixel(line[q])])
                return vals
            w = window(seed)
            mean = sum(w) / len(w)
            value[pixel(line[seed])] += mean
            hits[pixel(line[seed])] += 1
            if not fast:
                continue
            # The sliding window keeps the box filter's content exactly: the
            # K points each way along the whole line, but entering points
            # count only while they lie in the part being walked.
            for direction, part in ((1, down), (-1, up)):
                total, count = mean * len(w), len(w)
                for m in range(1, L + 1):
                    if m >= len(part):
                        break
                    c = seed + direction * m
                    enter = c + direction * K
                    if 0 <= m + K < len(part):
                        total += tex[pixel(line[enter])]
                        count += 1
                    leave = c - direction * (K + 1)
                    if 0 <= leave < len(line):
                        total -= tex[pixel(line[leave])]
                        count -= 1
                    mean_m = total / count if count > 0 else total
                    total, count = mean_m * count, count
                    value[pixel(line[c])] += mean_m
                    hits[pixel(line[c])] += 1
    hit = hits > 0
    value[hit] /= hits[hit]
    if not np.array_equal(hits, got_hits):
        bad = np.flatnonzero(hits != got_hits)
        print("hits differ at", len(bad), "pixels, first", bad[0], hits[bad[0]], got_hits[bad[0]])
        return 1
    err = np.max(np.abs(value - got))
    if err > 1e-9:
        print("values differ by", err, "at", int(np.argmax(np.abs(value - got))))
        return 1
    print("OK", int(hit.sum()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
