// PDF output: the document structure, the content operators, compression,
// pages, bookmarks, memory output and failures, checked with qpdf, rendered
// with pdftoppm and compared with the plot coordinates.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>

#include <zlib.h>

#include "draw/areas.h"
#include "draw/backends/pdf_writer.h"
#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "draw/pdf_ps_render.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class PdfTest : public KelvorTest {
 protected:
  // A square page of 1000 x 1000 plot units; PDF output at 72/254 points per
  // plot unit, so that 254 dpi renders one pixel per plot unit.
  void open_square(bool compress) {
    metafl("PDF");
    if (!compress) pdfmod("OFF", "COMP");
    page(1001, 1001);
    kelini();
    st = current_global_state();
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(st->level, 1);
  }
  void finish() {
    kelfin();
    text = read_file("kelvor.pdf");
  }
  // Pixel row of plot y on a page rendered at dpi (portrait, not turned).
  double row_of(double y, int dpi) const {
    return (media_height - (page_h - y) * scale) * dpi / 72.0;
  }
  double col_of(double x, int dpi) const { return x * scale * dpi / 72.0; }
  void remember_geometry() {
    scale = st->plot_to_pixel_scale;
    page_h = st->page_height;
    media_height = st->pdf_state->media_height;
  }
  // Content of the uncompressed stream in object n.
  std::string stream_of(int n) {
    std::string object = pdf_objects(text)[n];
    size_t a = object.find("stream\n");
    size_t b = object.rfind("endstream\n");
    if (a == std::string::npos || b == std::string::npos) return "";
    return object.substr(a + 7, b - a - 7);
  }
  bool qpdf_ok(const std::string &file = "kelvor.pdf") {
    std::string out;
    int rc = run_command("qpdf --check '" + file + "'", &out);
    if (rc != 0) ADD_FAILURE() << out;
    return rc == 0;
  }

  GlobalState *st = nullptr;
  std::string text;
  double scale = 0;
  double page_h = 0;
  double media_height = 0;
};

std::string mask_date(std::string s) {
  return std::regex_replace(s, std::regex("\\(D:[0-9]{14}\\)"), "(D:DATE)");
}

}  // namespace

TEST_F(PdfTest, EmptyDocumentHasTheStructureOfPdf13) {
  capture_stdout([&] {
    open_square(false);
    finish();
  });
  ASSERT_TRUE(qpdf_ok());
  EXPECT_EQ(check_xref(text), 7);
  // The content: the opening state, then what the defaults of kelini set
  // (among them the width); object 4 holds its length.
  std::string content = stream_of(3);
  EXPECT_EQ(content.substr(0, 16), "0.709 w\n2 J\n2 j\n");
  EXPECT_NE(content.find("0.709 w\n", 16), std::string::npos);
  EXPECT_EQ(pdf_objects(text)[4], std::to_string(content.size()) + "\n");
  // Offsets and content are checked above; the rest is compared byte for byte.
  std::string masked = std::regex_replace(mask_date(text), std::regex("[0-9]{10} 00000 n \n"), "OFFSET\n");
  masked = std::regex_replace(masked, std::regex("startxref\n[0-9]+\n"), "startxref\nXREF\n");
  masked.replace(masked.find(content), content.size(), "CONTENT");
  masked = std::regex_replace(masked, std::regex("4 0 obj\n[0-9]+\n"), "4 0 obj\nLENGTH\n");
  EXPECT_EQ(masked,
            "%PDF-1.3\n3 0 obj\n<< /Length 4 0 R >>\nstream\nCONTENTendstream\nendobj\n"
            "4 0 obj\nLENGTH\nendobj\n"
            "5 0 obj\n<<\n/Type /Page\n/MediaBox [0 0 284 284]\n/Parent 2 0 R\n/Resources << /ProcSet [/PDF]\n>>\n"
            "/Contents 3 0 R\n>>\nendobj\n"
            "2 0 obj\n<< /Type /Pages /Kids [\n5 0 R\n] /Count 1\n>>\nendobj\n"
            "1 0 obj\n<< /Type /Catalog /Pages 2 0 R\n>>\nendobj\n"
            "6 0 obj\n<< /CreationDate (D:DATE)\n/Producer (KELVOR 10.5)\n>>\nendobj\n"
            "xref\n0 7\n0000000000 65535 f \nOFFSET\nOFFSET\nOFFSET\nOFFSET\nOFFSET\nOFFSET\n"
            "trailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R\n>>\nstartxref\nXREF\n%%EOF\n");
}

