#!/usr/bin/python3
"""Projected plot positions of the box corners and centre of a 3D axis system,
computed with numpy from the published view formulas, independently of the
library.  Each input line holds one case:

  vmode vx vy vz fmode fx fy fz up_deg angle_deg front back ortho proj
  lx ly lz xa xe ya ye za ze px py nx ny

(vmode 0 automatic, 1 ABS, 2 USER, 3 ANGL; fmode 0 centre, 1 ABS, 2 USER;
angle_deg 0 = the default opening).  Each output line holds x y of the nine
points (corners 1..8, then the centre) and then Z/W of the same nine points.
"""
import sys

import numpy as np

PI = 3.1415927  # the single-precision pi of the view setters


def user_to_box(v, lim, lengths):
    a, e = lim[0::2], lim[1::2]
    return (v - a) * lengths / (e - a) - lengths / 2


def view_matrix(eye, focus, up, half, front, back, ortho, proj):
    d = eye - focus
    r = np.hypot(d[0], d[1])
    if r < 1e-6:
        u, v, w = np.array([1.0, 0, 0]), np.array([0, 1.0, 0]), np.array([0, 0, -1.0])
    else:
        R = np.linalg.norm(d)
        ca, sa, cb, sb = d[0] / r, d[1] / r, r / R, d[2] / R
        u = np.array([-sa, ca, 0.0])
        v = np.array([-ca * sb, -sa * sb, cb])
        w = np.array([-ca * cb, -sa * cb, -sb])
    c, s = np.cos(up), np.sin(up)
    u, v = c * u - s * v, s * u + c * v
    m = np.zeros((4, 4))
    for k, axis in enumerate((u, v, w)):
        m[k, :3] = axis
        m[k, 3] = -eye @ axis
    if proj == 0:
        t = np.tan(half)
        m[3] = m[2] * t
        if back < 0:
            m[2] = m[2] * t
            m[2, 3] -= t * front
        else:
            q = 1 - front / back
            m[2] = m[2] * (t / q)
            m[2, 3] -= t * front / q
    else:
        m[3] = [0, 0, 0, 2 / ortho]
        m[2] = m[2] * (1 / (2 * np.linalg.norm(eye)) if back < 0 else 1 / back)
    return m


def case(values):
    vmode, vx, vy, vz, fmode, fx, fy, fz, up, angle, front, back, ortho, proj = values[:14]
    lengths = np.array(values[14:17])
    lim = np.array(values[17:23])
    px, py, nx, ny = values[23:27]
    vmode, fmode, proj = int(vmode), int(fmode), int(proj)
    eye = np.array([vx, vy, vz])
    if vmode == 2:
        eye = user_to_box(eye, lim, lengths)
    elif vmode == 3:
        deg = PI / 180
        az, el, dist = vx * deg, vy * deg, vz
        eye = np.array([dist * np.cos(el) * np.sin(az), dist * np.cos(el) * np.cos(az), dist * np.sin(el)])
    if vmode == 0 or np.all(np.abs(eye) <= lengths / 2):
        eye = np.array([2, -2.5, 2]) * lengths
    focus = {0: np.zeros(3), 1: np.array([fx, fy, fz]), 2: user_to_box(np.array([fx, fy, fz]), lim, lengths)}[fmode]
    half = 0.24497869610786438 if angle == 0 else angle * PI / 360
    m = view_matrix(eye, focus, up * PI / 180, half, front, back, ortho, proj)
    signs = [(-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1), (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1),
             (0, 0, 0)]
    pts = np.array([[*(np.array(s) * lengths / 2), 1.0] for s in signs])
    h = pts @ m.T
    scale, cx, cy = min(nx, ny) / 2, px + nx / 2, py - ny / 2
    x = scale * h[:, 0] / h[:, 3] + cx
    y = -scale * h[:, 1] / h[:, 3] + cy
    depth = h[:, 2] / h[:, 3]
    out = []
    for i in range(9):
        out += [x[i], y[i]]
    out += list(depth)
    return " ".join(repr(float(v)) for v in out)


def main():
    with open(sys.argv[1]) as f, open(sys.argv[2], "w") as g:
        for line in f:
            if line.strip():
                g.write(case([float(t) for t in line.split()]) + "\n")


main()
