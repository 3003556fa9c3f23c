#!/usr/bin/env bash
# The 10^6-point polyline into PDF (deflated and plain), PostScript and EPS,
# drawn by KELVOR and by PLplot (the peer; Debian libplplot-dev, its "pdf" and
# "psc" devices, the latter also for EPS since its PostScript is EPSF), each
# run in a process of its own.  Then 10^4 filled circles and 10^4 arrows into
# PDF against the same peer, and the cost of the shield clipper: a 10^5-point
# curve among 100 shielded text lines over the same curve unshielded.  Prints
# the best of a few runs with the time and memory ratios, ours over theirs.
#
#   bench/peers.sh [build-directory] [runs] [all|vector|images|writers|curves|contours|scene3d|zbuffer|solids|hidden|colour|maps|mapdata|windows|filled|fields|surfaces|widgets|opengl|fields3d|wgtable|wgvalues]
#
# The vector section ends with the workloads of workloads_bench_main beside
# plplot_workloads.c (WORKLOADS and WORKLOAD_RUNS choose rows and runs).
# Then the image readers: one 4000 x 3000 picture as an RGB PNG, an LZW TIFF,
# an uncompressed TIFF, a GIF and a 24-bit BMP, each loaded into a caller's
# array of RGB bytes by ldimg and by the reference library of the format
# (libpng's png_image_finish_read, libtiff's TIFFReadScanline, giflib's
# DGifSlurp; Debian libpng-dev, libtiff-dev, libgif-dev; a plain fread of
# the BMP rows) in bench/image_peer.c; "images" runs that section alone.
# Then the graphics windows ("windows" alone): 10^6 line segments into 1, 4
# and 8 windows and 10^5 filled triangles into a 1280 x 905 window, and 20
# rounds of wpixls/rpixls of the whole window, headless and on an Xvfb
# display (started here with xvfb-run), against plain Xlib (bench/xlib_peer.c,
# Debian libx11-dev) drawing the same into pixmaps shown once, or putting and
# getting the window's image; with the time of our last frame push.
# With them 200 and 1000 small plots (an axis system and one curve each)
# into headless windows against the same plots as PNG files
# (bench/window_plots_bench_main.cpp), with time and peak memory.
# Last the image writers ("writers" alone): the 10^6-point polyline into PNG
# against PLplot's pngcairo device, and a 2000 x 2000 picture of many
# colours into GIF against ImageMagick's convert.  Then the line plots
# ("curves" alone): one axis system with 10 curves of 10^5 points, a legend
# and a title, and 10^5 symbols, into PDF and PostScript against PLplot.
# Then the contours ("contours" alone): contur on a 1000 x 1000 grid with 1,
# 20 and 100 levels, labels off and on, against PLplot's plcont and
# matplotlib's contour and clabel (Debian python3-matplotlib); contri of 10
# labelled levels on 10^5 triangles (ours alone); triang of 10^4, 10^5,
# 4 10^5 and 10^6 uniform points and of a 1000 x 1000 lattice turned by 30
# degrees against scipy.spatial.Delaunay (python3-scipy) and conpts of 20
# levels on 1000^2 and 2000^2 grids against contourpy's serial generator
# (python3-contourpy), each also with the time of its core call inside the
# process (CONTUR_LEVELS, TRIANG_POINTS, TRIANG_LATTICES and CONPTS_GRIDS
# choose the rows; empty: none).
# Then the colour plots ("colour" alone): crvmat of a 1000 x 1000 matrix and
# of a 200 x 200 matrix with 4 x 4 subdivisions in a graf3 system with its
# colour bar, into PDF and PNG, against PLplot's plimage and plshades (100
# levels) on the pdf and pngcairo devices.
# Then the maps ("maps" alone): grafmp, a grid every degree and 10^6 curve
# points in three projections against PLplot's plmeridians and plline.
# Then the map data ("mapdata" alone): world and shdmap LAND from the map files
# in CYLI, AITO and CONF against plmap and plmapfill with PLplot's own data.
# Last the filled contours ("filled" alone): conshd of a steep field on a 200 x
# 200 grid with 50 levels by the cell and the polygon method, and confll of 30
# levels on 99458 lattice triangles, into PDF and PNG, against PLplot's
# plshades (pdf and pngcairo) and matplotlib's contourf and tricontourf (its
# pdf and Agg backends); with file sizes and, for PDF, the fill operators.
# Then the OpenGL windows ("opengl" alone): 10^6 line segments and 10^5 solid
# triangles into a 1280 x 905 OpenGL window (device 81) and into a GDI window
# of the same size, on an Xvfb display with GLX (Mesa's llvmpipe), against a
# plain C program drawing the same with immediate-mode OpenGL into a GLX
# window (bench/glx_peer.c, Debian libgl-dev and libx11-dev).
# Then the vector fields ("fields" alone): stream's evenly spaced lines (RK2)
# of a 256 x 256 four-vortex field at separations 0.02, 0.01 and 0.005 into
# PDF against matplotlib's streamplot at the density of the same spacing,
# with the lines each draws; licpts at 512 x 512 and 1024 x 1024 (K = 10,
# fast length 100) against a vectorised numpy LIC of the same box filter.
# Then the hidden-line and iso-surfaces ("hidden" alone): surmat of a 200 x
# 200 matrix with 4 x 4 interpolated lines into PDF against PLplot's plot3d
# (hidden lines) and plmesh of the refined matrix; suriso on 64^3 and 128^3
# grids against matplotlib's plot_trisurf of skimage's marching_cubes (time
# per cell); getmat of 10^5 points on 200 x 200 against the same windowed
# weights in numpy; isopts on 64^3, 128^3 and 256^3 grids (ISO_GRIDS) against
# skimage's marching_cubes, with the time of the core calls in the process
# (SURISO_GRIDS and ISO_GRIDS choose the sizes; empty: none).
# Then the widgets ("widgets" alone): a dialog of 1000 labels in 50
# containers built, laid out, shown and painted once, and 10^5 doevnt calls
# with an empty queue, ours headless and under Xvfb against a Tk program
# (Debian python3-tk, bench/tk_peer.py) packing the same labels under Xvfb.
# Then the table widget ("wgtable" alone): a table of 100 x 100 editable
# cells created and scrolled through one percent at a time both ways, the
# cells placed anew (wg_table_place_cells) and painted at every step, ours
# headless and under Xvfb against a grid of 10^4 Tk Entry widgets in a
# scrolled canvas under Xvfb (python3-tk, bench/tk_table_peer.py).
# Last the 3D vector fields ("fields3d" alone): stream3d evenly spaced (RK4)
# on 48^3 and 64^3 grids of a nested-tori field and vecf3d with solid arrows
# at 10^3 and 10^4 points, into PNG under a z-buffer, against VTK (Debian
# python3-vtk9, bench/fields3d_peer.py): vtkStreamTracer with RK4 from the
# seeds our seeding started its lines at, and vtkGlyph3D of cones of the same
# facet count, rendered off-screen to PNG under an xvfb-run of its own.
# Then the widget values ("wgvalues" alone): 10^4 swgtxt/gwgtxt round trips
# on a text field and a 100 x 100 table filled with swgtbf and read with one
# gwgtbl, headless, against Tk's Entry insert/get (bench/tk_values_peer.py,
# Debian python3-tk) under Xvfb; time per value of the loops alone.  Last a
# table of 10^6 cells created, filled and read back, ours alone.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-peers}
runs=${2:-3}
which=${3:-all}
work=$(mktemp -d /tmp/kelvor-peers-XXXXXX)
trap 'rm -rf "$work"' EXIT
# PLplot, the peer of most sections, is built against with pkg-config.
. "$here/scripts/common.sh"
ensure_packages libplplot-dev pkgconf >/dev/null

cmake -S "$here" -B "$build" -DKELVOR_BENCH=ON -DKELVOR_TESTS=OFF -DKELVOR_SANITIZE=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target vector_formats_bench_main figures_bench_main \
  image_readers_bench_main >/dev/null

# Best time of the runs, with the peak memory (KB) and file size of that run.
best() {
  local best_line="" best_time=""
  for ((i = 0; i < runs; ++i)); do
    local line
    line=$("$@")
    local t
    t=$(echo "$line" | awk '{print $2}')
    if [[ -z "$best_time" ]] || awk -v a="$t" -v b="$best_time" 'BEGIN{exit !(a < b)}'; then
      best_time=$t
      best_line=$line
    fi
  done
  echo "$best_line"
}

# Whole processes measured by bench/measure.c: wall and CPU time (all threads)
# and peak resident memory.
cc -O2 -o "$work/measure" "$here/bench/measure.c"
wl_runs=${WORKLOAD_RUNS:-5}
# Best of the runs by wall time: "wall cpu peak_kb bytes".
wl_best() {
  local file=$1
  shift
  local best_line="" best_time="" i line
  for ((i = 0; i < wl_runs; ++i)); do
    line=$("$work/measure" "$@") || { echo "failed: $*" >&2; return 1; }
    if [[ -z "$best_time" ]] || awk -v a="${line%% *}" -v b="$best_time" 'BEGIN{exit !(a < b)}'; then
      best_time=${line%% *}
      best_line=$line
    fi
  done
  echo "$best_line $(stat -c %s "$file")"
}