// Horizontal and vertical lines land on the rows and columns of their plot
// coordinates, with compressed and with plain content.
TEST_F(PdfTest, LinesRenderWhereTheyWereDrawn) {
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    capture_stdout([&] {
      open_square(compress);
      remember_geometry();
      line(100, 300, 900, 300);
      line(700, 100, 700, 900);
      strtpt(100, 800);
      connpt(400, 800);
      finish();
    });
    ASSERT_TRUE(qpdf_ok());
    EXPECT_EQ(text.find("/FlateDecode") != std::string::npos, compress);
    GreyImage image = render_pdf("kelvor.pdf", 254);
    ASSERT_TRUE(image.ok());
    for (double y : {300.0, 800.0}) {
      auto run = dark_run_in_column(image, 250, static_cast<int>(row_of(y, 254)));
      ASSERT_GE(run.first, 0);
      EXPECT_NEAR((run.first + run.second + 1) / 2.0, row_of(y, 254), 1.0) << "y " << y;
      EXPECT_LE(run.second - run.first + 1, 4);  // 0.709 points = 2.5 pixels
    }
    auto run = dark_run_in_row(image, static_cast<int>(row_of(500, 254)), static_cast<int>(col_of(700, 254)));
    EXPECT_NEAR((run.first + run.second + 1) / 2.0, col_of(700, 254), 1.0);
    // Nothing where nothing was drawn.
    EXPECT_GT(image.at(600, static_cast<int>(row_of(800, 254))), 128);
    std::remove("kelvor.pdf");
    delglb();
  }
}

// The default landscape page is turned onto the portrait sheet and shown
// with /Rotate 90, so the rendered page shows x to the right and y down.
TEST_F(PdfTest, LandscapePageIsTurnedAndShownUpright) {
  capture_stdout([&] {
    metafl("PDF");
    kelini();
    st = current_global_state();
    scale = st->plot_to_pixel_scale;
    EXPECT_NEAR(scale, 0.26334, 1e-5);
    EXPECT_EQ(st->pdf_state->media_width, 553);
    EXPECT_EQ(st->pdf_state->media_height, 782);
    line(200, 1000, 2800, 1000);
    finish();
  });
  ASSERT_TRUE(qpdf_ok());
  EXPECT_NE(text.find("/Rotate 90\n"), std::string::npos);
  GreyImage image = render_pdf("kelvor.pdf", 72);
  ASSERT_TRUE(image.ok());
  EXPECT_GT(image.width, image.height);
  double row = 1000 * scale, col = 1500 * scale;
  auto run = dark_run_in_column(image, static_cast<int>(col), static_cast<int>(row));
  ASSERT_GE(run.first, 0);
  EXPECT_NEAR((run.first + run.second + 1) / 2.0, row, 1.0);
}

