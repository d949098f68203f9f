/*
 * Runs the waits that depend on saved dates: the free spin, the daily gift and the change of day.
 * on_create loads the dates into members, and on_frame compares the spin and login dates with the
 * clock and passes the results to the shop and the timer widgets. The frame only counts down;
 * clearing the daily keys happens in Check_Login_Game_Per_Day.
 */
#include "economy/time_controller.h"

#include <fmt/format.h>

#include "core/save_keys.h"
#include "economy/currencies.h"
#include "economy/quest_controller.h"
#include "economy/shop_controller.h"
#include "platform/log.h"

namespace economy {

using namespace save_keys;
using ac::DateTime;
using ac::TimeSpan;

// daily_check writes 0 to each key here with SetInt, so list only keys that hold whole numbers.
std::span<const DailyReset> daily_resets() {
  static const std::vector<DailyReset> resets = {
      {"daily quests",
       {Daily_1_COMPLETE_ALL_DAILY_LEVEL, Daily_1_Complete_All_Daily_Value, Daily_2_STORY_2_TIMES_LEVEL,
        Daily_2_Story_2_Times_Value, Daily_3_WIN_CHALLENGE_LEVEL, Daily_3_Win_Challenge_Value,
        Daily_4_DEFEAT_5_ENEMIES_LEVEL, Daily_4_Defeat_5_Enemis_Value, Daily_5_SPIN_2_TIMES_LEVEL,
        Daily_5_Spin_2_Times_Value, Daily_6_WATCH_3_VIDEO_LEVEL, Daily_6_Watch_3_Video_Value}},
      {"mode marks", {Daily_TOURNAMENT, Daily_CHALLENGE}},
      {"rewarded videos", {Daily_VIDEOADS_MENU, Daily_VIDEOADS_PLAYGAME}},
      {"market", {Number_Reset_Maket_Per_Day, Check_Reset_Maket_Per_Day}},
  };
  return resets;
}

void first_run_dates(ac::Store& store) {
  // The marker guards dates already saved: without this return, each launch would put them back to
  // "0".
  if (store.GetInt(SET_FIRST_SAVE_TIMES_MENU) >= 1) return;
  for (const char* key : {DATE_SPIN_PER_DAY, DATE_UNLOCK_GIF_PER_DAY, LOGIN_GAME_TIME, TORNAMENT_TIME})
    store.SetString(key, "0");
  for (int i = 1; i <= 4; ++i) store.SetString(save_time_key(i), "0");
  store.SetInt(SET_FIRST_SAVE_TIMES_MENU, 1);
  store.Save();
}

DateTime saved_day_start(const ac::Store& store) {
  return ac::read_saved_date(store, LOGIN_GAME_TIME).date().with_kind(DateTime::Kind::unspecified);
}

bool daily_check(ac::Store& store, DateTime now) {
  const DateTime day = saved_day_start(store);
  // Wall-clock ticks against wall-clock ticks: the day start has no zone, `now` is local.
  if (day + kOneDay > now) return false;
  // Today's start is stored, not the old day plus one, so after several days away there is one
  // reset and one counted login.
  const DateTime today = now.date().with_kind(DateTime::Kind::unspecified);
  ac::write_saved_date(store, LOGIN_GAME_TIME, today);
  store.SetInt(FeatQuest_1_Total_Login_Game_Value, add_capped(store.GetInt(FeatQuest_1_Total_Login_Game_Value), 1));
  for (const DailyReset& r : daily_resets())
    for (const char* key : r.keys) store.SetInt(key, 0);
  store.Save();
  ac::log().info("daily reset: a new day {} (the last began {})", ac::describe(today), ac::describe(day));
  return true;
}

std::string timer_text(TimeSpan left) {
  if (left.ticks() <= 0) return "0:0:0";
  // Hours come from the total ticks and do not wrap at 24: 1 day, 2 hours, 3 minutes and 4 seconds
  // gives "26:3:4".
  return fmt::format("{}:{}:{}", left.ticks() / TimeSpan::kTicksPerHour, left.minutes(), left.seconds());
}

SpinTimer spin_timer(DateTime last_spin, DateTime now) {
  const DateTime due = last_spin + kFreeSpinWait;
  // The spin is free from the exact moment it is due.
  if (!(due > now)) return {true, ""};
  return {false, timer_text(due - now)};
}

void Time_Controller::on_create() {
  ac::Store& store = ac::store();
  // Must come before the three checks below, which read the dates it writes on a first run.
  first_run_dates(store);
  Check_Time_To_Active_Free_Spin();
  Check_Time_To_Unlock_Gif_Per_Day();
  Check_Login_Game_Per_Day();
  // Read after the daily check, so on a new day both flags see the cleared marks and are false.
  check_Tournament_Reset = store.GetInt(Daily_TOURNAMENT) != 0;
  check_Challenge_Reset = store.GetInt(Daily_CHALLENGE) != 0;
  on_frame();
}

void Time_Controller::Check_Login_Game_Per_Day() {
  const bool reset = daily_check(ac::store(), ac::clock().now());
  // Read back even without a reset, since on_frame counts the day down from this member.
  login_OldDate = saved_day_start(ac::store());
  // The quest panel shows the cleared dailies and the new login day at once.
  if (reset)
    if (auto* quests = object().get<Quest_Controller>()) quests->Check_All_Quest();
}

void Time_Controller::Check_Time_To_Active_Free_Spin() { oldDate = ac::read_saved_date(ac::store(), DATE_SPIN_PER_DAY); }

// Writes only the store; oldDate, which on_frame counts from, changes when
// Check_Time_To_Active_Free_Spin reads it back.
void Time_Controller::Save_Time_Active_Spin() {
  ac::write_saved_date(ac::store(), DATE_SPIN_PER_DAY, ac::clock().now());
  ac::store().Save();
}

void Time_Controller::Check_Time_To_Unlock_Gif_Per_Day() {
  gif_OldDate = ac::read_saved_date(ac::store(), DATE_UNLOCK_GIF_PER_DAY);
}

void Time_Controller::Save_Time_Unlock_Gif() {
  const TimeSpan since = ac::clock().now() - gif_OldDate;
  // Moves on by whole days and so keeps the time of day: from 10:00 on the 1st, a save at 15:00 on
  // the 3rd stores 10:00 on the 3rd. Under a day, or with a date ahead of the clock, it stays put.
  if (since.ticks() > 0) gif_OldDate = gif_OldDate.add_days(since.days());
  ac::write_saved_date(ac::store(), DATE_UNLOCK_GIF_PER_DAY, gif_OldDate);
  ac::store().Save();
}

void Time_Controller::on_frame() {
  currentDate = ac::clock().now();
  const SpinTimer spin = spin_timer(oldDate, currentDate);
  is_Free_Spin_Active = spin.free;
  spin_Timer_Text = spin.text;
  if (Shop_Controller* shop = object().get<Shop_Controller>()) shop->Active_Spin_Free_Or_Watch_And_notice(spin.free ? 1 : 2);
  if (spin_Timer_Image) spin_Timer_Image->set_active(!spin.free);
  if (spin_Timer_Display) spin_Timer_Display->text = spin.text;
  // Once the day is over this stays at "0:0:0" until Check_Login_Game_Per_Day moves login_OldDate
  // on.
  const std::string day_left = timer_text(login_OldDate + kOneDay - currentDate);
  day_Timer_Text = {day_left, day_left, "Reset on " + day_left};
}

}  // namespace economy
