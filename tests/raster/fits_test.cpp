// FITS files: files written with numpy by make_fits.py are read back card by
// card and value by value; hand-made headers give the warnings of the FITS
// routines and show that malformed sizes cannot mislead the reader.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// Empty fields are kept: a trailing tab gives a last empty string and an empty line gives one
// empty field, so the fixed positions f[0], f[1] and so on read from a manifest line do not shift.
// The loop leaves only at a piece with no tab after it, which also makes the result hold at least
// one string.
std::vector<std::string> split_tabs(const std::string &line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

// Big-endian value k of the data bytes as text, as make_fits.py writes it.
std::string data_value(const std::vector<unsigned char> &b, int bitpix, size_t k) {
  // The sign of bitpix tells reals (-32, -64) from integers and its magnitude is the width in
  // bits, so -32 gives n = 4. The caller must pass a k for which b holds (k + 1) * n bytes;
  // nothing is checked here.
  const int n = std::abs(bitpix) / 8;
  uint64_t v = 0;
  // Shifting byte by byte gives the value whatever the byte order of the host: the bytes 01 02
  // become 0x0102 = 258.
  for (int i = 0; i < n; ++i) v = (v << 8) | b[k * n + i];
  char text[64];
  switch (bitpix) {
    // Eight-bit values stay unsigned, while the wider integers go through a signed type of their
    // own width to get their sign back: FF FE is 65534 in v and -2 after int16_t.
    case 8: return std::to_string(v);
    case 16: return std::to_string(int16_t(v));
    case 32: return std::to_string(int32_t(v));
    case 64: return std::to_string(int64_t(v));
    case -32: {
      const uint32_t u = uint32_t(v);
      float f;
      // The bit pattern is copied; a cast from u to float would convert the number instead.
      // Widening f to double is exact, so the text is that of the stored value.
      std::memcpy(&f, &u, 4);
      std::snprintf(text, sizeof text, "%.17g", double(f));
      return text;
    }
    // Taken for -64: v then holds all eight bytes of the double.
    default: {
      double d;
      std::memcpy(&d, &v, 8);
      std::snprintf(text, sizeof text, "%.17g", d);
      return text;
    }
  }
}

// Text of a repr()-written value through the same %.17g form.
std::string as_double_text(const std::string &repr) {
  // Both sides of a comparison end up as a double printed with 17 significant digits, so "0.5" and
  // "5e-1" give the same text, while two different doubles give different ones.
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", std::strtod(repr.c_str(), nullptr));
  return text;
}

std::string card(const std::string &text) {
  // A card is exactly 80 columns: shorter text is filled with blanks and longer text would be cut.
  // The cards carry no separators, so one wrong length would shift all that follow.
  std::string c = text;
  c.resize(80, ' ');
  return c;
}

// A header of the cards, END and the padding of its block.
std::string header(const std::vector<std::string> &cards) {
  std::string h;
  for (const std::string &c : cards) h += card(c);
  h += card("END");
  // Rounds up to whole blocks of 2880 bytes, which is 36 cards: 5 cards (400 bytes) become 2880,
  // 36 cards stay at 2880, and 37 cards (2960) become 5760.
  h.resize((h.size() + 2879) / 2880 * 2880, ' ');
  return h;
}

// The same rounding for data: 2882 bytes take two blocks, 5760 bytes, and 0 bytes give an empty
// string. The filler is a nonzero byte.
std::string data_block(size_t bytes) { return std::string((bytes + 2879) / 2880 * 2880, '\x01'); }

}  // namespace

// The FITS routines work on one open file that no call names: fitsopn selects it and makes its
// first unit current, fitshdu moves to another unit, and the value, string and image queries
// answer for the current one. The tests therefore depend on the order of their calls and end with
// the file closed.
class FitsTest : public KelvorTest {
 protected:
  // Output of fn (the warnings printed while it runs).
  template <typename F>
  std::string warnings(F fn) {
    return capture_stdout(fn);
  }
};

