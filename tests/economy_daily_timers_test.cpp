// The daily timers: the daily check at each menu start (one reset per new local day, one login
// counted), the day and spin timer texts, and the clock's faults: set back, moved on by days,
// midnight, a change of zone or daylight-saving time, damaged date keys, a menu left open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "economy/time_controller.h"
#include "game/boot.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "expect_log.h"

namespace {

using ac::DateTime;
using ac::TimeSpan;
namespace keys = save_keys;

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime(y, mo, d, h, mi, s); }

// A fresh save, the game booted on it, and a clock the test sets.
class DailyTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<ac::TestClock>(at(2027, 1, 4, 12));
    clock_ = c.get();
    ac::install_clock(std::move(c));
    ac::install_store(ac::Store::in_memory());
    game::boot();
  }
  void TearDown() override { ac::install_clock(nullptr); }

  // One start of the menu screen at `now`; the engine (and the menu) stays until the next.
  economy::Time_Controller& start_menu(DateTime now) {
    clock_->set_now(now);
    engine_ = std::make_unique<ac::Engine>(1);
    engine_->load_screen("Menu_Game");
    engine_->step();
    ac::GameObject* menu = engine_->find_with_tag("Menu_Controller");
    EXPECT_NE(menu, nullptr);
    auto* t = menu->get<economy::Time_Controller>();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  int logins() const { return ac::store().GetInt(keys::FeatQuest_1_Total_Login_Game_Value); }

  ac::TestClock* clock_ = nullptr;
  std::unique_ptr<ac::Engine> engine_;
};

TEST(TimerText, PartsArePlainDecimalsAndNeverNegative) {
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan::from_hms(1, 5, 9), "1:5:9"},
      {TimeSpan::from_hms(0, 29, 55), "0:29:55"},
      {TimeSpan::from_hms(23, 59, 59), "23:59:59"},
      {TimeSpan::from_hms(0, 0, 0), "0:0:0"},
      // Past the moment: not 0:-5:-3.
      {-TimeSpan::from_hms(0, 5, 3), "0:0:0"},
      // A clock set back leaves more than a day: every hour is shown, none dropped.
      {TimeSpan::from_hms(60, 0, 1), "60:0:1"},
      // A part of a second left still counts down from the whole second.
      {TimeSpan(TimeSpan::kTicksPerSecond - 1), "0:0:0"},
  };
  for (auto& [left, text] : cases) EXPECT_EQ(economy::timer_text(left), text) << left.ticks();
}

// One menu start: the time, and the login days and the daily counters after it.
struct Start {
  DateTime now;
  int logins;
  bool reset;        // a daily counter set before it is cleared
  const char* left;  // the day timer's text at the start
};

TEST_F(DailyTimers, OneResetPerNewLocalDayAndOneLoginHoweverManyDaysPassed) {
  const Start starts[] = {
      // The first start resets the day and counts login 1.
      {at(2027, 1, 4, 23, 59), 1, true, "0:1:0"},
      // Across midnight: exactly one reset.
      {at(2027, 1, 5, 0, 1), 2, true, "23:59:0"},
      {at(2027, 1, 5, 18, 0), 2, false, "6:0:0"},
      // Three days on: one reset, one login.
      {at(2027, 1, 8, 9, 0), 3, true, "15:0:0"},
      // Set back: no reset until the day passes again, and no negative parts.
      {at(2027, 1, 6, 12, 0), 3, false, "60:0:0"},
      {at(2027, 1, 8, 23, 59, 59), 3, false, "0:0:1"},
      {at(2027, 1, 9, 0, 0, 30), 4, true, "23:59:30"},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(ac::describe(s.now));
    ac::store().SetInt(keys::Daily_2_Story_2_Times_Value, 7);
    ac::store().SetInt(keys::Daily_VIDEOADS_MENU, 3);
    ac::store().SetInt(keys::Number_Reset_Maket_Per_Day, 2);
    economy::Time_Controller& t = start_menu(s.now);
    EXPECT_EQ(logins(), s.logins);
    EXPECT_EQ(ac::store().GetInt(keys::Daily_2_Story_2_Times_Value), s.reset ? 0 : 7);
    EXPECT_EQ(ac::store().GetInt(keys::Daily_VIDEOADS_MENU), s.reset ? 0 : 3);
    EXPECT_EQ(ac::store().GetInt(keys::Number_Reset_Maket_Per_Day), s.reset ? 0 : 2);
    EXPECT_EQ(t.day_Timer_Text[0], s.left);
    EXPECT_EQ(t.day_Timer_Text[2], std::string("Reset on ") + s.left);
    // The day start is always the local midnight of the last reset's day, saved without a zone.
    EXPECT_EQ(t.login_OldDate.time_of_day().ticks(), 0);
    EXPECT_GE(std::stoll(ac::store().GetString(keys::LOGIN_GAME_TIME)), 0);
    if (s.reset) {
      EXPECT_EQ(ac::store().pending_count(), 0u) << "the reset saves";
    }
  }
}