// The operators of the page content, byte for byte.
TEST_F(PdfTest, ContentOperators) {
  struct Case {
    const char *name;
    void (*draw)(GlobalState *);
    const char *expected;
  };
  const Case cases[] = {
      {"dot and repeated point",
       [](GlobalState *s) {
         pdf_pen(s, 10, 20, 3);
         pdf_pen(s, 10, 20, 2);
         pdf_pen(s, 10, 20, 2);
         pdf_pen(s, 0, 0, 3);
       },
       "9.65 20.00 m\n10.35 20.00 l\nS\n"},
      {"two moves write nothing",
       [](GlobalState *s) {
         pdf_pen(s, 10, 20, 3);
         pdf_pen(s, 30, 40, 3);
       },
       ""},
      {"polyline stroked at the next move",
       [](GlobalState *s) {
         pdf_pen(s, 1, 2, 3);
         pdf_pen(s, 3.004, -0.004, 2);
         pdf_pen(s, 5.5, 6.125, 2);
         pdf_pen(s, 0, 0, 3);
       },
       "1.00 2.00 m\n3.00 0.00 l\n5.50 6.13 l\nS\n"},
      {"polygon fill without stroke",
       [](GlobalState *s) {
         pdf_pen(s, 0, 0, 3);
         pdf_pen(s, 10, 0, 2);
         pdf_pen(s, 10, 10, 2);
         pdf_pen(s, 0, 0, 5);
         pdf_pen(s, 0, 0, 3);
       },
       "0.00 0.00 m\n10.00 0.00 l\n10.00 10.00 l\nh\nf*\n"},
      {"fill without a path writes nothing",
       [](GlobalState *s) {
         pdf_pen(s, 5, 5, 3);
         pdf_pen(s, 0, 0, 5);
       },
       ""},
      {"colours",
       [](GlobalState *s) {
         pdf_set_colour(s, 0, 255, 128, 0);
         pdf_set_colour(s, 1, 254, 0, 1);
       },
       "0 1 0.502 RG\n0.004 0.996 0 rg\n"},
      {"thin rectangle",
       [](GlobalState *s) { pdf_fill_rect(s, 10, 20, 0, 5); }, "9.65 20.00 0.71 5.00 re\nf\n"},
      {"attributes close the path",
       [](GlobalState *s) {
         pdf_pen(s, 0, 0, 3);
         pdf_pen(s, 1, 1, 2);
         pdf_pen(s, 1.4167, 0, 6);
         pdf_pen(s, 1.2, 0, 7);
         pdf_pen(s, 0.4, 0, 8);
         pdf_pen(s, 2.5, 0, 9);
       },
       "0.00 0.00 m\n1.00 1.00 l\nS\n1.417 w\n1 j\n0 J\n2.500 M\n"},
      {"text",
       [](GlobalState *s) {
         double m[7] = {1, 0, 0, 1, 10, 20, 1.0};
         pdf_text(s, '(', m, 0, 0, 120);
         m[4] = 15;
         pdf_text(s, 'a', m, 0, 0, 120);
         pdf_text(s, ')', m, 0, 0, 120);
         pdf_text(s, 200, m, 90, 0, 120);
         double r[7] = {0.5, 0.866, -0.866, 0.5, 1, 2, 0.8};
         pdf_text(s, 129, r, 30, 4, 100);
         pdf_pen(s, 0, 0, 3);
       },
       "BT\n/F1 12.0 Tf\n100 Tz\n1 0 0 1 10.00 20.00 Tm\n(\\50) Tj\n1 0 0 1 15.00 20.00 Tm\n(a) Tj\n"
       "1 0 0 1 15.00 20.00 Tm\n(\\51) Tj\n0 1 -1 0 15.00 20.00 Tm\n(\\40) Tj\nET\nBT\n/F5 10.0 Tf\n80 Tz\n"
       "0.50 0.87 -0.87 0.50 1.00 2.00 Tm\n(\\334) Tj\nET\n"},
      {"image placement",
       [](GlobalState *s) {
         pdf_pen(s, 1, 0, 15);
         pdf_pen(s, 2, 1, 10);
         const unsigned char row[6] = {255, 0, 0, 255, 255, 255};
         pdf_write_raw(s, row, 6);
         pdf_pen(s, 0, 0, 11);
         pdf_pen(s, 5, 6, 12);
         pdf_pen(s, 0, 0, 13);
         pdf_pen(s, 20, 10, 14);
         pdf_pen(s, 0, 0, 15);
       },
       "q\n1 0 0 1 5.00 6.00 cm\n0 1 -1 0 0 0 cm\n20.00 0 0 10.00 0 0 cm\n/Image1 Do\nQ\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    long mark = 0;
    capture_stdout([&] {
      open_square(false);
      mark = output_mark(st);
      c.draw(st);
      finish();
    });
    ASSERT_TRUE(qpdf_ok());
    auto objects = pdf_objects(text);
    // The last content stream of the page holds the drawing.
    int last_stream = 3;
    for (auto &o : objects)
      if (o.second.find("stream\n") != std::string::npos && o.second.find("/Subtype /Image") == std::string::npos)
        last_stream = o.first;
    if (last_stream == 3) {
      std::string drawn = text_since(text, mark, false);
      EXPECT_EQ(drawn.substr(0, drawn.find("endstream\n")), c.expected);
    } else {
      EXPECT_EQ(stream_of(last_stream), c.expected);
    }
    std::remove("kelvor.pdf");
    delglb();
  }
}

TEST_F(PdfTest, TextUsesStandardFontObjectsAndIsExtracted) {
  capture_stdout([&] {
    open_square(true);
    double m[7] = {1, 0, 0, 1, 50, 150, 1.0};
    const char *word = "Kelvin(1)";
    for (const char *p = word; *p; ++p) {
      pdf_text(st, *p, m, 0, 4, 200);
      m[4] += 10;
    }
    m[5] = 100;
    pdf_text(st, 130, m, 0, 34, 200);
    finish();
  });
  ASSERT_TRUE(qpdf_ok());
  EXPECT_NE(text.find("/BaseFont /Helvetica\n/Encoding /WinAnsiEncoding\n"), std::string::npos);
  EXPECT_NE(text.find("/BaseFont /Symbol\n>>"), std::string::npos);
  EXPECT_NE(text.find("/ProcSet [/PDF /Text]\n/Font <<\n/F5 "), std::string::npos);
  EXPECT_NE(text.find("/F35 "), std::string::npos);
  std::string out;
  ASSERT_EQ(run_command("pdftotext -raw kelvor.pdf -", &out), 0);
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  EXPECT_NE(out.find("Kelvin(1)"), std::string::npos) << out;
}

TEST_F(PdfTest, ImageObjectsCompressedAndPlainRender) {
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    capture_stdout([&] {
      open_square(compress);
      // A 4 x 2 image, black, placed at (50, 50) with 100 x 50 points.
      pdf_pen(st, 4, 2, 10);
      unsigned char row[12];
      std::memset(row, 0, sizeof row);
      pdf_write_raw(st, row, 12);
      pdf_write_raw(st, row, 12);
      pdf_pen(st, 0, 0, 11);
      pdf_pen(st, 50, 50, 12);
      pdf_pen(st, 100, 50, 14);
      finish();
    });
    ASSERT_TRUE(qpdf_ok());
    EXPECT_NE(text.find("/XObject <<\n/Image1 "), std::string::npos);
    EXPECT_NE(text.find("/ProcSet [/PDF /ImageC]"), std::string::npos);
    EXPECT_NE(text.find("/Contents [\n"), std::string::npos);
    GreyImage image = render_pdf("kelvor.pdf", 72);
    ASSERT_TRUE(image.ok());
    EXPECT_LT(image.at(100, image.height - 75), 64);   // inside the image
    EXPECT_GT(image.at(100, image.height - 120), 192);  // above it
    std::remove("kelvor.pdf");
    delglb();
  }
}

