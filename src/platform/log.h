#pragma once
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace ac {

// The game's one log. Lines also go to a small in-memory ring so tests can read what was said.
spdlog::logger& log();
std::vector<std::string> recent_log_lines();
void clear_recent_log_lines();

}  // namespace ac
