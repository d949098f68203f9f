#pragma once
// Runs the window program (AURA_GAME_PATH) headless on a save folder, with its buttons pressed at
// given frames, and reads what its --report says the screen showed at the end: every visible
// text by its widget's name ("texts") and every visible button with whether it takes a press
// ("buttons"). What the window shows can then be held against what the tools print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "sim_process.h"

namespace window_report {

// `presses`: the program's own options ("--press Open_Wish@30 ..."); the run starts on the menu.
inline nlohmann::json run(const std::filesystem::path& save, const std::filesystem::path& scratch,
                          const std::string& presses, int frames) {
  const auto report = scratch / "report.json";
  const auto out = scratch / "game-out.txt";
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + sim_process::quote(AURA_GAME_PATH) +
                          " --headless --save-dir " + sim_process::quote(save.string()) + " --screen Menu_Game " +
                          presses + " --frames " + std::to_string(frames) + " --report " +
                          sim_process::quote(report.string()) + " > " + sim_process::quote(out.string()) + " 2>&1";
  const int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << sim_process::slurp(out);
  return nlohmann::json::parse(sim_process::slurp(report));
}

}  // namespace window_report
