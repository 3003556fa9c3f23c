// The levels the pages of the window and cursor routines name, against what
// the routines do: each is called at level 0 and in a window plot at level 1,
// and warning 3 comes exactly where the page of kelvor.h says it does.
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screen/window_fixture.h"
#include "support/test_support.h"

namespace {

// The routines of a group of the header, in their order.
std::vector<std::string> group_routines(const std::string &header, const std::string &group) {
  std::vector<std::string> names;
  const size_t start = header.find("@defgroup " + group + " ");
  if (start == std::string::npos) return names;
  // For the last group of the header this is npos, the largest size_t, so the test at < end still
  // stops the loop once the search finds no further declaration.
  const size_t end = header.find("@defgroup ", start + 1);
  for (size_t at = header.find("\nKELVOR_API ", start); at < end; at = header.find("\nKELVOR_API ", at + 1)) {
    // The name is the run of identifier characters directly before the parenthesis: in "KELVOR_API
    // int winid(" the walk back from '(' stops at the space and leaves "winid".
    const size_t paren = header.find('(', at);
    size_t b = paren;
    while (b > at && (std::isalnum(static_cast<unsigned char>(header[b - 1])) || header[b - 1] == '_')) --b;
    names.push_back(header.substr(b, paren - b));
  }
  return names;
}

// The text under "@par Levels" of the routine's page, as one line.
std::string levels_text(const std::string &header, const std::string &name) {
  size_t decl = std::string::npos;
  for (size_t at = header.find("\nKELVOR_API "); at != std::string::npos; at = header.find("\nKELVOR_API ", at + 1)) {
    const size_t paren = header.find('(', at);
    // The name must end right at the parenthesis with no letter or digit before it, so a short
    // name is not found inside a longer one with the same ending.
    if (paren >= name.size() && header.compare(paren - name.size(), name.size(), name) == 0 &&
        !std::isalnum(static_cast<unsigned char>(header[paren - name.size() - 1]))) {
      decl = at;
      break;
    }
  }
  if (decl == std::string::npos) return "";
  const size_t doc = header.rfind("/**", decl);
  const size_t par = header.find("@par Levels", doc);
  // A "@par Levels" beyond the declaration belongs to a later routine, so this one counts as
  // having no levels text.
  if (par == std::string::npos || par > decl) return "";
  std::string text;
  for (size_t line = header.find('\n', par) + 1; line < decl; line = header.find('\n', line) + 1) {
    std::string l = header.substr(line, header.find('\n', line) - line);
    const size_t star = l.find('*');
    // The blank after the star is kept, because it is what separates the words when the lines are
    // joined.
    l = star == std::string::npos ? l : l.substr(star + 1);
    if (l.find('@') != std::string::npos || l.find('/') != std::string::npos) break;
    text += l;
  }
  return text;
}

// When known is false the wording fitted no pattern of claim_of, and the two flags beside it mean
// nothing; the test stops there instead of reading them as a promise.
struct Claim {
  bool known, warns_at_0, warns_at_1;
};

// What a page's levels promise at levels 0 and 1.
Claim claim_of(const std::string &text) {
  const std::string t = text.substr(text.find_first_not_of(' '));
  if (t.rfind("Any; no level check", 0) == 0 || t.rfind("0, 1, 2, 3", 0) == 0) return {true, false, false};
  // Leaving out the first letter accepts both "Warning 3" and "warning 3". A page that lists "1,
  // 2, 3" without mentioning the warning stays unknown.
  if (t.rfind("1, 2, 3", 0) == 0 && t.find("arning 3") != std::string::npos) return {true, true, false};
  if (t.rfind("0 only", 0) == 0 && t.find("arning 3 at other levels") != std::string::npos) return {true, false, true};
  return {false, false, false};
}

void resized(int, int, int, int, int) {}

}  // namespace

class WindowLevelsTest : public WindowTest {};

