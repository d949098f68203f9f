#pragma once
#include <functional>
#include <memory>
#include <string>

namespace ac::present {

// What the program does over and over: one pass of the loop per call. A desktop program may
// block between passes; a browser page may not (the page freezes until the function returns),
// so the work of a pass is all here and the waiting is left to the loop that calls it.
class FrameLoop {
 public:
  virtual ~FrameLoop() = default;
  // One pass. False when the program is done. `wait_seconds` says how long the caller may sleep
  // before the next pass (0: call again at once).
  virtual bool frame(double& wait_seconds) = 0;
  // After the last pass: the program's exit code.
  virtual int finish() = 0;
};

// Runs the loop to its end. On the desktop: pass after pass on this thread, sleeping as each
// pass asks, then the exit code. In the browser the page's animation frames call the passes
// instead: this returns at once without a code, the loop lives on its own, and when it ends the
// program exits with its code.
int run_main_loop(std::unique_ptr<FrameLoop> loop);

// Where the running program stands, as JSON (what --report writes at exit), for whoever asks
// while it runs: in a browser the page's scripts call Module._aura_report(), which leaves the
// parsed report in Module.auraReport. Nobody asks on the desktop. Null: nothing to tell.
void set_status_report(std::function<std::string()> report);

// What the running program does when its page goes out of sight (a phone's home button, another
// app or tab, the tab closing): a phone may end a hidden page without a word, so whatever the
// save still holds unsaved is committed then. In a browser the page calls
// Module._aura_page_hidden(); the desktop has no such moment. Null: nothing to do.
void set_page_hidden(std::function<void()> on_hidden);

// What the running program does when its page goes out of sight or comes back, or when the
// page's own notice covers the game or goes (the phone held upright): in a browser the page
// calls Module._aura_page_sight(hidden, covered) whenever either changes. The desktop tells the
// same through its window events. Null: nothing to do.
void set_page_sight(std::function<void(bool hidden, bool covered)> on_change);
// The first picture has been drawn: in a browser the page takes its loading cover away as this
// pass ends (the passes before draw nothing, and a black frame would show between them).
void first_picture_drawn();

}  // namespace ac::present
