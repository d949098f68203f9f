/*
 * Turns calendar dates into 100 ns tick counts and back, packs them into 64-bit values for the
 * store, and supplies the clock they depend on. Packing or reading a local time asks the installed
 * clock for its UTC offset, so another clock must be installed before such calls if it is to
 * count. Saved text runs through try_date_from_text and try_from_binary, which report failure as
 * nullopt; the outer functions turn that into year 1 and a log line.
 */
#include "platform/clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "platform/log.h"
#include "platform/store.h"

namespace ac {
namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr uint64_t kKindShift = 62;
constexpr int64_t kTicksMask = (int64_t{1} << kKindShift) - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << kKindShift;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
// 1970-01-01 00:00:00 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// No real zone is a whole day away from UTC; a clock that says otherwise is not trusted further.
constexpr int64_t kMaxOffsetSeconds = 24 * 3600 - 1;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm, exact for any
// year in int range).
constexpr int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the year's end. For 1970-01-01 that makes y 1969, era 4, yoe 369 and doy 306; doe is then
  // 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, so yoe stays in
  // 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};

// Inverse of days_from_civil, with the same March-based year. Day 0 gives doe 135080, yoe 369, doy
// 306 and mp 10, which is January 1; the final (m <= 2) lifts 1969 to 1970.
constexpr Civil civil_from_days(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t kDaysBeforeYear1 = days_from_civil(1, 1, 1);  // relative to 1970
static_assert(kDaysBeforeYear1 * -kTicksPerDay == kUnixEpochTicks);
static_assert(days_from_civil(10000, 1, 1) - kDaysBeforeYear1 == (DateTime::kMaxTicks + 1) / kTicksPerDay);

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

int64_t clamp_ticks(int64_t t) { return std::clamp<int64_t>(t, 0, DateTime::kMaxTicks); }

int64_t clamp_offset(int64_t s) { return std::clamp(s, -kMaxOffsetSeconds, kMaxOffsetSeconds); }

// value × unit as ticks, the fraction rounded to the nearest tick, saturating beyond the
// calendar (the caller clamps).
int64_t units_to_ticks(double value, int64_t unit) {
  if (std::isnan(value)) return 0;
  // Amounts this large leave the calendar from any start, so they are cut off before the
  // multiplication could overflow.
  const double limit = static_cast<double>(DateTime::kMaxTicks / unit + 1);
  if (value >= limit) return DateTime::kMaxTicks + 1;
  if (value <= -limit) return -(DateTime::kMaxTicks + 1);
  // Whole units are multiplied as integers because a double cannot hold every tick count of this
  // size; only the fraction goes through floating point. 1.5 days is 864,000,000,000 +
  // 432,000,000,000 ticks.
  const double whole = std::trunc(value);
  return static_cast<int64_t>(whole) * unit + std::llround((value - whole) * static_cast<double>(unit));
}

Civil civil_of(int64_t ticks) { return civil_from_days(ticks / kTicksPerDay + kDaysBeforeYear1); }

std::unique_ptr<Clock>& installed_clock() {
  static std::unique_ptr<Clock> c;
  return c;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Kind kind) : kind_(kind) {
  // The month is tested before days_in_month uses it as an array index, so the order of these
  // tests matters.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::invalid_argument(fmt::format("no such date and time: {:04}-{:02}-{:02} {:02}:{:02}:{:02}", year,
                                            month, day, hour, minute, second));
  const int64_t days = days_from_civil(year, month, day) - kDaysBeforeYear1;
  ticks_ = days * kTicksPerDay + (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * kTicksPerSecond;
}

// The date arithmetic ends here, and the clamp keeps ticks_ from going negative, which the
// divisions in civil_of and hour() rely on.
DateTime DateTime::from_ticks(int64_t ticks, Kind kind) {
  DateTime d;
  d.ticks_ = clamp_ticks(ticks);
  d.kind_ = kind;
  return d;
}

int DateTime::year() const { return civil_of(ticks_).year; }
int DateTime::month() const { return civil_of(ticks_).month; }
int DateTime::day() const { return civil_of(ticks_).day; }
int DateTime::hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
int DateTime::minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
int DateTime::second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::millisecond() const { return static_cast<int>(ticks_ / 10'000 % 1000); }

DateTime DateTime::date() const { return from_ticks(ticks_ - ticks_ % kTicksPerDay, kind_); }

DateTime DateTime::add_days(double days) const { return from_ticks(ticks_ + units_to_ticks(days, kTicksPerDay), kind_); }
DateTime DateTime::add_hours(double hours) const {
  return from_ticks(ticks_ + units_to_ticks(hours, TimeSpan::kTicksPerHour), kind_);
}
DateTime DateTime::add_minutes(double minutes) const {
  return from_ticks(ticks_ + units_to_ticks(minutes, TimeSpan::kTicksPerMinute), kind_);
}
DateTime DateTime::add_seconds(double seconds) const {
  return from_ticks(ticks_ + units_to_ticks(seconds, kTicksPerSecond), kind_);
}

DateTime DateTime::operator+(TimeSpan s) const {
  // Both sides are far below the int64 limit only while s stays in calendar range.
  const int64_t limit = kMaxTicks + 1;
  return from_ticks(ticks_ + std::clamp(s.ticks(), -limit, limit), kind_);
}

int64_t DateTime::to_binary() const {
  if (kind_ == Kind::unspecified) return ticks_;
  // With an offset of +1 h, local 0001-01-01 00:00 gives -36,000,000,000, stored as 2^62 -
  // 36,000,000,000. Offsets are held under a day, so such values stay in the last day of the
  // field, where try_from_binary looks for them.
  int64_t utc = ticks_ - clamp_offset(clock().utc_offset_seconds(*this)) * kTicksPerSecond;
  // A moment before year 1 in UTC is kept in the top band of the tick field.
  if (utc < 0) utc += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalBit);
}

std::optional<DateTime> DateTime::try_from_binary(int64_t data) {
  const uint64_t kind_bits = static_cast<uint64_t>(data) >> kKindShift;
  if (kind_bits == 0) {
    if (data > kMaxTicks) return std::nullopt;
    return from_ticks(data, Kind::unspecified);
  }
  if (kind_bits != 2) return std::nullopt;
  int64_t utc = data & kTicksMask;
  // The top day of the field stands for negative UTC ticks. At the other end a day past kMaxTicks
  // is allowed, since a local time late in 9999 west of UTC has a later UTC moment.
  if (utc > kTicksCeiling - kTicksPerDay)
    utc -= kTicksCeiling;
  else if (utc > kMaxTicks + kTicksPerDay)
    return std::nullopt;
  // from_ticks clamps the moment for the offset lookup only; the sum below uses the unclamped utc,
  // so a time before year 1 in UTC keeps its distance from the start.
  const int64_t offset = clamp_offset(clock().utc_offset_seconds_at_utc(from_ticks(utc)));
  // A zone change at either end of the calendar may push the local time just past it.
  return from_ticks(utc + offset * kTicksPerSecond, Kind::local);
}

DateTime DateTime::from_binary(int64_t data) {
  if (auto d = try_from_binary(data)) return *d;
  log().warn("Date value {} holds no valid date; reading it as 0001-01-01 00:00:00", data);
  return DateTime();
}

std::string date_to_text(DateTime d) { return std::to_string(d.to_binary()); }

namespace {
std::optional<DateTime> try_date_from_text(std::string_view text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  auto end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return std::nullopt;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // from_chars takes a minus sign but no plus, so one plus is skipped here; "+-5" keeps its plus
  // and is refused.
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return DateTime::try_from_binary(value);
}
}  // namespace

bool is_date_text(std::string_view text) { return try_date_from_text(text).has_value(); }

DateTime date_from_text(const std::string& text, const std::string& source) {
  if (auto d = try_date_from_text(text)) return *d;
  const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
  if (source.empty())
    log().warn("Saved date text '{}' is not a valid date; reading it as 0001-01-01 00:00:00", shown);
  else
    log().warn("Saved date text '{}' of {} is not a valid date; reading it as 0001-01-01 00:00:00", shown, source);
  return DateTime();
}

DateTime read_saved_date(const Store& store, const std::string& key) {
  auto it = store.all().find(key);
  if (it == store.all().end()) {
    log().warn("Saved date {} is missing; reading it as 0001-01-01 00:00:00", key);
    return DateTime();
  }
  // An integer takes the text route, so the same checks apply: 0 reads as year 1 without a
  // warning, while a negative int32 has both kind bits set and is refused.
  if (const auto* i = std::get_if<int32_t>(&it->second)) return date_from_text(std::to_string(*i), key);
  return date_from_text(std::get<std::string>(it->second), key);
}

void write_saved_date(Store& store, const std::string& key, DateTime d) { store.SetString(key, date_to_text(d)); }

std::string describe(DateTime d) {
  const Civil c = civil_of(d.ticks());
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, d.hour(), d.minute(),
                     d.second());
}

int64_t Clock::utc_offset_seconds_at_utc(DateTime utc) const {
  // The first lookup reads the UTC digits as local time and can land on the wrong side of a
  // change; the second corrects that. If +10 h becomes +11 h at local 02:00, 18:00 UTC the day
  // before first gives +10 h, and the guess of 04:00 then gives +11 h.
  const DateTime guess = utc.add_seconds(static_cast<double>(clamp_offset(utc_offset_seconds(utc))));
  return utc_offset_seconds(guess);
}

namespace {
int64_t offset_now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}
}  // namespace

