// Plot-file naming and the numbered versions of existing files.
#include "kernel/kernel.h"
#include "support/test_support.h"

// Checks how an output file gets its name when files of that name may already exist: which name
// comes back, which file is removed and when the choice is refused. The tests put files in the way
// with touch, set the mode and options through filmod and filopt, and compare the text that next
// returns. They share one global state record, which SetUp gets from enter_routine, so an option
// stays in force until the test changes it.
class NamingTest : public KelvorTest {
 protected:
  GlobalState *st_ = nullptr;
  void SetUp() override {
    KelvorTest::SetUp();
    st_ = enter_routine(0, 3, "test");
    st_->device_code = 511;
  }
  // choose_file_version rewrites buf in place; buf has room for 256 characters and the terminator.
  // A nonzero result becomes text such as "refused 170", so one string comparison covers success
  // and refusal. The chosen file is not created here.
  std::string next(const std::string &name) {
    char buf[257];
    copy_string(buf, name.c_str(), 256);
    int r = choose_file_version(st_, buf);
    return r == 0 ? std::string(buf) : "refused " + std::to_string(r);
  }
  void touch(const std::string &name) { write_file(name, "x"); }
};

TEST_F(NamingTest, FreeNameIsUsed) { EXPECT_EQ(next("kelvor.pdf"), "kelvor.pdf"); }

TEST_F(NamingTest, CountModeShortensTheBase) {
  touch("kelvor.pdf");
  EXPECT_EQ(next("kelvor.pdf"), "kelvor_1.pdf");
  // Base and number together keep to eight characters: kelvor_9 fills them, so 10 costs one letter
  // (kelvo_10) and 100 another (kelv_100).
  for (int k = 1; k <= 9; ++k) touch("kelvor_" + std::to_string(k) + ".pdf");
  EXPECT_EQ(next("kelvor.pdf"), "kelvo_10.pdf");
  for (int k = 10; k <= 99; ++k) touch("kelvo_" + std::to_string(k) + ".pdf");
  EXPECT_EQ(next("kelvor.pdf"), "kelv_100.pdf");
  // Gaps are filled first.
  std::remove("kelvor_4.pdf");
  EXPECT_EQ(next("kelvor.pdf"), "kelvor_4.pdf");
}

TEST_F(NamingTest, OptionsOfTheNumber) {
  touch("kelvor.pdf");
  struct Case {
    const char *mode, *sepa, *numb, *digi, *expected;
  } cases[] = {
      {"VERS", "UNDE", "SHOR", "4", "kelvor_1.pdf"},
      {"COUN", "UNDE", "LONG", "4", "kel_0001.pdf"},
      {"COUN", "NONE", "SHOR", "4", "kelvor1.pdf"},
      {"COUN", "HYPH", "SHOR", "4", "kelvor-1.pdf"},
      {"COUN", "UNDE", "LONG", "2", "kelvo_01.pdf"},
  };
  // Options carry over from row to row, so each row sets all four. LONG pads to the DIGI width:
  // four digits and the underscore leave three letters, kel_0001.
  for (const Case &c : cases) {
    filmod(c.mode);
    filopt(c.sepa, "SEPA");
    filopt(c.numb, "NUMB");
    filopt(c.digi, "DIGI");
    EXPECT_EQ(next("kelvor.pdf"), c.expected) << c.mode << c.sepa << c.numb << c.digi;
  }
}

TEST_F(NamingTest, VersModeKeepsTheWholeBase) {
  filmod("VERS");
  touch("kelvor.pdf");
  for (int k = 1; k <= 9; ++k) touch("kelvor_" + std::to_string(k) + ".pdf");
  // Nine characters: VERS does not take letters from the base to make room.
  EXPECT_EQ(next("kelvor.pdf"), "kelvor_10.pdf");
}

TEST_F(NamingTest, TooManyVersions) {
  filopt("2", "DIGI");
  touch("kelvor.pdf");
  for (int k = 1; k <= 9; ++k) touch("kelvor_" + std::to_string(k) + ".pdf");
  for (int k = 10; k <= 99; ++k) touch("kelvo_" + std::to_string(k) + ".pdf");
  // With two digits the numbers end at 99, and 1 to 99 are all taken.
  EXPECT_EQ(next("kelvor.pdf"), "refused 170");
  EXPECT_STREQ(st_->custom_message, "Too many file versions");
}

TEST_F(NamingTest, DeleteAndBreak) {
  touch("kelvor.pdf");
  filmod("BREA");
  EXPECT_EQ(next("kelvor.pdf"), "refused 169");
  EXPECT_STREQ(st_->custom_message, "Plotfile does exist");
  EXPECT_EQ(next("other.pdf"), "other.pdf");
  filmod("DELE");
  // DELE removes the old file while choosing, so the name is free again.
  EXPECT_EQ(next("kelvor.pdf"), "kelvor.pdf");
  EXPECT_FALSE(file_exists("kelvor.pdf"));
}

TEST_F(NamingTest, DirectoriesStayAndTrailingBlanksGo) {
  ASSERT_EQ(system("mkdir -p out.d/plots"), 0);
  touch("out.d/plots/figure.pdf");
  EXPECT_EQ(next("out.d/plots/figure.pdf"), "out.d/plots/figure_1.pdf");
  touch("out.d/plots/longername.pdf");
  // Only the last path component is shortened, here from longername to longer.
  EXPECT_EQ(next("out.d/plots/longername.pdf"), "out.d/plots/longer_1.pdf");
  touch("noext  ");
  EXPECT_EQ(next("noext  "), "noext_1");
}

TEST_F(NamingTest, SetfilNameIsKeptForLaterPlots) {
  setfil("mine.pdf");
  name_plot_file(st_);
  EXPECT_STREQ(st_->plot_file_name, "mine.pdf");
  copy_string(st_->plot_file_name, "mine_1.pdf", 256);  // a version was chosen
  name_plot_file(st_);
  EXPECT_STREQ(st_->plot_file_name, "mine.pdf");

  delglb();
  // After delglb the setfil name is gone, and the default name takes its extension from the device
  // code.
  st_ = enter_routine(0, 3, "test");
  st_->device_code = 701;
  name_plot_file(st_);
  EXPECT_STREQ(st_->plot_file_name, "kelvor.java");
}

TEST_F(NamingTest, FiloptKeywords) {
  filopt("ON", "SCAL");
  EXPECT_EQ(st_->include_scaling, 1);
  filopt("VIEW", "SCAL");
  EXPECT_EQ(st_->include_scaling, 2);
  std::string out = capture_stdout([] { filopt("7", "DIGI"); });
  EXPECT_NE(out.find("(7)"), std::string::npos);
  // The refused 7 leaves the earlier value in place.
  EXPECT_EQ(st_->file_digits, 4);
  out = capture_stdout([] { filopt("2", "XXXX"); });
  EXPECT_NE(out.find("(XXXX)"), std::string::npos);
}

TEST_F(NamingTest, SpecialFilesAreWrittenAsTheyAre) {
  // A FIFO stands for any device or pipe: never removed, never versioned.
  ASSERT_EQ(system("mkfifo pipe.met"), 0);
  for (const char *mode : {"DELE", "COUN", "BREA"}) {
    filmod(mode);
    EXPECT_EQ(next("pipe.met"), "pipe.met") << mode;
  }
  EXPECT_TRUE(file_exists("pipe.met"));
  EXPECT_EQ(next("/dev/null"), "/dev/null");
}