// The script leaves units.fits and a tab-separated manifest, units.txt. Each line has a tag and
// the unit number first; then a "kind" line has the expected result of fitshdu, a "card" line has
// keyword, type and value, and a data line has bitpix and one field per value.
TEST_F(FitsTest, NumpyFilesReadBackCardByCardAndValueByValue) {
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/raster/make_fits.py ."), 0);
  std::istringstream manifest(read_file("units.txt"));
  std::string out = warnings([] { EXPECT_EQ(fitsopn("units.fits"), 0); });
  EXPECT_EQ(out, "");
  // Starts at 1 because fitsopn has already made the first unit current.
  int current = 1, cards = 0, datasets = 0;
  for (std::string line; std::getline(manifest, line);) {
    const std::vector<std::string> f = split_tabs(line);
    const int hdu = std::stoi(f[1]);
    // Moves only when the unit number changes. A failed move ends the test, as the checks after it
    // would be made against the wrong unit.
    if (hdu != current) {
      current = hdu;
      ASSERT_GE(fitshdu(hdu), 0) << "HDU " << hdu;
    }
    if (f[0] == "kind") {
      EXPECT_EQ(fitshdu(hdu), std::stoi(f[2])) << "HDU " << hdu;
    } else if (f[0] == "card") {
      ++cards;
      const char *key = f[2].c_str();
      const int type = std::stoi(f[3]);
      const std::string &value = f[4];
      // The type code decides which queries must give the value back: 0 is checked as integer and
      // real, 1 as real only, 4 and 5 through fitsval, 2 and 3 as text.
      EXPECT_EQ(fitstyp(key), type) << key;
      if (type == 0) {
        const long long v = std::stoll(value);
        // An integer outside the 32-bit range is checked only as a real, through fitsflt.
        if (v >= INT32_MIN && v <= INT32_MAX) EXPECT_EQ(fitsval(key), v) << key;
        EXPECT_EQ(fitsflt(key), std::strtod(value.c_str(), nullptr)) << key;
      } else if (type == 1) {
        EXPECT_EQ(fitsflt(key), std::strtod(value.c_str(), nullptr)) << key;
      } else if (type == 4 || type == 5) {
        EXPECT_EQ(fitsval(key), std::stoi(value)) << key;
      } else if (type == 2 || type == 3) {
        char text[81];
        // With the buffer full of x, a match shows that fitsstr wrote both the text and its
        // terminator. A string from one 80-column card fits into 81 bytes with its terminator.
        std::memset(text, 'x', sizeof text);
        fitsstr(key, text, sizeof text);
        EXPECT_EQ(std::string(text), value) << key;
      }
    } else {
      ++datasets;
      const int bitpix = std::stoi(f[2]);
      // A null array with size 0 is the size query: it returns the number of data bytes and copies
      // nothing.
      const int size = fitsimg(nullptr, 0);
      // Tag, unit number and bitpix are the first three fields, so a line of 9 fields has 6
      // values; at bitpix 16 the size must then be 12 bytes.
      const size_t n = f.size() - 3;
      ASSERT_EQ(size_t(size), n * size_t(std::abs(bitpix) / 8)) << "HDU " << hdu;
      // The extra bytes past the data hold 0xEE, a marker that a read of too many bytes would
      // overwrite.
      std::vector<unsigned char> bytes(size_t(size) + 4, 0xEE);
      ASSERT_EQ(fitsimg(bytes.data(), size), size);
      EXPECT_EQ(bytes[size_t(size)], 0xEE);  // nothing beyond the data
      for (size_t k = 0; k < n; ++k) {
        // Integers are compared as written; reals need the common %.17g form first, because repr()
        // prints the shortest text.
        const std::string want = bitpix < 0 ? as_double_text(f[3 + k]) : f[3 + k];
        ASSERT_EQ(data_value(bytes, bitpix, k), want) << "HDU " << hdu << " value " << k;
      }
    }
  }
  // 19 primary cards, 3 and the axes of each image, 3 of the table.
  EXPECT_EQ(cards, 19 + 5 * 3 + 10 + 3);
  // The counts catch a short or empty manifest, with which the loop would pass without having
  // compared much.
  EXPECT_EQ(datasets, 7);
  // Past the last unit there is none.
  out = warnings([] { EXPECT_EQ(fitshdu(8), -1); });
  EXPECT_EQ(out, " <<<< Warning 201: No HDU in FITS file in fitshdu!\n");
  out = warnings([] { fitscls(); });
  EXPECT_EQ(out, "");
}

