// Output files and format options of the per-thread state.
#pragma once

#include <cstdint>
#include <cstdio>

struct OutputFilesState {
  FILE *message_file;        // receives messages and the protocol; null = standard output
  FILE *error_file;          // the open error file

  FILE *plot_file;
  char *output_line;         // the 80-character output line buffer (82 bytes)
  int output_line_length;
  int line_buffer_fill;

  char plot_file_name[257];
  char saved_plot_file_name[257];
  int plot_file_name_state;  // 0 default, 1 setfil since kelini, 2 setfil name kept
  uint8_t file_mode;         // 0 COUN, 1 DELE, 2 BREA, 3 VERS
  uint8_t file_separator;    // 0 UNDE, 1 HYPH, 2 NONE
  uint8_t file_number_form;  // 0 SHOR, 1 LONG
  uint8_t file_digits;       // 2..6
  uint8_t include_scaling;   // 0 OFF, 1 PAGE, 2 VIEW

  int install_dir_set;
  char install_dir[257];

  // Format options of the vector and raster writers.
  int cgm_version;
  uint8_t cgm_picture_name_set;
  uint8_t cgm_background_set;
  uint8_t hardware_origin_set;
  int hardware_origin[2];
  uint8_t hardware_page_set;
  int hardware_page[2];
  double hardware_scale;
  int hpgl_plotter_kind;
  int ps_single_page;
  uint8_t ps_info_set;
  int pdf_options;
  int wmf_format;
  int tiff_resolution;
  int tiff_resolution_unit;
  int bmp_resolution;
  int png_transparency;
  int gif_transparency;
  uint8_t colour_table_from_file;
  char colour_file_name[257];
  uint8_t ply_output_on;
  uint8_t file_box_set;
  uint8_t file_colour_mode;  // 0 ALL, 1 NONE: colours of included vector files
  uint8_t file_window_set;
  int file_box[4];           // x, y (upper-left, plot units), width, height
  int file_window[4];        // x, y, width, height in pixels of the included image
  int image_clip_set;
  int tiff_window_set;
  int tiff_origin[2];
  int tiff_window[4];        // x, y, width, height in pixels of the wtiff file
};