# Ours and the peer's whole processes run in turn, each printing the seconds
# of its core call on standard error ("wall cpu"): the best of $wl_runs runs
# of each column, "wall cpu peak_kb core_wall core_cpu" for ours then theirs.
# core_pair ours-command... -- peer-command...
core_pair() {
  local ours=() theirs=() side=ours a i line core
  for a in "$@"; do
    if [[ "$a" == -- ]]; then side=theirs; elif [[ $side == ours ]]; then ours+=("$a"); else theirs+=("$a"); fi
  done
  : >"$work/core-ours"
  : >"$work/core-theirs"
  for ((i = 0; i < wl_runs; ++i)); do
    for side in ours theirs; do
      if [[ $side == ours ]]; then
        line=$("$work/measure" "${ours[@]}" 2>"$work/core-err") || { echo "failed: ${ours[*]}" >&2; return 1; }
      else
        line=$("$work/measure" "${theirs[@]}" 2>"$work/core-err") || { echo "failed: ${theirs[*]}" >&2; return 1; }
      fi
      core=$(tail -n 1 "$work/core-err")
      echo "$line $core" >>"$work/core-$side"
    done
  done
  for side in ours theirs; do
    awk 'NR == 1 { for (c = 1; c <= 5; ++c) m[c] = $c }
         { for (c = 1; c <= 5; ++c) if ($c < m[c]) m[c] = $c }
         END { printf "%s %s %s %s %s ", m[1], m[2], m[3], m[4], m[5] }' "$work/core-$side"
  done
  echo
}
# A row of core_pair's figures: workload, whole wall, CPU and memory, then
# the core call's wall and CPU, ours, the peer's and ours over theirs.
core_header() {
  printf '%-18s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %8s %8s %5s  %7s %7s %5s\n' workload "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "core s" "peer" time "core c" "peer" cpu
}
core_row() {  # name, then the figures of core_pair
  local name=$1
  shift
  echo "$@" | awk -v w="$name" '{
    printf "%-18s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %8.4f %8.4f %5.2f  %7.4f %7.4f %5.2f\n",
      w, $1, $6, $1 / $6, $2, $7, $2 / $7, $3 / 1024, $8 / 1024, $3 / $8, $4, $9, $4 / $9, $5, $10, $5 / $10 }'
}

if [[ "$which" == all || "$which" == vector ]]; then
ours="$build/bench/vector_formats_bench_main"
ours_figures="$build/bench/figures_bench_main"
cc -O2 -o "$work/plplot_peer" "$here/bench/plplot_peer.c" $(pkg-config --cflags --libs plplot) -lm
cc -O2 -o "$work/plplot_figures_peer" "$here/bench/plplot_figures_peer.c" $(pkg-config --cflags --libs plplot) -lm
theirs="$work/plplot_peer"
theirs_figures="$work/plplot_figures_peer"

printf '%-10s %8s %8s %6s %8s %8s %6s %7s %11s %11s\n' format "ours s" "PLplot s" time "ours MB" "PLplot" peak growth \
  "ours bytes" "PLplot bytes"
# Memory: the peak resident size of the process, and its growth from the
# start of main (what the plot itself costs).
row() {
  local name=$1 our_format=$2 peer_device=$3 our_program=${4:-$ours} peer_program=${5:-$theirs}
  local a b
  a=$(best "$our_program" "$our_format" "$work/ours.$our_format")
  b=$(best "$peer_program" "$peer_device" "$work/theirs.$peer_device")
  echo "$a $b" | awk -v name="$name" '{
    printf "%-10s %8.3f %8.3f %6.2f %8.1f %8.1f %6.2f %7.2f %11d %11d\n",
      name, $2, $8, $2 / $8, $3 / 1024, $9 / 1024, $3 / $9, ($3 - $6) / ($9 - $12), $5, $11 }'
}
row "PDF" PDF pdf
row "PDF plain" PDFPLAIN pdf
row "PS" PS psc
row "EPS" EPS psc
echo "(ratios are ours over PLplot: below 1 is faster / smaller; $(nproc) cores," \
  "allocations of our runs: $("$ours" PDF "$work/a.pdf" | awk '{print $4}') for PDF," \
  "$("$ours" PS "$work/a.ps" | awk '{print $4}') for PS)"
row "circles" CIRCLES circles "$ours_figures" "$theirs_figures"
row "arrows" ARROWS arrows "$ours_figures" "$theirs_figures"
# The shield clipper: time of the curve alone, shielded over unshielded.
plain=$(best "$ours_figures" CURVE "$work/curve.pdf")
shielded=$(best "$ours_figures" SHIELDED "$work/shielded.pdf")
echo "$plain $shielded" | awk '{
  printf "shield clipping of a 10^5-point curve against 100 text shields: %.4f s over %.4f s unshielded, %.2f times the cost\n",
    $8, $2, $8 / $2 }'

# ---- Workloads through the public interface ---------------------------------
# Each workload drawn by workloads_bench_main (ours) and plplot_workloads.c
# (PLplot's pdf, psc and svg devices) with the same geometry, every run a
# whole process measured by bench/measure.c: wall and CPU time (all threads)
# and peak resident memory of the best of $wl_runs runs, with the file size.
# WORKLOADS="polyline:PDF ..." picks rows; the default is every row below.
wl_runs=${WORKLOAD_RUNS:-5}
cmake --build "$build" -j4 --target workloads_bench_main >/dev/null
wl_ours="$build/bench/workloads_bench_main"
cc -O2 -o "$work/plplot_workloads" "$here/bench/plplot_workloads.c" $(pkg-config --cflags --libs plplot) -lm
wl_theirs="$work/plplot_workloads"


wl_row() {
  local workload=$1 format=$2 device
  case $format in PDF) device=pdf ;; PS) device=psc ;; SVG) device=svg ;; esac
  local a b
  a=$(wl_best "$work/wl-ours" "$wl_ours" "$workload" "$format" "$work/wl-ours")
  b=$(wl_best "$work/wl-theirs" "$wl_theirs" "$workload" "$device" "$work/wl-theirs")
  echo "$a $b" | awk -v w="$workload" -v f="$format" '{
    printf "%-11s %-4s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %10d %10d %5.2f\n",
      w, f, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8, $4 / $8 }'
}

echo
echo "Workloads, best of $wl_runs whole processes; ratios ours over PLplot (load: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-11s %-4s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %10s %10s %5s\n' workload fmt "ours s" "peer s" time \
  "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B" size
for row in ${WORKLOADS:-polyline:PDF polyline:PS polyline:SVG polylines:PDF polylines:PS polylines:SVG \
    labels:PDF labels:PS fontlabels:PDF fontlabels:PS fontlabels:SVG triangles:PDF triangles:PS triangles:SVG \
    markers:PDF markers:PS markers:SVG plots:PDF plots:PS plots:SVG pies:PS pies:SVG pages200:PDF pages16000:PDF}; do
  wl_row "${row%%:*}" "${row##*:}"
done
echo "(time: wall seconds; cpu: user + system seconds of all threads; M: peak resident MB; B: file bytes;" \
  "labels are stroked glyphs on both sides, fontlabels the device's text; PLplot's svg device cannot stroke text)"

# ---- Many pages: the 16 000-page PDF of the pages16000 workload (whole
# process, wall time) beside the four-thread deflate limit of the same
# bytes: bench/deflate_limit.c inflates every content stream of our file and
# times four threads deflating them again (states reset between streams).
cc -O2 -o "$work/deflate_limit" "$here/bench/deflate_limit.c" -lz -lpthread
pages=$(wl_best "$work/wl-ours" "$wl_ours" pages16000 PDF "$work/wl-ours")
limit=$(best "$work/deflate_limit" "$work/wl-ours")
echo
echo "$pages $limit" | awk '{
  printf "pages16000 PDF: %.3f s wall; four threads deflating its content streams again (%d bytes out) %.3f s: %.2f times that limit\n",
    $1, $9, $6, $1 / $6 }'

# ---- Many small files: the plots workload (1000 files of one plot each,
# one after the other under the same name) beside cairo drawing the same
# line into 1000 files through its PDF, PostScript and SVG surfaces
# (bench/cairo_plots_peer.c; Debian libcairo2-dev).
. "$here/scripts/common.sh"
ensure_packages libcairo2-dev >/dev/null
cc -O2 -o "$work/cairo_plots_peer" "$here/bench/cairo_plots_peer.c" $(pkg-config --cflags --libs cairo)
echo
printf '%-11s %-4s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s\n' workload fmt "ours s" "cairo s" time "ours c" "cairo c" cpu \
  "ours M" "cairo M" mem
for format in PDF PS SVG; do
  peer=$(echo "$format" | tr 'A-Z' 'a-z')
  a=$(wl_best "$work/wl-ours" "$wl_ours" plots "$format" "$work/wl-ours")
  b=$(wl_best "$work/wl-cairo" "$work/cairo_plots_peer" "$peer" "$work/wl-cairo")
  echo "$a $b" | awk -v f="$format" '{
    printf "%-11s %-4s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
      "plots x1000", f, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7 }'