TEST_F(FitsTest, KeywordQueriesAndTheirWarnings) {
  write_file("a.fits", header({"SIMPLE  =                    T", "BITPIX  =                   16",
                               "NAXIS   =                    2", "NAXIS1  =                  100",
                               "NAXIS2  =                  100", "SCALE   =                 2.5 / factor",
                               "NAME    = 'ABCDEF'", "ODD     =                  1.5D3"}) +
                            data_block(20000));
  EXPECT_EQ(fitsopn("a.fits"), 0);
  // Ten cards take one block: the data follow at 2880; 100 x 100 x 2 bytes.
  EXPECT_EQ(fitsimg(nullptr, 0), 20000);
  EXPECT_EQ(fitsval("NAXIS1"), 100);
  // The value ends before the slash, so the comment "factor" is not part of it.
  EXPECT_EQ(fitsflt("SCALE"), 2.5);
  // FITS allows D as the exponent letter of a real, so 1.5D3 must read as 1500; the C library's
  // strtod would stop at the D.
  EXPECT_EQ(fitsflt("ODD"), 1500.0);
  // A real is not cut to an integer: fitsval refuses 2.5 and returns -1. As -1 could also be a
  // card's value, the warning is what tells the two apart.
  std::string out = warnings([] { EXPECT_EQ(fitsval("SCALE"), -1); });
  EXPECT_EQ(out, " <<<< Warning 201: Keyword does not match type in FITS file in fitsval!\n");
  out = warnings([] { EXPECT_EQ(fitsflt("NAME"), -1.0); });
  EXPECT_EQ(out, " <<<< Warning 203: Keyword does not match type in FITS file in fitsflt!\n");
  // Keywords are compared with their case: the file has NAXIS, and "naxis" is not found.
  out = warnings([] { EXPECT_EQ(fitsval("naxis"), -1); });
  EXPECT_EQ(out, " <<<< Warning 200: Keyword is not defined in FITS file in fitsval!\n");
  char text[8];
  // The size counts the terminator: 4 leaves room for three characters and the string is cut with
  // a warning, while 7 holds the six of ABCDEF exactly and gives none.
  out = warnings([&] { fitsstr("NAME", text, 4); });
  EXPECT_STREQ(text, "ABC");
  EXPECT_EQ(out, " <<<< Warning 204: String does not fit into buffer in fitsstr!\n");
  out = warnings([&] { fitsstr("NAME", text, 7); });
  EXPECT_STREQ(text, "ABCDEF");
  EXPECT_EQ(out, "");
  // A card of the wrong type still gives a terminated, empty string, so the ABCDEF of the call
  // before does not remain.
  out = warnings([&] { fitsstr("SCALE", text, 7); });
  EXPECT_STREQ(text, "");
  EXPECT_EQ(out, " <<<< Warning 201: Keyword does not match type in FITS file in fitsstr!\n");
  std::strcpy(text, "keep");
  // With size 0 there is no room even for a terminator, and the buffer must stay as it was.
  out = warnings([&] { fitsstr("NAME", text, 0); });
  EXPECT_STREQ(text, "keep");
  EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in fitsstr!   ( 0)\n");
  unsigned char small[10];
  // Too small an array (10 bytes for 20000) gives -1, a negative size -2; the two failures have
  // different codes.
  out = warnings([&] { EXPECT_EQ(fitsimg(small, 10), -1); });
  EXPECT_EQ(out, " <<<< Warning 201: Not enough space in array for FITS image in fitsimg!\n");
  out = warnings([&] { EXPECT_EQ(fitsimg(small, -1), -2); });
  EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in fitsimg!   ( -1)\n");
  // Units are counted from 1, so 0 is a wrong parameter and not a missing unit.
  out = warnings([] { EXPECT_EQ(fitshdu(0), -1); });
  EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in fitshdu!   ( 0)\n");
  fitscls();
  // Without an open file the queries print the same warning under their own names but return
  // different codes: -1, -6 and -3. The expected text below follows the order of the calls.
  out = warnings([] {
    fitscls();
    EXPECT_EQ(fitsval("NAXIS"), -1);
    EXPECT_EQ(fitshdu(1), -6);
    EXPECT_EQ(fitsimg(nullptr, 0), -3);
  });
  EXPECT_EQ(out,
            " <<<< Warning 199: No open FITS file in fitscls!\n"
            " <<<< Warning 199: No open FITS file in fitsval!\n"
            " <<<< Warning 199: No open FITS file in fitshdu!\n"
            " <<<< Warning 199: No open FITS file in fitsimg!\n");
  out = warnings([] { EXPECT_EQ(fitsopn("missing.fits"), -1); });
  EXPECT_EQ(out, " <<<< Warning 195: Open error in FITS file in fitsopn!\n");
}

