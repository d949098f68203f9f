#pragma once
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>
#include <vector>

namespace ac {

// The game's one log. Lines also go to a small in-memory ring so tests can read what was said.
spdlog::logger& log();
std::vector<std::string> recent_log_lines();
void clear_recent_log_lines();

// At most `max_bytes` of `bytes` fit to print in a message: control characters and bytes that are
// not UTF-8 become \xNN and "..." marks a cut. Printable text passes unchanged, so an excerpt
// of an excerpt is the same.
std::string printable_excerpt(std::string_view bytes, size_t max_bytes);

}  // namespace ac
