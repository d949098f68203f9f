/*
 * Checks calendar arithmetic, time spans, the text form in which dates are saved, and the clocks
 * that supply the current time and the zone offset. A local date is stored as a UTC moment, so
 * writing and reading one both ask the installed clock for its offset; tests that touch local
 * dates therefore call `use_clock` first. The clock and the list of recent log lines are shared by
 * the whole process. TearDown puts the clock back, and tests that count log lines clear the list
 * just before the call they measure.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/log.h"
#include "platform/store.h"
#include "expect_log.h"

namespace ac {
namespace {

using Kind = DateTime::Kind;
constexpr int64_t kHour = 3600;

// Installs a test clock for one test and puts the system clock back afterwards.
class ClockTest : public ::testing::Test {
 protected:
  TestClock& use_clock(DateTime now, int64_t offset_seconds) {
    auto c = std::make_unique<TestClock>(now, offset_seconds);
    // The reference is taken before the pointer is moved away. Moving a unique_ptr changes the
    // owner and not the object, so a test can go on adjusting the clock until another one is
    // installed.
    TestClock& ref = *c;
    install_clock(std::move(c));
    return ref;
  }
  void TearDown() override { install_clock(nullptr); }
};

TEST_F(ClockTest, FieldsMidnightAndKnownTicks) {
  const DateTime t(2024, 2, 29, 13, 45, 7);
  EXPECT_EQ(t.year(), 2024);
  EXPECT_EQ(t.month(), 2);
  EXPECT_EQ(t.day(), 29);
  EXPECT_EQ(t.hour(), 13);
  EXPECT_EQ(t.minute(), 45);
  EXPECT_EQ(t.second(), 7);
  EXPECT_EQ(t.date(), DateTime(2024, 2, 29));
  EXPECT_EQ(t.date().hour(), 0);

  EXPECT_EQ(DateTime(1, 1, 1).ticks(), 0);
  // A tick is 100 ns, so a day has 864,000,000,000 of them. 719,162 days lie between 0001-01-01
  // and 1970-01-01, and the product is this number.
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), 621'355'968'000'000'000);
  // The constructor stops at whole seconds. A second has 10,000,000 ticks, so the last
  // representable moment lies 9,999,999 ticks after 23:59:59.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).ticks() + 9'999'999, DateTime::kMaxTicks);
  const DateTime last = DateTime::from_ticks(DateTime::kMaxTicks);
  EXPECT_EQ(describe(last), "9999-12-31 23:59:59");
}

TEST_F(ClockTest, ImpossibleDatesAreRefused) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(DateTime(1900, 2, 29), std::invalid_argument);  // century, not leap
  EXPECT_NO_THROW(DateTime(2000, 2, 29));                      // 400th year, leap
  EXPECT_THROW(DateTime(2024, 13, 1), std::invalid_argument);
  // The day is checked against the length of its own month, and a date that does not exist throws
  // instead of rolling over into May.
  EXPECT_THROW(DateTime(2024, 4, 31), std::invalid_argument);
  EXPECT_THROW(DateTime(0, 12, 31), std::invalid_argument);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::invalid_argument);
}

TEST_F(ClockTest, DayAndHourArithmeticAcrossCalendarBoundaries) {
  struct Case {
    DateTime start;
    double days, hours;
    DateTime expected;
  };
  // Fractions count: -1.25 days from midnight on 2 January is 30 hours back, 18:00 on 31 December.
  // 2100 is no leap year and 2000 is one. The last row spans 2023 years of 365 days plus 490 leap
  // days, 738,885 in all, so a slip in the century rule would show there.
  const Case cases[] = {
      {DateTime(2024, 1, 31), 1, 0, DateTime(2024, 2, 1)},
      {DateTime(2024, 2, 28), 1, 0, DateTime(2024, 2, 29)},
      {DateTime(2023, 2, 28), 1, 0, DateTime(2023, 3, 1)},
      {DateTime(2100, 2, 28), 1, 0, DateTime(2100, 3, 1)},
      {DateTime(2000, 2, 28), 1, 0, DateTime(2000, 2, 29)},
      {DateTime(2023, 12, 31, 23, 0, 0), 0, 2, DateTime(2024, 1, 1, 1, 0, 0)},
      {DateTime(2024, 3, 1, 1, 0, 0), 0, -2, DateTime(2024, 2, 29, 23, 0, 0)},
      {DateTime(2024, 1, 1), 366, 0, DateTime(2025, 1, 1)},
      {DateTime(2023, 1, 1), 365, 0, DateTime(2024, 1, 1)},
      {DateTime(2024, 1, 1), 0.5, 0, DateTime(2024, 1, 1, 12, 0, 0)},
      {DateTime(2024, 1, 2), -1.25, 0, DateTime(2023, 12, 31, 18, 0, 0)},
      {DateTime(2024, 1, 1, 10, 0, 0), 0, 1.5, DateTime(2024, 1, 1, 11, 30, 0)},
      {DateTime(1, 1, 1), 738'885, 0, DateTime(2024, 1, 1)},
  };
  for (const Case& c : cases) {
    const DateTime got = c.start.add_days(c.days).add_hours(c.hours);
    EXPECT_EQ(describe(got), describe(c.expected)) << describe(c.start) << " + " << c.days << " d " << c.hours << " h";
  }
  EXPECT_EQ(DateTime(2024, 1, 1).add_minutes(90).add_seconds(-30), DateTime(2024, 1, 1, 1, 29, 30));
  // Arithmetic must carry the kind along; a local date that lost it would be saved as a plain tick
  // count.
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, Kind::local).add_days(1).kind(), Kind::local);
  // Past either end of the calendar the result stops at that end instead of wrapping.
  EXPECT_EQ(DateTime(9999, 12, 31).add_days(2).ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTime(1, 1, 2).add_days(-5).ticks(), 0);
  // So many days cannot be held in 64-bit ticks, and converting a double that large to an integer
  // is undefined in C++. The result is still the last moment of the calendar.
  EXPECT_EQ(DateTime(5000, 1, 1).add_days(1e300).ticks(), DateTime::kMaxTicks);
}

TEST_F(ClockTest, SpanPartsCarryTheSign) {
  struct Case {
    TimeSpan span;
    int days, hours, minutes, seconds;
  };
  // Parts are cut toward zero and share the sign of the span: -49 h splits into -2 days and -1
  // hour, not -3 days and +23 hours. Hours above 23 carry into days, and a span one tick short of
  // a second has 0 in every part.
  const Case cases[] = {
      {TimeSpan::from_hms(0, 29, 55), 0, 0, 29, 55},
      {TimeSpan::from_hms(0, -5, -3), 0, 0, -5, -3},
      {TimeSpan::from_hms(49, 1, 2), 2, 1, 1, 2},
      {TimeSpan::from_hms(-49, -1, -2), -2, -1, -1, -2},
      {TimeSpan(TimeSpan::kTicksPerSecond - 1), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.span.days(), c.days) << c.span.ticks();
    EXPECT_EQ(c.span.hours(), c.hours) << c.span.ticks();
    EXPECT_EQ(c.span.minutes(), c.minutes) << c.span.ticks();
    EXPECT_EQ(c.span.seconds(), c.seconds) << c.span.ticks();
  }
  // The totals express the entire span in one unit, unlike the parts: 3 days and 12 hours give 3.5
  // days or 84 hours, where hours() would give 12.
  const TimeSpan d = DateTime(2024, 1, 4, 12, 0, 0) - DateTime(2024, 1, 1);
  EXPECT_DOUBLE_EQ(d.total_days(), 3.5);
  EXPECT_DOUBLE_EQ(d.total_hours(), 84);
  EXPECT_DOUBLE_EQ(d.total_seconds(), 84 * 3600.0);
  EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 1));
}

TEST_F(ClockTest, ZonelessTextIsThePlainTickCount) {
  EXPECT_EQ(date_to_text(DateTime()), "0");
  EXPECT_EQ(date_from_text("0"), DateTime());
  EXPECT_EQ(date_from_text("0").kind(), Kind::unspecified);
  // The largest tick count is below 2 to the 62nd, so the top two bits stay free for the kind.
  // With no kind set they are zero, and the text is simply the tick count.
  for (const DateTime& d : {DateTime(2024, 2, 29, 23, 59, 59), DateTime(1, 1, 1, 0, 0, 1), DateTime::from_ticks(DateTime::kMaxTicks)}) {
    const std::string text = date_to_text(d);
    EXPECT_EQ(text, std::to_string(d.ticks()));
    const DateTime back = date_from_text(text);
    EXPECT_EQ(back.ticks(), d.ticks());
    EXPECT_EQ(back.kind(), Kind::unspecified);
  }
}

TEST_F(ClockTest, LocalTimesRoundTripThroughUtcTicks) {
  for (int64_t offset_hours : {7, -5}) {
    use_clock(DateTime(2024, 6, 1), offset_hours * kHour);
    // The two extremes matter because their UTC moments leave the calendar: at +7 the first
    // midnight falls 7 hours before year 1, and at -5 the last hour falls past the end of 9999.
    // Both must still come back to the same ticks.
    for (const DateTime& d : {DateTime(2024, 3, 10, 10, 0, 0, Kind::local), DateTime(1, 1, 1, 0, 0, 0, Kind::local),
                              DateTime(9999, 12, 31, 23, 0, 0, Kind::local)}) {
      const int64_t bin = d.to_binary();
      // A local date has the top bit set, which makes the signed value negative and puts the minus
      // sign in front of the text.
      EXPECT_LT(bin, 0) << describe(d);
      const std::string text = date_to_text(d);
      EXPECT_EQ(text.front(), '-');
      const DateTime back = date_from_text(text);
      EXPECT_EQ(back.ticks(), d.ticks()) << describe(d) << " offset " << offset_hours;
      EXPECT_EQ(back.kind(), Kind::local);
    }
    // The stored ticks are the UTC moment.
    const DateTime ten(2024, 3, 10, 10, 0, 0, Kind::local);
    // Masks off the two kind bits and keeps the lower 62. For 10:00 local that leaves 03:00 UTC at
    // +7, or 15:00 UTC at -5.
    const int64_t utc_ticks = ten.to_binary() & ((int64_t{1} << 62) - 1);
    EXPECT_EQ(utc_ticks, ten.ticks() - offset_hours * kHour * TimeSpan::kTicksPerSecond);
  }
}

TEST_F(ClockTest, LocalTimeReadInAnotherZoneShowsTheSameMoment) {
  TestClock& c = use_clock(DateTime(2024, 6, 1), 7 * kHour);
  const std::string text = date_to_text(DateTime(2024, 3, 10, 10, 0, 0, Kind::local));
  // Saved at 10:00 in +7, the moment is 03:00 UTC. Read in -5 it becomes 22:00 on the day before,
  // so a saved local date can change its calendar day when the zone changes.
  c.set_utc_offset_seconds(-5 * kHour);
  EXPECT_EQ(describe(date_from_text(text)), "2024-03-09 22:00:00");
}

TEST_F(ClockTest, BadTextReadsAsTheFirstDayWithOneLogLine) {
  const ac::test::ExpectLog warned("reading it as 0001-01-01 00:00:00");
  use_clock(DateTime(2024, 6, 1), 0);
  // The last entry carries the local kind with ticks two days past the end of the calendar. A zone
  // offset can push a valid date a few hours past it, as the round-trip test does, but not this
  // far.
  const std::string cases[] = {
      "",
      "abc",
      "12x",
      "1.5",
      "99999999999999999999",                  // past int64
      "3155378976000000000",                   // one tick past 9999-12-31 23:59:59.9999999
      "4611686018427387904",                   // kind bits 01
      "-1",                                    // kind bits 11
      std::to_string(static_cast<int64_t>((uint64_t{1} << 63) | uint64_t{DateTime::kMaxTicks + 2 * TimeSpan::kTicksPerDay})),
  };
  for (const std::string& text : cases) {
    // Cleared for each text so that the count below belongs to this one read.
    clear_recent_log_lines();
    const DateTime d = date_from_text(text);
    EXPECT_EQ(d.ticks(), 0) << "'" << text << "'";
    EXPECT_EQ(d.kind(), Kind::unspecified);
    const auto lines = recent_log_lines();
    // Must be a fatal check, because the next line indexes the list and an empty one would be read
    // out of bounds.
    ASSERT_EQ(lines.size(), 1u) << "'" << text << "'";
    EXPECT_NE(lines[0].find("not a valid date"), std::string::npos) << lines[0];
  }
  clear_recent_log_lines();
  // Surrounding spaces and a plus sign are accepted as part of a number, with no log line.
  EXPECT_EQ(date_from_text(" 42 ").ticks(), 42);
  EXPECT_EQ(date_from_text("+42").ticks(), 42);
  EXPECT_TRUE(recent_log_lines().empty());
  // The direct conversion handles kind bits 01 in the same way: it gives the default date and does
  // not throw.
  EXPECT_EQ(DateTime::from_binary(int64_t{1} << 62), DateTime());
}

TEST_F(ClockTest, SavedDateKeysNeverCrashOnBadText) {
  const ac::test::ExpectLog warned("reading it as 0001-01-01 00:00:00");
  use_clock(DateTime(2024, 6, 1), 2 * kHour);
  auto store = Store::in_memory();
  const DateTime spin(2024, 5, 31, 10, 0, 0, Kind::local);
  write_saved_date(*store, "DATE_SPIN_PER_DAY", spin);
  write_saved_date(*store, "LOGIN_GAME_TIME", DateTime(2024, 5, 31));
  store->SetString("DATE_UNLOCK_GIF_PER_DAY", "yesterday");
  store->SetString("SAVE_TIME_1", "99999999999999999999");
  store->SetString("SAVE_TIME_2", "0");
  // Reading an integer 0 here gives the same first day as the text "0" above it, and it logs
  // nothing.
  store->SetInt("SAVE_TIME_3", 0);  // an integer under a date key

  clear_recent_log_lines();
  const DateTime read_spin = read_saved_date(*store, "DATE_SPIN_PER_DAY");
  EXPECT_EQ(read_spin, spin);
  EXPECT_EQ(read_spin.kind(), Kind::local);
  EXPECT_EQ(describe(read_saved_date(*store, "LOGIN_GAME_TIME")), "2024-05-31 00:00:00");
  EXPECT_EQ(read_saved_date(*store, "SAVE_TIME_2"), DateTime());
  EXPECT_EQ(read_saved_date(*store, "SAVE_TIME_3"), DateTime());
  // The streamed part is evaluated only when the check fails, and then the list has at least one
  // line, so front() is valid.
  EXPECT_TRUE(recent_log_lines().empty()) << recent_log_lines().front();

  // Two keys hold text that is no date and the third was not written at all. In each case the read
  // gives the first day and logs one line that names the key, which tells a maintainer which entry
  // was bad.
  for (const char* key : {"DATE_UNLOCK_GIF_PER_DAY", "SAVE_TIME_1", "TORNAMENT_TIME"}) {
    clear_recent_log_lines();
    EXPECT_EQ(read_saved_date(*store, key), DateTime()) << key;
    const auto lines = recent_log_lines();
    ASSERT_EQ(lines.size(), 1u) << key;
    EXPECT_NE(lines[0].find(key), std::string::npos) << lines[0];
  }
  EXPECT_EQ(store->GetString("DATE_UNLOCK_GIF_PER_DAY"), "yesterday") << "reading changes nothing";
}

TEST_F(ClockTest, SpinTimerAndDayTimerWorkedCases) {
  TestClock& c = use_clock(DateTime(2024, 5, 20, 10, 0, 0), 7 * kHour);
  const std::string saved = date_to_text(clock().now());
  const DateTime free_at = date_from_text(saved).add_hours(2);
  EXPECT_EQ(describe(free_at), "2024-05-20 12:00:00");

  c.set_now(DateTime(2024, 5, 20, 11, 30, 5));
  // From 11:30:05 to 12:00:00 leaves 29 minutes 55 seconds. The parts are printed without padding,
  // as the expected "0:29:55" shows.
  const TimeSpan left = free_at - clock().now();
  EXPECT_EQ((std::to_string(left.hours()) + ":" + std::to_string(left.minutes()) + ":" + std::to_string(left.seconds())),
            "0:29:55");
  EXPECT_GT(free_at, clock().now());
  c.set_now(DateTime(2024, 5, 20, 12, 0, 0));
  // The comparison is strict, so at the exact moment of release nothing is left to wait for.
  EXPECT_FALSE(free_at > clock().now());  // available from 12:00:00 exactly

  // The day timer past the reset moment: 0:-5:-3.
  const DateTime day_start = DateTime(2024, 5, 20);
  c.set_now(DateTime(2024, 5, 21, 0, 5, 3));
  // Midnight on the 21st minus 00:05:03 is minus 303 seconds. Each part carries the minus sign
  // itself, which gives 0, -5 and -3.
  const TimeSpan day_left = day_start.add_days(1) - clock().now();
  EXPECT_EQ(day_left.hours(), 0);
  EXPECT_EQ(day_left.minutes(), -5);
  EXPECT_EQ(day_left.seconds(), -3);
  // Whole days between a first-run "0" and now move the day start to today's midnight.
  const DateTime d0 = date_from_text("0");
  // days() drops the time of day: 739,026 whole days have passed since 0001-01-01, and adding them
  // back to that midnight gives today's midnight.
  const DateTime today = d0.add_days(static_cast<double>((clock().now() - d0).days()));
  EXPECT_EQ(today, DateTime(2024, 5, 21));
}

TEST_F(ClockTest, SystemClockFollowsTheZone) {
  const char* old = std::getenv("TZ");
  // Copied because the text getenv points to may change once setenv runs. After that, `old` serves
  // only to tell whether the variable was set.
  const std::string saved = old ? old : "";
  // POSIX counts the offset westward, so -7 means seven hours ahead of UTC; the part in angle
  // brackets is just the zone's name. No summer time is given, so the offset is the same on every
  // date.
  setenv("TZ", "<+07>-7", 1);
  // Makes the C library read the changed variable.
  tzset();
  SystemClock sys;
  EXPECT_EQ(sys.utc_offset_seconds(DateTime(2024, 3, 10, 10, 0, 0, Kind::local)), 7 * kHour);
  EXPECT_EQ(sys.utc_offset_seconds_at_utc(DateTime(2024, 3, 10)), 7 * kHour);
  const DateTime now = sys.now();
  EXPECT_EQ(now.kind(), Kind::local);
  EXPECT_GE(now.year(), 2020);
  // now() is local: shifting to UTC and back through the C library agrees with the offset.
  const int64_t unix_now = static_cast<int64_t>(std::time(nullptr));
  const int64_t now_unix_from_local = (now.ticks() - DateTime(1970, 1, 1).ticks()) / TimeSpan::kTicksPerSecond - 7 * kHour;
  // The two clocks are read one after the other and both are cut to whole seconds, so they may
  // differ slightly.
  EXPECT_NEAR(static_cast<double>(now_unix_from_local), static_cast<double>(unix_now), 2.0);
  // Puts the variable back as it was, including the case where it was not set, because the
  // environment is shared with the tests that run later.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // The restored zone is taken up by the C library only after this call.
  tzset();
}

}  // namespace
}  // namespace ac