DateTime SystemClock::now() const {
  std::timespec ts{};
  std::timespec_get(&ts, TIME_UTC);
  std::tm tm{};
  if (!localtime_r(&ts.tv_sec, &tm))
    return DateTime::from_ticks(kUnixEpochTicks + ts.tv_sec * kTicksPerSecond, DateTime::Kind::local);
  // tm counts years from 1900 and months from 0. A leap second's 60 is held at 59, because the
  // constructor throws on it.
  const DateTime whole(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59),
                       DateTime::Kind::local);
  return whole + TimeSpan(ts.tv_nsec / 100);
}

int64_t SystemClock::utc_offset_seconds(DateTime local) const {
  std::tm tm{};
  tm.tm_year = local.year() - 1900;
  tm.tm_mon = local.month() - 1;
  tm.tm_mday = local.day();
  tm.tm_hour = local.hour();
  tm.tm_min = local.minute();
  tm.tm_sec = local.second();
  tm.tm_isdst = -1;
  // An impossible weekday marks failure, since mktime's error return of -1 is also a real time,
  // one second before 1970.
  tm.tm_wday = -1;
  std::mktime(&tm);
  // mktime leaves tm_wday alone when it cannot represent the time.
  if (tm.tm_wday < 0) return offset_now();
  return tm.tm_gmtoff;
}

