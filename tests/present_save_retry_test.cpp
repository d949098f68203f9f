#include "present/save_retry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "expect_log.h"
#include "platform/store.h"
#include "sim_process.h"

namespace fs = std::filesystem;
using ac::Store;
using ac::present::SaveRetry;

using TempDir = sim_process::TempDir;

// A pay-out the disk refuses (here: a file-size limit of 0 bytes, so the save's log cannot
// grow) stays pending and is said on screen; the save is tried again every few seconds, not
// every step, and lands once the disk takes it; then the notice goes.
TEST(SaveRetry, ARefusedSaveIsKeptShownAndTriedAgainUntilItLands) {
  TempDir dir{"aura-retry"};
  {
    auto s = Store::open(dir.path);
    s->SetInt("TOTAL_VANG", 10);
    ASSERT_TRUE(s->Save());
  }
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    auto s = Store::open(dir.path);
    SaveRetry retry(10);
    retry.step(*s);
    if (!retry.notice().empty()) _exit(10);  // nothing refused yet
    s->SetInt("TOTAL_VANG", 500);  // the pay-out
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    rlimit none = lim;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    if (s->Save()) _exit(11);
    for (int i = 0; i < 25; ++i) retry.step(*s);
    if (retry.tries() != 2) _exit(12);  // one try per 10 steps
    if (retry.notice().find("Your progress could not be saved (") != 0) _exit(13);
    if (s->pending_count() != 1 || s->GetInt("TOTAL_VANG") != 500) _exit(14);
    setrlimit(RLIMIT_FSIZE, &lim);
    for (int i = 0; i < 10; ++i) retry.step(*s);
    if (retry.tries() != 3 || s->pending_count() != 0) _exit(15);
    retry.step(*s);
    if (!retry.notice().empty()) _exit(16);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Store::open(dir.path)->GetInt("TOTAL_VANG"), 500);
}

// Writes pending without a refused save (the first-run values, written without a save of
// their own) are no fault: nothing is said and nothing is tried.
TEST(SaveRetry, PendingWritesAloneAreNotARefusal) {
  auto s = Store::in_memory();
  s->SetInt("TOTAL_VANG", 1);
  SaveRetry retry(1);
  for (int i = 0; i < 5; ++i) retry.step(*s);
  EXPECT_EQ(retry.tries(), 0);
  EXPECT_TRUE(retry.notice().empty());
  EXPECT_EQ(s->pending_count(), 1u);
}