done
echo "(1000 files of one line each; ratios ours over cairo)"

# ---- Axis systems: an empty axis system with names and titles, 1000 plots of
# one page each into PDF; PLplot draws plenv + pllab the same number of times.
cmake --build "$build" -j4 --target axis_system_bench_main >/dev/null
cc -O2 -o "$work/plplot_axis_peer" "$here/bench/plplot_axis_peer.c" $(pkg-config --cflags --libs plplot) -lm
axis_ours=$(best "$build/bench/axis_system_bench_main" "$work/axis-ours.pdf" 1000)
axis_theirs=$(best "$work/plplot_axis_peer" "$work/axis-theirs.pdf" 1000)
echo
printf '%-12s %8s %8s %6s %8s %8s %6s %9s\n' workload "ours s" "PLplot s" time "ours MB" "PLplot" peak "allocs"
echo "$axis_ours $axis_theirs" | awk '{
  printf "%-12s %8.3f %8.3f %6.2f %8.1f %8.1f %6.2f %9d\n",
    "axis x1000", $2, $8, $2 / $8, $3 / 1024, $9 / 1024, $3 / $9, $4 }'
echo "(1000 plots each; ratios ours over PLplot; allocations per plot of ours)"
fi

if [[ "$which" == all || "$which" == images ]]; then
  . "$here/scripts/common.sh"
  ensure_packages libpng-dev libtiff-dev libgif-dev >/dev/null
  ours="$build/bench/image_readers_bench_main"
  cc -O2 -o "$work/image_peer" "$here/bench/image_peer.c" $(pkg-config --cflags --libs libpng libtiff-4) -lgif
  theirs="$work/image_peer"
  # The picture: smooth colour fields with fine detail and mild noise, as a
  # photograph has; the GIF holds it quantised to 256 colours.
  /usr/bin/python3 - "$work" <<'PY'
import sys
import numpy as np
from PIL import Image
w, h = 4000, 3000
y, x = np.mgrid[0:h, 0:w].astype(np.float32)
rng = np.random.default_rng(7)
r = 128 + 90 * np.sin(x / 310) * np.cos(y / 270) + rng.normal(0, 6, (h, w))
g = 128 + 90 * np.sin((x + y) / 420) + 20 * np.sin(x / 13) + rng.normal(0, 6, (h, w))
b = 128 + 100 * np.cos(np.hypot(x - 2000, y - 1500) / 230) + rng.normal(0, 6, (h, w))
im = Image.fromarray(np.clip(np.dstack([r, g, b]), 0, 255).astype(np.uint8), "RGB")
im.save(sys.argv[1] + "/picture.png")
im.save(sys.argv[1] + "/picture.tif", compression="tiff_lzw")
im.save(sys.argv[1] + "/picture-raw.tif")
im.save(sys.argv[1] + "/picture.bmp")
im.quantize(colors=256).save(sys.argv[1] + "/picture.gif", interlace=False)
PY
  printf '\n%-10s %8s %8s %6s %8s %8s %6s %10s\n' image "ours s" "peer s" time "ours MB" "peer MB" peak "file bytes"
  image_row() {
    local name=$1 format=$2 file=$3
    local a b
    a=$(best "$ours" "$format" "$file")
    b=$(best "$theirs" "$format" "$file")
    echo "$a $b" | awk -v name="$name" -v bytes="$(stat -c %s "$file")" '{
      printf "%-10s %8.3f %8.3f %6.2f %8.1f %8.1f %6.2f %10d\n",
        name, $2, $8, $2 / $8, $3 / 1024, $9 / 1024, $3 / $9, bytes }'
  }
  image_row "PNG" PNG "$work/picture.png"
  image_row "TIFF LZW" TIFF "$work/picture.tif"
  image_row "TIFF raw" TIFF "$work/picture-raw.tif"
  image_row "GIF" GIF "$work/picture.gif"
  image_row "BMP" BMP "$work/picture.bmp"
  echo "(ldimg into an array of RGB bytes; ratios are ours over libpng, libtiff, giflib and fread:" \
    "below 1 is faster / smaller; 4000 x 3000 pixels)"
fi

# ---- Image writers ----------------------------------------------------------
# The 10^6-point polyline into PNG on the default window (853 x 603 pixels)
# against PLplot's "pngcairo" device (Debian plplot-driver-cairo) at the same
# size; then a 2000 x 2000 true-colour picture of some 10^5 colours into GIF
# (through the octree quantiser) against ImageMagick's convert of the same
# picture from PPM (its default quantiser, with dithering).  Every run is a
# whole process; ratios ours over the peer.
if [[ "$which" == all || "$which" == writers ]]; then
  . "$here/scripts/common.sh"
  ensure_packages plplot-driver-cairo imagemagick time >/dev/null
  cmake --build "$build" -j4 --target vector_formats_bench_main image_files_bench_main >/dev/null
  line_ours="$build/bench/vector_formats_bench_main"
  picture_ours="$build/bench/image_files_bench_main"
  cc -O2 -o "$work/plplot_png_peer" "$here/bench/plplot_peer.c" $(pkg-config --cflags --libs plplot) -lm
  echo
  printf '%-10s %8s %8s %6s %8s %8s %6s %11s %11s %6s\n' writer "ours s" "peer s" time "ours MB" "peer MB" peak \
    "ours bytes" "peer bytes" size
  writer_row() {
    local name=$1 a=$2 b=$3
    echo "$a $b" | awk -v name="$name" '{
      printf "%-10s %8.3f %8.3f %6.2f %8.1f %8.1f %6.2f %11d %11d %6.2f\n",
        name, $2, $8, $2 / $8, $3 / 1024, $9 / 1024, $3 / $9, $5, $11, $5 / $11 }'
  }
  writer_row "PNG line" "$(best "$line_ours" PNG "$work/ours.png")" \
    "$(best "$work/plplot_png_peer" pngcairo "$work/theirs.png")"
  # ImageMagick as a whole process: time and peak memory from /usr/bin/time.
  "$picture_ours" PPM "$work/picture.ppm" >/dev/null
  magick_run() {
    local out
    out=$( { /usr/bin/time -f "%e %M" /usr/bin/convert "$work/picture.ppm" "$work/theirs.gif"; } 2>&1 )
    echo "convert ${out%% *} ${out##* } - $(stat -c %s "$work/theirs.gif") 0"
  }
  writer_row "GIF 2000^2" "$(best "$picture_ours" GIF "$work/ours.gif")" "$(best magick_run)"
  echo "(ours over the peer: PLplot pngcairo for the line, ImageMagick convert for the GIF)"
  # Peak memory of the writers of a 4000 x 3000 true-colour raster (4 bytes a
  # pixel) beside what they must hold: the raster and the compressed stream
  # for PNG, the raster and a row for TIFF and BMP.  The growth of the process
  # from the start of main is measured.
  echo
  printf '%-10s %8s %8s %8s %8s %8s %10s
' writer "ours s" "peak MB" "raster" "file MB" "B/pixel" "over need"
  for format in PNG TIFF BMP; do
    line=$("$picture_ours" "$format" "$work/big.$format" 4000 3000)
    echo "$line" | awk -v f="$format" -v bytes="$(stat -c %s "$work/big.$format")" '{
      grown = ($3 - $6) * 1024; raster = 4000 * 3000 * 4; need = raster + (f == "PNG" ? bytes : 4000 * 3)
      printf "%-10s %8.3f %8.1f %8.1f %8.1f %8.2f %10.2f\n", f " 4000^3", $2, grown / 1048576, raster / 1048576,
        bytes / 1048576, grown / 12e6, grown / need }'
  done
  echo "(peak: growth of the resident size over the run; B/pixel: that growth per pixel; over need: over the raster" \
    "plus the compressed file (PNG) or plus one row (TIFF, BMP))"
fi

# ---- Line plots: one axis system with 10 curves of 10^5 points, a legend and
# a title, and 10^5 points drawn as symbols, into PDF and PostScript; PLplot
# draws plenv, plline, pllegend and pllab, and plpoin.  Whole processes
# measured by bench/measure.c, best of $wl_runs runs.
if [[ "$which" == all || "$which" == curves ]]; then
  cmake --build "$build" -j4 --target curves_bench_main >/dev/null
  cc -O2 -o "$work/plplot_curves_peer" "$here/bench/plplot_curves_peer.c" $(pkg-config --cflags --libs plplot) -lm
  echo
  echo "Line plots, best of $wl_runs whole processes; ratios ours over PLplot (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-9s %-4s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %10s %10s %5s\n' workload fmt "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B" size
  for workload in lineplot symbols; do
    for format in PDF PS; do
      device=pdf
      [[ $format == PS ]] && device=psc
      a=$(wl_best "$work/curve-ours" "$build/bench/curves_bench_main" "$workload" "$format" "$work/curve-ours")
      b=$(wl_best "$work/curve-theirs" "$work/plplot_curves_peer" "$workload" "$device" "$work/curve-theirs")
      echo "$a $b" | awk -v w="$workload" -v f="$format" '{
        printf "%-9s %-4s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %10d %10d %5.2f\n",
          w, f, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8, $4 / $8 }'
    done
  done
  echo "(lineplot: 10 curves of 10^5 points, legend, title; symbols: 10^5 plus signs; PLplot's pdf and psc devices)"
