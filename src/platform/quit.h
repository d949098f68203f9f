#pragma once
#include <atomic>

namespace ac {

// Set by a screen that wants the program to end (the menu's quit button). The window program
// checks it once per frame and closes; headless runs stop stepping.
inline std::atomic<bool>& quit_requested() {
  static std::atomic<bool> flag{false};
  return flag;
}
inline void request_quit() { quit_requested() = true; }

// Whether the program can end itself at all: a browser's tab is closed by the browser, so there
// the menu offers no way out. Cleared by the browser's main loop before the first screen.
inline std::atomic<bool>& quit_offered() {
  static std::atomic<bool> flag{true};
  return flag;
}

}  // namespace ac