// A short image is completed with white rows, so its stream keeps the length
// its dictionary announces; extra bytes are not written.
TEST_F(PdfTest, ImageStreamKeepsItsAnnouncedLength) {
  capture_stdout([&] {
    open_square(false);
    pdf_pen(st, 3, 3, 10);
    unsigned char bytes[40];
    std::memset(bytes, 7, sizeof bytes);
    pdf_write_raw(st, bytes, 10);
    pdf_pen(st, 0, 0, 11);
    pdf_pen(st, 3, 2, 10);
    pdf_write_raw(st, bytes, 40);
    pdf_pen(st, 0, 0, 11);
    finish();
  });
  ASSERT_TRUE(qpdf_ok());
  auto objects = pdf_objects(text);
  int images = 0;
  for (auto &o : objects) {
    if (o.second.find("/Subtype /Image") == std::string::npos) continue;
    ++images;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(o.second, m, std::regex("/Length ([0-9]+)")));
    size_t a = o.second.find("stream\n") + 7, b = o.second.rfind("endstream\n");
    EXPECT_EQ(static_cast<size_t>(std::stoi(m[1])), b - a);
  }
  EXPECT_EQ(images, 2);
}

// Content beyond 300000 bytes is cut into several deflated streams, all
// listed in the page object; the drawing still renders.  Each stream is the
// deflated form of its own content, as a writer deflating one stream after
// the other makes it, also when the document goes into memory.
TEST_F(PdfTest, LargeContentIsSplitIntoStreams) {
  auto draw = [this] {
    for (int i = 0; i < 40000; ++i) {
      double y = 100 + (i % 400);
      move_to(st, 100, y);
      dash_line_to(st, 300, y);
    }
    line(500, 600, 900, 600);
  };
  std::string memory;
  capture_stdout([&] {
    open_square(true);
    remember_geometry();
    draw();
    finish();
    pdfmod("ON", "BUFF");
    kelini();
    st = current_global_state();
    draw();
    kelfin();
    memory.resize(static_cast<size_t>(pdfbuf(nullptr, 0)));
    EXPECT_EQ(pdfbuf(&memory[0], static_cast<int>(memory.size())), static_cast<int>(memory.size()));
  });
  ASSERT_TRUE(qpdf_ok());
  EXPECT_EQ(mask_date(memory), mask_date(text));
  EXPECT_NE(text.find("/Contents [\n"), std::string::npos);
  EXPECT_GE(count_occurrences(text, "/Filter /FlateDecode"), 4);
  EXPECT_GT(check_xref(text), 0);
  int streams = 0;
  for (size_t at = text.find("/Filter /FlateDecode\n>>\nstream\n"); at != std::string::npos;
       at = text.find("/Filter /FlateDecode\n>>\nstream\n", at + 1)) {
    size_t length_at = text.rfind("/Length ", at);
    int length = std::atoi(text.c_str() + length_at + 8);
    size_t data = at + 31;
    ASSERT_LE(data + length, text.size());
    std::vector<unsigned char> plain(400000);
    uLongf plain_length = plain.size();
    ASSERT_EQ(uncompress(plain.data(), &plain_length, reinterpret_cast<const Bytef *>(text.data() + data),
                         static_cast<uLong>(length)),
              Z_OK);
    EXPECT_LE(plain_length, 300000u);
    int again_length = 0;
    unsigned char *again = pdf_deflate(plain.data(), static_cast<int>(plain_length), &again_length);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(again), static_cast<size_t>(again_length)),
              text.substr(data, static_cast<size_t>(length)));
    std::free(again);
    ++streams;
  }
  EXPECT_GE(streams, 4);
  GreyImage image = render_pdf("kelvor.pdf", 254);
  ASSERT_TRUE(image.ok());
  auto run = dark_run_in_column(image, 700, static_cast<int>(row_of(600, 254)));
  EXPECT_NEAR((run.first + run.second + 1) / 2.0, row_of(600, 254), 1.0);
  EXPECT_LT(image.at(200, static_cast<int>(row_of(300, 254))), 128);
}