fi

# ---- Contours: whole processes measured by bench/measure.c, best of
# $wl_runs runs; ratios ours over the peer.  The Python peers' times include
# starting the interpreter and importing numpy (about 0.1 s; scipy and
# matplotlib add their own imports).
if [[ "$which" == all || "$which" == contours ]]; then
  . "$here/scripts/common.sh"
  ensure_packages python3-matplotlib python3-scipy python3-contourpy >/dev/null
  cmake --build "$build" -j4 --target contours_bench_main >/dev/null
  cc -O2 -o "$work/plplot_contours_peer" "$here/bench/plplot_contours_peer.c" $(pkg-config --cflags --libs plplot) -lm
  ours="$build/bench/contours_bench_main"
  py="/usr/bin/python3 $here/bench/contours_peer.py"
  echo
  echo "Contours, best of $wl_runs whole processes; ratios ours over the peer (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-18s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %8s %8s %5s\n' workload "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "mpl s" "mpl M" time
  for levels in ${CONTUR_LEVELS-1 20 100}; do
    for labelled in 0 1; do
      a=$(wl_best "$work/c-ours.pdf" "$ours" contur $levels $labelled "$work/c-ours.pdf")
      b=$(wl_best "$work/c-plplot.pdf" "$work/plplot_contours_peer" $levels $labelled "$work/c-plplot.pdf")
      c=$(wl_best "$work/c-mpl.pdf" $py contour $levels $labelled "$work/c-mpl.pdf")
      echo "$a $b $c" | awk -v w="contur $levels lab $labelled" '{
        printf "%-18s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %8.3f %8.1f %5.2f\n",
          w, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $9, $11 / 1024, $1 / $9 }'
    done
  done
  echo "(peer: PLplot plcont into its pdf device, labels by pl_setcontlabelparam; mpl: matplotlib contour" \
    "and clabel into PDF, its time and peak MB, and ours over it)"
  a=$(wl_best "$work/t-ours.pdf" "$ours" contri "$work/t-ours.pdf")
  echo "$a" | awk '{ printf "%-18s %8.3f %8s %5s  %7.3f %7s %5s  %6.1f\n", "contri 10 x 1e5", $1, "-", "-", $2, "-", "-", $3 / 1024 }'
  echo "(contri: triang of 50000 points, then 10 labelled levels on its 10^5 triangles; no peer)"
  echo
  echo "Triangulation and contour points, ours and the peer run in turn, best of $wl_runs; core: the call alone" \
    "timed in its process (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  core_header
  for n in ${TRIANG_POINTS-10000 100000 400000 1000000}; do
    core_row "triang $n" $(core_pair "$ours" triang $n -- $py delaunay $n)
  done
  for m in ${TRIANG_LATTICES-1000}; do
    core_row "triang ${m}^2 30deg" $(core_pair "$ours" lattice $m 30 -- $py lattice $m 30)
  done
  echo "(peer: scipy.spatial.Delaunay of the same number of uniform points, and of the same turned lattice)"
  for n in ${CONPTS_GRIDS-1000 2000}; do
    core_row "conpts 20 ${n}^2" $(core_pair "$ours" conpts $n 20 -- $py lines $n 20)
  done
  echo "(peer: contourpy's serial contour generator, lines of the same 20 levels; core: the 20 conpts calls" \
    "and the generator with its 20 lines calls)"
fi

# ---- Maps: a map axis system, its grid of meridians and parallels every
# degree and a curve of 10^6 points (INTE) in the Aitoff, Lambert conformal
# conic and stereographic projections, into PDF; PLplot draws plmeridians and
# plline through a transform callback of the same projections.  Whole
# processes measured by bench/measure.c, best of $wl_runs runs.
if [[ "$which" == all || "$which" == maps ]]; then
  cmake --build "$build" -j4 --target maps_bench_main >/dev/null
  cc -O2 -o "$work/plplot_maps_peer" "$here/bench/plplot_maps_peer.c" $(pkg-config --cflags --libs plplot) -lm
  echo
  echo "Maps, best of $wl_runs whole processes; ratios ours over PLplot (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-5s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %10s %10s %5s\n' map "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B" size
  for projection in AITO CONF STER; do
    peer=$(echo "$projection" | tr 'A-Z' 'a-z')
    a=$(wl_best "$work/map-ours.pdf" "$build/bench/maps_bench_main" "$projection" "$work/map-ours.pdf")
    b=$(wl_best "$work/map-theirs.pdf" "$work/plplot_maps_peer" "$peer" "$work/map-theirs.pdf")
    echo "$a $b" | awk -v p="$projection" '{
      printf "%-5s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %10d %10d %5.2f\n",
        p, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8, $4 / $8 }'
  done
  echo "(grafmp + gridmp every degree + curvmp of 10^6 points; PLplot plmeridians + plline, its pdf device)"
fi

# Map data: world (coastlines) and shdmap LAND of the library's map files on
# a world map (the conic one over 60 W .. 60 E, 20 .. 70 N) against PLplot's
# plmap and plmapfill with its own map data ("globe").  The two data sets
# differ in points, so points per second are given as well: the points of
# the files each side reads (all of them in every projection).
if [[ "$which" == all || "$which" == mapdata ]]; then
  cmake --build "$build" -j4 --target map_data_bench_main >/dev/null
  cc -O2 -o "$work/plplot_map_data_peer" "$here/bench/plplot_map_data_peer.c" $(pkg-config --cflags --libs plplot) -lm
  globe=$(ls /usr/share/plplot*/globe.shp | head -1)  # libplplot-data
  points=$(/usr/bin/python3 - "$here/data/map/map1.dat" "$globe" <<'PY'
import struct, sys
v = struct.unpack("<%di" % (len(open(sys.argv[1], "rb").read()) // 4), open(sys.argv[1], "rb").read())
ours = sum(1 for x in v if x >= 0) // 2
d, at, theirs = open(sys.argv[2], "rb").read(), 100, 0
while at + 8 <= len(d):
    length = struct.unpack(">i", d[at + 4:at + 8])[0] * 2
    if struct.unpack("<i", d[at + 8:at + 12])[0] in (3, 5):
        theirs += struct.unpack("<i", d[at + 48:at + 52])[0]
    at += 8 + length
print(ours, theirs)
PY
)
  echo
  echo "Map data, best of $wl_runs whole processes; ratios ours over PLplot (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  echo "points read: ours ${points% *}, PLplot ${points#* }"
  printf '%-10s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %9s %9s %5s\n' map "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours pt/s" "peer pt/s" s/pt
  for projection in CYLI AITO CONF; do
    peer=$(echo "$projection" | tr 'A-Z' 'a-z')
    for mode in world land; do
      a=$(KELVOR="$here/data" wl_best "$work/md-ours.pdf" "$build/bench/map_data_bench_main" "$projection" "$mode" \
        "$work/md-ours.pdf")
      b=$(wl_best "$work/md-theirs.pdf" "$work/plplot_map_data_peer" "$peer" "$mode" "$work/md-theirs.pdf" 2>/dev/null)
      echo "$a $b $points" | awk -v p="$projection-$mode" '{
        printf "%-10s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %9.3g %9.3g %5.2f\n",
          p, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $9 / $1, $10 / $5,
          ($1 / $9) / ($5 / $10) }'
    done
  done
  echo "(world: outlines of map1.dat against plmap; land: shdmap LAND scan lines against plmapfill; s/pt is"
  echo " ours over PLplot in time per point read; both to PDF)"
fi

# ---- 3D axis system: graf3d with its axes, box3d, grid3d and a 3D line of
# 10^6 points through the 3D pen into PDF; PLplot draws plw3d, plbox3 and
# plline3 with the same points into its pdf device.  Whole processes
# measured by bench/measure.c, best of $wl_runs runs.
if [[ "$which" == all || "$which" == scene3d ]]; then
  cmake --build "$build" -j4 --target scene3d_bench_main >/dev/null
  cc -O2 -o "$work/plplot_scene3d_peer" "$here/bench/plplot_scene3d_peer.c" $(pkg-config --cflags --libs plplot) -lm
  echo
  echo "3D axis system, best of $wl_runs whole processes; ratios ours over PLplot (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-9s %-4s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %10s %10s %5s\n' workload fmt "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B" size
  a=$(wl_best "$work/scene-ours.pdf" "$build/bench/scene3d_bench_main" "$work/scene-ours.pdf")
  b=$(wl_best "$work/scene-theirs.pdf" "$work/plplot_scene3d_peer" "$work/scene-theirs.pdf")
  echo "$a $b" | awk '{
    printf "%-9s %-4s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %10d %10d %5.2f\n",
      "scene3d", "PDF", $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8, $4 / $8 }'
  echo "(graf3d + box3d + grid3d + 10^6 3D line points against plw3d + plbox3 + plline3)"
fi
# ---- 3D faces ("zbuffer" alone): 10^6 zbftri triangles of a wavy surface
# under zbfini into PNG and into PDF at zbfscl 1.5 and 10, 2 x 10^5
# depth-sorted tria3d faces into PDF, and the plyini capture of 10^5 faces
# (drawn into PNG, written by plyfin), against PLplot's plsurf3d of the same
# surface on the same grid (its cells are our pairs of triangles) on its pdf
# and pngcairo devices, and matplotlib's plot_trisurf of the same triangles
# into PNG (Agg; ZBUFFER_MPL_RUNS runs, 1 by default, as it takes a while).
# Whole processes measured by bench/measure.c; ratios ours over the peer.
if [[ "$which" == all || "$which" == zbuffer ]]; then
  . "$here/scripts/common.sh"
  ensure_packages plplot-driver-cairo python3-matplotlib >/dev/null
  cmake --build "$build" -j4 --target zbuffer_bench_main >/dev/null
  cc -O2 -o "$work/plplot_zbuffer_peer" "$here/bench/plplot_zbuffer_peer.c" $(pkg-config --cflags --libs plplot) -lm
  zb_ours="$build/bench/zbuffer_bench_main"
  zb_peer="$work/plplot_zbuffer_peer"
  zb_row() {
    local label=$1 peer_name=$2 a=$3 b=$4
    echo "$a $b" | awk -v w="$label" -v p="$peer_name" '{
      printf "%-22s %-10s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %7.1f %7.1f %5.2f  %10d %10d\n",
        w, p, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8 }'
  }
  echo
  echo "3D faces, best of $wl_runs whole processes; ratios ours over the peer (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-22s %-10s %8s %8s %5s  %7s %7s %5s  %7s %7s %5s  %10s %10s\n' workload peer "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B"
  png=$(wl_best "$work/zb.png" "$zb_ours" zbuffer PNG 1.5 "$work/zb.png" 1000000)
  peer_png=$(wl_best "$work/zb-peer.png" "$zb_peer" pngcairo "$work/zb-peer.png" 1000000)
  zb_row "zbftri 10^6 PNG" plsurf3d "$png" "$peer_png"
  for scale in 1.5 10; do
    a=$(wl_best "$work/zb.pdf" "$zb_ours" zbuffer PDF "$scale" "$work/zb.pdf" 1000000)
    b=$(wl_best "$work/zb-peer.pdf" "$zb_peer" pdf "$work/zb-peer.pdf" 1000000)
    zb_row "zbftri 10^6 PDF x$scale" plsurf3d "$a" "$b"
  done
  a=$(wl_best "$work/ds.pdf" "$zb_ours" dsort "$work/ds.pdf" 200000)
  b=$(wl_best "$work/ds-peer.pdf" "$zb_peer" pdf "$work/ds-peer.pdf" 200000)
  zb_row "tria3d 2x10^5 dsort PDF" plsurf3d "$a" "$b"
  a=$(wl_best "$work/cap.ply" "$zb_ours" ply "$work/cap.ply" 100000)
  b=$(wl_best "$work/cap-peer.png" "$zb_peer" pngcairo "$work/cap-peer.png" 100000)
  zb_row "plyini 10^5 faces" plsurf3d "$a" "$b"
  saved_runs=$wl_runs
  wl_runs=${ZBUFFER_MPL_RUNS:-1}
  b=$(wl_best "$work/zb-mpl.png" /usr/bin/python3 "$here/bench/zbuffer_peer.py" "$work/zb-mpl.png" 1000000)
  wl_runs=$saved_runs
  zb_row "zbftri 10^6 PNG" trisurf "$png" "$b"
  echo "(time: wall seconds; cpu: user + system seconds of all threads, the steadier figure on a loaded machine;" \
    "M: peak resident MB; B: file bytes; plyini writes the PLY file, its PNG is not counted)"
