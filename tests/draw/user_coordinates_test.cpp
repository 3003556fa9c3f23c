// The routines in user coordinates need an axis system (levels 2 and 3):
// outside one each warns and draws nothing.  The figure routines of this
// group are exported by the shared library.
#include <string>
#include <vector>

#include "draw/figures_fixture.h"

namespace {

class UserCoordinatesTest : public FigureTest {};

struct Call {
  const char *name;
  void (*call)();
};

const double kXs[3] = {1, 2, 3}, kYs[3] = {1, 3, 1};

const Call kUserRoutines[] = {
    {"rlcirc", [] { rlcirc(1, 1, 1); }},
    {"rlell", [] { rlell(1, 1, 1, 2); }},
    {"rlarc", [] { rlarc(1, 1, 1, 2, 0, 90, 0); }},
    {"rlpie", [] { rlpie(1, 1, 1, 0, 90); }},
    {"rlrec", [] { rlrec(1, 1, 2, 2); }},
    {"rlrnd", [] { rlrnd(1, 1, 2, 2, 5); }},
    {"rlsec", [] { rlsec(1, 1, 0, 2, 0, 90, 3); }},
    {"rlvec", [] { rlvec(1, 1, 2, 2, 1441); }},
    {"rlwind", [] { rlwind(20, 1, 1, 200, 0); }},
    {"rlsymb", [] { rlsymb(3, 1, 1); }},
    {"rlstrt", [] { rlstrt(1, 1); }},
    {"rlconn", [] { rlconn(2, 2); }},
    {"rline", [] { rline(1, 1, 2, 2); }},
    {"rlarea", [] { rlarea(kXs, kYs, 3); }},
    {"rlpoin", [] { rlpoin(1, 1, 5, 5, 2); }},
};

}  // namespace

TEST_F(UserCoordinatesTest, OutsideAnAxisSystemNothingIsDrawn) {
  for (const Call &c : kUserRoutines) {
    std::string out = capture_stdout(c.call);
    EXPECT_NE(out.find(std::string("Warning 3: Incorrect level in ") + c.name + "!"), std::string::npos)
        << c.name << ": " << out;
  }
  open();
  for (const Call &c : kUserRoutines) {
    std::string out = capture_stdout(c.call);
    EXPECT_NE(out.find(std::string("Warning 3: Incorrect level in ") + c.name + "!"), std::string::npos)
        << c.name << ": " << out;
  }
  close();
  EXPECT_TRUE(segments().empty());
}

// The 48 routines of the figures, symbols, shielded regions and the logo are
// part of the shared library's interface.
TEST_F(UserCoordinatesTest, ExportedByTheSharedLibrary) {
  const char *names[] = {"shield", "shlcir", "shldel", "shlell", "shlind", "shlpie", "shlpol", "shlrct",
                         "shlrec", "shlres", "shlvis", "circle", "ellips", "arcell", "pie",    "rlcirc",
                         "rlell",  "rlarc",  "rlpie",  "circsp", "rectan", "rndrec", "sector", "rlrec",
                         "rlrnd",  "rlsec",  "vector", "rlvec",  "windbr", "rlwind", "symbol", "rlsymb",
                         "hsymbl", "symrot", "mysymb", "rlstrt", "rlconn", "rline",  "rlarea", "rlpoin",
                         "qxvopl", "qxlclr", "colqxl", "qxlang", "qxlcor", "qxlpos", "qxlsiz", "nofill"};
  std::string out;
  ASSERT_EQ(run_command(std::string("nm -D --defined-only '") + KELVOR_SHARED_LIBRARY + "'", &out), 0) << out;
  for (const char *name : names) EXPECT_NE(out.find(std::string(" T ") + name + "\n"), std::string::npos) << name;
}
