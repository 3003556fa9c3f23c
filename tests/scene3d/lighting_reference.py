#!/usr/bin/python3
"""Lit colours of surface points, as packed colour words, computed with numpy
from the published lighting model, independently of the library.  Each input
line holds one query:

  eye(3) global_ambient(3) mat_ambient(3) mat_diffuse(3) mat_specular(3) shininess
  then 8 lights: on pos(3) ambient(3) diffuse(3) specular(3) c0 c1 c2
  then point(3) normal(3)

Each output line holds the colour word 0x01BBGGRR as a decimal integer.
"""
import sys

import numpy as np


def lit(v):
    eye, ga, ma, md, ms = (np.array(v[i:i + 3]) for i in (0, 3, 6, 9, 12))
    shin = v[15]
    lights = v[16:16 + 8 * 16]
    p, n = np.array(v[144:147]), np.array(v[147:150])
    V = eye - p
    V = V / np.linalg.norm(V)
    c = ga * ma
    for k in range(8):
        l = lights[16 * k:16 * (k + 1)]
        if l[0] != 1:
            continue
        L = np.array(l[1:4]) - p
        d = np.linalg.norm(L)
        L = L / d
        la, ld, ls = np.array(l[4:7]), np.array(l[7:10]), np.array(l[10:13])
        att = l[13] + l[14] * d + l[15] * d * d
        NL = n @ L
        R = 2 * NL * n - L
        RV = R @ V
        diffuse = md * ld * NL if NL >= 0 else np.zeros(3)
        s = ms * ls
        specular = np.where((s > 1e-35) & (NL > 1e-7) & (RV > 0), s * (RV if RV > 0 else 1.0) ** shin, 0.0)
        c = c + (ma * la + diffuse + specular) / att
    c = np.minimum(c, 1.0)
    r, g, b = (int(255 * x + 0.5) for x in c)
    return 0x01000000 + b * 65536 + g * 256 + r


with open(sys.argv[1]) as f, open(sys.argv[2], "w") as out:
    for line in f:
        if line.strip():
            out.write("%d\n" % lit([float(t) for t in line.split()]))