TEST_F(DailyTimers, AFreshSaveGetsItsDateKeysAndTheFreeSpinAtOnce) {
  economy::Time_Controller& t = start_menu(at(2027, 1, 4, 15, 30));
  for (const std::string& key : std::vector<std::string>{keys::DATE_SPIN_PER_DAY, keys::DATE_UNLOCK_GIF_PER_DAY, keys::TORNAMENT_TIME,
                                keys::save_time_key(1), keys::save_time_key(4)})
    EXPECT_EQ(ac::store().GetString(key), "0") << key;
  EXPECT_EQ(ac::store().GetInt(keys::SET_FIRST_SAVE_TIMES_MENU), 1);
  EXPECT_EQ(ac::store().GetString(keys::LOGIN_GAME_TIME), ac::date_to_text(at(2027, 1, 4)));
  EXPECT_EQ(logins(), 1);
  EXPECT_TRUE(t.is_Free_Spin_Active);
  EXPECT_EQ(t.spin_Timer_Text, "");
  EXPECT_FALSE(t.check_Tournament_Reset);
  EXPECT_FALSE(t.check_Challenge_Reset);
}

TEST_F(DailyTimers, AFreeSpinComesTwoHoursAfterTheLastSpinStarted) {
  economy::Time_Controller& t = start_menu(at(2027, 1, 4, 10, 0));
  t.Save_Time_Active_Spin();
  // The saved spin time is a local time: its decimal text is negative.
  EXPECT_LT(std::stoll(ac::store().GetString(keys::DATE_SPIN_PER_DAY)), 0);
  // Until the payout reads it back, the timer holds the previous spin.
  clock_->set_now(at(2027, 1, 4, 11, 30, 5));
  engine_->step();
  EXPECT_TRUE(t.is_Free_Spin_Active);
  t.Check_Time_To_Active_Free_Spin();
  const std::pair<DateTime, const char*> frames[] = {
      {at(2027, 1, 4, 11, 30, 5), "0:29:55"},
      {at(2027, 1, 4, 11, 59, 59), "0:0:1"},
      {at(2027, 1, 4, 12, 0, 0), ""},
  };
  for (auto& [now, text] : frames) {
    clock_->set_now(now);
    engine_->step();
    EXPECT_EQ(t.is_Free_Spin_Active, *text == 0) << ac::describe(now);
    EXPECT_EQ(t.spin_Timer_Text, text) << ac::describe(now);
  }
  // The next menu start reads the spin from the save.
  EXPECT_FALSE(start_menu(at(2027, 1, 4, 11, 0)).is_Free_Spin_Active);
}

