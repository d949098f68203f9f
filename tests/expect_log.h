#pragma once
// Every test runs under a log guard (tests/support/log_guard.cpp): a warning or error the game
// logs fails the test that was running, with the line's text, unless the test declared it.
// A clamp that quietly "uses X" instead of a bad value is a fault the test should see.
//
//   const ac::test::ExpectLog clamped("is out of range");
//   ... the call that should warn ...
//
// While the declaration lives, warnings that contain its text are allowed; when it ends, it
// fails the test if no such warning came, so the declaration cannot outlive the fault it names.
#include <source_location>
#include <string>

namespace ac::test {

class ExpectLog {
 public:
  explicit ExpectLog(std::string text, std::source_location where = std::source_location::current());
  ~ExpectLog();
  ExpectLog(const ExpectLog&) = delete;
  ExpectLog& operator=(const ExpectLog&) = delete;

  // How many warnings so far carried the text.
  int seen() const;

 private:
  std::string text_;
  std::source_location where_;
};

}  // namespace ac::test
