// Axis-system geometry, frame and label, tick and name options: what each
// stores, what it refuses, and the other targets of the label routines.
#include <cstring>
#include <string>

#include "axes/axis_fixture.h"
#include "support/gkskel_reader.h"

// Checks the axis options by calling each setter with good and bad arguments and comparing the
// global state, the values of the matching get routines and the text of the warnings. Most tests
// open a plot with open_plot and then read the state through st_, while messages returns what the
// calls inside it print. A refused call must leave the old value in place, so many checks look at
// a field again after a warning. Some tests assign st_->level by hand to reach a level check
// without building the axis system for it. Several small results are often packed into one decimal
// number, one per digit. One test closes the plot and reads the drawing back from the metafile.
TEST_F(AxisTest, GeometryChecksBothValues) {
  open_plot();
  const int nx = st_->axis_length[0], ny = st_->axis_length[1];
  std::string out = messages([] {
    // Each call pairs the refused length 1 with a valid 500, so a routine that stored the good
    // half before refusing would change nx or ny.
    axslen(1, 500);
    axslen(500, 1);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in axslen!   ( 1)"), std::string::npos) << out;
  EXPECT_EQ(st_->axis_length[0], nx);
  EXPECT_EQ(st_->axis_length[1], ny);
  axslen(1200, 700);
  int lx, ly, lz;
  getlen(&lx, &ly, &lz);
  EXPECT_EQ(lx * 10000 + ly, 12000700);

  // A position whose x plus the origin shift leaves the page.
  const int px = st_->axis_position_x;
  origin(100, 0);
  // The warning reports the shifted position, not the argument: page width - 50 + 100 = page width
  // + 50.
  out = messages([&] { axspos(st_->page_width - 50, 300); });
  EXPECT_NE(out.find("( " + std::to_string(st_->page_width + 50) + ")"), std::string::npos) << out;
  EXPECT_EQ(st_->axis_position_x, px);
  axsorg(400, 500);
  EXPECT_EQ(st_->axis_origin_given, 1);
  // The position and the origin exclude each other: axspos clears the flag that axsorg has just
  // set, so the later call wins.
  axspos(300, 1800);
  EXPECT_EQ(st_->axis_origin_given, 0);
  out = messages([] { axstyp("CIRCLE"); });
  EXPECT_NE(out.find("(CIRCLE)"), std::string::npos) << out;
  axstyp("ADMI");
  EXPECT_EQ(st_->smith_admittance, 1);
  // Keywords are matched without regard to case.
  axstyp("cross");
  EXPECT_EQ(st_->crossed_axes, 1);
  // Geometry is accepted at page level only.
  st_->level = 2;
  out = messages([] { axslen(900, 900); });
  EXPECT_NE(out.find("Warning 3: Incorrect level in axslen!   ( 2)"), std::string::npos) << out;
  st_->level = 1;
}

TEST_F(AxisTest, PositionWithThePageOriginAtTheBottom) {
  // The plot is opened step by step here because page has to fix the height at 2100, on which the
  // expected row below depends.
  metafl("GKSK");
  setfil("axes.met");
  page(2971, 2100);
  capture_stdout([] { kelini(); });
  st_ = current_global_state();
  pagorg("BOTT");
  axspos(300, 1850);
  // Rows are stored from the top, counted from 0 to 2099, so 1850 from the bottom becomes 2099 -
  // 1850 = 249. getpos undoes this and returns the caller's 1850.
  EXPECT_EQ(st_->axis_position_y, 249);
  int x, y;
  getpos(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 1850);
}

TEST_F(AxisTest, FrameColoursAndCentring) {
  open_plot();
  std::string out = messages([] { axclrs(-2, "LINE", "X"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in axclrs!   ( -2)"), std::string::npos) << out;
  EXPECT_EQ(st_->axis_part_colour[0][0], -1);
  axclrs(3, "ALL", "XY");
  axclrs(7, "NAME", "Z");
  for (int part = 0; part < 4; ++part) {
    EXPECT_EQ(st_->axis_part_colour[0][part], 3);
    EXPECT_EQ(st_->axis_part_colour[1][part], 3);
    // Part 3 is the name. On z only that part was set, so the other three must still hold the
    // initial -1.
    EXPECT_EQ(st_->axis_part_colour[2][part], part == 3 ? 7 : -1);
  }
  out = messages([] { frmclr(-5); });
  EXPECT_NE(out.find("( -5)"), std::string::npos) << out;
  EXPECT_EQ(st_->frame_colour, -1);
  // The sign is kept: a negative thickness is a valid setting, unlike the negative colour above.
  frame(-3);
  grace(4);
  EXPECT_EQ(st_->frame_thickness, -3);
  EXPECT_EQ(getgrc(), 4);
  center();
  EXPECT_EQ(getaxc(), 1);
  st_->center_state = 2;  // an axis system centred itself
  // A second center must not lower the state from 2 to 1; only the reset below brings it back to
  // 0.
  center();
  EXPECT_EQ(getaxc(), 2);
  reset("ALL");
  EXPECT_EQ(getaxc(), 0);
  axends("NOFIRST", "Y");
  scale("LOG", "yz");
  int ix, iy, iz;
  getscl(&ix, &iy, &iz);
  // 11 reads as x = 0, y = 1, z = 1: the lower-case "yz" leaves x linear.
  EXPECT_EQ(ix * 100 + iy * 10 + iz, 11);
  EXPECT_EQ(st_->end_labels[1], 1);
  // Query setters store at level 0 too, after warning 3.
  close_plot();
  out = messages([] { frame(5); });
  EXPECT_NE(out.find("Warning 3: Incorrect level in frame!   ( 0)"), std::string::npos) << out;
  EXPECT_EQ(current_global_state()->frame_thickness, 5);
}

TEST_F(AxisTest, ScalingQueriesOfTheCurrentSystem) {
  open_plot();
  // The 9s are markers that show whether a refused query has written to its arguments.
  double a = 9, e = 9, org = 9, step = 9;
  std::string out = messages([&] { getgrf(&a, &e, &org, &step, "X"); });
  EXPECT_NE(out.find("Warning 3"), std::string::npos) << out;
  linear_system(0, 10, 1001, -5, 5, 801, 300, 1800);
  // Slots 2 and 3 hold the label origin and the step. Both are set by hand so that all four
  // returned values differ and an exchange of two would show in the sum.
  st_->axis_scaling[1][2] = -4;
  st_->axis_scaling[1][3] = 2;
  getgrf(&a, &e, &org, &step, "y");
  EXPECT_EQ(a * 1000 + e * 100 + org * 10 + step, -5000 + 500 - 40 + 2);
  a = 9;
  out = messages([&] {
    // A 2D system has no z scaling, so "Z" is reported as a level error, while the unknown letter
    // "Q" is a parameter error. Neither may overwrite the 9 in a.
    getgrf(&a, &e, &org, &step, "Z");
    getgrf(&a, &e, &org, &step, "Q");
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in getgrf!   ( 2)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in getgrf!   (Q)"), std::string::npos) << out;
  EXPECT_EQ(a, 9);
  // Inside a 3D system the box scaling is returned.
  st_->level = 3;
  // Only the level and the kind are faked, so the z values must come from the box fields and not
  // from axis_scaling.
  st_->axis_system_kind = 3;
  st_->box_z_start = 1;
  st_->box_z_end = 2;
  st_->box_z_label_origin = 1.5;
  st_->box_z_step = 0.25;
  getgrf(&a, &e, &org, &step, "z");
  EXPECT_EQ(org, 1.5);
  EXPECT_EQ(step, 0.25);
  st_->level = 1;
}

TEST_F(AxisTest, FrameBackgroundAndOriginLinesAreDrawn) {
  open_plot();
  std::string out = messages([] { axsers(); });
  EXPECT_NE(out.find("Warning 3: Incorrect level in axsers!   ( 1)"), std::string::npos) << out;
  // A length of 1001 points spans 1000 units, which gives 100 units per x step and 80 per y step.
  // Zero therefore lies at x = 300 + 2 * 100 = 500 and y = 1800 - 5 * 80 = 1400, the coordinates
  // expected below.
  linear_system(-2, 8, 1001, -5, 5, 801, 300, 1800);
  box2d();
  axgit();
  axsbgd(3);
  axsers();
  st_->level = 1;
  close_plot();
  // The metafile is complete only after close_plot, so it is read here and m.ended is asserted
  // before its contents are used.
  Metafile m = read_gkskel(read_file("axes.met"), st_->page_width, st_->page_height);
  ASSERT_TRUE(m.ended);
  // Looks for one stroke between two neighbouring operations: the second must draw, and the first
  // must have left the pen at the start point. The match depends on direction, and a line split
  // into pieces would not be found.
  auto has_segment = [&](double x1, double y1, double x2, double y2) {
    for (size_t i = 1; i < m.ops.size(); ++i) {
      const MetafileOp &p = m.ops[i - 1], &q = m.ops[i];
      if (q.kind != 'D' || (p.kind != 'M' && p.kind != 'D')) continue;
      if (std::abs(p.x - x1) < 1 && std::abs(p.y - y1) < 1 && std::abs(q.x - x2) < 1 && std::abs(q.y - y2) < 1)
        return true;
    }
    return false;
  };
  // The line y = 0 across the system and the line x = 0 from bottom to top.
  EXPECT_TRUE(has_segment(300, 1400, 1300, 1400));
  EXPECT_TRUE(has_segment(500, 1800, 500, 1000));
  // The frame's lower edge.
  bool frame_seen = false;
  for (const MetafileOp &op : m.ops)
    if (op.kind == 'D' && std::abs(op.y - 1800) < 1.5) frame_seen = true;
  EXPECT_TRUE(frame_seen);
  bool colour_seen = false;
  // Only the selection of colour 3, set by axsbgd, is looked for, not the area filled with it.
  for (const MetafileOp &op : m.ops)
    if (op.kind == 'C' && op.colour == 3) colour_seen = true;
  EXPECT_TRUE(colour_seen);
}

TEST_F(AxisTest, LabelTypesAndTheirDerivedFields) {
  open_plot();
  labels("EXP", "XYZ");
  char cx[8], cy[8], cz[8];
  getlab(cx, cy, cz);
  EXPECT_STREQ(cx, "EXP");
  EXPECT_STREQ(cz, "EXP");
  EXPECT_EQ(st_->label_exponent_style[1], 1);
  labels("SECONDS", "X");
  getlab(cx, cy, cz);
  EXPECT_STREQ(cx, "SECONDS");
  EXPECT_EQ(st_->label_kind[0], 1);
  labels("LOG", "Y");
  EXPECT_EQ(st_->label_log_form[1], 1);
  // LOG clears the exponent style that EXP had set on y, and x keeps its own log form 2. The
  // derived fields must be rewritten on every change of type, or remains of the old type would
  // survive.
  EXPECT_EQ(st_->label_exponent_style[1], 0);
  EXPECT_EQ(st_->label_log_form[0], 2);
  labels("FLOA", "Y");
  EXPECT_EQ(st_->label_log_form[1], 2);
  EXPECT_EQ(st_->label_exponent_style[1], 0);
  labels("CLOG", "Z");
  // 11 means that both fields are 1: CLOG has the log form of LOG, but with exponent style 1,
  // where LOG has 0.
  EXPECT_EQ(st_->label_log_form[2] * 10 + st_->label_exponent_style[2], 11);
  labels("MAPN", "Z");
  EXPECT_EQ(st_->label_kind[2], 2);
  labels("DATE", "Z");
  EXPECT_EQ(st_->label_kind[2], 3);
  // The pie form changes only the pie labels; on an axis PERC is unknown.
  labels("PERC", "PIE");
  EXPECT_EQ(st_->pie_label_type, 1);
  labels("DATA", "PIE");
  EXPECT_EQ(st_->pie_label_type, 2);
  std::string out = messages([] { labels("PERC", "X"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in labels!   (PERC)"), std::string::npos) << out;
  getlab(cx, cy, cz);
  EXPECT_STREQ(cx, "SECONDS");
  labels("DELTA", "BARS");
  EXPECT_EQ(st_->bar_label_type, 5);
  labels("CONL", "CONTOUR");
  EXPECT_EQ(st_->contour_label_mode, 2);
  // No axis letter among the first three characters: nothing, silently.
  out = messages([] { labels("NONE", "abcX"); });
  EXPECT_EQ(out, "");
  getlab(cx, cy, cz);
  EXPECT_STREQ(cx, "SECONDS");
}

TEST_F(AxisTest, DigitsDistancesAndTicks) {
  open_plot();
  digits(3, "X");
  // -2 only switches the automatic flag on and leaves the stored 3 alone. The next labdig(2)
  // clears the flag again, and -3 is below the range, so getdig still returns 2.
  digits(-2, "X");
  EXPECT_EQ(st_->label_digits[0], 3);
  EXPECT_EQ(st_->label_digits_auto[0], 1);
  labdig(2, "X");
  EXPECT_EQ(st_->label_digits_auto[0], 0);
  std::string out = messages([] { digits(-3, "X"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in digits!   ( -3)"), std::string::npos) << out;
  int nx, ny, nz;
  getdig(&nx, &ny, &nz);
  EXPECT_EQ(nx, 2);
  // "PIE" sets the percentage and data digits together; "DATA" and "PERCENT" below then set them
  // apart. The packed check reads 4 data, 0 percent, 5 bar and 6 contour digits.
  labdig(-2, "PIE");
  EXPECT_EQ(st_->pie_percent_digits, -2);
  EXPECT_EQ(st_->pie_data_digits, -2);
  labdig(4, "DATA");
  labdig(0, "PERCENT");
  labdig(5, "BARS");
  labdig(6, "CONT");
  EXPECT_EQ(st_->pie_data_digits * 1000 + st_->pie_percent_digits * 100 + st_->bar_label_digits * 10 +
                st_->contour_label_digits,
            4056);
  intax();
  getdig(&nx, &ny, &nz);
  // intax stores -1 on each of the three axes.
  EXPECT_EQ(nx + ny + nz, -3);

  labdis(-40, "X");
  getsp1(&nx, &ny, &nz);
  EXPECT_EQ(nx, -40);
  // Zero is refused as a contour label distance, whereas an axis label distance may even be
  // negative, as -40 above.
  out = messages([] { labdis(0, "CON"); });
  EXPECT_NE(out.find("( 0)"), std::string::npos) << out;
  labdis(250, "CON");
  EXPECT_EQ(st_->contour_label_distance, 250.0);
  namdis(17, "YZ");
  getsp2(&nx, &ny, &nz);
  EXPECT_EQ(ny + nz, 34);

  out = messages([] { ticlen(0, 5); });
  EXPECT_EQ(out.find("Warning"), out.rfind("Warning")) << out;  // one warning
  int major, minor;
  gettcl(&major, &minor);
  // Refusing the 0 also discards the valid 5, so both lengths keep the values of a freshly opened
  // plot.
  EXPECT_EQ(major, 24);
  EXPECT_EQ(minor, 16);
  ticlen(30, 10);
  gettcl(&major, &minor);
  EXPECT_EQ(major * 100 + minor, 3010);
  ticks(5, "Y");
  out = messages([] { ticks(1001, "Y"); });
  EXPECT_NE(out.find("( 1001)"), std::string::npos) << out;
  gettic(&nx, &ny, &nz);
  EXPECT_EQ(ny, 5);
  ticpos("REVERS", "X");
  ticmod("QUARTER", "X");
  logtic("FULL");
  // 131 reads as tick position 1, date tick mode 3 and logarithmic tick mode 1.
  EXPECT_EQ(st_->tick_position[0] * 100 + st_->date_tick_mode[0] * 10 + st_->log_tick_mode, 131);
}

TEST_F(AxisTest, NamesJustificationAndSides) {
  open_plot();
  std::string long_name(140, 'n');
  // Index 131 is the last character that survives the cut to 132, so the 'e' proves that the name
  // is cut exactly there.
  long_name[131] = 'e';
  name(long_name.c_str(), "xy");
  EXPECT_EQ(std::strlen(st_->axis_names[0]), 132u);
  EXPECT_EQ(st_->axis_names[1][131], 'e');
  EXPECT_STREQ(st_->axis_names[2], "");
  std::string out = messages([] { name("other", "---"); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(st_->axis_names[0][0], 'n');
  hname(48);
  EXPECT_EQ(gethnm(), 48);
  out = messages([] { hname(0); });
  EXPECT_NE(out.find("( 0)"), std::string::npos) << out;
  namjus("RIGHT", "X");
  labjus("OUTW", "Y");
  labpos("SHIFT", "X");
  // 232 reads as RIGHT = 2, OUTW = 3 and SHIFT = 2.
  EXPECT_EQ(st_->name_justification[0] * 100 + st_->label_justification[1] * 10 + st_->label_position[0], 232);

  // The arguments run lower x, left y, upper x, right y, but side_parts is indexed 0, 3, 2, 1 for
  // them. Each argument is judged alone: the refused BOTH does not stop the other three from being
  // stored.
  out = messages([] { setgrf("NONE", "LINE", "TICK", "BOTH"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in setgrf!   (BOTH)"), std::string::npos) << out;
  EXPECT_EQ(out.find("Warning"), out.rfind("Warning"));
  EXPECT_EQ(st_->side_parts[0], 0);  // lower x axis
  EXPECT_EQ(st_->side_parts[3], 1);  // left y axis
  EXPECT_EQ(st_->side_parts[2], 2);  // upper x axis
  EXPECT_EQ(st_->side_parts[1], 2);  // right y axis, unchanged

  noline("Y");
  nograf();
  nochek();
  rgtlab();
  timopt();
  rvynam();
  ax2grf();
  // Of the seven fields, the y axis line and the point check are switched off and count 0; the
  // other five are 1.
  EXPECT_EQ(st_->axis_line_on[1] + st_->axes_suppressed + st_->check_points + st_->labels_right_justified +
                st_->time_label_colons + st_->reverse_y_name + st_->upper_right_axes_off,
            5);
}

TEST_F(AxisTest, LabelModesPositionsOrientationAndColours) {
  open_plot();
  labmod("SEP", "/", "X");
  labmod("STEP", "HALF", "X");
  labmod("LANG", "SPANISH", "XY");
  EXPECT_EQ(st_->date_separator[0], '/');
  EXPECT_EQ(st_->date_label_step[0], 3);
  EXPECT_EQ(st_->date_language[1], 2);
  // An unknown option is reported by its own name, while a known option with a bad value, as in
  // the next call, is reported by the value.
  std::string out = messages([] { labmod("COLOUR", "RED", "X"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in labmod!   (COLOUR)"), std::string::npos) << out;
  out = messages([] { labmod("DAY", "WEEK", "X"); });
  EXPECT_NE(out.find("(WEEK)"), std::string::npos) << out;
  EXPECT_EQ(st_->day_form[0], 1);

  labpos("ABOVE", "BARS");
  EXPECT_EQ(st_->bar_label_position, 21);
  labpos("CENTER", "BARS");
  EXPECT_EQ(st_->bar_label_position, 32);
  labpos("ALIGNED", "PIE");
  EXPECT_EQ(st_->pie_label_position, 2);

  labtyp("HORI", "POLAR");
  EXPECT_EQ(st_->polar_labels_horizontal, 1);
  // VERT for x alone must not touch the polar flag; only the call for "XY" below clears it. The
  // flag is therefore set first and checked after each call.
  labtyp("VERT", "X");
  EXPECT_EQ(st_->polar_labels_horizontal, 1);
  labtyp("VERT", "XY");
  EXPECT_EQ(st_->label_orientation[0] + st_->label_orientation[1], 2);
  EXPECT_EQ(st_->polar_labels_horizontal, 0);
  labtyp("TYPS", "PIE");
  labtyp("VERT", "CON");
  EXPECT_EQ(st_->pie_label_justification * 10 + st_->contour_label_orientation, 31);

  out = messages([] {
    // labclr knows no axis targets, so "X" fails on the target although 3 is a valid colour, while
    // "BAR" fails on the colour -2.
    labclr(3, "X");
    labclr(-2, "BAR");
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in labclr!   (X)"), std::string::npos) << out;
  EXPECT_NE(out.find("( -2)"), std::string::npos) << out;
  EXPECT_EQ(st_->bar_label_colour, -1);
  labclr(5, "BARS");
  labclr(6, "pie");
  labclr(7, "CONTOUR");
  EXPECT_EQ(st_->bar_label_colour * 100 + st_->pie_label_colour * 10 + st_->contour_label_colour, 567);
}

TEST_F(AxisTest, RoutinesWithTheirOwnLevels) {
  // intax and the queries need a plot; lsechk is set before one and kept.
  std::string out = capture_stdout([] {
    // At level 0 intax warns and gethnm returns 0 instead of a height.
    intax();
    EXPECT_EQ(gethnm(), 0);
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in intax!   ( 0)"), std::string::npos) << out;
  lsechk("OFF");
  EXPECT_EQ(current_global_state()->lsechk_setting, 1);
  open_plot();
  EXPECT_EQ(st_->lsechk_setting, 1);
  // 1 and not -1: the intax refused before the plot was opened has no effect on it.
  EXPECT_EQ(st_->label_digits[0], 1);
  out = messages([] { lsechk("ON"); });
  EXPECT_NE(out.find("Warning 3: Incorrect level in lsechk!   ( 1)"), std::string::npos) << out;
  EXPECT_EQ(st_->lsechk_setting, 1);
}

TEST_F(AxisTest, SwappingTheSettingsOfTwoAxes) {
  open_plot();
  labels("EXP", "X");
  digits(3, "X");
  ticks(7, "Z");
  axclrs(4, "TICK", "Z");
  scale("LOG", "X");
  // User labels share one array with a block for each axis: x starts at 0 and z at 200, so the "b"
  // at index 1 must turn up at 201 after the swap.
  std::strcpy(st_->user_labels[0], "a");
  std::strcpy(st_->user_labels[1], "b");
  st_->user_label_count[0] = 2;
  name("kept", "X");
  labmod("LANG", "GERMAN", "X");
  // A byte copy of the whole state lets memcmp notice a change in any field, including ones not
  // named in this test.
  GlobalState *before = static_cast<GlobalState *>(std::malloc(sizeof(GlobalState)));
  std::memcpy(before, st_, sizeof(GlobalState));

  // Axes are numbered from 1 here but indexed from 0 in the state: axis 3 is index 2 and axis 1 is
  // index 0.
  swap_axis_settings(st_, 3, 1);
  EXPECT_EQ(st_->label_type[2], 2);
  EXPECT_EQ(st_->label_digits[2], 3);
  EXPECT_EQ(st_->tick_count[0], 7);
  EXPECT_EQ(st_->axis_part_colour[0][1], 4);
  EXPECT_EQ(st_->axis_log[2], 1);
  EXPECT_STREQ(st_->user_labels[201], "b");
  EXPECT_EQ(st_->user_labels[1][0], '\0');
  EXPECT_STREQ(st_->axis_names[0], "kept");   // names stay
  EXPECT_EQ(st_->date_language[0], 1);       // date settings stay
  // Swapping back with the arguments reversed must restore every byte, so whole buffers have to be
  // exchanged, including what follows the end of a string.
  swap_axis_settings(st_, 1, 3);
  EXPECT_EQ(std::memcmp(before, st_, sizeof(GlobalState)), 0);
  swap_axis_settings(st_, 2, 2);
  // Axis numbers outside 1 to 3 must be ignored, like an axis swapped with itself; either one
  // writing anything would show in the comparison below.
  swap_axis_settings(st_, 0, 4);
  EXPECT_EQ(std::memcmp(before, st_, sizeof(GlobalState)), 0);
  std::free(before);
}
