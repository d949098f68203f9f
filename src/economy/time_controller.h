#pragma once
// The game's two clocks, both on the device's local wall-clock time:
//   the day: each start of the menu checks whether a new local day has begun since the last
//     check; if so the daily reset runs once (however many days passed) and one login day is
//     counted. The menu shows the time left until the next day.
//   the spin timer: the free lucky spin is there 2 hours after the last spin started.
// The dates are saved as the decimal text of the 64-bit binary date form (platform/clock.h).
// The day's start is saved without a zone (a local midnight as the wall clock showed it), so a
// change of zone or of daylight-saving time neither repeats nor skips a day.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace economy {

inline constexpr ac::TimeSpan kFreeSpinWait = ac::TimeSpan::from_hms(2, 0, 0);
inline constexpr ac::TimeSpan kOneDay = ac::TimeSpan(ac::TimeSpan::kTicksPerDay);

// One feature's part of the daily reset: the saved counters it starts each day from 0. A
// feature with counters of the day adds its line to daily_resets().
struct DailyReset {
  std::string_view feature;
  std::vector<const char*> keys;
};
std::span<const DailyReset> daily_resets();

// The first start of the daily timers: every date key "0" (0001-01-01 00:00), so the first
// daily check finds a new day and the free spin is there at once. Saves. Nothing once done.
void first_run_dates(ac::Store& store);

// The daily check: when `now` has reached the day after the saved day start, the day start
// becomes the local midnight of `now`, one login day is counted, every daily_resets() key is
// cleared, and the store is saved. True when it did. A clock set back finds no new day until
// it passes the saved day again.
bool daily_check(ac::Store& store, ac::DateTime now);

// The day start as saved, as a local midnight (a value that is not one, from another version
// or an edit, counts from the start of its day). A damaged value reads as 0001-01-01 with a
// log line naming the key.
ac::DateTime saved_day_start(const ac::Store& store);

// "h:m:s", each part a plain decimal ("1:5:9"); the hours are all the whole hours left. A time
// already past shows "0:0:0", never negative parts.
std::string timer_text(ac::TimeSpan left);

// The spin timer: the free spin is there once the last spin started two hours or more before
// `now`; until then `text` is the time left.
struct SpinTimer {
  bool free = false;
  std::string text;  // "" while the free spin is there
};
SpinTimer spin_timer(ac::DateTime last_spin, ac::DateTime now);

// `Time_Controller`, on the menu's controller object. Its creation steps run the first-run
// dates and the daily check, before the shop reads its daily counters.
class Time_Controller : public ac::Component {
 public:
  void on_create() override;
  void on_frame() override;

  void Check_Login_Game_Per_Day();
  // Reads DATE_SPIN_PER_DAY into `oldDate` (also after every spin payout).
  void Check_Time_To_Active_Free_Spin();
  // The current local time into DATE_SPIN_PER_DAY, saved; `oldDate` moves on only when the
  // payout reads it again.
  void Save_Time_Active_Spin();
  void Check_Time_To_Unlock_Gif_Per_Day();
  // Moves the daily-gift anchor on by the whole days since it, saved.
  void Save_Time_Unlock_Gif();

  ac::DateTime oldDate;        // last spin start
  ac::DateTime gif_OldDate;    // daily-gift anchor
  ac::DateTime login_OldDate;  // start of the day of the last daily check
  ac::DateTime currentDate;
  bool check_Tournament_Reset = false;
  bool check_Challenge_Reset = false;

  // What the displays show, refreshed every frame.
  bool is_Free_Spin_Active = false;
  std::string spin_Timer_Text;                // shown while the free spin waits
  std::array<std::string, 3> day_Timer_Text;  // the third after "Reset on "
  // The spin timer's display (the shop's spin panel binds them): shown while the free spin
  // waits, with the time left.
  ac::GameObject* spin_Timer_Image = nullptr;
  ac::Widget* spin_Timer_Display = nullptr;
};

}  // namespace economy
