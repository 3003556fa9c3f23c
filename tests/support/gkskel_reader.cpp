/*
 * Decodes the metafile in two passes: the lines after the size header are cut into 10-character
 * numbers, then one loop tells coordinates, pen codes, colours and the end mark apart by value
 * alone. The pen state carries over from pair to pair.
 */
#include "support/gkskel_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

Metafile read_gkskel(const std::string &text, double page, double page_height) {
  Metafile m;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::sscanf(line.c_str(), "%lf %lf", &m.width_cm, &m.height_cm);
  std::vector<double> fields;
  while (std::getline(in, line)) {
    if (line.size() % 10 != 0 || line.size() > 80) m.well_formed = false;
    for (size_t i = 0; i + 10 <= line.size(); i += 10) fields.push_back(std::atof(line.substr(i, 10).c_str()));
  }
  int pen = 3;
  int continuation = 0;
  std::vector<double> pair;
  for (size_t i = 0; i < fields.size(); ++i) {
    double v = fields[i];
    if (v <= 1.0 + 1e-9) {
      pair.push_back(v);
      if (pair.size() == 2) {
        // The pen code follows the pair when it changes.
        if (i + 1 < fields.size() && (fields[i + 1] == 2.0 || fields[i + 1] == 3.0)) {
          pen = static_cast<int>(fields[i + 1]);
          ++i;
        }
        m.ops.push_back({pen == 2 ? 'D' : 'M', pair[0] * page, page_height - pair[1] * page, 0});
        pair.clear();
      }
    } else if (v == 9.0) {
      m.ended = true;
    } else if (v == 99.0) {
      ++continuation;
    } else if (v >= 10.0 && v <= 98.0) {
      // Codes 10 to 98 give colours 1 to 89, and each preceding 99 adds 89: 99 then 10 is colour
      // 90. Two 99s and 87 make 78 + 178 = 256, which stands for colour 0.
      int c = static_cast<int>(std::lround(v)) - 9 + 89 * continuation;
      m.ops.push_back({'C', 0, 0, c == 256 ? 0 : c});
      continuation = 0;
    }
  }
  return m;
}
