// The per-thread state record.  It is assembled from the blocks of the
// subsystems, in a fixed order, and ends with the pointers to the sub-records
// that the subsystems create on demand.  The record is plain data, allocated
// zero-filled; nothing in it has a constructor.
#pragma once

#include <type_traits>

#include "axes/axis_state.h"
#include "contour/contour_state.h"
#include "contour/contour_trace_state.h"
#include "draw/backends/cgm_state.h"
#include "draw/backends/ipe_state.h"
#include "draw/backends/pdf_state.h"
#include "draw/backends/ps_state.h"
#include "draw/backends/svg_state.h"
#include "draw/backends/wmf_state.h"
#include "draw/colour_state.h"
#include "draw/dash_state.h"
#include "draw/line_state.h"
#include "draw/polyline_state.h"
#include "draw/transform_state.h"
#include "kernel/core_state.h"
#include "kernel/files_state.h"
#include "maps/map_state.h"
#include "objects3d/objects3d_state.h"
#include "raster/image_state.h"
#include "scene3d/scene_state.h"
#include "text/text_state.h"

struct PdfState;
struct WmfRecord;
struct DepthSortList;
struct OutputRecord;
struct WidgetContext;
struct StreamGrid;
struct LoadedImage;
struct TrueTypeState;
struct FitsState;
struct PlyCollector;

struct SubRecordState {
  PdfState *pdf_state;
  WmfRecord *wmf_record;
  DepthSortList *depth_sort_list;
  OutputRecord *output_record;
  WidgetContext *widget_context;
  StreamGrid *stream_grid;
  LoadedImage *loaded_image;
  TrueTypeState *truetype_state;
  FitsState *fits_state;
  PlyCollector *ply_collector;
};

struct GlobalState : KernelCoreState,
                     ColourState,
                     LineAttributeState,
                     PolylineState,
                     DashState,
                     CgmWriterState,
                     PsWriterState,
                     SvgWriterState,
                     IpeWriterState,
                     PenTextState,
                     AxisSettingsState,
                     OutputFilesState,
                     PdfWriterState,
                     WmfWriterState,
                     AxisSystemState,
                     ColourBarState,
                     View3DState,
                     ShadingModeState,
                     SurfaceSettingsState,
                     MapState,
                     CurveAttributeState,
                     LegendBarPieState,
                     SurfaceContourState,
                     ContourTraceState,
                     FontState,
                     TransformShieldState,
                     DateState,
                     ImageState,
                     LightingState,
                     Objects3DState,
                     QuickPlotState,
                     HiddenLineState,
                     SubRecordState {};

static_assert(std::is_trivially_copyable_v<GlobalState> &&
                  std::is_trivially_default_constructible_v<GlobalState>,
              "the state record must stay plain data");

// Lookup and lifetime of the records (see state.cpp).
GlobalState *global_state_table(int mode, int *status);
GlobalState *current_global_state();
void global_lock(int op);
// The first-use settings of a new record; routine entry writes them when it
// makes the record.  They are the plot layer's (plot/first_use_defaults.cpp).
void write_first_use_defaults(GlobalState *st);
// True when the first byte in memory of the integer 1 is 1.
bool host_is_little_endian();
