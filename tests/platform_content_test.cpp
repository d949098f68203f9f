// The one JSON file reader and the field readers: what is no usable file, nests too deep or
// holds a number the game cannot take is refused with the file and the field named, and a
// value in a message is cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "platform/content.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The message of the content error `read` throws; "" when it throws none.
std::string message_of(const std::function<void()>& read) {
  // Catches content errors alone. An exception of another type passes through and fails the test,
  // so a reader that throws the wrong type is noticed.
  try {
    read();
  } catch (const ac::ContentError& e) {
    return e.what();
  }
  return "";
}

class JsonFiles : public ::testing::Test {
 protected:
  // The process id keeps runs going on at the same time apart. The directory is made before each
  // test and removed after it, so a file written by one test is not there for the next.
  fs::path dir = fs::temp_directory_path() / ("aura_json_" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // Binary mode writes the bytes unchanged, which the size tests rely on. The unnamed stream
    // closes at the end of the statement, so the file is complete when its path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  static std::string error_of(const fs::path& p) {
    return message_of([&] { ac::read_json_file(p); });
  }
};

TEST_F(JsonFiles, WhatIsNoUsableFileIsRefusedNamingIt) {
  const std::string nested(100000, '[');
  struct Case {
    fs::path file;
    std::string said;
  };
  // /dev/zero would supply bytes without end, so it must be refused by its file type before
  // reading. /proc/self/mem counts as a regular file on Linux but fails when read from its start,
  // so that row expects only the shorter text. big.json is two bytes over the cap: the brackets
  // around a full load of spaces.
  const Case cases[] = {
      {write("zone.json", R"({"pad_dead_zone": 1e400})"), "zone.json: field 'pad_dead_zone' holds a number out of range (number overflow parsing '1e400')"},
      {write("deep_list.json", R"({"keys": {"attack": [1, -1e999]}})"), "field 'keys.attack[1]' holds a number out of range"},
      {"/", "/: cannot be read (not a regular file)"},
      {"/dev/zero", "/dev/zero: cannot be read (not a regular file)"},
      {"/proc/self/mem", "/proc/self/mem: cannot be read"},
      {dir / "missing.json", "missing.json: cannot be read (no such file)"},
      {write("big.json", "[" + std::string(ac::kMaxJsonBytes, ' ') + "]"), "big.json: is larger than 4 MB"},
      // A hundred thousand levels would run the stack out when the value is copied.
      {write("deep.json", R"({"forms": [{"a": )" + nested), "deep.json: field 'forms[0].a[0][0][0]"},
      {write("cut.json", "{\"cut\": "), "cut.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::string e = error_of(c.file);
    EXPECT_NE(e.find(c.said), std::string::npos) << c.file << " gave: " << e;
    // The nested file would give a path of a hundred thousand indexes, so the path must be cut
    // short as well as the value.
    EXPECT_LT(e.size(), 400u) << c.file;
  }
  EXPECT_NE(error_of(dir / "deep.json").find("nests deeper than 64 levels"), std::string::npos);
}

TEST_F(JsonFiles, NestingUpToTheLimitAndAFileUpToTheCapAreRead) {
  const int depth = ac::kMaxJsonDepth;
  const fs::path deep = write("deep.json", std::string(size_t(depth), '[') + std::string(size_t(depth), ']'));
  EXPECT_EQ(error_of(deep), "");
  const fs::path deeper = write("deeper.json", std::string(size_t(depth) + 1, '[') + std::string(size_t(depth) + 1, ']'));
  EXPECT_NE(error_of(deeper).find("nests deeper"), std::string::npos);
  // The comment line with its newline and the bracket take 14 bytes and the ending takes 2, hence
  // the 16 subtracted to reach the cap exactly. It also shows that comments are accepted in these
  // files.
  const std::string text = "// a comment\n[" + std::string(ac::kMaxJsonBytes - 16, ' ') + "1]";
  ASSERT_EQ(text.size(), ac::kMaxJsonBytes);
  EXPECT_EQ(ac::read_json_file(write("full.json", text)), json::array({1}));
}

// Numbers the type cannot hold are refused, never wrapped or cut: 3e9 once read as
// -2147483648.
TEST(ContentFields, NumbersThatDoNotFitAreRefusedWithTheRange) {
  struct Case {
    const char* text;
    std::function<void(const json&)> read;
    std::string said;
  };
  auto as_int = [](const json& j) { ac::field<int>(j, "v", "f.json"); };
  // The range, the parent path and the wording come from the caller; the reader joins "forms[2]"
  // and "v" into the field name in the message.
  auto multiplier = [](const json& j) { ac::int_field(j, "v", 1, 100000, "f.json", "forms[2]", "must be a multiplier from 1 to 100000"); };
  // 3e9 and 3000000000 are the same number but parse as a float and an integer, so both forms are
  // tried. 1e39 fits a double and not a float, whose limit is about 3.4e38. In a list the message
  // names the element that failed, here v[1].
  const Case cases[] = {
      {R"({"v": 3e9})", multiplier, "f.json: field 'forms[2].v' must be a multiplier from 1 to 100000, got 3000000000.0"},
      {R"({"v": 3000000000})", multiplier, "must be a multiplier from 1 to 100000, got 3000000000"},
      {R"({"v": 0})", multiplier, "got 0"},
      {R"({"v": 2.5})", multiplier, "got 2.5"},
      {R"({"v": "7"})", multiplier, "got '7'"},
      {R"({"v": 3e9})", as_int, "f.json: field 'v' must be a whole number from -2147483648 to 2147483647, got 3000000000.0"},
      {R"({"v": -3000000000})", as_int, "got -3000000000"},
      {R"({"v": 1.5})", as_int, "got 1.5"},
      {R"({"v": 1e39})", [](const json& j) { ac::field<float>(j, "v", "f.json"); }, "field 'v' must be a finite number, got 1e+39"},
      {R"({"v": [1, 4e9]})", [](const json& j) { ac::field<std::vector<int>>(j, "v", "f.json"); }, "field 'v[1]' must be a whole number"},
      {R"({"w": 1})", as_int, "f.json: missing field 'v'"},
  };
  for (const Case& c : cases) {
    const json j = json::parse(c.text);
    EXPECT_NE(message_of([&] { c.read(j); }).find(c.said), std::string::npos)
        << c.text << " gave: " << message_of([&] { c.read(j); });
  }
  // 7.0 is a float in JSON but has no fraction, so it is taken as 7, while 2.5 above is refused.
  EXPECT_EQ(ac::int_field(json::parse(R"({"v": 7.0})"), "v", 1, 10, "f.json", "", "x"), 7) << "a whole number written with a point";
}

// A value is shown cut to 80 bytes and escaped: a name of a megabyte once printed a megabyte.
TEST(ContentFields, AValueIsShownShortAndEscaped) {
  const std::string huge(1 << 20, 'n');
  const std::string e = message_of([&] { throw ac::bad_value("roster.json", "templates[3].path", "repeats", huge); });
  // Of the 1,048,576 letters 80 are shown, and the dots mark that the rest was cut.
  EXPECT_EQ(e, "roster.json: field 'templates[3].path' repeats, got '" + std::string(80, 'n') + "...'");
  // The tab appears as the four characters \x09, so a control character from a file does not reach
  // the log as it is.
  EXPECT_EQ(ac::quoted_text("tab\there"), "'tab\\x09here'");
  // A list with content is shown only as a shape, so its size does not matter; an empty object is
  // shown in full.
  EXPECT_EQ(ac::quoted_value(json::array({1, 2})), "[...]");
  EXPECT_EQ(ac::quoted_value(json::object()), "{}");
  EXPECT_EQ(ac::quoted_value(json(12)), "12");
  const std::string long_field = ac::field_error("f.json", std::string(500, 'k'), "is not an action").what();
  EXPECT_LT(long_field.size(), 120u) << "a field name of a file is cut like a value";
}

}  // namespace
