/*
 * Builds the program's logger on the first call to log() and returns that same one from then on.
 * Each line that passes the level goes to stderr and to a ring sink, which keeps the newest 512.
 * Reading and clearing reach that ring through one shared pointer, which must stay the sink the
 * logger writes to. A separate helper turns raw bytes into text fit for a message.
 */
#include "platform/log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdlib>

namespace ac {
namespace {
// Returned by reference because clearing puts another sink in the pointer's place.
std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>& ring() {
  static auto r = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
  return r;
}
}  // namespace

spdlog::logger& log() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    ring()->set_pattern("%v");
    auto l = std::make_shared<spdlog::logger>("aura", spdlog::sinks_init_list{err, ring()});
    const char* level = std::getenv("AURA_CLASH_LOG");
    // spdlog maps a name it does not know to off, so a misspelt level silences the log.
    l->set_level(level ? spdlog::level::from_str(level) : spdlog::level::info);
    err->set_pattern("[%H:%M:%S.%e] [%l] %v");
    return l;
  }();
  return *logger;
}

std::vector<std::string> recent_log_lines() {
  log();
  return ring()->last_formatted();
}

void clear_recent_log_lines() {
  log();
  // The ring sink cannot be emptied; swap it for a fresh one on the logger.
  auto fresh = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
  fresh->set_pattern("%v");
  auto& sinks = log().sinks();
  for (auto& s : sinks)
    if (s == ring()) s = fresh;
  // Only after the loop, which finds the old sink by comparing with ring().
  ring() = fresh;
}

std::string printable_excerpt(std::string_view bytes, size_t max_bytes) {
  std::string out;
  size_t i = 0;
  for (; i < bytes.size() && i < max_bytes; ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    // Whole UTF-8 characters stay as they are (names in other scripts); every other byte
    // outside printable ASCII is written as \xNN.
    size_t len = c >= 0xc2 && c < 0xe0 ? 2 : c >= 0xe0 && c < 0xf0 ? 3 : c >= 0xf0 && c < 0xf5 ? 4 : 1;
    if (c >= 0x80 && len > 1 && i + len <= bytes.size() &&
        std::all_of(bytes.begin() + long(i) + 1, bytes.begin() + long(i + len),
                    [](char b) { return (static_cast<unsigned char>(b) & 0xc0) == 0x80; })) {
      out.append(bytes.substr(i, len));
      // The loop's own ++i takes the last step: a three-byte character adds 2 here and 1 there.
      i += len - 1;
      continue;
    }
    if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      // High digit first: a newline, 0x0a, comes out as \x0a.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (i < bytes.size()) out += "...";
  return out;
}

}  // namespace ac
