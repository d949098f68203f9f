// aura-clash: the game in a window (or headless, for checks).
#include <cstdio>
#include <string>
#include <vector>

#include "game/boot.h"
#include "game/content_checks.h"
#include "present/app.h"

// Turns the command line into AppOptions and hands them to run_app with three game hooks: screen
// registration, boot and the content check. Bad options end with code 2 and the usage.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ac::present::AppOptions options;
  std::string error;
  if (!ac::present::parse_app_options(args, options, error)) {
    std::fprintf(stderr, "aura-clash: %s\n%s", error.c_str(), ac::present::app_usage().c_str());
    return 2;
  }
  return ac::present::run_app(options, {&game::register_game_screens, &game::boot, &game::require_valid_content});
}