// New pages (pen code 4) with bookmarks on each: two page objects, the
// outline points at both, and each page renders its own line.
TEST_F(PdfTest, PagesAndBookmarks) {
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    capture_stdout([&] {
      open_square(compress);
      remember_geometry();
      pdfmrk("First page", "CHAP");
      line(100, 200, 900, 200);
      flush_polyline(st);
      move_draw_device(st, 0, 0, 4);
      pdfmrk("Second page", "CHAP");
      pdfmrk("A section", "SECT");
      line(100, 700, 900, 700);
      finish();
    });
    ASSERT_TRUE(qpdf_ok());
    std::string out;
    ASSERT_EQ(run_command("qpdf --show-npages kelvor.pdf", &out), 0);
    EXPECT_EQ(out, "2\n");
    EXPECT_NE(text.find("/PageMode /UseOutlines"), std::string::npos);
    ASSERT_EQ(run_command("qpdf --json --json-key=outlines kelvor.pdf", &out), 0);
    EXPECT_NE(out.find("\"title\": \"First page\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"title\": \"A section\""), std::string::npos);
    // The destinations of the two chapters are pages 1 and 2 (0-based in qpdf).
    EXPECT_NE(out.find("\"destpageposfrom1\": 1"), std::string::npos);
    EXPECT_NE(out.find("\"destpageposfrom1\": 2"), std::string::npos);
    for (int pg = 1; pg <= 2; ++pg) {
      GreyImage image = render_pdf("kelvor.pdf", 254, pg);
      ASSERT_TRUE(image.ok());
      double here = pg == 1 ? 200 : 700, there = pg == 1 ? 700 : 200;
      auto run = dark_run_in_column(image, 500, static_cast<int>(row_of(here, 254)));
      EXPECT_NEAR((run.first + run.second + 1) / 2.0, row_of(here, 254), 1.0);
      EXPECT_GT(image.at(500, static_cast<int>(row_of(there, 254))), 128);
    }
    std::remove("kelvor.pdf");
    delglb();
  }
}

TEST_F(PdfTest, BookmarkHierarchy) {
  capture_stdout([&] {
    open_square(false);
    pdfmrk("A", "CHAP");
    pdfmrk("B", "SECT");
    pdfmrk("C", "SUBS");
    pdfmrk("D", "chap");
    finish();
  });
  ASSERT_TRUE(qpdf_ok());
  auto objects = pdf_objects(text);
  // 3 content, 4 its length, 5 page; the outline root is 6, A..D are 7..10.
  EXPECT_EQ(objects[6], "<< /Type /Outlines\n   /First 7 0 R\n   /Last 10 0 R\n   /Count 4\n>>\n");
  EXPECT_EQ(objects[7],
            "<< /Title (A)\n   /Parent 6 0 R\n   /Next 10 0 R\n   /First 8 0 R\n   /Last 8 0 R\n   /Count 2\n"
            "   /Dest [5 0 R /XYZ 0 284 0]\n>>\n");
  EXPECT_EQ(objects[8],
            "<< /Title (B)\n   /Parent 7 0 R\n   /First 9 0 R\n   /Last 9 0 R\n   /Count 1\n"
            "   /Dest [5 0 R /XYZ 0 284 0]\n>>\n");
  EXPECT_EQ(objects[9], "<< /Title (C)\n   /Parent 8 0 R\n   /Dest [5 0 R /XYZ 0 284 0]\n>>\n");
  EXPECT_EQ(objects[10], "<< /Title (D)\n   /Parent 6 0 R\n   /Prev 7 0 R\n   /Dest [5 0 R /XYZ 0 284 0]\n>>\n");
  EXPECT_NE(objects[1].find("   /Outlines 6 0 R\n   /PageMode /UseOutlines\n"), std::string::npos);
}

// Titles with parentheses and backslashes stay well-formed PDF strings.
TEST_F(PdfTest, BookmarkTitlesAreEscaped) {
  const char *title = "f(x) = a\\b )( end";
  capture_stdout([&] {
    open_square(false);
    pdfmrk(title, "CHAP");
    finish();
  });
  ASSERT_TRUE(qpdf_ok());
  EXPECT_NE(text.find("/Title (f\\(x\\) = a\\\\b \\)\\( end)\n"), std::string::npos);
  std::string out;
  ASSERT_EQ(run_command("qpdf --json --json-key=outlines kelvor.pdf", &out), 0);
  EXPECT_NE(out.find("\"title\": \"f(x) = a\\\\b )( end\""), std::string::npos) << out;
}