fi
# ---- 3D solids ("solids" alone): sphe3d with 200 x 200 faces, lit and
# depth-sorted, into PostScript against PLplot's plsurf3d of the same sphere
# (two hemispheres of 142 x 142 points, 39,762 cells, coloured by height
# without lighting) on its psc device; then ours alone under a z-buffer into
# PNG: 10^4 solid sphere symbols and bars3d with 10^4 bars.  Whole
# processes measured by bench/measure.c, best of $wl_runs runs by wall time;
# on a loaded machine the CPU seconds are the steadier figure.
if [[ "$which" == all || "$which" == solids ]]; then
  cmake --build "$build" -j4 --target solids_bench_main >/dev/null
  cc -O2 -o "$work/plplot_solids_peer" "$here/bench/plplot_solids_peer.c" $(pkg-config --cflags --libs plplot) -lm
  echo
  echo "3D solids, best of $wl_runs whole processes; ratios ours over PLplot (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-9s %-4s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %10s %10s %5s\n' workload fmt "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B" size
  a=$(wl_best "$work/sphere-ours.ps" "$build/bench/solids_bench_main" SPHERE "$work/sphere-ours.ps")
  b=$(wl_best "$work/sphere-theirs.ps" "$work/plplot_solids_peer" "$work/sphere-theirs.ps")
  echo "$a $b" | awk '{
    printf "%-9s %-4s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %10d %10d %5.2f\n",
      "sphere", "PS", $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8, $4 / $8 }'
  for w in SYMBOLS BARS; do
    a=$(wl_best "$work/$w.png" "$build/bench/solids_bench_main" "$w" "$work/$w.png")
    echo "$a" | awk -v w="$w" '{
      printf "%-9s %-4s %8.3f %8s %5s  %7.3f %7s %5s  %6.1f\n", tolower(w), "PNG", $1, "-", "", $2, "-", "", $3 / 1024 }'
  done
  echo "(sphe3d 200 x 200 lit + dbfini against two plsurf3d hemispheres; 10^4 symb3d spheres and 10^4 bars3d bars under zbfini)"
fi
# ---- Colour plots: a graf3 system with its colour bar and crvmat of a smooth
# matrix (rectangles sized by autres), against PLplot's plenv with plimage of
# the same cells (the 200 x 200 matrix refined to 797 x 797 as crvmat refines
# it) and plshades with 100 levels.  Whole processes measured by
# bench/measure.c, best of $wl_runs runs; ratios ours over the peer.
if [[ "$which" == all || "$which" == colour ]]; then
  . "$here/scripts/common.sh"
  ensure_packages plplot-driver-cairo >/dev/null
  cmake --build "$build" -j4 --target colour_plots_bench_main >/dev/null
  cc -O2 -o "$work/plplot_colour_peer" "$here/bench/plplot_colour_peer.c" $(pkg-config --cflags --libs plplot) -lm
  echo
  echo "Colour plots, best of $wl_runs whole processes; ratios ours over PLplot (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-11s %-4s %-6s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %10s %10s %5s\n' workload fmt peer "ours s" \
    "peer s" time "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B" size
  for workload in matrix1000 matrix200x4; do
    for format in PDF PNG; do
      device=pdf
      [[ $format == PNG ]] && device=pngcairo
      a=$(wl_best "$work/colour-ours" "$build/bench/colour_plots_bench_main" "$workload" "$format" "$work/colour-ours")
      for peer in image shades; do
        b=$(wl_best "$work/colour-theirs" "$work/plplot_colour_peer" "$workload" "$peer" "$device" "$work/colour-theirs")
        echo "$a $b" | awk -v w="$workload" -v f="$format" -v p="$peer" '{
          printf "%-11s %-4s %-6s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %10d %10d %5.2f\n",
            w, f, p, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8, $4 / $8 }'
      done
    done
  done
  echo "(image: plimage, shades: plshades with 100 levels; PLplot's pdf and pngcairo devices)"
fi

# ---- Graphics windows: 10^6 line segments and 10^5 filled triangles into a
# 1280 x 905 window; ours headless and under Xvfb, the Xlib peer (which needs
# a display) under Xvfb.  Best of $wl_runs whole processes.
if [[ "$which" == all || "$which" == windows ]]; then
  cmake --build "$build" -j4 --target window_bench_main >/dev/null
  cc -O2 -o "$work/xlib_peer" "$here/bench/xlib_peer.c" -lX11
  cat > "$work/windows.sh" <<'SH'
#!/usr/bin/env bash
# Inside xvfb-run: "measure ours" and "measure peer" lines for one workload.
set -euo pipefail
measure=$1 ours=$2 peer=$3 workload=$4 runs=$5
best() {
  local best_line="" best_time="" i line
  for ((i = 0; i < runs; ++i)); do
    line=$("$measure" "$@" 2>/dev/null)
    if [[ -z "$best_time" ]] || awk -v a="${line%% *}" -v b="$best_time" 'BEGIN{exit !(a < b)}'; then
      best_time=${line%% *}
      best_line=$line
    fi
  done
  echo "$best_line"
}
echo "$(best "$ours" "$workload") $(best "$peer" "$workload")"
"$ours" "$workload" 2>&1 >/dev/null | grep push
SH
  echo
  echo "Graphics windows, best of $wl_runs whole processes; ratios ours over plain Xlib (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-10s %-8s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %s