TEST_F(DailyTimers, AMenuLeftOpenPastMidnightShowsZeroAndResetsAtTheNextStart) {
  economy::Time_Controller& t = start_menu(at(2027, 1, 4, 23, 59, 50));
  ASSERT_EQ(logins(), 1);
  ac::store().SetInt(keys::Daily_4_Defeat_5_Enemis_Value, 4);
  clock_->set_now(at(2027, 1, 5, 0, 5, 3));
  engine_->step();
  EXPECT_EQ(t.day_Timer_Text[0], "0:0:0");
  EXPECT_EQ(t.day_Timer_Text[1], "0:0:0");
  EXPECT_EQ(t.day_Timer_Text[2], "Reset on 0:0:0");
  EXPECT_EQ(logins(), 1) << "the reset waits for the next menu start";
  EXPECT_EQ(ac::store().GetInt(keys::Daily_4_Defeat_5_Enemis_Value), 4);
  start_menu(at(2027, 1, 5, 0, 6));
  EXPECT_EQ(logins(), 2);
  EXPECT_EQ(ac::store().GetInt(keys::Daily_4_Defeat_5_Enemis_Value), 0);
}

// A date key that holds no date this game wrote is put right to "0" (0001-01-01) when the menu
// starts: the log names the key, a reset follows, the free spin is there.
TEST_F(DailyTimers, ADamagedOrForeignDateKeyReadsAsZeroAndAResetFollows) {
  const char* const damaged[] = {
      "garbage",
      "",
      "12abc",
      "99999999999999999999999",  // past a 64-bit number
      "3155378976000000000",      // zone-less ticks past 9999-12-31
      "-4611686018427387904",     // kind bits 11
      "4611686018427387904",      // kind bits 01 (UTC), never written by the game
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(std::string("'") + text + "'");
    ac::install_store(ac::Store::in_memory());
    game::boot();
    start_menu(at(2027, 1, 4, 9));
    ASSERT_EQ(logins(), 1);
    ac::store().SetString(keys::LOGIN_GAME_TIME, text);
    ac::store().SetString(keys::DATE_SPIN_PER_DAY, text);
    ac::store().SetInt(keys::Daily_6_Watch_3_Video_Value, 2);
    economy::Time_Controller* t = nullptr;
    {
      // The menu's first-run step puts the save right before the daily timers read it.
      const ac::test::ExpectLog login_key("The save's LOGIN_GAME_TIME held");
      const ac::test::ExpectLog spin_key("The save's DATE_SPIN_PER_DAY held");
      t = &start_menu(at(2027, 1, 4, 9, 30));
    }
    EXPECT_EQ(logins(), 2);
    EXPECT_EQ(ac::store().GetInt(keys::Daily_6_Watch_3_Video_Value), 0);
    EXPECT_EQ(ac::store().GetString(keys::LOGIN_GAME_TIME), ac::date_to_text(at(2027, 1, 4)));
    EXPECT_EQ(ac::store().GetString(keys::DATE_SPIN_PER_DAY), "0");
    EXPECT_EQ(t->oldDate, DateTime());
    EXPECT_TRUE(t->is_Free_Spin_Active);
  }
}

// Read without the menu's repair first (a tool, a panel reading on its own), a damaged date
// still reads as 0001-01-01 and the log names its key.
TEST_F(DailyTimers, TheDailyCheckAloneReadsADamagedDayStartAsZero) {
  ac::store().SetInt(keys::FeatQuest_1_Total_Login_Game_Value, 5);
  ac::store().SetString(keys::LOGIN_GAME_TIME, "not a date");
  const ac::test::ExpectLog named("of LOGIN_GAME_TIME is not a valid date");
  EXPECT_TRUE(economy::daily_check(ac::store(), at(2027, 1, 4, 8)));
  EXPECT_EQ(ac::store().GetInt(keys::FeatQuest_1_Total_Login_Game_Value), 6);
  EXPECT_FALSE(economy::daily_check(ac::store(), at(2027, 1, 4, 9)));
}

