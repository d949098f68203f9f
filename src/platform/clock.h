#pragma once
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ac {

// A length of time in 100 ns ticks. The parts (days, hours, ...) are the components of the
// span, each carrying the span's sign: -5 min -3 s has hours 0, minutes -5, seconds -3.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static constexpr TimeSpan from_hms(int64_t h, int64_t m, int64_t s) {
    return TimeSpan(h * kTicksPerHour + m * kTicksPerMinute + s * kTicksPerSecond);
  }

  constexpr int64_t ticks() const { return ticks_; }
  constexpr int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
  constexpr int minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
  constexpr int seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
  constexpr double total_days() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double total_hours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double total_minutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double total_seconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

// A calendar date and time of day (proleptic Gregorian, 0001-01-01 to 9999-12-31), counted in
// 100 ns ticks since 0001-01-01 00:00:00, with a kind: a wall-clock time without zone, or a
// local time of the device. Comparison and differences look at the ticks only, not the kind.
class DateTime {
 public:
  enum class Kind { unspecified, local };

  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Throws std::invalid_argument for a date or time of day that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           Kind kind = Kind::unspecified);
  // Ticks outside 0..kMaxTicks are clamped to the range.
  static DateTime from_ticks(int64_t ticks, Kind kind = Kind::unspecified);

  int64_t ticks() const { return ticks_; }
  Kind kind() const { return kind_; }
  DateTime with_kind(Kind k) const { return from_ticks(ticks_, k); }

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  // Midnight of the same day, same kind.
  DateTime date() const;
  TimeSpan time_of_day() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

  // Arithmetic keeps the kind. A fractional amount is rounded to the nearest tick. Results
  // past either end of the calendar stop at that end rather than wrapping round.
  DateTime add_days(double days) const;
  DateTime add_hours(double hours) const;
  DateTime add_minutes(double minutes) const;
  DateTime add_seconds(double seconds) const;
  DateTime operator+(TimeSpan s) const;
  DateTime operator-(TimeSpan s) const { return *this + TimeSpan(-s.ticks()); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // The packed 64-bit form: bits 0-61 ticks, bits 62-63 kind. A zone-less time is its plain
  // ticks; a local time is stored as the ticks of the same moment in UTC with bit 63 set, using
  // the installed clock's offset, and is read back with the device's offset at that moment.
  int64_t to_binary() const;
  // nullopt when the bits hold no valid date: ticks past the end of the calendar, or the kind
  // bits 01 (UTC, which this game never writes).
  static std::optional<DateTime> try_from_binary(int64_t data);
  // As above, but invalid data reads as 0001-01-01 00:00:00 with a warning in the log.
  static DateTime from_binary(int64_t data);

 private:
  int64_t ticks_ = 0;
  Kind kind_ = Kind::unspecified;
};

// The decimal text of the packed form, as saved in the store.
std::string date_to_text(DateTime d);
// Reads the text written by date_to_text. Anything else (empty, not a number, out of range)
// reads as 0001-01-01 00:00:00 and says so in the log once per call; it never throws.
// `source` (a key name, say) goes into that log line.
DateTime date_from_text(const std::string& text, const std::string& source = "");
// Whether `text` is one date_from_text reads without complaint.
bool is_date_text(std::string_view text);

class Store;
// The date saved as text under `key`. A missing key or text that is no valid date reads as
// 0001-01-01 00:00:00 (the text "0") with a log line naming the key; an integer under the key
// is read as its decimal text. Never throws.
DateTime read_saved_date(const Store& store, const std::string& key);
// Writes the date's text under `key`. Like every write it is saved by the caller's Save().
void write_saved_date(Store& store, const std::string& key, DateTime d);
// "yyyy-mm-dd hh:mm:ss", for logs and test messages.
std::string describe(DateTime d);

// The device's wall clock. Injectable so tests and tools choose the time.
class Clock {
 public:
  virtual ~Clock() = default;
  // The current local time (kind local).
  virtual DateTime now() const = 0;
  // Seconds to add to UTC to get local time, for a given local wall-clock time.
  virtual int64_t utc_offset_seconds(DateTime local) const = 0;
  // The same, for a given UTC moment. The default looks the offset up twice through
  // utc_offset_seconds, which is exact everywhere except inside a daylight-saving change.
  virtual int64_t utc_offset_seconds_at_utc(DateTime utc) const;
};

// The C library's local time (localtime_r / mktime, TZ honoured).
class SystemClock : public Clock {
 public:
  DateTime now() const override;
  int64_t utc_offset_seconds(DateTime local) const override;
  int64_t utc_offset_seconds_at_utc(DateTime utc) const override;
};

// A clock that reads what it was told: a fixed now and a fixed UTC offset.
class TestClock : public Clock {
 public:
  explicit TestClock(DateTime now = DateTime(2024, 1, 1), int64_t utc_offset_seconds = 0)
      : now_(now.with_kind(DateTime::Kind::local)), offset_(utc_offset_seconds) {}
  DateTime now() const override { return now_; }
  int64_t utc_offset_seconds(DateTime) const override { return offset_; }
  int64_t utc_offset_seconds_at_utc(DateTime) const override { return offset_; }

  void set_now(DateTime t) { now_ = t.with_kind(DateTime::Kind::local); }
  void advance(TimeSpan s) { now_ = now_ + s; }
  void set_utc_offset_seconds(int64_t s) { offset_ = s; }

 private:
  DateTime now_;
  int64_t offset_;
};

// The system's zone (TZ) and a wall clock that was set: it starts at `local`, a wall-clock time
// in that zone, and runs on with the real time elapsed since (or stands still there, for a
// look at one moment), so a run can be made at any moment (--now). A time inside a
// daylight-saving gap is taken as mktime normalises it.
class SetClock : public SystemClock {
 public:
  explicit SetClock(DateTime local, bool runs_on = true);
  DateTime now() const override;

 private:
  int64_t start_utc_ticks_;
  int64_t start_steady_ns_;
  bool runs_on_;
};

inline constexpr std::string_view kWallTimeForm = "YYYY-MM-DDTHH:MM:SS";
// "YYYY-MM-DDTHH:MM:SS", exactly, as a wall-clock time (kind local); nothing for any other text
// or a date that does not exist.
std::optional<DateTime> parse_wall_time(std::string_view text);
// What a program says of an option whose text parse_wall_time refused.
std::string wall_time_refused(std::string_view option, std::string_view text);

// The process-wide clock: the system clock until another is installed. Installing nullptr puts
// the system clock back.
Clock& clock();
void install_clock(std::unique_ptr<Clock> c);

}  // namespace ac