' workload ours "ours s" "Xlib s" time     "ours c" "Xlib c" cpu "ours M" "Xlib M" mem "push"
  for workload in lines lines4 lines8 triangles pixels; do
    headless=$(env -u DISPLAY bash -c "for i in \$(seq $wl_runs); do \"$work/measure\" \"$build/bench/window_bench_main\" $workload 2>/dev/null; done" |
      sort -n | head -1)
    out=$(xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/windows.sh" "$work/measure" \
      "$build/bench/window_bench_main" "$work/xlib_peer" "$workload" "$wl_runs")
    x=$(echo "$out" | head -1)
    push=$(echo "$out" | sed -n 's/^push //p')
    echo "$headless $x" | awk -v w="$workload" -v p="$push" '{
      printf "%-10s %-8s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %s\n",
        w, "headless", $1, $7, $1 / $7, $2, $8, $2 / $8, $3 / 1024, $9 / 1024, $3 / $9, "";
      printf "%-10s %-8s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %s\n",
        w, "Xvfb", $4, $7, $4 / $7, $5, $8, $5 / $8, $6 / 1024, $9 / 1024, $6 / $9, p }'
  done
  echo "(lines: 10^6 segments into 1, 4 or 8 windows; triangles: 10^5 filled; the peer draws into pixmaps shown once;"
  echo " pixels: 20 rounds of wpixls + rpixls of the 1280 x 905 window against XPutImage + XGetImage; push: our frame push under Xvfb)"

  # Many small plots: an axis system with one curve, 200 and 1000 times, into
  # a headless window of 853 x 603 pixels (closed without a wait) against the
  # same plots written as PNG files of that size.  The two sides alternate;
  # best wall and CPU time and the peak memory of the runs.
  cmake --build "$build" -j4 --target window_plots_bench_main >/dev/null
  plots="$build/bench/window_plots_bench_main"
  echo
  echo "Window plots, best of $wl_runs alternating whole processes; ratios headless window over PNG files (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-12s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s\n' plots "win s" "PNG s" time "win c" "PNG c" cpu "win M" "PNG M" mem
  for count in 200 1000; do
    win="" png=""
    for ((i = 0; i < wl_runs; ++i)); do
      win="$win$(env -u DISPLAY "$work/measure" "$plots" XWIN "$count" 2>/dev/null)"$'\n'
      png="$png$("$work/measure" "$plots" PNG "$count" "$work/plots.png" 2>/dev/null)"$'\n'
    done
    # Per side: least wall, least CPU, greatest peak.
    low() { echo "$1" | awk 'NF { if (!n++ || $1 < w) w = $1; if (n == 1 || $2 < c) c = $2; if ($3 > m) m = $3 }
      END { print w, c, m }'; }
    echo "$(low "$win") $(low "$png")" | awk -v n="$count" '{
      printf "%-12s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
        n " plots", $1, $4, $1 / $4, $2, $5, $2 / $5, $3 / 1024, $6 / 1024, $3 / $6 }'
  done
  echo "(win: headless XWIN windows, winmod NONE; PNG: the same plots as 853 x 603 PNG files under one name; M: peak resident MB)"
fi

# ---- Filled contours: whole processes measured by bench/measure.c, best of
# $wl_runs runs; ratios ours over the peer.  Fills counts the fill operators
# of the uncompressed PDF content (qpdf --qdf).  PLplot has no filled
# contours of triangles, so confll runs against matplotlib alone.
if [[ "$which" == all || "$which" == filled ]]; then
  . "$here/scripts/common.sh"
  ensure_packages plplot-driver-cairo python3-matplotlib qpdf >/dev/null
  cmake --build "$build" -j4 --target filled_bench_main >/dev/null
  cc -O2 -o "$work/plplot_filled_peer" "$here/bench/plplot_filled_peer.c" $(pkg-config --cflags --libs plplot) -lm
  ours="$build/bench/filled_bench_main"
  py="/usr/bin/python3 $here/bench/filled_peer.py"
  fills() {
    [[ "$1" == *.pdf ]] || { echo -; return; }
    qpdf --qdf --object-streams=disable "$1" "$work/fills.pdf" 2>/dev/null || true
    grep -a -c -E '(^| )(f|f\*|b|B|b\*|B\*)$' "$work/fills.pdf" || true
  }
  echo
  echo "Filled contours, best of $wl_runs whole processes; ratios ours over the peer (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-13s %-4s %-6s %8s %8s %5s  %6s %6s %5s  %9s %9s %5s  %7s %7s\n' workload fmt peer "ours s" "peer s" time \
    "ours M" "peer M" mem "ours B" "peer B" size "ours f" "peer f"
  row() {  # workload format peer-name ours-line peer-line ours-fills peer-fills
    echo "$4 $5" | awk -v w="$1" -v f="$2" -v p="$3" -v fo="$6" -v fp="$7" '{
      printf "%-13s %-4s %-6s %8.3f %8.3f %5.2f  %6.1f %6.1f %5.2f  %9d %9d %5.2f  %7s %7s\n",
        w, f, p, $1, $5, $1 / $5, $3 / 1024, $7 / 1024, $3 / $7, $4, $8, $4 / $8, fo, fp }'
  }
  for format in pdf png; do
    device=pdf
    [[ $format == png ]] && device=pngcairo
    fmt=${format^^}
    b=$(wl_best "$work/f-plplot.$format" "$work/plplot_filled_peer" $device "$work/f-plplot.$format")
    bf=$(fills "$work/f-plplot.$format")
    c=$(wl_best "$work/f-mpl.$format" $py contourf $format "$work/f-mpl.$format")
    cf=$(fills "$work/f-mpl.$format")
    for method in CELL POLY; do
      a=$(wl_best "$work/f-ours.$format" "$ours" conshd $method $fmt "$work/f-ours.$format")
      af=$(fills "$work/f-ours.$format")
      row "conshd $method" $fmt PLplot "$a" "$b" "$af" "$bf"
      row "conshd $method" $fmt mpl "$a" "$c" "$af" "$cf"
    done
    a=$(wl_best "$work/f-ours.$format" "$ours" confll $fmt "$work/f-ours.$format")
    af=$(fills "$work/f-ours.$format")
    c=$(wl_best "$work/f-mpl.$format" $py tricontourf $format "$work/f-mpl.$format")
    cf=$(fills "$work/f-mpl.$format")
    row "confll" $fmt mpl "$a" "$c" "$af" "$cf"
  done
  echo "(PLplot: plshades into its pdf and pngcairo devices; mpl: matplotlib contourf and tricontourf, pdf and Agg;" \
    "the Python times include starting the interpreter and importing matplotlib)"
fi

# ---- Shaded surfaces ("surfaces" alone): surshd of an n x n grid in a 3D
# system with its axes, flat and coloured by z on 300 x 300 and 1000 x 1000
# grids (up to 2 x 10^6 faces through the depth sort) and smooth and lit on
# 500 x 500 (through the z-buffer), into PDF and PNG, against PLplot's
# plsurf3d (MAG_COLOR, or a pllightsource shading; pdf and pngcairo devices)
# and matplotlib's plot_surface with every face (pdf and Agg backends).
# Whole processes measured by bench/measure.c, best of $SURFACE_RUNS runs (3
# by default); CPU time is the steadier figure on a loaded machine.
# SURFACES="flat:300 ..." picks rows, SURFACE_PEERS="PLplot" the peers
# (matplotlib takes minutes for the 10^6 faces of the 1000 x 1000 grid).
if [[ "$which" == all || "$which" == surfaces ]]; then
  . "$here/scripts/common.sh"
  ensure_packages plplot-driver-cairo python3-matplotlib >/dev/null
  cmake --build "$build" -j4 --target surfaces_bench_main >/dev/null
  cc -O2 -o "$work/plplot_surfaces_peer" "$here/bench/plplot_surfaces_peer.c" $(pkg-config --cflags --libs plplot) -lm
  ours="$build/bench/surfaces_bench_main"
  py="/usr/bin/python3 $here/bench/surfaces_peer.py"
  saved_runs=$wl_runs
  wl_runs=${SURFACE_RUNS:-3}
  echo
  echo "Shaded surfaces, best of $wl_runs whole processes; ratios ours over the peer (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-14s %-4s %-6s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %9s %9s\n' workload fmt peer "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours B" "peer B"
  for row in ${SURFACES:-flat:300 flat:1000 smooth:500}; do
    kind=${row%%:*} n=${row##*:}
    for format in pdf png; do
      device=pdf
      [[ $format == png ]] && device=pngcairo
      a=$(wl_best "$work/s-ours.$format" "$ours" "$kind" "$n" "${format^^}" "$work/s-ours.$format")
      for peer in ${SURFACE_PEERS:-PLplot mpl}; do
        if [[ $peer == PLplot ]]; then
          b=$(wl_best "$work/s-peer.$format" "$work/plplot_surfaces_peer" "$kind" "$n" $device "$work/s-peer.$format")
        else
          b=$(wl_best "$work/s-peer.$format" $py "$kind" "$n" $format "$work/s-peer.$format")
        fi
        echo "$a $b" | awk -v w="$kind $n" -v f="${format^^}" -v p="$peer" '{
          printf "%-14s %-4s %-6s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %9d %9d\n",
            w, f, p, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, $4, $8 }'
      done
    done
  done
  wl_runs=$saved_runs
  echo "(time: wall seconds, cpu: user + system seconds, the steadier figure on a shared machine; M: peak MB;" \
    "B: file bytes; PNG 853 x 603 on every side; the Python times include starting matplotlib)"
