// The back-end record shared by the pixel back ends (the screen and the
// in-memory raster) and the WMF/EMF writer, with the window manager of the
// graphics windows.  Handles of the platform layer are opaque pointers here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/state.h"

using PlatformHandle = void *;

struct BdfFont;

struct WindowSlot {
  char *title;
  PlatformHandle window;
  PlatformHandle bitmap;
  PlatformHandle dc;
  PlatformHandle gl_dc, gl_context;
  int32_t view_width, view_height;
  int32_t bitmap_width, bitmap_height;
  int32_t draw_width, draw_height;
  int32_t frame_x, frame_y;
  int32_t client_width, client_height;
  int32_t clip[4];
  uint8_t open;
  uint8_t external;
  uint8_t finished;
  uint8_t scrollable;
  uint8_t hidden;
};

struct PaletteEntry {
  uint8_t red, green, blue, flags;
};

struct ScreenPoint {
  int32_t x, y;
};

struct BitmapInfo {
  int32_t type, width, height, row_bytes;
  int16_t planes, bits_per_pixel;
  void *bits;
};

struct WindowManager {
  uint8_t *pixel_bits;
  int32_t *input_x, *input_y;
  PlatformHandle current_window;
  PlatformHandle external_window;
  PlatformHandle memory_dc;
  WindowSlot slots[8];
  PlatformHandle image_dc;
  PlatformHandle gl_dc, gl_context;
  PlatformHandle current_bitmap;
  PlatformHandle image_old_bitmap;
  int64_t pixmap_id;
  PlatformHandle pen;
  PlatformHandle palette;
  PaletteEntry palette_entries[256];
  uint32_t colour_ref;
  ScreenPoint screen_points[100];
  int32_t client_size[2];
  int32_t pixel_buffer_bytes;
  uint32_t pen_style;
  PlatformHandle old_font, font;
  BitmapInfo bitmap_info;
  int32_t screen_count;
  int32_t current_slot;
  int32_t plot_slot;
  int32_t previous_slot;
  int32_t saved_dc_state;
  int32_t class_cursor;
  int32_t input_cursor;
  int32_t input_code;
  int32_t band_x1, band_y1, band_x2, band_y2;
  int32_t input_count, input_max;
  int32_t palette_size;
  int32_t font_leading, font_angle, font_size;
  uint32_t gl_list_base;
  uint8_t show_windows;
  uint8_t initialised;
  uint8_t wait_kind;
  uint8_t screen_line_carried;
  uint8_t external_mode;
  uint8_t pixmap_mode;
  uint8_t input_mode;
  uint8_t band_state;
  uint8_t input_overflow;
  uint8_t palette_mode;
  uint8_t colour_reduction;
  uint8_t backing_store;
  uint8_t continue_key;
  uint8_t plot_windows_opening;
  uint8_t class_registered;
  uint8_t final_wait;
  uint8_t colour_mode;
  uint8_t winfont_selected;
  uint8_t page_wait;
  uint8_t no_border;
  uint8_t placement;
  uint8_t scroll_bars;
  uint8_t resize_pending;
};

struct WidgetBacking {
  PlatformHandle window;
  PlatformHandle dc;
  PlatformHandle bitmap;
  int32_t view_width, view_height;
  int32_t bitmap_width, bitmap_height;
  uint8_t scrollable;
};

using ProjectionCallback = void (*)(double *, double *);
// The pie-segment routine as stored: every argument by address.  While
// callbacks_by_reference is 0 it is called with the segment number, value
// and percentage by value instead (PieCallbackByValue).
using PieCallback = void (*)(int *, double *, double *, int *, int *, double *, int *, int *, int *, int *);
using PieCallbackByValue = void (*)(int, double, double, int *, int *, double *, int *, int *, int *, int *);
using WindowSizeCallback = void (*)(int *, int *, int *, int *, int *);

struct OutputRecord {
  WindowManager *window_manager;
  WidgetBacking **widget_backings;
  float *zbuffer;
  BdfFont *current_bdf_font;
  BdfFont *bdf_fonts[12];
  uint8_t *current_raster;
  uint8_t *main_raster;
  uint8_t *alpha_raster;
  uint8_t *gl_row_buffer;
  int32_t gl_row_pixels;  // pixels the row buffer holds
  ProjectionCallback projection_callback;
  PieCallback pie_callback;
  WindowSizeCallback window_size_callback;
  int32_t desktop_width, desktop_height;
  int32_t area_width, area_height;
  int32_t alpha_width, alpha_height;  // the size the alpha raster was made with
  int32_t clip_x1, clip_y1, clip_x2, clip_y2;
  int32_t bits_per_pixel;
  int32_t transparent_colour;
  int32_t device_line_width, device_line_cap, device_line_join;
  int32_t raster_x[100], raster_y[100];
  int32_t raster_count;
  float depth_epsilon;
  int32_t widget_backing_count;
  int32_t row_bytes;
  int32_t resized_window;
  uint32_t colour;
  uint8_t transparent_rgb[3];
  uint8_t white_background;
  uint8_t table_kind;
  uint8_t red[256], green[256], blue[256];
  uint8_t is_screen;
  uint8_t direct_pixels;
  uint8_t colour_index;
  uint8_t colour_rgb[3];
  uint8_t palette_index;
  uint8_t alpha;
  uint8_t draw_target;
  uint8_t saved_draw_target;
  uint8_t blend_kind;
  uint8_t raster_line_carried;
  uint8_t callbacks_by_reference;
  uint8_t clipping_on;
  uint8_t opengl;
  uint8_t lighting_flag;
  uint8_t depth_test_on;
  uint8_t alpha_blending_on;
  uint8_t line_smoothing;
  uint8_t four_bytes_per_pixel;
  uint8_t bdf_font_loaded[12];
  // The size of the ZBuffer, fixed when it is begun.
  int32_t zbuffer_width, zbuffer_height;
};

// Pen style word for wide pens: a geometric pen with an end cap and a join.
constexpr uint32_t kPenGeometric = 0x00010000;
constexpr uint32_t kPenEndcapRound = 0x00000000;
constexpr uint32_t kPenEndcapSquare = 0x00000100;
constexpr uint32_t kPenEndcapFlat = 0x00000200;
constexpr uint32_t kPenJoinRound = 0x00000000;
constexpr uint32_t kPenJoinBevel = 0x00001000;
constexpr uint32_t kPenJoinMiter = 0x00002000;
uint32_t pen_style_word(int cap, int join);

// Mode 0: new record with a window manager; 1: record alone; 2: add a window
// manager to the given record.  Returns the record to use, or null when
// memory is short (the caller reports warning 53; a given record is kept).
OutputRecord *output_record_alloc(OutputRecord *existing, int mode);
void output_record_defaults(OutputRecord *record);
// The record of the state, created without a window manager when missing;
// null when it cannot be allocated.
OutputRecord *ensure_output_record(GlobalState *st);
// The allocator of the records (calloc; tests make it fail).  Null restores calloc.
using RecordAllocator = void *(*)(size_t, size_t);
void output_record_set_allocator(RecordAllocator allocator);
