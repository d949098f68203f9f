// The main of every test program: GoogleTest with the log guard that turns a warning or error
// the test did not declare (ExpectLog) into a failure of that test.
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "expect_log.h"
#include "platform/log.h"

namespace ac::test {
namespace {

struct Declared {
  const ExpectLog* owner;
  std::string text;
  int seen = 0;
};

// What the sink saw since the last test ended; written from any thread the game logs on.
struct Guard {
  std::mutex mu;
  std::vector<Declared> declared;
  std::vector<std::string> undeclared;
};

Guard& guard() {
  static Guard g;
  return g;
}

class GuardSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level < spdlog::level::warn) return;
    std::string text(msg.payload.data(), msg.payload.size());
    Guard& g = guard();
    std::lock_guard lock(g.mu);
    for (Declared& d : g.declared)
      if (text.find(d.text) != std::string::npos) {
        ++d.seen;
        return;
      }
    g.undeclared.push_back(std::string(spdlog::level::to_string_view(msg.level).data()) + ": " + text);
  }
  void flush_() override {}
};

std::vector<std::string> take_undeclared() {
  Guard& g = guard();
  std::lock_guard lock(g.mu);
  return std::exchange(g.undeclared, {});
}

class LogGuardListener final : public ::testing::EmptyTestEventListener {
  // Lines logged in a suite's set-up count against its first test; lines logged after a test
  // (a suite's tear-down) against the suite.
  void OnTestEnd(const ::testing::TestInfo& test) override {
    for (const std::string& line : take_undeclared())
      ADD_FAILURE_AT(test.file(), test.line()) << "the game logged a warning the test did not declare (ExpectLog):\n  "
                                               << line;
    // A level above warn drops warnings before any sink sees them, which would hide them here.
    if (ac::log().level() > spdlog::level::warn)
      ADD_FAILURE_AT(test.file(), test.line())
          << "the test raised the log level to " << spdlog::level::to_string_view(ac::log().level()).data()
          << ", which hides warnings from the log guard; use warn at most";
  }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override {
    for (const std::string& line : take_undeclared())
      ADD_FAILURE() << "the game logged a warning outside any test (set-up or tear-down of the suite):\n  " << line;
  }
};

}  // namespace

ExpectLog::ExpectLog(std::string text, std::source_location where) : text_(std::move(text)), where_(where) {
  Guard& g = guard();
  std::lock_guard lock(g.mu);
  g.declared.push_back({this, text_});
}

ExpectLog::~ExpectLog() {
  int count = 0;
  {
    Guard& g = guard();
    std::lock_guard lock(g.mu);
    auto it = std::find_if(g.declared.begin(), g.declared.end(), [this](const Declared& d) { return d.owner == this; });
    if (it != g.declared.end()) {
      count = it->seen;
      g.declared.erase(it);
    }
  }
  if (count == 0)
    ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
        << "expected a logged warning containing \"" << text_ << "\"; none came";
}

int ExpectLog::seen() const {
  Guard& g = guard();
  std::lock_guard lock(g.mu);
  for (const Declared& d : g.declared)
    if (d.owner == this) return d.seen;
  return 0;
}

}  // namespace ac::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ac::log().sinks().push_back(std::make_shared<ac::test::GuardSink>());
  ::testing::UnitTest::GetInstance()->listeners().Append(new ac::test::LogGuardListener);
  return RUN_ALL_TESTS();
}