TEST_F(FitsTest, HeaderOfExactlyOneBlockAndDataRightAfterIt) {
  std::vector<std::string> cards = {"SIMPLE  =                    T", "BITPIX  =                    8",
                                    "NAXIS   =                    1", "NAXIS1  =                    3"};
  while (cards.size() < 35) cards.push_back("COMMENT filler");
  std::string file = header(cards);
  ASSERT_EQ(file.size(), 2880u);
  file += "xyz";
  file.resize(5760, '\0');
  write_file("b.fits", file);
  EXPECT_EQ(fitsopn("b.fits"), 0);
  unsigned char data[3];
  EXPECT_EQ(fitsimg(data, 3), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(data), 3), "xyz");
  fitscls();
}

// Headers whose sizes are out of range: the card is ignored, the routine
// says what is missing, and no size is taken from it.
TEST_F(FitsTest, MalformedSizesAreIgnored) {
  // status is what fitsopn must return and warning is its entire output, so an empty string means
  // that nothing may be printed.
  struct Case {
    std::vector<std::string> cards;
    int status;
    const char *warning;
  } cases[] = {
      {{"BITPIX  =                    8", "NAXIS   =                 1000"}, -4,
       " <<<< Warning 197: Keyword NAXIS is not defined in fitsopn!\n"},
      {{"BITPIX  =                   12", "NAXIS   =                    1", "NAXIS1  =                    2"}, -3,
       " <<<< Warning 196: Keyword BITPIX is not defined in fitsopn!\n"},
      {{"BITPIX  =                    8", "NAXIS   =                    1", "NAXIS1  =                   -5"}, -5,
       " <<<< Warning 198: Some NAXISn are not defined in fitsopn!\n"},
      // A second NAXIS card changes nothing: the first one's axis is given.
      {{"BITPIX  =                    8", "NAXIS   =                    1", "NAXIS   =                  900",
        "NAXIS1  =                    2", "NAXIS900=                    2"},
       0, ""},
      // NAXISn cards before NAXIS count for nothing.
      {{"BITPIX  =                    8", "NAXIS1  =                    2", "NAXIS   =                    1"}, -5,
       " <<<< Warning 198: Some NAXISn are not defined in fitsopn!\n"},
  };
  // One fitscls after the loop is enough, as each fitsopn replaces the file left open by the round
  // before.
  for (const Case &c : cases) {
    write_file("m.fits", header(c.cards) + data_block(2));
    std::string out = capture_stdout([&] { EXPECT_EQ(fitsopn("m.fits"), c.status); });
    EXPECT_EQ(out, c.warning);
    // The file stays open after a failed header; its data are not sized.
    if (c.status != 0) {
      out = capture_stdout([] { EXPECT_EQ(fitsimg(nullptr, 0), -2); });
      EXPECT_EQ(out, " <<<< Warning 202: Syntax error in FITS file in fitsimg!\n");
    } else {
      // Only the case with the repeated NAXIS gets here: one axis of 2 elements of 8 bits is 2
      // bytes.
      EXPECT_EQ(fitsimg(nullptr, 0), 2);
    }
  }
  fitscls();
}

