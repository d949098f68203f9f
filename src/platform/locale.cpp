#include "platform/locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ac {
namespace {

constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";  // U+202F
constexpr const char* kNoBreakSpace = "\xC2\xA0";            // U+00A0

// Stand-ins inside the numpunct facet for separators that are longer than one byte.
constexpr char kGroupStandIn = '\x1e';
constexpr char kDecimalStandIn = '\x1d';

struct LanguageFormat {
  const char* language;
  const char* group;
  const char* decimal;
  const char* grouping;
};

// Languages whose numbers differ from "1,234.5". Everything else, the C locale included,
// writes "," between groups of three and "." before the decimals.
constexpr LanguageFormat kLanguages[] = {
    {"de", ".", ",", "\3"}, {"es", ".", ",", "\3"}, {"it", ".", ",", "\3"}, {"pt", ".", ",", "\3"},
    {"nl", ".", ",", "\3"}, {"tr", ".", ",", "\3"}, {"id", ".", ",", "\3"}, {"da", ".", ",", "\3"},
    {"el", ".", ",", "\3"}, {"ro", ".", ",", "\3"}, {"hr", ".", ",", "\3"}, {"sl", ".", ",", "\3"},
    {"sr", ".", ",", "\3"}, {"vi", ".", ",", "\3"}, {"ca", ".", ",", "\3"},
    {"fr", kNarrowNoBreakSpace, ",", "\3"},
    {"ru", kNoBreakSpace, ",", "\3"}, {"uk", kNoBreakSpace, ",", "\3"}, {"be", kNoBreakSpace, ",", "\3"},
    {"pl", kNoBreakSpace, ",", "\3"}, {"cs", kNoBreakSpace, ",", "\3"}, {"sk", kNoBreakSpace, ",", "\3"},
    {"fi", kNoBreakSpace, ",", "\3"}, {"sv", kNoBreakSpace, ",", "\3"}, {"nb", kNoBreakSpace, ",", "\3"},
    {"nn", kNoBreakSpace, ",", "\3"}, {"no", kNoBreakSpace, ",", "\3"}, {"hu", kNoBreakSpace, ",", "\3"},
    {"bg", kNoBreakSpace, ",", "\3"}, {"lt", kNoBreakSpace, ",", "\3"}, {"lv", kNoBreakSpace, ",", "\3"},
    {"et", kNoBreakSpace, ",", "\3"}, {"kk", kNoBreakSpace, ",", "\3"},
    // Groups of three, then of two: 12,34,567.
    {"hi", ",", ".", "\3\2"},
};

class GameNumpunct : public std::numpunct<char> {
 public:
  explicit GameNumpunct(const NumberFormat& f)
      : group_(f.group_separator.size() == 1 ? f.group_separator[0] : kGroupStandIn),
        decimal_(f.decimal_separator.size() == 1 ? f.decimal_separator[0] : kDecimalStandIn),
        grouping_(f.group_separator.empty() ? std::string() : f.grouping) {}

 protected:
  char do_thousands_sep() const override { return group_; }
  char do_decimal_point() const override { return decimal_; }
  std::string do_grouping() const override { return grouping_; }

 private:
  char group_;
  char decimal_;
  std::string grouping_;
};

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

NumberFormat& current_format() {
  static NumberFormat f = number_format_for(device_numeric_locale_name());
  return f;
}

}  // namespace

NumberFormat number_format_for(std::string_view locale_name) {
  const size_t end = locale_name.find_first_of("_.@-");
  std::string language(locale_name.substr(0, end));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  NumberFormat f;
  for (const auto& l : kLanguages) {
    if (language == l.language) {
      f.group_separator = l.group;
      f.decimal_separator = l.decimal;
      f.grouping = l.grouping;
      break;
    }
  }
  return f;
}

std::string device_numeric_locale_name() {
  // An empty variable counts as unset, as in the C library.
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
    if (std::string v = env(name); !v.empty()) return v;
  return "C";
}

const NumberFormat& number_format() { return current_format(); }
void set_number_format(const NumberFormat& f) { current_format() = f; }
void reset_number_format_from_environment() { current_format() = number_format_for(device_numeric_locale_name()); }

std::locale number_locale(const NumberFormat& f) { return std::locale(std::locale::classic(), new GameNumpunct(f)); }