TEST_F(PdfTest, BookmarkRefusals) {
  std::string out = capture_stdout([&] {
    open_square(false);
    pdfmrk("S", "SECT");
    pdfmrk("X", "NONE");
    finish();
    metafl("GKSK");
    kelini();
    pdfmrk("G", "CHAP");
    kelfin();
  });
  EXPECT_NE(out.find("Warning 131: Bad structure for bookmarks in pdfmrk!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in pdfmrk!   (NONE)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 127: Output format is not PDF in pdfmrk!"), std::string::npos) << out;
  EXPECT_EQ(text.find("/Outlines"), std::string::npos);
}

// Memory output: pdfbuf returns exactly the bytes a file plot writes (the
// creation date aside) and refuses what it must.
TEST_F(PdfTest, MemoryOutputMatchesTheFile) {
  auto draw = [] {
    page(1001, 1001);
    kelini();
    line(100, 300, 900, 300);
    linwid(30);
    lnjoin("SHAR");
    strtpt(100, 500);
    connpt(500, 900);
    connpt(900, 500);
    pdfmrk("Chapter", "CHAP");
    kelfin();
  };
  std::string out = capture_stdout([&] {
    metafl("PDF");
    draw();
  });
  std::string file = read_file("kelvor.pdf");
  std::remove("kelvor.pdf");
  std::vector<char> buffer;
  int length = 0, small = 0, again = 0, copied = 0;
  out = capture_stdout([&] {
    pdfmod("ON", "buffer");
    draw();
    length = pdfbuf(nullptr, 0);
    buffer.resize(static_cast<size_t>(length > 0 ? length : 1));
    small = pdfbuf(buffer.data(), length - 1);
    copied = pdfbuf(buffer.data(), length);
    again = pdfbuf(buffer.data(), length);
  });
  EXPECT_FALSE(file_exists("kelvor.pdf"));
  ASSERT_GT(length, 0);
  EXPECT_EQ(small, 0);
  EXPECT_EQ(copied, length);
  EXPECT_EQ(again, 0);
  EXPECT_NE(out.find("Warning 130: Buffer too small for PDF file in pdfbuf!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 129: Internal PDF buffer is empty in pdfbuf!"), std::string::npos) << out;
  // The protocol shows no file name for a document in memory.
  EXPECT_NE(out.find("Metafile:" + std::string(51, ' ') + "<<"), std::string::npos) << out;
  std::string memory(buffer.data(), static_cast<size_t>(copied));
  EXPECT_EQ(mask_date(memory), mask_date(file));
  write_file("memory.pdf", memory);
  EXPECT_TRUE(qpdf_ok("memory.pdf"));
}

TEST_F(PdfTest, PdfbufAndPdfmodRefusals) {
  std::string out = capture_stdout([&] {
    EXPECT_EQ(pdfbuf(nullptr, 0), 0);  // no PDF yet
    metafl("PDF");
    EXPECT_EQ(pdfbuf(nullptr, 0), 0);  // buffer output not enabled
    pdfmod("ON", "KOMP");
    pdfmod("MAYBE", "COMP");
  });
  EXPECT_NE(out.find("Warning 127: Output format is not PDF in pdfbuf!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 128: Buffer output is not enabled for PDF in pdfbuf!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in pdfmod!   (KOMP)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in pdfmod!   (MAYBE)"), std::string::npos) << out;
  GlobalState *s = current_global_state();
  EXPECT_EQ(s->pdf_options, 1);
  capture_stdout([] { pdfmod("ON", "BUFF"); pdfmod("OFF", "comp"); });
  EXPECT_EQ(s->pdf_options, 2);
}

