// aura-clash-sim: the headless tool for tests, support and balance work.
//
// Exit codes: 0 success, 2 bad usage, 1 anything that went wrong while running (a content
// file, the save, any other failure). Every failure ends with one line on stderr; nothing
// escapes as an abort.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/store.h"
#include "sim/commands.h"

namespace {

// One line, whatever the message holds.
std::string one_line(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? "no details" : text;
}

void fail_line(const char* kind, const std::string& what) {
  std::fprintf(stderr, "aura-clash-sim: %s%s\n", kind, one_line(what).c_str());
  std::fflush(stderr);
}

// An exception thrown where it cannot be caught (a destructor, a noexcept path) would call
// std::terminate and abort; say what happened and leave with the failure code instead.
[[noreturn]] void on_terminate() {
  std::string what = "terminated without an error";
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      what = ex.what();
    } catch (...) {
      what = "unknown error";
    }
  }
  fail_line("internal error: ", what);
  std::_Exit(sim::kFailed);
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(on_terminate);
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return sim::dispatch(args);
  } catch (const ac::ContentError& e) {
    fail_line("content error: ", e.what());
  } catch (const ac::StoreError& e) {
    fail_line("save error: ", e.what());
  } catch (const std::exception& e) {
    fail_line("error: ", e.what());
  } catch (...) {
    fail_line("error: ", "unknown failure");
  }
  return sim::kFailed;
}
