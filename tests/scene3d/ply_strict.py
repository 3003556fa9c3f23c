"""Reads an ASCII PLY file of the library strictly and, with meshio, once
more; prints the vertex count, the face count, the vertices and the faces
as one JSON object.  Any deviation from the layout fails with a message."""
import json
import sys


def strict(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.endswith(b"\n") or b"\r" in data:
        raise SystemExit("lines must end with a newline")
    lines = data.decode("ascii").split("\n")[:-1]
    header = [
        "ply",
        "format ascii 1.0",
        "comment author: Kelvor",
        None,
        None,
        "property float x",
        "property float y",
        "property float z",
        "property uchar red",
        "property uchar green",
        "property uchar blue",
        None,
        "property list uchar int vertex_indices",
        "end_header",
    ]
    for i, want in enumerate(header):
        if want is not None and lines[i] != want:
            raise SystemExit("header line %d: %r" % (i + 1, lines[i]))
    if not lines[3].startswith("comment object: "):
        raise SystemExit("object comment")
    nv = int(lines[4].split()[2])
    nf = int(lines[11].split()[2])
    if lines[4] != "element vertex %d" % nv or lines[11] != "element face %d" % nf:
        raise SystemExit("element lines")
    body = lines[len(header):]
    if len(body) != nv + nf:
        raise SystemExit("%d body lines for %d + %d" % (len(body), nv, nf))
    vertices = []
    for line in body[:nv]:
        words = line.split(" ")
        if len(words) != 6:
            raise SystemExit("vertex line %r" % line)
        for w in words[:3]:
            if "." not in w or len(w.split(".")[1]) != 6:
                raise SystemExit("six decimals: %r" % line)
        rgb = [int(w) for w in words[3:]]
        if any(c < 0 or c > 255 for c in rgb):
            raise SystemExit("colour byte %r" % line)
        vertices.append([float(w) for w in words[:3]] + rgb)
    faces = []
    for line in body[nv:]:
        words = [int(w) for w in line.split(" ")]
        if words[0] != len(words) - 1 or any(v < 0 or v >= nv for v in words[1:]):
            raise SystemExit("face line %r" % line)
        faces.append(words[1:])
    return lines[3][len("comment object: "):], vertices, faces


def main():
    path = sys.argv[1]
    name, vertices, faces = strict(path)
    out = {"object": name, "vertices": vertices, "faces": faces}
    if len(sys.argv) > 2 and sys.argv[2] == "meshio":
        import meshio

        mesh = meshio.read(path, file_format="ply")
        out["meshio_points"] = len(mesh.points)
        out["meshio_cells"] = sum(len(c.data) for c in mesh.cells)
        out["meshio_red"] = [int(v) for v in mesh.point_data["red"]]
    print(json.dumps(out))


main()