fi

# ---- OpenGL windows: whole processes on one Xvfb server with GLX started
# here, best of $wl_runs runs by wall time; ratios ours over the plain GLX
# peer.  llvmpipe draws on several threads, so the CPU column (all threads)
# is the steadier figure on a loaded machine.
if [[ "$which" == all || "$which" == opengl ]]; then
  cmake --build "$build" -j4 --target gl_window_bench_main >/dev/null
  cc -O2 -o "$work/glx_peer" "$here/bench/glx_peer.c" -lGL -lX11
  Xvfb -displayfd 3 -screen 0 1920x1080x24 +extension GLX -nolisten tcp 3>"$work/gl-display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s "$work/gl-display" ]] && break; sleep 0.1; done
  gl_display=:$(head -1 "$work/gl-display")
  echo
  echo "OpenGL windows under Xvfb with GLX, best of $wl_runs whole processes; ratios ours over the plain GLX peer" \
    "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-10s %-4s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s\n' workload ours "ours s" "GLX s" time "ours c" "GLX c" cpu \
    "ours M" "GLX M" mem
  for workload in lines triangles; do
    peer=$(DISPLAY=$gl_display wl_best /dev/null "$work/glx_peer" $workload)
    for format in GL XWIN; do
      a=$(DISPLAY=$gl_display wl_best /dev/null "$build/bench/gl_window_bench_main" $workload $format)
      echo "$a $peer" | awk -v w="$workload" -v f="$format" '{
        printf "%-10s %-4s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n", w, f == "GL" ? "GL" : "GDI",
          $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7 }'
    done
  done
  kill "$xvfb_pid" 2>/dev/null || true
  echo "(lines: 10^6 segments; triangles: 10^5 solid, a colour each; GL: device 81, GDI: a window of device 80;" \
    "cpu: user and system time of all threads)"
fi

# ---- Hidden-line surfaces, iso-surfaces and gridding.  Whole processes
# measured by bench/measure.c, best of $wl_runs runs; ratios ours over the
# peer.  The machine may be shared: CPU time is the steadier figure.
if [[ "$which" == all || "$which" == hidden ]]; then
  . "$here/scripts/common.sh"
  ensure_packages python3-skimage python3-matplotlib >/dev/null
  cmake --build "$build" -j4 --target hidden_bench_main >/dev/null
  cc -O2 -o "$work/plplot_hidden_peer" "$here/bench/plplot_hidden_peer.c" $(pkg-config --cflags --libs plplot) -lm
  ours="$build/bench/hidden_bench_main"
  py="/usr/bin/python3 $here/bench/hidden_peer.py"
  echo
  echo "Hidden lines, iso-surfaces, gridding, best of $wl_runs whole processes; ratios ours over the peer" \
    "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-13s %-8s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %9s\n' workload peer "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "cpu us/cell"
  row() {  # workload peer ours-line peer-line cells
    echo "$3 $4" | awk -v w="$1" -v p="$2" -v c="${5:-0}" '{
      per = c > 0 ? sprintf("%.3f/%.3f", $2 / c * 1e6, $6 / c * 1e6) : "-"
      printf "%-13s %-8s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %9s\n",
        w, p, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, per }'
  }
  a=$(wl_best "$work/h-ours.pdf" "$ours" surmat "$work/h-ours.pdf")
  for peer in plot3d plmesh; do
    b=$(wl_best "$work/h-$peer.pdf" "$work/plplot_hidden_peer" $peer "$work/h-$peer.pdf")
    row "surmat 200x4" "$peer" "$a" "$b"
  done
  for n in ${SURISO_GRIDS-64 128}; do
    cells=$(( (n - 1) * (n - 1) * (n - 1) ))
    a=$(wl_best "$work/h-suriso.pdf" "$ours" suriso $n "$work/h-suriso.pdf")
    b=$(wl_best "$work/h-trisurf.pdf" $py trisurf $n "$work/h-trisurf.pdf")
    row "suriso $n^3" trisurf "$a" "$b" $cells
  done
  a=$(wl_best "$work/h-getmat.txt" "$ours" getmat "$work/h-getmat.txt")
  b=$(wl_best "$work/h-getmat-np.txt" $py getmat "$work/h-getmat-np.txt")
  row "getmat 1e5" numpy "$a" "$b"
  echo "(trisurf: marching_cubes and plot_trisurf into PDF; the Python times include starting the interpreter" \
    "and importing numpy)"
  cmp -s "$work/h-getmat.txt" "$work/h-getmat-np.txt" || echo "(getmat sums: $(cat "$work/h-getmat.txt") against" \
    "$(cat "$work/h-getmat-np.txt"))"
  echo
  echo "Iso-surfaces, ours and skimage run in turn, best of $wl_runs; core: the calls alone timed in the process" \
    "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
  core_header
  for n in ${ISO_GRIDS-64 128 256}; do
    core_row "isopts ${n}^3" $(core_pair "$ours" isopts $n "$work/h-iso.txt" -- $py mc $n "$work/h-mc.txt")
  done
  echo "(isopts counts and then stores the triangles, core: both calls; skimage: marching_cubes, core: the call alone)"
fi

# ---- Vector fields: evenly spaced streamlines and line integral convolution.
# Whole processes measured by bench/measure.c, best of $wl_runs runs; the
# Python times include starting the interpreter and importing its modules.
if [[ "$which" == all || "$which" == fields ]]; then
  . "$here/scripts/common.sh"
  ensure_packages python3-matplotlib python3-numpy >/dev/null
  cmake --build "$build" -j4 --target fields_bench_main >/dev/null
  ours="$build/bench/fields_bench_main"
  py="/usr/bin/python3 $here/bench/fields_peer.py"
  echo
  echo "Vector fields, best of $wl_runs whole processes; ratios ours over the peer (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-14s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %6s %6s\n' workload "ours s" "peer s" time \
    "ours c" "peer c" cpu "ours M" "peer M" mem "ours L" "peer L"
  for sep in 0.02 0.01 0.005; do
    a=$(wl_best "$work/st-ours.pdf" "$ours" stream $sep "$work/st-ours.pdf")
    b=$(wl_best "$work/st-mpl.pdf" $py streamplot $sep "$work/st-mpl.pdf")
    la=$("$ours" lines $sep)
    lb=$($py lines $sep)
    echo "$a $b" | awk -v w="stream $sep" -v la="$la" -v lb="$lb" '{
      printf "%-14s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %6d %6d\n",
        w, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, la, lb }'
  done
  echo "(peer: matplotlib streamplot, density 1 / (30 x separation), into PDF; L: streamlines drawn)"
  for n in 512 1024; do
    a=$(wl_best "$work/lic-ours.raw" "$ours" lic $n "$work/lic-ours.raw")
    b=$(wl_best "$work/lic-numpy.raw" $py lic $n "$work/lic-numpy.raw")
    echo "$a $b" | awk -v w="licpts $n" '{
      printf "%-14s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
        w, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7 }'
  done
  echo "(peer: numpy, every pixel's own line of 10 midpoint steps each way, vectorised over the image)"
fi

# ---- Widgets: whole processes measured by bench/measure.c, best of $wl_runs
# runs; ratios ours over Tk.  The Tk times include starting the interpreter.
if [[ "$which" == all || "$which" == widgets ]]; then
  . "$here/scripts/common.sh"
  ensure_packages python3-tk xvfb >/dev/null
  cmake --build "$build" -j4 --target widgets_bench_main >/dev/null
  cat > "$work/widgets.sh" <<'SH'
#!/usr/bin/env bash
# Inside xvfb-run: "ours-under-Xvfb peer" lines of one workload.
set -euo pipefail
measure=$1 ours=$2 workload=$3 runs=$4 peer=$5
best() {
  local best_line="" best_time="" i line
  for ((i = 0; i < runs; ++i)); do
    line=$("$measure" "$@" 2>/dev/null)
    if [[ -z "$best_time" ]] || awk -v a="${line%% *}" -v b="$best_time" 'BEGIN{exit !(a < b)}'; then
      best_time=${line%% *}
      best_line=$line
    fi
  done
  echo "$best_line"
}
echo "$(best "$ours" "$workload") $(best /usr/bin/python3 "$peer" "$workload")"
SH
  echo
  echo "Widgets, best of $wl_runs whole processes; ratios ours over Tk (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-8s %-8s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s\n' workload ours "ours s" "Tk s" time "ours c" "Tk c" cpu \
    "ours M" "Tk M" mem
  for workload in dialog doevnt; do
    headless=$(env -u DISPLAY bash -c "for i in \$(seq $wl_runs); do \"$work/measure\" \"$build/bench/widgets_bench_main\" $workload 2>/dev/null; done" |
      sort -n | head -1)
    x=$(xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/widgets.sh" "$work/measure" \
      "$build/bench/widgets_bench_main" "$workload" "$wl_runs" "$here/bench/tk_peer.py")
    echo "$headless $x" | awk -v w="$workload" '{
      printf "%-8s %-8s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
        w, "headless", $1, $7, $1 / $7, $2, $8, $2 / $8, $3 / 1024, $9 / 1024, $3 / $9;
      printf "%-8s %-8s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
        w, "Xvfb", $4, $7, $4 / $7, $5, $8, $5 / $8, $6 / 1024, $9 / 1024, $6 / $9 }'
  done
  echo "(dialog: 1000 labels in 50 containers to the first paint; doevnt: 10^5 calls with an empty queue," \
    "Tk: update(); CPU time is the steadier figure on a loaded machine)"
