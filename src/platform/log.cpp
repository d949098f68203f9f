/*
 * Builds one shared logger on first use that writes to stderr and to a 512-entry in-memory ring,
 * which callers can read back or empty.
 */
#include "platform/log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>

namespace ac {
namespace {
// Returned by reference so that clearing can put another sink in its place.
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
    // This level gates both sinks, and a name spdlog does not recognise turns logging off.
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
  // Replaced only after the loop, which finds the old sink by comparing with ring().
  ring() = fresh;
}

}  // namespace ac
