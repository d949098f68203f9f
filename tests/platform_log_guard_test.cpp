// The log guard every test runs under: an undeclared warning fails the test and names the line;
// a declared one passes, and a declaration whose warning never comes fails.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "expect_log.h"
#include "platform/log.h"
#include "sim_process.h"

namespace {

// Run only by the tests below, in a child copy of this program: each must fail there.
TEST(DISABLED_Guarded, WarnsUndeclared) { ac::log().warn("chapter 9 is out of range 0..8; using 8"); }
TEST(DISABLED_Guarded, ErrorsFromAnotherThread) {
  std::thread([] { ac::log().error("the clip \"roar\" failed to open"); }).join();
}
TEST(DISABLED_Guarded, HidesWarningsByLevel) {
  ac::log().set_level(spdlog::level::err);
  ac::log().warn("never seen");
}

struct Child {
  std::string filter, shows;
};

class UndeclaredFails : public ::testing::TestWithParam<Child> {};

TEST_P(UndeclaredFails, AndNamesTheLine) {
  sim_process::TempDir dir("aura-guard");
  const auto r = sim_process::run({"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_Guarded." + GetParam().filter},
                                  dir.path, "", std::filesystem::read_symlink("/proc/self/exe"));
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find(GetParam().shows), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[  FAILED  ] DISABLED_Guarded." + GetParam().filter), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Guard, UndeclaredFails,
    ::testing::Values(Child{"WarnsUndeclared", "warning: chapter 9 is out of range 0..8; using 8"},
                      Child{"ErrorsFromAnotherThread", "error: the clip \"roar\" failed to open"},
                      Child{"HidesWarningsByLevel", "hides warnings from the log guard"}),
    [](const auto& info) { return info.param.filter; });

TEST(Guard, DeclaredWarningsPassAndAreCounted) {
  const ac::test::ExpectLog clamped("out of range");
  ac::log().warn("level 151 is out of range 1..150; using 150");
  ac::log().error("hero 13 is out of range 0..12; using 0");
  ac::log().info("an info line is never a failure");
  EXPECT_EQ(clamped.seen(), 2);
}

TEST(Guard, ADeclarationWhoseWarningNeverCameFails) {
  EXPECT_NONFATAL_FAILURE({ const ac::test::ExpectLog never("the save is read-only"); },
                          "expected a logged warning containing \"the save is read-only\"; none came");
}

}  // namespace
