#include "present/main_loop.h"

#include <SDL.h>

#include <cmath>

#include "platform/quit.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/store.h"
#endif

namespace ac::present {

namespace {
std::function<std::string()>& status_report() {
  static std::function<std::string()> f;
  return f;
}

std::function<void()>& page_hidden() {
  static std::function<void()> f;
  return f;
}

std::function<void(bool, bool)>& page_sight() {
  static std::function<void(bool, bool)> f;
  return f;
}
}  // namespace

void set_status_report(std::function<std::string()> report) { status_report() = std::move(report); }
void set_page_hidden(std::function<void()> on_hidden) { page_hidden() = std::move(on_hidden); }
void set_page_sight(std::function<void(bool, bool)> on_change) { page_sight() = std::move(on_change); }

#ifdef __EMSCRIPTEN__

void first_picture_drawn() {
  EM_ASM({
    if (Module.onFirstPicture) Module.onFirstPicture();
  });
}

extern "C" EMSCRIPTEN_KEEPALIVE void aura_page_hidden() {
  if (page_hidden()) page_hidden()();
}

extern "C" EMSCRIPTEN_KEEPALIVE void aura_page_sight(int hidden, int covered) {
  if (page_sight()) page_sight()(hidden != 0, covered != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void aura_report() {
  const std::string json = status_report() ? status_report()() : "null";
  EM_ASM({ Module.auraReport = JSON.parse(UTF8ToString($0)); }, json.c_str());
}

// For the page's tests: what the save holds, as Module.auraSaved (key -> integer or text).
extern "C" EMSCRIPTEN_KEEPALIVE void aura_saved_values() {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, v] : store().all()) {
    if (const auto* i = std::get_if<int32_t>(&v)) j[key] = *i;
    else j[key] = std::get<std::string>(v);
  }
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  EM_ASM({ Module.auraSaved = JSON.parse(UTF8ToString($0)); }, text.c_str());
}

// For the page's tests: the save's first value written again as it is without a save, as the
// game's first-run values are, so that something is unsaved when the page goes. 0 when the save
// holds nothing.
extern "C" EMSCRIPTEN_KEEPALIVE int aura_hold_unsaved() {
  if (store().all().empty()) return 0;
  const auto [key, v] = *store().all().begin();
  if (const auto* i = std::get_if<int32_t>(&v)) store().SetInt(key, *i);
  else store().SetString(key, std::get<std::string>(v));
  return 1;
}

namespace {
// Each animation frame of the page is one pass; the browser paces them to the display, so a
// pass's wait is not needed. A pass must never block: nothing else on the page runs meanwhile.
void browser_pass(void* arg) {
  auto* loop = static_cast<FrameLoop*>(arg);
  double wait = 0;
  if (loop->frame(wait)) return;
  emscripten_cancel_main_loop();
  int rc = loop->finish();
  delete loop;
  emscripten_force_exit(rc);
}
}  // namespace

int run_main_loop(std::unique_ptr<FrameLoop> loop) {
  quit_offered() = false;  // the browser closes the tab
  // 0 frames a second: the page's own animation frames. The last argument unwinds the calling
  // stack at once (main returns to the browser), so nothing the loop uses may live there.
  emscripten_set_main_loop_arg(browser_pass, loop.release(), 0, 1);
  return 0;  // (not reached)
}

#else

void first_picture_drawn() {}

int run_main_loop(std::unique_ptr<FrameLoop> loop) {
  double wait = 0;
  while (loop->frame(wait)) {
    // The ceiling keeps the loop from spinning on a sub-millisecond remainder.
    if (wait > 0) SDL_Delay(Uint32(std::ceil(wait * 1000.0)));
    wait = 0;
  }
  return loop->finish();
}

#endif

}  // namespace ac::present