TEST_F(FitsTest, HugeAxesNeitherOverflowNorLoop) {
  // 2^62 x 2^62 elements of 8 bytes: far beyond 64 bits.
  write_file("h.fits", header({"BITPIX  =                  -64", "NAXIS   =                    2",
                               "NAXIS1  =  4611686018427387904", "NAXIS2  =  4611686018427387904"}) +
                            header({"XTENSION= 'IMAGE   '", "BITPIX  =                    8",
                                    "NAXIS   =                    0"}));
  // Opening succeeds because the header is complete; only the size is unusable. The true size is
  // 2^127 bytes, which is 0 modulo 2^64: a wrapped product would look like an empty data part, and
  // the second header, which follows directly, would then be found as unit 2.
  EXPECT_EQ(fitsopn("h.fits"), 0);
  std::string out = capture_stdout([] { EXPECT_EQ(fitsimg(nullptr, 0), -2); });
  EXPECT_EQ(out, " <<<< Warning 202: Syntax error in FITS file in fitsimg!\n");
  out = capture_stdout([] { EXPECT_EQ(fitshdu(2), -1); });
  EXPECT_EQ(out, " <<<< Warning 201: No HDU in FITS file in fitshdu!\n");
  // A size that fits 64 bits but not the array's int: the query says so.
  write_file("g.fits", header({"BITPIX  =                   16", "NAXIS   =                    1",
                               "NAXIS1  =           2000000000"}));
  EXPECT_EQ(fitsopn("g.fits"), 0);  // closes h.fits
  // 2000000000 elements of 2 bytes are 4000000000 bytes, above the int limit of 2147483647.
  out = capture_stdout([] { EXPECT_EQ(fitsimg(nullptr, 0), -1); });
  EXPECT_EQ(out, " <<<< Warning 201: Not enough space in array for FITS image in fitsimg!\n");
  // A header that ends before its END card is no unit.
  write_file("t.fits", card("SIMPLE  =                    T") + card("BITPIX  =                    8"));
  // The file has just 160 bytes and no END. fitsopn reports the missing NAXIS, and even unit 1
  // does not count as present afterwards.
  out = capture_stdout([] { EXPECT_EQ(fitsopn("t.fits"), -4); });
  EXPECT_EQ(out, " <<<< Warning 197: Keyword NAXIS is not defined in fitsopn!\n");
  out = capture_stdout([] { EXPECT_EQ(fitshdu(1), -1); });
  EXPECT_EQ(out, " <<<< Warning 201: No HDU in FITS file in fitshdu!\n");
  fitscls();
}

TEST_F(FitsTest, ExtensionsByKindAndAMissingBitpixKeepsTheUnitBefore) {
  // 1441 values of 2 bytes are 2882 bytes, two more than a block, so the second header starts at
  // 2880 + 5760 = 8640. It is found only if the data size is rounded up to whole blocks.
  write_file("e.fits", header({"SIMPLE  =                    T", "BITPIX  =                   16",
                               "NAXIS   =                    1", "NAXIS1  =                 1441"}) +
                            data_block(2882) +
                            header({"XTENSION= 'BINTABLE'", "BITPIX  =                    8",
                                    "NAXIS   =                    2", "NAXIS1  =                    4",
                                    "NAXIS2  =                    2"}) +
                            data_block(8) + header({"XTENSION= 'TABLE   '", "NAXIS   =                    0"}));
  EXPECT_EQ(fitsopn("e.fits"), 0);
  // fitshdu returns the kind of the unit, here 3 for BINTABLE and 0 for the first unit; negative
  // results are errors.
  EXPECT_EQ(fitshdu(2), 3);
  // The table has 2 rows of 4 bytes, 8 bytes without the padding of the block.
  EXPECT_EQ(fitsimg(nullptr, 0), 8);
  EXPECT_EQ(fitsval("NAXIS1"), 4);
  std::string out = capture_stdout([] { EXPECT_EQ(fitshdu(3), -3); });
  EXPECT_EQ(out, " <<<< Warning 196: Keyword BITPIX is not defined in fitshdu!\n");
  // The keywords are those of the third unit, the sizes still the second's.
  out = capture_stdout([] { EXPECT_EQ(fitsval("NAXIS1"), -1); });
  EXPECT_EQ(out, " <<<< Warning 200: Keyword is not defined in FITS file in fitsval!\n");
  EXPECT_EQ(fitsimg(nullptr, 0), 8);
  // Going back works after the failed move and restores both the keywords and the size of the
  // first unit.
  EXPECT_EQ(fitshdu(1), 0);
  EXPECT_EQ(fitsimg(nullptr, 0), 2882);
  // Opening again while open replaces the file (checked for leaks under ASan).
  EXPECT_EQ(fitsopn("e.fits"), 0);
  EXPECT_EQ(fitsopn("e.fits"), 0);
  fitscls();
}