// A day start that is not a midnight (another version's save, an edit) counts from the start
// of its day, so the reset still comes with the new local day.
TEST_F(DailyTimers, ADayStartThatIsNoMidnightCountsFromItsDay) {
  start_menu(at(2027, 1, 4, 9));
  ac::write_saved_date(ac::store(), keys::LOGIN_GAME_TIME, at(2027, 1, 4, 13, 0));
  start_menu(at(2027, 1, 4, 23));
  EXPECT_EQ(logins(), 1);
  start_menu(at(2027, 1, 5, 10));
  EXPECT_EQ(logins(), 2);
  EXPECT_EQ(ac::store().GetString(keys::LOGIN_GAME_TIME), ac::date_to_text(at(2027, 1, 5)));
}

// The device's zone with the wall clock at a chosen moment: local time as TZ has it.
class ZoneClock : public ac::SystemClock {
 public:
  DateTime now() const override {
    return DateTime::from_ticks(utc.ticks() + utc_offset_seconds_at_utc(utc) * TimeSpan::kTicksPerSecond,
                                DateTime::Kind::local);
  }
  DateTime utc;
};

class ZoneChange : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) old_tz_ = tz;
    // A zone whose daylight-saving time began and ended at local midnight (2018): the night
    // it ended, 23:00 to 24:00 came twice; the night it began, midnight never came.
    setenv("TZ", "America/Sao_Paulo", 1);
    tzset();
    auto c = std::make_unique<ZoneClock>();
    clock_ = c.get();
    ac::install_clock(std::move(c));
    ac::install_store(ac::Store::in_memory());
    game::boot();
  }
  void TearDown() override {
    ac::install_clock(nullptr);
    if (old_tz_) setenv("TZ", old_tz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ZoneClock* clock_ = nullptr;
  std::optional<std::string> old_tz_;
};

TEST_F(ZoneChange, NoSecondResetForTheSameLocalDayAndNoneMissed) {
  struct Case {
    DateTime utc;
    DateTime local;  // what the zone's wall clock shows then
    int logins;
  };
  const Case cases[] = {
      {at(2018, 2, 18, 1, 30), at(2018, 2, 17, 23, 30), 1},
      // Daylight-saving time ends at midnight: the clock goes back to 23:00 of the same day.
      {at(2018, 2, 18, 2, 30), at(2018, 2, 17, 23, 30), 1},
      {at(2018, 2, 18, 3, 10), at(2018, 2, 18, 0, 10), 2},
      {at(2018, 2, 18, 5, 0), at(2018, 2, 18, 2, 0), 2},
      // Daylight-saving time begins at midnight: 23:59:59 is followed by 01:00.
      {at(2018, 11, 4, 2, 30), at(2018, 11, 3, 23, 30), 3},
      {at(2018, 11, 4, 3, 10), at(2018, 11, 4, 1, 10), 4},
      {at(2018, 11, 4, 14, 0), at(2018, 11, 4, 12, 0), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ac::describe(c.utc) + " UTC");
    clock_->utc = c.utc;
    ASSERT_EQ(ac::describe(ac::clock().now()), ac::describe(c.local)) << "the zone's rules are not installed";
    ac::Engine e{1};
    e.load_screen("Menu_Game");
    e.step();
    EXPECT_EQ(ac::store().GetInt(keys::FeatQuest_1_Total_Login_Game_Value), c.logins);
  }
}

TEST(WallTime, OnlyAnExistingTimeInTheExactFormIsTaken) {
  const std::optional<DateTime> good = ac::parse_wall_time("2027-01-04T23:59:07");
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, at(2027, 1, 4, 23, 59, 7));
  EXPECT_EQ(good->kind(), DateTime::Kind::local);
  EXPECT_TRUE(ac::parse_wall_time("2028-02-29T00:00:00"));
  for (const char* bad : {"", "2027-01-04", "2027-01-04 23:59:00", "2027-1-04T23:59:00", "2027-01-04T23:59:00Z",
                          "2027-02-29T00:00:00", "2027-13-01T00:00:00", "2027-01-04T24:00:00", "0000-01-01T00:00:00",
                          "2027-01-04T23:60:00", "+027-01-04T23:59:00", "tomorrow"})
    EXPECT_FALSE(ac::parse_wall_time(bad)) << bad;
}

}  // namespace
