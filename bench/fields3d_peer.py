"""The VTK peers of fields3d_bench_main, one workload per process, each
rendered off-screen into an 853 x 603 PNG:

  fields3d_peer.py stream N SEEDFILE FILE  vtkStreamTracer (RK4, both ways,
                                           steps of 0.01 of the x range, at
                                           most 1000 a way) of the nested-tori
                                           field on an N^3 grid over [-1, 1]^3
                                           from the seeds in SEEDFILE, drawn
                                           as lines; prints the points traced
  fields3d_peer.py vecf3d N FILE           vtkGlyph3D of cones of 100 facets
                                           at the N points of the same field,
                                           with a line shaft each (vtkHedgeHog),
                                           lit
  fields3d_peer.py empty FILE              the start alone: an empty scene
                                           rendered the same way
"""
import sys

import numpy as np
import vtk
from vtk.util import numpy_support


def tori(x, y, z):
    rho = np.hypot(x, y) + 1e-12
    er0, er1 = x / rho, y / rho
    return -z * er0 - 0.6 * er1, -z * er1 + 0.6 * er0, rho - 0.5


def vectors(u, v, w):
    a = numpy_support.numpy_to_vtk(np.ascontiguousarray(np.stack([u, v, w], axis=1)), deep=1)
    a.SetName("v")
    return a


def render(actors, path):
    renderer = vtk.vtkRenderer()
    for a in actors:
        renderer.AddActor(a)
    window = vtk.vtkRenderWindow()
    window.SetOffScreenRendering(1)
    window.SetSize(853, 603)
    window.AddRenderer(renderer)
    renderer.ResetCamera()
    window.Render()
    grab = vtk.vtkWindowToImageFilter()
    grab.SetInput(window)
    grab.ReadFrontBufferOff()
    writer = vtk.vtkPNGWriter()
    writer.SetFileName(path)
    writer.SetInputConnection(grab.GetOutputPort())
    writer.Write()


def actor(port):
    mapper = vtk.vtkPolyDataMapper()
    mapper.SetInputConnection(port)
    mapper.ScalarVisibilityOff()
    a = vtk.vtkActor()
    a.SetMapper(mapper)
    return a


def stream(n, seed_file, path):
    g = np.linspace(-1.0, 1.0, n)
    # VTK's point order runs x fastest.
    Z, Y, X = np.meshgrid(g, g, g, indexing="ij")
    u, v, w = (c.ravel() for c in tori(X, Y, Z))
    image = vtk.vtkImageData()
    image.SetDimensions(n, n, n)
    image.SetOrigin(-1, -1, -1)
    image.SetSpacing(2 / (n - 1), 2 / (n - 1), 2 / (n - 1))
    image.GetPointData().SetVectors(vectors(u, v, w))
    seeds = np.loadtxt(seed_file, ndmin=2)
    points = vtk.vtkPoints()
    points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(seeds), deep=1))
    source = vtk.vtkPolyData()
    source.SetPoints(points)
    tracer = vtk.vtkStreamTracer()
    tracer.SetInputData(image)
    tracer.SetSourceData(source)
    tracer.SetIntegratorTypeToRungeKutta4()
    tracer.SetIntegrationDirectionToBoth()
    tracer.SetIntegrationStepUnit(vtk.vtkStreamTracer.LENGTH_UNIT)
    tracer.SetInitialIntegrationStep(0.02)
    tracer.SetMaximumNumberOfSteps(1000)
    tracer.SetMaximumPropagation(20.0)
    tracer.SetTerminalSpeed(1e-12)
    tracer.Update()
    render([actor(tracer.GetOutputPort())], path)
    print(tracer.GetOutput().GetNumberOfPoints())


def vecf3d(n, path):
    i = np.arange(n)
    x = -0.9 + 1.8 * np.fmod(0.5 + 0.8191725133961645 * i, 1.0)
    y = -0.9 + 1.8 * np.fmod(0.5 + 0.6710436067037893 * i, 1.0)
    z = -0.9 + 1.8 * np.fmod(0.5 + 0.5497004779019703 * i, 1.0)
    u, v, w = tori(x, y, z)
    points = vtk.vtkPoints()
    points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(np.stack([x, y, z], axis=1)), deep=1))
    data = vtk.vtkPolyData()
    data.SetPoints(points)
    data.GetPointData().SetVectors(vectors(u, v, w))
    # The arrows' length: the mean spacing of the points over the longest vector.
    scale = 1.8 / n ** (1 / 3) / np.sqrt(u * u + v * v + w * w).max()
    cone = vtk.vtkConeSource()
    cone.SetResolution(100)
    cone.CappingOff()
    cone.SetHeight(0.3)
    cone.SetRadius(0.3 * np.tan(np.radians(20)))
    cone.SetCenter(0.85, 0, 0)  # the tip at the vector's end
    glyphs = vtk.vtkGlyph3D()
    glyphs.SetInputData(data)
    glyphs.SetSourceConnection(cone.GetOutputPort())
    glyphs.SetVectorModeToUseVector()
    glyphs.SetScaleModeToScaleByVector()
    glyphs.SetScaleFactor(scale)
    shafts = vtk.vtkHedgeHog()
    shafts.SetInputData(data)
    shafts.SetScaleFactor(scale)
    render([actor(glyphs.GetOutputPort()), actor(shafts.GetOutputPort())], path)


if __name__ == "__main__":
    if sys.argv[1] == "empty":
        render([], sys.argv[2])
    elif sys.argv[1] == "stream":
        stream(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    else:
        vecf3d(int(sys.argv[2]), sys.argv[3])
