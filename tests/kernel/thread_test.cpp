// Thread mode: each thread its own record, slot reuse, refusals and the
// too-many-threads exit.
#include <thread>
#include <unistd.h>

#include "kernel/kernel.h"
#include "support/test_support.h"

// Exercises the life of a per-thread record: thrini turns thread mode on with a number of slots,
// enter_routine gives the calling thread its record, delglb hands it back and thrfin ends the
// mode. Order matters, since thrini refuses a second call and also refuses once a record exists.
class ThreadTest : public KelvorTest {};

TEST_F(ThreadTest, EachThreadHasItsOwnRecord) {
  thrini(4);
  GlobalState *main_state = enter_routine(0, 3, "main");
  GlobalState *a = nullptr, *b = nullptr;
  std::thread ta([&] {
    a = enter_routine(0, 3, "ta");
    // tb and the main thread still expect 4, so a shared record would fail a check whichever
    // worker runs first.
    a->file_digits = 2;
    EXPECT_EQ(current_global_state(), a);
    delglb();
  });
  std::thread tb([&] {
    b = enter_routine(0, 3, "tb");
    EXPECT_EQ(b->file_digits, 4);
    delglb();
  });
  ta.join();
  tb.join();
  // a and b are not compared with each other: ta may free its slot before tb asks for one, and the
  // pointers could then be equal.
  EXPECT_NE(a, main_state);
  EXPECT_NE(b, main_state);
  EXPECT_EQ(main_state->file_digits, 4);
  thrfin();
  EXPECT_EQ(capture_stdout([] { thrfin(); }), ">>>> thrini is not called before!\n");
}

TEST_F(ThreadTest, RefusalsOfThrini) {
  EXPECT_EQ(capture_stdout([] { thrini(0); }), ">>>> Invalid parameter in thrini!\n");
  EXPECT_EQ(capture_stdout([] { thrini(-3); }), ">>>> Invalid parameter in thrini!\n");
  thrini(2);
  EXPECT_EQ(capture_stdout([] { thrini(2); }), ">>>> thrini is already called before!\n");
  thrfin();
  // A record made before thrini: refused, thread mode stays off, thrfin refuses.
  GlobalState *st = enter_routine(0, 3, "early");
  EXPECT_EQ(capture_stdout([] { thrini(2); }), ">>>> A KELVOR routine is called before thrini!\n");
  EXPECT_EQ(current_global_state(), st);
  EXPECT_EQ(capture_stdout([] { thrfin(); }), ">>>> thrini is not called before!\n");
}

TEST_F(ThreadTest, FreedSlotIsReused) {
  thrini(2);
  enter_routine(0, 3, "main");
  std::thread t1([] {
    enter_routine(0, 3, "t1");
    delglb();
  });
  // Main holds one of the two slots, so t2 gets a record only if t1 has already given back the
  // other.
  t1.join();
  std::thread t2([] {
    EXPECT_NE(enter_routine(0, 3, "t2"), nullptr);
    delglb();
  });
  t2.join();
  thrfin();
}

TEST_F(ThreadTest, DelglbDoesNothingWhilePlotOpen) {
  GlobalState *st = enter_routine(0, 3, "test");
  st->level = 1;
  delglb();
  EXPECT_EQ(current_global_state(), st);
  st->level = 0;
  st->file_digits = 6;
  delglb();
  EXPECT_EQ(current_global_state(), nullptr);
  // getlev makes a fresh record, which is why file_digits is 4 again and not 6.
  EXPECT_EQ(getlev(), 0);
  EXPECT_EQ(current_global_state()->file_digits, 4);
}

TEST(ThreadExitTest, TooManyThreadsEndsTheProcess) {
  // The pattern is matched against standard error. t1 ends without delglb, so its slot stays taken
  // and t2 is one thread too many for two slots.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the message goes to standard output
        thrini(2);
        enter_routine(0, 3, "main");
        std::thread t1([] { enter_routine(0, 3, "t1"); });
        t1.join();
        std::thread t2([] { enter_routine(0, 3, "t2"); });
        t2.join();
      },
      ::testing::ExitedWithCode(1), ">>>> Too many threads!");
}