// A UTC moment has one offset, so localtime_r gives it directly, even inside a daylight-saving
// change, where the default's two lookups can miss.
int64_t SystemClock::utc_offset_seconds_at_utc(DateTime utc) const {
  const std::time_t t = static_cast<std::time_t>((utc.ticks() - kUnixEpochTicks) / kTicksPerSecond);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return offset_now();
  return tm.tm_gmtoff;
}

namespace {
int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SetClock::SetClock(DateTime local, bool runs_on) : start_steady_ns_(steady_ns()), runs_on_(runs_on) {
  // The start is kept in UTC, so now() can look the offset up afresh and follow a zone change
  // during the run.
  const int64_t offset = clamp_offset(utc_offset_seconds(local));
  start_utc_ticks_ = local.ticks() - offset * kTicksPerSecond;
}

DateTime SetClock::now() const {
  // The steady clock ignores changes to the system time. Set to 01:59 just before clocks go from
  // +1 h to +2 h at 02:00, now() reads 03:01 two minutes later.
  const int64_t elapsed_ticks = runs_on_ ? (steady_ns() - start_steady_ns_) / 100 : 0;
  const DateTime utc = DateTime::from_ticks(start_utc_ticks_ + elapsed_ticks);
  const int64_t offset = clamp_offset(utc_offset_seconds_at_utc(utc));
  return DateTime::from_ticks(utc.ticks() + offset * kTicksPerSecond, DateTime::Kind::local);
}

std::optional<DateTime> parse_wall_time(std::string_view text) {
  // Positions of the digits and of the separators in "YYYY-MM-DDTHH:MM:SS".
  constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != kForm.size()) return std::nullopt;
  for (size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return std::nullopt;
  }
  // The digits need no check here, because the loop above has already tested each position.
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  try {
    // The form alone admits month 13 or February 30; the constructor throws on those, and that
    // becomes nullopt.
    return DateTime(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2), DateTime::Kind::local);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::string wall_time_refused(std::string_view option, std::string_view text) {
  return fmt::format("{} needs a local time {} that exists, not '{}'", option, kWallTimeForm, text);
}

// Created on demand, so an empty slot, at the start or after install_clock(nullptr), becomes the
// system clock.
Clock& clock() {
  auto& c = installed_clock();
  if (!c) c = std::make_unique<SystemClock>();
  return *c;
}

// The previous clock is destroyed here, so a reference obtained from clock() must not be kept
// across this call.
void install_clock(std::unique_ptr<Clock> c) { installed_clock() = std::move(c); }

}  // namespace ac
