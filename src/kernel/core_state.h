// Plot and device core of the per-thread state: level, device, page, window
// geometry, constants, message and error-file settings.
#pragma once

#include <cstdint>
#include <cstdio>

struct KernelCoreState {
  int level;                 // 0 no plot, 1 page level, 2 2D axis system, 3 colour/3D system
  int device_code;           // output device code, 0 = none chosen yet
  int vector_count;          // vectors drawn in this plot (protocol)
  int page_width;            // page size in plot units, set by kelini
  int page_height;
  int page_number;
  int origin_x;              // shift added to every plotted point
  int origin_y;
  int closed_plot_state;     // 0 open or none yet, 1 after kelfin, -1 after symfil DELE
  int host_little_endian;
  int device_attributes_enabled;

  // Window geometry and the per-window copies kept for the screen output.
  int window_geometry_mode;  // 0 default, 1 window, 2 winsiz
  int requested_window_x, requested_window_y;
  int requested_window_width, requested_window_height;
  int window_x_pixels, window_y_pixels;
  int window_width_pixels, window_height_pixels;
  int current_window_number;
  double saved_plot_to_pixel_scale[8];
  int16_t saved_window_x[8], saved_window_y[8];
  int16_t saved_window_width[8], saved_window_height[8];
  int saved_page_width[8], saved_page_height[8];

  // Background, scale, rotation and origin modes.
  int background_mode;
  int first_background_mode;
  uint8_t screen_mode;       // scrmod; 4 AUTO
  double scale_factor;       // sclfac
  uint8_t scale_mode;        // 0 DOWN, 1 FULL, 2 NONE
  uint8_t page_rotation;     // 0 none, 1 turned by 90 degrees, 2 NONE
  uint8_t page_origin_bottom;
  uint8_t internal_coordinates;

  // Window finishing and placement (read by the kernel, owned by the screen).
  uint8_t window_finish_mode;
  int window_delay_ms;
  int window_continue_key;
  uint8_t window_type;
  uint8_t window_justification;
  int external_window_state;
  int external_window_kind;  // setxid: 0 NONE, 1 WIND, 2 PIXM, 3 WIDG
  int external_window_id;
  int screen_colour_mode;
  int backing_store_mode;
  uint8_t messages_to_window;

  // Cursor, z-buffer and depth-sort settings.
  int cursor_shape;
  int cursor_position_mode;
  int cursor_units_pixels;
  int next_window_page_set;  // pagwin: the page of later opnwin windows
  int next_window_page_width, next_window_page_height;
  double zbuffer_resolution_factor;
  uint8_t zbuffer_depth_mode;
  uint8_t depth_sort_mode;

  // Logo settings.
  int logo_default_position;
  int logo_size;
  int logo_filled;
  int logo_colour_set;
  int logo_x, logo_y;        // upper left corner of the stored position
  int logo_colour_1;         // background
  int logo_colour_2;         // drawing colour
  double logo_angle;

  double plot_to_pixel_scale; // device units per plot unit
  double unit_factor;         // page unit in tenths of a millimetre
  double page_size_width;     // page size in tenths of a millimetre
  double page_size_height;
  double pi;
  double deg_to_rad_factor;
  double epsilon;
  int colour_depth;

  char format_keyword[5];
  uint8_t format_chosen;
  char page_format_name[5];

  // Messages and counters.
  int warning_count;
  int nan_point_count;
  int points_outside_scaling;
  int message_unit;          // 0 silent, 6 default, 1 unit(f), 17 error file open at kelini
  uint8_t warnings_on;
  uint8_t protocol_mode;     // 0 OFF, 1 ON, 2 FILE

  // Error file.
  uint8_t error_device;      // 0 CONS, 1 FILE, 2 APPE
  uint8_t error_file_name_set;
  uint8_t error_file_open;
  char error_file_name[257];

  char custom_message[81];
  char routine_name[9];
  // The routine the program called, while the library calls public routines
  // itself (see KeepRoutineName); empty otherwise.
  char caller_routine_name[9];
};
