#!/usr/bin/python3
"""Reads the PLY files of the solids test with VTK's vtkPLYReader and with
`assimp info` and checks them against values computed here from the shapes'
definitions: face and vertex counts, the sphere's radius, the edges of the
Platonic solids, the pike's tip and the rings of a tube.

Usage: solids_consumers.py DIR   (exit 1 and a line per failure)
"""
import math
import re
import subprocess
import sys

import vtk

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def read(path):
    reader = vtk.vtkPLYReader()
    reader.SetFileName(path)
    reader.Update()
    mesh = reader.GetOutput()
    points = [mesh.GetPoint(i) for i in range(mesh.GetNumberOfPoints())]
    faces = []
    ids = vtk.vtkIdList()
    for c in range(mesh.GetNumberOfCells()):
        mesh.GetCellPoints(c, ids)
        faces.append([ids.GetId(k) for k in range(ids.GetNumberOfIds())])
    return points, faces


def assimp_faces(path):
    out = subprocess.run(["assimp", "info", path], capture_output=True, text=True).stdout
    m = re.search(r"^Faces:\s+(\d+)", out, re.M)
    return int(m.group(1)) if m else -1


def clusters(points, tol=1e-5):
    kept = []
    for p in points:
        if not any(math.dist(p, q) < tol for q in kept):
            kept.append(p)
    return len(kept)


def main(folder):
    # Sphere of radius 0.5 at (0.1, -0.2, 0.3), 12 longitude and 6 latitude
    # steps: 72 quads; its distinct points are 12 x 5 rings and two poles.
    pts, faces = read(folder + "/sphere.ply")
    check(len(faces) == 72, f"sphere faces {len(faces)}")
    check(assimp_faces(folder + "/sphere.ply") >= 72, "assimp reads the sphere")
    check(clusters(pts) == 12 * 5 + 2, f"sphere points {clusters(pts)}")
    worst = max(abs(math.dist(p, (0.1, -0.2, 0.3)) - 0.5) for p in pts)
    check(worst < 1e-5, f"sphere radius off by {worst}")

    # The four Platonic solids other than the cube, edge 0.7.
    for name, nf, nv, size in (("tetra", 4, 4, 3), ("octa", 8, 6, 3), ("dodeca", 12, 20, 5), ("icosa", 20, 12, 3)):
        path = f"{folder}/{name}.ply"
        pts, faces = read(path)
        check(len(faces) == nf and len(pts) == nv, f"{name}: {len(faces)} faces, {len(pts)} points")
        check(assimp_faces(path) >= nf, f"assimp reads {name}")
        check(all(len(f) == size for f in faces), f"{name}: face sizes")
        edges = [math.dist(pts[f[k]], pts[f[(k + 1) % len(f)]]) for f in faces for k in range(len(f))]
        check(max(abs(e - 0.7) for e in edges) < 1e-5, f"{name}: edges {min(edges)} .. {max(edges)}")
        # Every edge is shared by exactly two faces: a closed solid.
        count = {}
        for f in faces:
            for k in range(len(f)):
                e = tuple(sorted((f[k], f[(k + 1) % len(f)])))
                count[e] = count.get(e, 0) + 1
        check(set(count.values()) == {2}, f"{name}: not closed")

    # Pike from (-0.2, 0.1, -0.3) to (0.4, 0.5, 0.6), radius 0.25, 9 x 4,
    # both sides (an open shell under AUTO): its tip is the second point.
    pts, faces = read(folder + "/pike.ply")
    check(len(faces) == 2 * 36, f"pike faces {len(faces)}")
    tip = min(math.dist(p, (0.4, 0.5, 0.6)) for p in pts)
    check(tip < 1e-5, f"pike tip {tip} from the second point")
    axis = [0.6, 0.4, 0.9]
    length = math.sqrt(sum(a * a for a in axis))
    base = [p for p in pts if abs(sum((p[i] - (-0.2, 0.1, -0.3)[i]) * axis[i] for i in range(3)) / length) < 1e-5]
    check(len(base) >= 9 and all(abs(math.dist(p, (-0.2, 0.1, -0.3)) - 0.25) < 1e-5 for p in base),
          f"pike base circle ({len(base)} points)")

    # crvt3d through 5 points with a repeated one, radii up to 0.1 (20
    # sides): 3 segments of 20 faces and 4 rings of 20 points.
    pts, faces = read(folder + "/tube.ply")
    check(len(faces) == 60, f"tube faces {len(faces)}")
    check(clusters(pts) == 80, f"tube points {clusters(pts)}")
    check(assimp_faces(folder + "/tube.ply") >= 60, "assimp reads the tube")

    # Torus section 0..90 degrees, 7 ring points, 9 section points: 6 x 8
    # quads a side, both sides; every point on the elliptic section.
    pts, faces = read(folder + "/torus.ply")
    check(len(faces) == 2 * 48, f"torus faces {len(faces)}")
    worst = 0
    for x, y, z in pts:
        rho = math.hypot(x, y)
        worst = max(worst, abs(((rho - 0.45) / 0.15) ** 2 + (z / 0.1) ** 2 - 1))
    check(worst < 1e-4, f"torus section off by {worst}")
    check(clusters(pts) == 7 * 8, f"torus points {clusters(pts)}")

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
