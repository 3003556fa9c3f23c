// OpenGL windows of the platform layer: GLX on the X display of the window
// presenter.  libGL.so.1 is opened with dlopen on first use and every entry
// is taken with glXGetProcAddress, so the library links nothing of OpenGL;
// without a display, libGL or GLX nothing here is available.
//
// A surface is an X window of an RGBA visual with 16 depth bits (double
// buffered when asked) that covers the client area of a layer window, with
// its rendering context.  The OpenGL 1.1 entries the screen back end draws
// with are in the table of gl_api(); the constants below are OpenGL's.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/window.h"

using GlEnum = unsigned int;

constexpr GlEnum kGlPoints = 0x0000, kGlLines = 0x0001, kGlLineStrip = 0x0003, kGlTriangles = 0x0004;
constexpr GlEnum kGlQuads = 0x0007, kGlPolygon = 0x0009;
constexpr GlEnum kGlDepthBufferBit = 0x00000100, kGlColorBufferBit = 0x00004000, kGlListBit = 0x00020000;
constexpr GlEnum kGlCurrentBit = 0x00000001;
constexpr GlEnum kGlLineSmooth = 0x0B20, kGlDepthTest = 0x0B71, kGlBlend = 0x0BE2, kGlScissorTest = 0x0C11;
constexpr GlEnum kGlLequal = 0x0203, kGlSrcAlpha = 0x0302, kGlOneMinusSrcAlpha = 0x0303;
constexpr GlEnum kGlFront = 0x0404, kGlBack = 0x0405;
constexpr GlEnum kGlUnsignedByte = 0x1401, kGlColor = 0x1800, kGlRgb = 0x1907, kGlRgba = 0x1908;
constexpr GlEnum kGlModelview = 0x1700, kGlProjection = 0x1701, kGlCompile = 0x1300;
constexpr GlEnum kGlUnpackAlignment = 0x0CF5, kGlPackAlignment = 0x0D05;

// The OpenGL 1.1 entries (names without the gl prefix).
struct GlApi {
  void (*Begin)(GlEnum mode);
  void (*End)();
  void (*Vertex2i)(int x, int y);
  void (*Vertex2f)(float x, float y);
  void (*Vertex3f)(float x, float y, float z);
  void (*Color3f)(float r, float g, float b);
  void (*Color4f)(float r, float g, float b, float a);
  void (*Clear)(GlEnum mask);
  void (*ClearColor)(float r, float g, float b, float a);
  void (*Viewport)(int x, int y, int w, int h);
  void (*MatrixMode)(GlEnum mode);
  void (*LoadIdentity)();
  void (*Ortho)(double l, double r, double b, double t, double n, double f);
  void (*PushMatrix)();
  void (*PopMatrix)();
  void (*Translatef)(float x, float y, float z);
  void (*Scalef)(float x, float y, float z);
  void (*Rotatef)(float angle, float x, float y, float z);
  void (*DrawBuffer)(GlEnum buffer);
  void (*ReadBuffer)(GlEnum buffer);
  void (*Enable)(GlEnum cap);
  void (*Disable)(GlEnum cap);
  void (*Scissor)(int x, int y, int w, int h);
  void (*DepthFunc)(GlEnum func);
  void (*BlendFunc)(GlEnum s, GlEnum d);
  void (*LineWidth)(float w);
  void (*PointSize)(float s);
  void (*RasterPos2i)(int x, int y);
  void (*DrawPixels)(int w, int h, GlEnum format, GlEnum type, const void *pixels);
  void (*ReadPixels)(int x, int y, int w, int h, GlEnum format, GlEnum type, void *pixels);
  void (*CopyPixels)(int x, int y, int w, int h, GlEnum type);
  void (*PixelStorei)(GlEnum name, int value);
  void (*Flush)();
  void (*Finish)();
  unsigned (*GenLists)(int range);
  void (*NewList)(unsigned list, GlEnum mode);
  void (*EndList)();
  void (*CallList)(unsigned list);
  void (*DeleteLists)(unsigned list, int range);
  void (*ListBase)(unsigned base);
  void (*PushAttrib)(GlEnum mask);
  void (*PopAttrib)();
};

// 1 when a display with GLX and an RGBA visual of 16 depth bits can be had
// on the calling thread (libGL is loaded on the first call).
int gl_available();
// The entries; only valid after gl_available() gave 1.
const GlApi &gl_api();

// Steps of gl_create_surface that can fail (the error number of the step in
// *error, GLX's own error code or 0).
enum GlFailure { kGlOk = 0, kGlNoPixelFormat = 1, kGlCannotSetFormat = 2, kGlNoContext = 3, kGlCannotActivate = 4 };

// A surface over the client area of the window, its context made current.
// Null on failure, with the failed step and its error number.
GdiHandle gl_create_surface(WinHandle window, int double_buffer, int *failure, int *error);
// The surface's rendering context (an opaque handle).
void *gl_surface_context(GdiHandle surface);
// Makes the surface's context current on the calling thread; null makes none
// current.  1 on success.
int gl_make_current(GdiHandle surface);
// Deletes the context and the surface's X window.
void gl_destroy_surface(GdiHandle surface);

// Builds 256 display lists from base with the outline glyphs of the
// Windows-1252 codes 0..255 of the font, in units of the font's size, each
// ending with the advance as a translation along x.
void gl_build_font_lists(GdiHandle font, int font_size, unsigned base);
