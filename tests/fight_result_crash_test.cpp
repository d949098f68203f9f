// A story win paid into a save on disk by a child process that is killed at many moments
// around the pay-out: every time, the save opens cleanly and holds either the whole pay-out
// or none of it, never a part (gold without the stars, a level without its experience).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/game_controller.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/store.h"
#include "sim_process.h"

namespace {

namespace fs = std::filesystem;
namespace sk = save_keys;
using Values = std::map<std::string, ac::Store::Value>;

constexpr int kCountdownFrames = 378;

// In the child: opens the save in `dir`, plays story level 12 to the end of the countdown,
// writes 'p' on `fd` just before the win is paid and 'd' just after, then runs the experience
// bar and waits to be killed. Never returns.
[[noreturn]] void pay_a_win(const fs::path& dir, int fd) {
  try {
    ac::install_store(ac::Store::open(dir));
    game::reset_carry_over();
    Static_SinTon::game_Mode_Choose = game_mode::kStory;
    Static_SinTon::this_Level = 12;
    Static_SinTon::earn_Story_Gold = 1000;
    Static_SinTon::earn_Story_Gem = 20;
    Static_SinTon::earn_Story_Random_ManhHero = 3;
    ac::Engine e(7);
    e.load_screen("Play_Game");
    e.run_frames(kCountdownFrames);
    auto* gc = e.find_with_tag("GameController")->get<GameController>();
    gc->time_Play_Game = 55;
    if (write(fd, "p", 1) != 1) _exit(5);
    gc->CheckWin();
    if (write(fd, "d", 1) != 1) _exit(5);
    e.run_frames(200);
  } catch (...) {
    _exit(3);
  }
  for (;;) pause();
}

struct Round {
  Values values;
  std::string notice;
  double pay_seconds = 0;  // from 'p' to 'd', when both came
};

// Copies the prepared save into a fresh folder, runs a child there and kills it `delay` after
// it said it is about to pay (or once it has paid, with a negative delay).
Round run_round(const fs::path& pristine, const fs::path& dir, std::chrono::microseconds delay) {
  fs::create_directories(dir);
  for (const auto& f : fs::directory_iterator(pristine)) fs::copy_file(f.path(), dir / f.path().filename());
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    close(fds[0]);
    pay_a_win(dir, fds[1]);
  }
  close(fds[1]);
  Round r;
  char c = 0;
  const bool about_to_pay = read(fds[0], &c, 1) == 1 && c == 'p';
  const auto start = std::chrono::steady_clock::now();
  if (about_to_pay && delay.count() >= 0) {
    timespec ts{0, static_cast<long>(delay.count()) * 1000};
    nanosleep(&ts, nullptr);
  } else if (about_to_pay) {
    if (read(fds[0], &c, 1) == 1 && c == 'd')
      r.pay_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  EXPECT_TRUE(about_to_pay) << "the child did not reach the pay-out";
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
  auto s = ac::Store::open(dir, &r.notice);
  r.values = s->all();
  return r;
}

TEST(ResultCrash, AWinKilledAtAnyMomentLeavesTheWholePayOutOrNoneOfIt) {
  ac::set_number_format({});
  ac::install_store(ac::Store::in_memory());
  game::boot();
  sim_process::TempDir tmp("aura-result-crash");
  const fs::path pristine = tmp.path / "pristine";
  Values before;
  {
    // A first-run save with story level 12 open, as the menu would have saved it.
    fs::create_directories(pristine);
    auto s = ac::Store::open(pristine);
    ac::install_store(std::move(s));
    game::boot();
    ac::store().SetInt(sk::New_LEVELS_STORY_CLASSIC_MODE, 12);
    ASSERT_TRUE(ac::store().Save());
    before = ac::store().all();
    ac::install_store(ac::Store::in_memory());  // closes the file
  }

  // One round that is let finish the pay-out: the whole pay-out, and how long it takes.
  const Round whole = run_round(pristine, tmp.path / "whole", std::chrono::microseconds(-1));
  ASSERT_EQ(whole.notice, "");
  const Values& after = whole.values;
  auto int_of = [](const Values& v, const std::string& key) {
    auto it = v.find(key);
    return it == v.end() ? 0 : std::get<int32_t>(it->second);
  };
  ASSERT_EQ(int_of(after, sk::New_LEVELS_STORY_CLASSIC_MODE), 13);
  ASSERT_EQ(int_of(after, sk::story_stars_key(12)), 4);
  ASSERT_EQ(int_of(after, sk::TOTAL_VANG), int_of(before, sk::TOTAL_VANG) + 2000);
  ASSERT_EQ(int_of(after, sk::nv_key(1, sk::EXP)), 494);
  ASSERT_GT(whole.pay_seconds, 0);

  // Kills spread over twice the pay-out's time, from just before it starts. A busy machine
  // may pay slower or faster than the measured round: the span follows the outcomes, so the
  // kills keep falling on both sides of the save.
  double span_us = whole.pay_seconds * 2e6 + 200;
  std::mt19937 rng(20261224);
  int none = 0, all = 0;
  for (int round = 0; round < 80 && (round < 30 || none < 3 || all < 3); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const long delay = std::uniform_int_distribution<long>(0, static_cast<long>(span_us))(rng);
    const Round r = run_round(pristine, tmp.path / ("r" + std::to_string(round)), std::chrono::microseconds(delay));
    ASSERT_EQ(r.notice, "") << "the save did not open cleanly";
    if (r.values == before) {
      ++none;
    } else {
      ASSERT_EQ(r.values, after) << "a part of the pay-out was saved";
      ++all;
    }
    if (none > all + 4) span_us *= 1.5;
    if (all > none + 4) span_us = std::max(50.0, span_us / 1.5);
  }
  // The kills fell on both sides of the save.
  EXPECT_GT(none, 0);
  EXPECT_GT(all, 0);
  RecordProperty("rounds_without_pay_out", none);
  RecordProperty("rounds_with_the_whole_pay_out", all);
}

}  // namespace