// A clip change ends with "Q"; width, cap, join, miter limit and colours are
// sent again after it, so a thick line drawn afterwards is still thick.
TEST_F(PdfTest, ClipChangeKeepsTheGraphicsState) {
  capture_stdout([&] {
    open_square(false);
    remember_geometry();
    set_colour(st, 0x01000080);  // explicit red 128
    linwid(40);
    lncap("ROUN");
    lnjoin("SHAR");
    lnmlt(3.0);
    const int window[4] = {0, 0, 1000, 1000};
    set_device_clip_window(st, window, 0);
    set_device_clip_window(st, window, 0);
    line(100, 500, 900, 500);
    flush_polyline(st);
    set_device_clip_window(st, window, 1);
    line(100, 800, 900, 800);
    flush_polyline(st);
    // A colour with a zero red part, set inside a window, fills as set after
    // the window changes.
    set_device_clip_window(st, window, 0);
    set_colour(st, 0x01ff0000);  // explicit pure blue
    set_device_clip_window(st, window, 0);
    select_shade_pattern(st, 16);
    double xs[4] = {400, 600, 600, 400}, ys[4] = {150, 150, 250, 250};
    fill_polygon(st, xs, ys, 4);
    finish();
  });
  ASSERT_TRUE(qpdf_ok());
  std::string content = stream_of(3);
  const std::string restore = "11.339 w\n1 J\n0 j\n3.000 M\n0.502 0 0 RG\n0.502 0 0 rg\n";
  EXPECT_NE(content.find("Q\n" + restore + "q\n0.00 283.46 m\n283.46 283.46 l\n"), std::string::npos) << content;
  EXPECT_NE(content.find("Q\n" + restore + "28.35 56.69 m\n"), std::string::npos) << content;
  GreyImage image = render_pdf("kelvor.pdf", 254);
  ASSERT_TRUE(image.ok());
  for (double y : {500.0, 800.0}) {
    auto run = dark_run_in_column(image, 500, static_cast<int>(row_of(y, 254)));
    EXPECT_NEAR(run.second - run.first + 1, 40, 2) << "y " << y;
  }
  ASSERT_EQ(run_command("pdftoppm -r 254 -singlefile kelvor.pdf colour"), 0);
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  ASSERT_TRUE(read_netpbm("colour.ppm", "P6", 3, &width, &height, &rgb));
  const int x = static_cast<int>(col_of(500, 254)), y = static_cast<int>(row_of(200, 254));
  ASSERT_TRUE(x < width && y < height);
  const unsigned char *p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  EXPECT_TRUE(p[0] < 16 && p[1] < 16 && p[2] > 240) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}

// A thick line with round caps and joins renders with its width and its
// rounded ends; square caps and sharp joins fill the corners.
TEST_F(PdfTest, ThickLinesWithCapsAndJoins) {
  struct Case {
    const char *cap, *join;
    bool corners_filled;
  };
  for (const Case &c : {Case{"ROUN", "ROUN", false}, Case{"LONG", "SHAR", true}}) {
    SCOPED_TRACE(c.cap);
    capture_stdout([&] {
      open_square(true);
      remember_geometry();
      linwid(40);
      lncap(c.cap);
      lnjoin(c.join);
      strtpt(200, 400);
      connpt(800, 400);
      connpt(800, 900);
      finish();
    });
    ASSERT_TRUE(qpdf_ok());
    GreyImage image = render_pdf("kelvor.pdf", 254);
    ASSERT_TRUE(image.ok());
    auto run = dark_run_in_column(image, 500, static_cast<int>(row_of(400, 254)));
    EXPECT_NEAR(run.second - run.first + 1, 40, 2);
    auto across = dark_run_in_row(image, static_cast<int>(row_of(700, 254)), static_cast<int>(col_of(800, 254)));
    EXPECT_NEAR(across.second - across.first + 1, 40, 2);
    // Beyond the start, along the line, both caps reach 20 units.
    EXPECT_LT(image.at(static_cast<int>(col_of(185, 254)), static_cast<int>(row_of(400, 254))), 128);
    // Diagonally off the start point and off the outer corner only square
    // caps and sharp joins cover the page.
    int cap_corner = image.at(static_cast<int>(col_of(184, 254)), static_cast<int>(row_of(384, 254)));
    int join_corner = image.at(static_cast<int>(col_of(816, 254)), static_cast<int>(row_of(384, 254)));
    EXPECT_EQ(cap_corner < 128, c.corners_filled);
    EXPECT_EQ(join_corner < 128, c.corners_filled);
    std::remove("kelvor.pdf");
    delglb();
  }
}

// A write that fails (a full disk) is reported, not presented as a file.
TEST_F(PdfTest, FailedWriteIsReported) {
  std::string out = capture_stdout([&] {
    open_square(false);
    FILE *full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    std::fclose(st->pdf_state->file);
    st->pdf_state->file = full;
    for (int i = 0; i < 2000; ++i) line(100, 100 + i % 800, 900, 100 + i % 800);
    kelfin();
  });
  EXPECT_NE(out.find("Warning 36: File error in kelfin!   (kelvor.pdf)"), std::string::npos) << out;
}

TEST_F(PdfTest, FileThatCannotBeCreated) {
  std::string out = capture_stdout([&] {
    metafl("PDF");
    setfil("no/such/dir/plot.pdf");
    kelini();
  });
  EXPECT_NE(out.find("Warning 36: File error"), std::string::npos) << out;
  EXPECT_EQ(getlev(), 0);
}

// The fast number writer of the content lines agrees with the library's own
// fixed-point formatting.
TEST(PdfNumberTest, AgreesWithFormatFixed) {
  const double values[] = {0,       -0.004,  0.005,  -0.005,   1.005,     2.675,     0.0049999, 123456.785,
                           -17.125, 1e-12,   0.354,  10.35,    283.4645,  -999.9999, 5e9,       -3.14159265};
  for (double v : values) {
    for (int d = 1; d <= 3; ++d) {
      char a[64], b[64];
      put_fixed(a, v, d);
      format_fixed(v, d, b, sizeof b, 0);
      EXPECT_STREQ(a, b) << v << " with " << d;
    }
  }
}