// The header supplies the routines and the table supplies the calls, so a routine added to either
// group fails here until it has an entry in the table.
TEST_F(WindowLevelsTest, EveryWindowAndCursorRoutineWarnsAtTheLevelsItsPageNames) {
  int a = 0, b = 0, c = 0, d = 0, xs[4], ys[4];
  // A call of every routine of the two groups, with arguments that are
  // right at the routine's own levels.
  const std::map<std::string, std::function<void()>> calls = {
      {"winfin", [] { winfin(); }},
      {"opnwin", [] { opnwin(2); }},
      {"clswin", [] { clswin(2); }},
      {"selwin", [] { selwin(1); }},
      {"hidwin", [] { hidwin(1, "NO"); }},
      {"winid", [] { winid(); }},
      {"wintit", [] { wintit("levels"); }},
      {"winico", [] { winico("no-such.ico"); }},
      {"pagwin", [] { pagwin(1001, 701); }},
      {"sendbf", [] { sendbf(); }},
      {"winupd", [] { winupd(); }},
      {"sendmb", [] { sendmb(); }},
      {"getscr", [&] { getscr(&a, &b); }},
      {"getbpp", [] { getbpp(); }},
      {"getwin", [&] { getwin(&a, &b, &c, &d); }},
      {"getdsp", [] { getdsp(); }},
      {"getxid", [] { getxid("WIND"); }},
      {"window", [] { window(10, 10, 400, 300); }},
      {"winsiz", [] { winsiz(400, 300); }},
      {"winjus", [] { winjus("CENT"); }},
      {"wintyp", [] { wintyp("STAN"); }},
      {"winmod", [] { winmod("NOHO"); }},
      {"winkey", [] { winkey("NONE"); }},
      {"winopt", [] { winopt(1, "DELA"); }},
      {"winapp", [] { winapp("CONS"); }},
      {"winini", [] { winini(); }},
      {"x11mod", [] { x11mod("STOR"); }},
      {"scrmod", [] { scrmod("AUTO"); }},
      {"clrmod", [] { clrmod("NONE"); }},
      {"bufmod", [] { bufmod("ON", "SEND"); }},
      {"linmod", [] { linmod("OFF", "SMOOTH"); }},
      {"setxid", [] { setxid(0, "NONE"); }},
      {"wincbk", [] { wincbk(resized, "NOSI"); }},
      {"csrpos", [&] { csrpos(&a, &b); }},
      {"csrkey", [] { csrkey(); }},
      {"csrpt1", [&] { csrpt1(&a, &b); }},
      {"csrlin", [&] { csrlin(&a, &b, &c, &d); }},
      {"csrrec", [&] { csrrec(&a, &b, &c, &d); }},
      {"csrpts", [&] { csrpts(xs, ys, 4, &a, &b); }},
      {"csrmov", [&] { csrmov(xs, ys, 4, &a, &b); }},
      {"csrpol", [&] { csrpol(xs, ys, 4, &a, &b); }},
      {"csruni", [] { csruni("PLOT"); }},
      {"csrtyp", [] { csrtyp("CROS"); }},
      {"csrmod", [] { csrmod("STAN", "POS"); }},
      {"setcsr", [] { setcsr("CROS"); }},
  };
  const std::string header = read_file(KELVOR_SOURCE_DIR "/include/kelvor.h");
  std::vector<std::string> routines = group_routines(header, "windows");
  for (const std::string &name : group_routines(header, "window_settings")) routines.push_back(name);
  // Without this, a header search that found nothing would let the loop below pass with no routine
  // called.
  ASSERT_GT(routines.size(), 40u);
  for (const std::string &name : routines) {
    SCOPED_TRACE(name);
    const auto call = calls.find(name);
    ASSERT_NE(call, calls.end()) << "no call of " << name << " in the table";
    const std::string levels = levels_text(header, name);
    const Claim claim = claim_of(levels);
    ASSERT_TRUE(claim.known) << "a page whose levels the test cannot read: " << levels;

    const std::string at_0 = capture_stdout(call->second);
    // Other messages do not matter here: clswin(2) with no second window may complain about that,
    // but the comparison looks for warning 3 alone.
    EXPECT_EQ(at_0.find("Warning 3:") != std::string::npos, claim.warns_at_0)
        << "level 0 (page: \"" << levels << "\"), printed: " << at_0;
    // winini switches messages to the window, as winapp("WIND") does. Switching back keeps the
    // warnings of the following calls on stdout, where capture_stdout can see them.
    if (name == "winini") winapp("CONS");

    // Each routine gets its own plot, so that windows and settings left by one call do not decide
    // the level 1 result of the next.
    metafl("XWIN");
    capture_stdout([] { kelini(); });
    winmod("NOHO");
    ASSERT_EQ(getlev(), 1);
    const std::string at_1 = capture_stdout(call->second);
    EXPECT_EQ(at_1.find("Warning 3:") != std::string::npos, claim.warns_at_1)
        << "level 1 (page: \"" << levels << "\"), printed: " << at_1;
    // The call may have changed the level, so kelfin runs just when a plot is still open; winfin
    // then removes the windows before the next level 0 call.
    if (getlev() > 0) capture_stdout([] { kelfin(); });
    winfin();
  }
}