namespace {
// Appends the digits with the format's group separators between them, as a stream with the
// format's numpunct facet does: groups from the right, the last size repeating, a negative
// size or CHAR_MAX leaving the digits before it ungrouped, the sizes ending at a NUL. The match
// clock formats a number every frame: a stream costs several times the digits.
void append_grouped(std::string& out, std::string_view digits, const NumberFormat& f) {
  const std::string_view g(f.grouping.c_str());
  if (f.group_separator.empty() || g.empty()) {
    out += digits;
    return;
  }
  auto size_at = [&g](size_t i) { return static_cast<signed char>(g[i]); };
  size_t idx = 0, repeats = 0;
  ptrdiff_t lead = static_cast<ptrdiff_t>(digits.size());
  while (size_at(idx) > 0 && g[idx] != std::numeric_limits<char>::max() && lead > size_at(idx)) {
    lead -= size_at(idx);
    if (idx + 1 < g.size())
      ++idx;
    else
      ++repeats;
  }
  size_t at = static_cast<size_t>(lead);
  out.append(digits.substr(0, at));
  auto group = [&](size_t i) {
    out += f.group_separator;
    out.append(digits.substr(at, static_cast<size_t>(size_at(i))));
    at += static_cast<size_t>(size_at(i));
  };
  while (repeats--) group(idx);
  while (idx--) group(idx);
}

// A number written in the C locale ("-1234.5"), with the format's separators.
std::string with_separators(std::string_view plain, const NumberFormat& f) {
  std::string out;
  out.reserve(plain.size() + 8);
  if (!plain.empty() && plain[0] == '-') {
    out += '-';
    plain.remove_prefix(1);
  }
  const size_t dot = plain.find('.');
  append_grouped(out, plain.substr(0, dot), f);
  if (dot != std::string_view::npos) {
    out += f.decimal_separator;
    out.append(plain.substr(dot + 1));
  }
  return out;
}

// What "%.*f" prints in the C locale, whichever LC_NUMERIC the process runs under. (Not
// std::to_chars: the browser build's C++ library has no floating-point to_chars.) The largest
// double has 309 digits, and the callers ask for at most 15 decimals.
std::string fixed_point(double v, int decimals) {
  char buf[400];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string out(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
  // A locale's decimal point may be another character, or several bytes.
  const size_t point = out.find_first_not_of("-0123456789");
  if (point != std::string::npos) {
    const size_t decimals_at = out.find_first_of("0123456789", point);
    out.replace(point, decimals_at == std::string::npos ? std::string::npos : decimals_at - point, ".");
  }
  return out;
}
}  // namespace

std::string format_number(int64_t v, const NumberFormat& f) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return with_separators(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), f);
}

std::string format_number(double v, int decimals, const NumberFormat& f) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E";
  decimals = std::clamp(decimals, 0, 15);
  const double scale = std::pow(10.0, decimals);
  // std::round sends halves away from zero; printing alone would send them to the even digit.
  double rounded = std::abs(v) * scale < 1e17 ? std::round(v * scale) / scale : v;
  if (rounded == 0) rounded = 0;  // no "-0.0"
  return with_separators(fixed_point(rounded, decimals), f);
}

std::string n0_integer(int64_t v) { return format_number(v, number_format()); }
std::string n0(double v) { return format_number(v, 0, number_format()); }
std::string n1(double v) { return format_number(v, 1, number_format()); }

std::optional<std::string> short_amount(int32_t v, std::string_view prefix, const NumberFormat& f) {
  if (v < 0) return std::nullopt;
  std::string out(prefix);
  if (v < 10000) return out + std::to_string(v);
  float divisor = 1000.0f;
  const char* unit = "k";
  if (v >= 1000000000) {
    divisor = 1000000000.0f;
    unit = "b";
  } else if (v >= 1000000) {
    divisor = 1000000.0f;
    unit = "m";
  }
  const float q = static_cast<float>(v) / divisor;
  // Ties go to the even digit: nearbyint under the default rounding mode.
  const double one_decimal = std::nearbyint(static_cast<double>(q) * 10.0) / 10.0;
  // The shortest form: "12.3", but "70" for 70.0.
  std::string digits = fixed_point(one_decimal, 1);
  if (digits.ends_with(".0")) digits.resize(digits.size() - 2);
  if (auto dot = digits.find('.'); dot != std::string::npos)
    digits.replace(dot, 1, f.decimal_separator);
  return out + digits + unit;
}

std::optional<std::string> short_amount(int32_t v, std::string_view prefix) {
  return short_amount(v, prefix, number_format());
}

void write_short_amount(std::string& text, int32_t v, std::string_view prefix) {
  if (auto s = short_amount(v, prefix)) text = std::move(*s);
}

}  // namespace ac