// Streams deflated by the worker threads, with the page and font objects
// written behind them, give the document the sequential writer gives, byte for
// byte: many pages of lines and text in several fonts, pages of several full
// streams, an image, bookmarks, a clip, to a file and to memory.  Every
// deflated stream is also what a fresh deflate state makes of its data.
TEST_F(PdfTest, WorkersWriteTheDocumentOfTheSequentialWriter) {
  auto draw = [this](const char *file, bool memory) {
    if (memory) pdfmod("ON", "BUFF");
    setfil(file);
    open_square(true);
    for (int page = 0; page < 14; ++page) {
      if (page > 0) move_draw_device(st, 0, 0, 4);
      if (page % 3 == 0) pdfmrk(("Chapter " + std::to_string(page)).c_str(), "CHAP");
      // Pages 4 and 9 hold several full streams, the others a small one.
      const int lines = page == 4 || page == 9 ? 30000 : 50 + 10 * page;
      for (int i = 0; i < lines; ++i) {
        move_to(st, 100 + i % 7, 100 + (i * 13 + page) % 800);
        dash_line_to(st, 900 - i % 11, 100 + (i * 29 + page) % 800);
      }
      flush_polyline(st);
      double m[7] = {1, 0, 0, 1, 50, 150, 1.0};
      for (const char *p = "Page text"; *p; ++p) {
        pdf_text(st, *p, m, 0, (page * 5) % 35, 120);
        m[4] += 8;
      }
      if (page == 6) {
        pdf_pen(st, 4, 2, 10);
        unsigned char row[12] = {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255};
        pdf_write_raw(st, row, 12);
        pdf_write_raw(st, row, 12);
        pdf_pen(st, 0, 0, 11);
        pdf_pen(st, 50, 50, 12);
        pdf_pen(st, 100, 50, 14);
      }
      if (page == 7) {
        pdf_pen(st, 10, 10, 16);
        pdf_pen(st, 500, 500, 17);
        pdf_pen(st, 0, 0, 18);
        line(0, 0, 1000, 1000);
      }
    }
    kelfin();
    std::string document;
    if (memory) {
      document.resize(static_cast<size_t>(pdfbuf(nullptr, 0)));
      EXPECT_EQ(pdfbuf(&document[0], static_cast<int>(document.size())), static_cast<int>(document.size()));
    } else {
      document = read_file(file);
    }
    delglb();
    return mask_date(document);
  };
  std::string sequential, workers, workers_memory;
  capture_stdout([&] {
    pdf_compress_workers(0);
    sequential = draw("sequential.pdf", false);
    pdf_compress_workers(3);
    workers = draw("workers.pdf", false);
    workers_memory = draw("memory.pdf", true);
    pdf_compress_workers(-1);
  });
  ASSERT_GT(sequential.size(), 100000u);
  EXPECT_TRUE(workers == sequential) << "the workers' document differs";
  EXPECT_TRUE(workers_memory == sequential) << "the memory document differs";
  ASSERT_TRUE(qpdf_ok("workers.pdf"));
  std::string out;
  ASSERT_EQ(run_command("qpdf --show-npages workers.pdf", &out), 0);
  EXPECT_EQ(out, "14\n");
  EXPECT_GT(check_xref(read_file("workers.pdf")), 0);
  EXPECT_GE(count_occurrences(workers, "/Contents [\n"), 2);
  int streams = 0;
  for (size_t at = workers.find("/Filter /FlateDecode\n>>\nstream\n"); at != std::string::npos;
       at = workers.find("/Filter /FlateDecode\n>>\nstream\n", at + 1)) {
    size_t length_at = workers.rfind("/Length ", at);
    int length = std::atoi(workers.c_str() + length_at + 8);
    size_t data = at + 31;
    ASSERT_LE(data + length, workers.size());
    std::vector<unsigned char> plain(400000);
    uLongf plain_length = plain.size();
    ASSERT_EQ(uncompress(plain.data(), &plain_length, reinterpret_cast<const Bytef *>(workers.data() + data),
                         static_cast<uLong>(length)),
              Z_OK);
    int again_length = 0;
    unsigned char *again = pdf_deflate(plain.data(), static_cast<int>(plain_length), &again_length);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(std::string(reinterpret_cast<char *>(again), static_cast<size_t>(again_length)) ==
                workers.substr(data, static_cast<size_t>(length)));
    std::free(again);
    ++streams;
  }
  EXPECT_GE(streams, 20);
}
