#pragma once
// Number texts in the device's format: "n0" (thousands separators, no decimals), "n1" (one
// decimal) and the short amount format of currency totals (12.3k, 2.5m).
//
// Only the C locales are installed on the machines we build on, so the separators do not come
// from the C library: the language part of the device's locale name (LC_ALL, else LC_NUMERIC,
// else LANG) picks them from a small table of our own, and a std::numpunct facet made from it
// does the grouping. The C locale and unknown languages use "," and ".".
#include <concepts>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace ac {

struct NumberFormat {
  std::string group_separator = ",";  // UTF-8; may be more than one byte (narrow no-break space)
  std::string decimal_separator = ".";
  std::string grouping = "\3";        // std::numpunct::grouping: sizes of the groups, right to left
  bool operator==(const NumberFormat&) const = default;
};

// The format of a locale name such as "de_DE.UTF-8", "fr_FR@euro", "C" or "" (the C locale).
NumberFormat number_format_for(std::string_view locale_name);
// The locale name the device asks for numbers: LC_ALL, else LC_NUMERIC, else LANG, else "C".
std::string device_numeric_locale_name();

// The process-wide format, read from the environment on first use. Tests set their own.
const NumberFormat& number_format();
void set_number_format(const NumberFormat& f);
void reset_number_format_from_environment();

// A std::locale whose numpunct facet carries the format (for streams and fmt's {:L}). A
// separator longer than one byte is stood in for by a control character; format_number()
// puts the real text back.
std::locale number_locale(const NumberFormat& f);

// "n0": rounded to a whole number (halves away from zero), thousands separators. Any integer
// type goes to the exact path, floating point to the rounding one.
std::string n0_integer(int64_t v);
template <std::integral T>
std::string n0(T v) {
  return n0_integer(static_cast<int64_t>(v));
}
std::string n0(double v);
// "n1": one decimal (halves away from zero), thousands separators. A value that rounds to
// zero shows as 0.0, never -0.0.
std::string n1(double v);
// Either of the above with an explicit format.
std::string format_number(double v, int decimals, const NumberFormat& f);
std::string format_number(int64_t v, const NumberFormat& f);

// The short amount of v: below 10000 plain digits, then q followed by "k" (q = v / 1000),
// "m" (v / 1000000) or "b" (v / 1000000000). q is computed in single precision, widened to
// double and rounded to one decimal with ties to the even digit, and written in its shortest
// form with the device's decimal separator: 12345 -> "12.3k", 999999 -> "1000k". Negative
// amounts have no text (nullopt): the caller leaves what it showed.
std::optional<std::string> short_amount(int32_t v, std::string_view prefix = "");
std::optional<std::string> short_amount(int32_t v, std::string_view prefix, const NumberFormat& f);
// Writes prefix + short amount into `text`; a negative amount leaves `text` as it was.
void write_short_amount(std::string& text, int32_t v, std::string_view prefix = "");

}  // namespace ac
