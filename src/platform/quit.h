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

}  // namespace ac
