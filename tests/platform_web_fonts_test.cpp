// The browser build packs its fonts cut down to the character ranges of cmake/web-fonts.cmake;
// a text of the game with a character outside them would show the font's box there (and only
// there). These tests read every text the game carries: the content files, and the string
// literals of the code (written raw or as \x escapes).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;

// "U+0020-007E,U+00A0,..." as closed ranges.
Ranges parse_ranges(const std::string& list) {
  Ranges out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.rfind("U+", 0) != 0) throw std::runtime_error("not a U+ range: " + item);
    const size_t dash = item.find('-');
    const uint32_t lo = std::stoul(item.substr(2, dash - 2), nullptr, 16);
    const uint32_t hi = dash == std::string::npos ? lo : std::stoul(item.substr(dash + 1), nullptr, 16);
    out.emplace_back(lo, hi);
  }
  return out;
}

bool covered(const Ranges& ranges, uint32_t c) {
  for (const auto& [lo, hi] : ranges)
    if (c >= lo && c <= hi) return true;
  return false;
}

// The code points of UTF-8 text; a byte that starts no valid sequence is given as U+FFFD's
// stand-in 0xFFFFFFFF so that it is reported too.
std::vector<uint32_t> code_points(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFFFFFF);
      ++i;
      continue;
    }
    uint32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += len;
  }
  return out;
}

// Runs of \xNN escapes in C++ source, as the bytes they stand for.
std::vector<std::string> escaped_runs(const std::string& source) {
  static const std::regex run(R"((\\x[0-9A-Fa-f]{2})+)");
  std::vector<std::string> out;
  for (std::sregex_iterator it(source.begin(), source.end(), run), end; it != end; ++it) {
    std::string bytes;
    const std::string m = it->str();
    for (size_t i = 0; i + 3 < m.size() + 1; i += 4) bytes += static_cast<char>(std::stoul(m.substr(i + 2, 2), nullptr, 16));
    out.push_back(bytes);
  }
  return out;
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "file: U+XXXX" for each character of text outside the ranges (control bytes below 0x80 are
// stand-ins inside the code, never drawn).
void check_text(const Ranges& ranges, const std::string& text, const std::string& where,
                std::vector<std::string>& missing) {
  for (uint32_t c : code_points(text)) {
    if (c < 0x80) continue;
    if (covered(ranges, c)) continue;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    missing.push_back(where + ": " + hex);
  }
}

TEST(WebFonts, TheCheckFindsACharacterOutsideTheRanges) {
  const Ranges ranges = parse_ranges("U+0020-007E,U+00A0-024F,U+221E");
  std::vector<std::string> missing;
  check_text(ranges, "Caf\xC3\xA9 \xE2\x88\x9E", "ok.json", missing);  // é and infinity: kept
  EXPECT_TRUE(missing.empty());
  check_text(ranges, "\xD0\x94\xD0\xB0 \xE2\x80\x94", "names.json", missing);  // Cyrillic, em dash
  EXPECT_EQ(missing, (std::vector<std::string>{"names.json: U+0414", "names.json: U+0430", "names.json: U+2014"}));
  EXPECT_EQ(escaped_runs(R"(x = "\xE2\x88\x9E" y = '\x1e')"), (std::vector<std::string>{"\xE2\x88\x9E", "\x1e"}));
  EXPECT_THROW(parse_ranges("0020-007E"), std::runtime_error);
}

TEST(WebFonts, EveryTextOfTheGameIsInThePackedFonts) {
  const Ranges ranges = parse_ranges(AURA_WEB_FONT_UNICODES);
  const char* env = std::getenv("AURA_CLASH_CONTENT");
  const fs::path content = env && *env ? fs::path(env) : fs::path(AURA_SOURCE_DIR) / "content";
  const fs::path source = fs::path(AURA_SOURCE_DIR);
  std::vector<std::string> missing;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    check_text(ranges, read(e.path()), fs::relative(e.path(), content).string(), missing);
    ++files;
  }
  for (const char* dir : {"src", "app"}) {
    for (const auto& e : fs::recursive_directory_iterator(source / dir)) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string code = read(e.path());
      const std::string where = fs::relative(e.path(), source).string();
      check_text(ranges, code, where, missing);
      for (const std::string& run : escaped_runs(code)) check_text(ranges, run, where, missing);
      ++files;
    }
  }
  EXPECT_GT(files, 20) << "the content and source folders were not found";
  EXPECT_TRUE(missing.empty()) << "characters the browser build's fonts do not have (add their range to "
                                  "cmake/web-fonts.cmake):\n"
                               << ::testing::PrintToString(missing);
}

}  // namespace
