#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace ac::present {

// The options of the aura-clash program.
// The largest window side --size takes: a side past it asks for more picture memory than a
// phone or a test machine has.
inline constexpr int kMaxWindowSide = 4096;

struct AppOptions {
  std::optional<std::string> save_dir;
  std::string screen = "Menu_Game";
  bool headless = false;
  long frames = -1;        // stop after this many frames (-1: run until closed)
  long after_frames = -1;  // with screenshot: frames to run before taking it
  std::string screenshot;  // PNG path
  std::optional<uint64_t> seed;
  int width = 1480, height = 720;
  std::string report;         // JSON of the input that arrived, written at exit
  std::string controls_file;  // default: the content folder's settings/controls.json
  bool bench = false;         // print frame-time figures at exit
  long bench_from = 10;       // of the frames from this one on (a fight's: past its countdown)
  bool software = false;      // draw with SDL's software renderer instead of GL
  // Buttons pressed by operation at a frame (--press OP[:ARG]@FRAME), for pictures of a moment;
  // ARG picks among buttons of one operation by their argument (a number or a name).
  struct Press {
    std::string op;
    std::string arg;
    long frame = 0;
  };
  std::vector<Press> presses;
  // The joystick held at (h, v) from a frame on (--stick H,V@FRAME), until a later --stick:
  // a fighter walked somewhere for a picture.
  struct Stick {
    float h = 0, v = 0;
    long frame = 0;
  };
  std::vector<Stick> sticks;
  // A fight set up as the screens before it would (--mode training|story, --level, --hero) and
  // a scripted player at its buttons (--bot), so a person can watch a whole fight.
  std::string mode;  // empty: the carry-over state as it is
  long level = 0;    // story level, with --mode story
  long hero = -1;    // hero index; -1: the one saved
  std::string bot;   // empty: no bot
  // The wall clock set to this local time (--now), running on from it; nothing: the device's.
  std::optional<DateTime> now;
  // A recorded fight played back (--replay FILE) at 1x, 2x or a frame at a time (--replay-speed).
  std::string replay;
  std::string replay_speed = "1";  // "1", "2" or "step" (paused; a key steps)
  bool screen_given = false;
  bool help = false;
};

// Parses argv; false with a message in `error` on anything it cannot use.
bool parse_app_options(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string app_usage();

// Registers the screens of the presentation's own (the gallery, the touch probe); the game's
// screens come from the game's boot.
void register_screens();

// What the game, from the layer above the presentation, gives the window program.
struct GameEntry {
  void (*register_screens)() = nullptr;  // every game screen, before anything is opened
  void (*boot)() = nullptr;              // the whole boot, once the save is open
  // The check of every content file, run in a pass of its own before the save opens (in a
  // browser a pass holds up the page, and this is the longest piece of the start); the boot may
  // ask for it again, which costs nothing then.
  void (*check_content)() = nullptr;
};

// Runs the program; the process exit code.
int run_app(const AppOptions& options, const GameEntry& game);

}  // namespace ac::present