fi

# ---- Table widget: whole processes measured by bench/measure.c, best of
# $wl_runs runs; ratios ours over Tk.  The Tk times include starting the
# interpreter.
if [[ "$which" == all || "$which" == wgtable ]]; then
  . "$here/scripts/common.sh"
  ensure_packages python3-tk xvfb >/dev/null
  cmake --build "$build" -j4 --target wgtable_bench_main >/dev/null
  cat > "$work/wgtable.sh" <<'SH'
#!/usr/bin/env bash
# The best "wall cpu kilobytes" line of some runs of a command.
set -euo pipefail
measure=$1 runs=$2
shift 2
best_line="" best_time=""
for ((i = 0; i < runs; ++i)); do
  line=$("$measure" "$@" 2>/dev/null)
  if [[ -z "$best_time" ]] || awk -v a="${line%% *}" -v b="$best_time" 'BEGIN{exit !(a < b)}'; then
    best_time=${line%% *}
    best_line=$line
  fi
done
echo "$best_line"
SH
  headless=$(env -u DISPLAY bash "$work/wgtable.sh" "$work/measure" "$wl_runs" "$build/bench/wgtable_bench_main")
  x=$(xvfb-run -a -s "-screen 0 1920x1080x24" bash -c 'echo $(bash "$1" "$2" "$3" "$4") $(bash "$1" "$2" "$3" /usr/bin/python3 "$5")' \
    _ "$work/wgtable.sh" "$work/measure" "$wl_runs" "$build/bench/wgtable_bench_main" "$here/bench/tk_table_peer.py")
  echo
  echo "Table widget, best of $wl_runs whole processes; ratios ours over Tk (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-8s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s\n' ours "ours s" "Tk s" time "ours c" "Tk c" cpu "ours M" "Tk M" mem
  echo "$headless $x" | awk '{
    printf "%-8s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
      "headless", $1, $7, $1 / $7, $2, $8, $2 / $8, $3 / 1024, $9 / 1024, $3 / $9;
    printf "%-8s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
      "Xvfb", $4, $7, $4 / $7, $5, $8, $5 / $8, $6 / 1024, $9 / 1024, $6 / $9 }'
  echo "(100 x 100 cells created, shown and scrolled through in 200 steps; Tk: 10^4 Entry widgets in a canvas)"
fi

# ---- 3D vector fields: whole processes measured by bench/measure.c, best of
# $wl_runs runs; ratios ours over VTK.  VTK renders off-screen through GLX, so
# each of its runs has an Xvfb of its own (not counted: measure runs inside
# xvfb-run).  The VTK times include starting the interpreter and importing
# VTK; CPU time is the steadier figure on a loaded machine.
if [[ "$which" == all || "$which" == fields3d ]]; then
  . "$here/scripts/common.sh"
  ensure_packages python3-vtk9 python3-numpy xvfb xauth >/dev/null
  cmake --build "$build" -j4 --target fields3d_bench_main >/dev/null
  ours="$build/bench/fields3d_bench_main"
  vtk_best() {  # file, then the peer's arguments
    local file=$1 best_line="" best_time="" i line
    shift
    for ((i = 0; i < wl_runs; ++i)); do
      line=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure" /usr/bin/python3 "$here/bench/fields3d_peer.py" \
        "$@") || { echo "failed: fields3d_peer.py $*" >&2; return 1; }
      if [[ -z "$best_time" ]] || awk -v a="${line%% *}" -v b="$best_time" 'BEGIN{exit !(a < b)}'; then
        best_time=${line%% *}
        best_line=$line
      fi
    done
    echo "$best_line $(stat -c %s "$file")"
  }
  echo
  echo "3D vector fields, best of $wl_runs whole processes; ratios ours over VTK (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-14s %8s %8s %5s  %7s %7s %5s  %6s %6s %5s  %7s %7s  %13s\n' workload "ours s" "VTK s" time \
    "ours c" "VTK c" cpu "ours M" "VTK M" mem "ours P" "VTK P" "cpu us/point"
  seeds=""
  for n in 48 64; do
    pa=$("$ours" seeds $n "$work/f3-seeds.txt")
    seeds+="${seeds:+ and }$(wc -l <"$work/f3-seeds.txt") at $n^3"
    pb=$(xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 "$here/bench/fields3d_peer.py" stream $n \
      "$work/f3-seeds.txt" "$work/f3-vtk.png")
    a=$(wl_best "$work/f3-ours.png" "$ours" stream $n "$work/f3-ours.png")
    b=$(vtk_best "$work/f3-vtk.png" stream $n "$work/f3-seeds.txt" "$work/f3-vtk.png")
    echo "$a $b" | awk -v w="stream3d $n^3" -v pa="$pa" -v pb="$pb" '{
      printf "%-14s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f  %7d %7d  %6.2f/%-6.2f\n",
        w, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7, pa, pb, $2 / pa * 1e6, $6 / pb * 1e6 }'
  done
  echo "(P: points traced; ours stop where a line comes too close to another, VTK's run their 1000 steps a way" \
    "or to the border from the seeds ours started its lines at: $seeds)"
  for n in 1000 10000; do
    a=$(wl_best "$work/f3-ours.png" "$ours" vecf3d $n "$work/f3-ours.png")
    b=$(vtk_best "$work/f3-vtk.png" vecf3d $n "$work/f3-vtk.png")
    echo "$a $b" | awk -v w="vecf3d $n" '{
      printf "%-14s %8.3f %8.3f %5.2f  %7.3f %7.3f %5.2f  %6.1f %6.1f %5.2f\n",
        w, $1, $5, $1 / $5, $2, $6, $2 / $6, $3 / 1024, $7 / 1024, $3 / $7 }'
  done
  echo "(vecf3d: solid arrows, a line shaft and a lit cone of 100 facets each, automatic scale; VTK: vtkGlyph3D of" \
    "vtkConeSource cones and vtkHedgeHog shafts; PNG 853 x 603 on both sides)"
  b=$(vtk_best "$work/f3-vtk.png" empty "$work/f3-vtk.png")
  echo "$b" | awk '{ printf "(VTK start alone, an empty scene to PNG: %.3f s, %.3f s CPU, %.1f MB)\n", $1, $2, $3 / 1024 }'
fi

# ---- Widget values: the loops alone, best of $wl_runs runs each, time per
# value (text: one round trip; table: one cell written and read); ours
# headless, Tk under Xvfb.
if [[ "$which" == all || "$which" == wgvalues ]]; then
  . "$here/scripts/common.sh"
  ensure_packages python3-tk xvfb >/dev/null
  cmake --build "$build" -j4 --target wgvalues_bench_main >/dev/null
  loop_best() {  # the shortest loop time of the runs
    local i
    for ((i = 0; i < wl_runs; ++i)); do "$@" 2>/dev/null | awk '{print $1}'; done | sort -g | head -1
  }
  echo
  echo "Widget values, best of $wl_runs runs; ratios ours over Tk (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-8s %10s %10s %6s\n' workload "ours us" "Tk us" time
  for workload in text table; do
    ours=$(env -u DISPLAY bash -c "$(declare -f loop_best); wl_runs=$wl_runs; loop_best \"$build/bench/wgvalues_bench_main\" $workload")
    tk=$(xvfb-run -a -s "-screen 0 1920x1080x24" bash -c \
      "$(declare -f loop_best); wl_runs=$wl_runs; loop_best /usr/bin/python3 \"$here/bench/tk_values_peer.py\" $workload")
    echo "$ours $tk" | awk -v w="$workload" '{ n = 10000;
      printf "%-8s %10.3f %10.3f %6.2f\n", w, 1e6 * $1 / n, 1e6 * $2 / n, $1 / $2 }'
  done
  echo "(text: 10^4 round trips; table: 100 x 100 cells, swgtbf each and one gwgtbl of all / Entry insert and get)"
  ours=$(env -u DISPLAY bash -c "$(declare -f loop_best); wl_runs=$wl_runs; loop_best \"$build/bench/wgvalues_bench_main\" million")
  echo "$ours" | awk '{ printf "%-8s %10.3f %10s %6s\n", "million", 1e6 * $1 / 1e6, "-", "-" }'
  echo "(million: a 1000 x 1000 table created, filled with one swgtbl and read back with one gwgtbl, ours alone:" \
    "10^6 Tk Entry widgets are out of reach; us per cell, $ours s in all)"
fi
