#!/usr/bin/python3
"""Reads a PLY polygon file with meshio and writes its faces, one line each:
the vertex count, then x y z red green blue of every vertex of the face.
Faces come grouped by their vertex count, as meshio groups its cells.

Usage: ply_faces.py FILE.ply OUT.txt
"""
import sys

import meshio

mesh = meshio.read(sys.argv[1])
colours = [mesh.point_data[c] for c in ("red", "green", "blue")]
with open(sys.argv[2], "w") as out:
    for block in mesh.cells:
        for face in block.data:
            words = [str(len(face))]
            for v in face:
                p = mesh.points[v]
                words += ["%.7g" % p[0], "%.7g" % p[1], "%.7g" % p[2]]
                words += [str(int(c[v])) for c in colours]
            out.write(" ".join(words) + "\n")
