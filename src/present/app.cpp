#include "present/app.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "core/boot.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/quit.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "present/audio/player.h"
#include "present/gallery/gallery.h"
#include "present/input/input.h"
#include "present/renderer.h"
#include "present/scene_draw.h"
#include "present/text.h"
#include "present/texture_cache.h"
#include "present/touch_probe.h"

namespace ac::present {

namespace fs = std::filesystem;

std::string app_usage() {
  return "usage: aura-clash [options]\n"
         "  --save-dir DIR         where the save lives\n"
         "  --screen NAME          the first screen (default Menu_Game)\n"
         "  --headless             no window: run the game frames only\n"
         "  --frames N             stop after N frames\n"
         "  --after-frames N       with --screenshot: frames to run first\n"
         "  --screenshot FILE.png  write a picture of the frame and exit\n"
         "  --seed S               the random seed\n"
         "  --size WxH             window size (default 1480x720)\n"
         "  --controls FILE        the controls file to read\n"
         "  --report FILE          write what input arrived, as JSON, at exit\n"
         "  --press OP[:ARG]@FRAME press the button running OP (with that argument) at a frame\n"
         "  --software             draw without GL (SDL's software renderer)\n"
         "  --bench                print frame-time figures at exit (headless: of the game steps)\n";
}

namespace {
bool has_png_extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}
}  // namespace

bool parse_app_options(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  auto number = [&](const std::string& opt, const std::string& v, long& out) {
    try {
      size_t used = 0;
      long n = std::stol(v, &used);
      if (used != v.size() || n < 0) throw std::invalid_argument(v);
      out = n;
      return true;
    } catch (const std::exception&) {
      error = opt + " needs a whole number of 0 or more, not '" + v + "'";
      return false;
    }
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--bench") {
      o.bench = true;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--save-dir") {
      if (!value(v)) return false;
      o.save_dir = v;
    } else if (a == "--screen") {
      if (!value(o.screen)) return false;
    } else if (a == "--frames") {
      if (!value(v) || !number(a, v, o.frames)) return false;
    } else if (a == "--after-frames") {
      if (!value(v) || !number(a, v, o.after_frames)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--report") {
      if (!value(o.report)) return false;
    } else if (a == "--controls") {
      if (!value(o.controls_file)) return false;
    } else if (a == "--press") {
      if (!value(v)) return false;
      size_t at = v.rfind('@');
      long frame = 0;
      if (at == std::string::npos || at == 0 || !number(a, v.substr(at + 1), frame)) {
        error = "--press needs OPERATION@FRAME, not '" + v + "'";
        return false;
      }
      std::string op = v.substr(0, at), arg;
      if (size_t colon = op.find(':'); colon != std::string::npos) {
        arg = op.substr(colon + 1);
        op = op.substr(0, colon);
      }
      o.presses.push_back({op, arg, frame});
    } else if (a == "--seed") {
      long s = 0;
      if (!value(v) || !number(a, v, s)) return false;
      o.seed = uint64_t(s);
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      char x = 0;
      if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
          w > 16384 || h > 16384) {
        error = "--size needs WIDTHxHEIGHT (each 64 to 16384), not '" + v + "'";
        return false;
      }
      o.width = w;
      o.height = h;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (!o.screenshot.empty() && !has_png_extension(o.screenshot)) {
    error = "--screenshot writes PNG pictures only: give a name ending in .png, not '" + o.screenshot + "'";
    return false;
  }
  if (!o.screenshot.empty() && o.headless) {
    error = "--screenshot needs a window; leave out --headless";
    return false;
  }
  if (o.after_frames >= 0 && o.screenshot.empty()) {
    error = "--after-frames goes with --screenshot";
    return false;
  }
  return true;
}

void register_screens() {
  core::register_game_screens();
  register_gallery();
  register_touch_probe();
}

namespace {

long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// False, having said why on stderr, when the file cannot be written.
bool write_report(const std::string& path, const Engine& engine, const InputRouter* input) {
  nlohmann::json j;
  j["screen"] = engine.screen_name();
  j["frames"] = engine.frame_count();
  const TouchProbeLog& probe = touch_probe_log();
  j["operations_run"] = probe.operations;
  j["max_abs_horizontal"] = probe.max_abs_horizontal;
  j["max_abs_vertical"] = probe.max_abs_vertical;
  if (input) {
    const auto& s = input->seen();
    j["pressed_ops"] = s.pressed_ops;
    j["fingers_down"] = s.fingers_down;
    j["finger_events"] = s.finger_events;
    j["stick_frames"] = s.stick_frames;
    j["horizontal"] = {s.min_h, s.max_h};
    j["vertical"] = {s.min_v, s.max_v};
  }
  std::ofstream out(path);
  out << j.dump(2) << "\n";
  out.close();
  if (out) return true;
  std::error_code ec;
  fs::path dir = fs::path(path).parent_path();
  std::string why = !dir.empty() && !fs::is_directory(dir, ec) ? "no folder " + dir.string() : std::strerror(errno);
  std::fprintf(stderr, "aura-clash: cannot write the report %s (%s)\n", path.c_str(), why.c_str());
  return false;
}

// The --bench figures: frame times past the first ten frames (first uses of art and shaders),
// the start-up time and the peak memory.
void print_bench(const std::string& renderer, const std::vector<double>& frame_ms, double startup_ms) {
  std::vector<double> sorted(frame_ms.begin() + std::min<size_t>(frame_ms.size() > 0 ? frame_ms.size() - 1 : 0, 10),
                             frame_ms.end());
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : sorted) sum += v;
  double mean = sorted.empty() ? 0 : sum / double(sorted.size());
  double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99))];
  std::printf("renderer %s\nframes %zu\nframe_mean_ms %.4f\nframe_p99_ms %.4f\nstartup_ms %.1f\npeak_rss_mb %.1f\n",
              renderer.c_str(), sorted.size(), mean, p99, startup_ms, double(peak_rss_kb()) / 1024.0);
}

// Presses the buttons asked for at this frame (frames counted from 0).
void press_due(const AppOptions& o, const Engine& engine, long frame) {
  for (const AppOptions::Press& p : o.presses) {
    if (p.frame != frame) continue;
    Widget* found = nullptr;
    for (GameObject* g : engine.objects()) {
      Widget* w = g->get<Widget>();
      if (!w || w->kind != Widget::Kind::Button || w->op != p.op || !w->visible()) continue;
      if (!p.arg.empty() && p.arg != std::to_string(w->arg.i) && p.arg != w->arg.s) continue;
      found = w;
      break;
    }
    if (!found || !found->press()) log().warn("--press: no button runs '{}' at frame {}", p.op, frame);
  }
}

// A message over every screen for a few seconds (the damaged-save notice).
struct Notice {
  std::string text;
  double until = 0;
};

}  // namespace

int run_app(const AppOptions& o) {
  if (o.help) {
    std::fputs(app_usage().c_str(), stdout);
    return 0;
  }
  auto t0 = std::chrono::steady_clock::now();

  Notice notice;
  try {
    std::string damaged;
    auto s = Store::open(resolve_save_dir(o.save_dir), &damaged);
    install_store(std::move(s));
    if (!damaged.empty()) {
      log().warn("save: {}", damaged);
      notice.text = damaged;
    }
  } catch (const StoreError& e) {
    std::fprintf(stderr, "aura-clash: %s\n", e.what());
    return 1;
  }
  // Any screen may be the first one (--screen), so the first-run values and the hero content
  // are made ready here rather than by the menu alone.
  try {
    core::boot();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash: %s\n", e.what());
    return 1;
  }

  register_screens();
  if (!Screens::find(o.screen)) {
    std::string known;
    for (auto& n : Screens::names()) known += " " + n;
    std::fprintf(stderr, "aura-clash: no screen named '%s' (known:%s)\n", o.screen.c_str(), known.c_str());
    return 2;
  }
  uint64_t seed = o.seed ? *o.seed : uint64_t(std::random_device{}());
  Engine engine(seed);
  log().info("aura-clash: seed {}", seed);

  if (o.headless) {
    engine.load_screen(o.screen);
    long n = 0;
    std::vector<double> frame_ms;
    double startup_ms = -1;
    while (!quit_requested() && (o.frames < 0 || n < o.frames)) {
      press_due(o, engine, n);
      auto start = std::chrono::steady_clock::now();
      engine.step();
      if (o.bench) {
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (startup_ms < 0)
          startup_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      }
      engine.audio().take_requests();  // nobody listens headless
      engine.audio().take_stops();
      ++n;
    }
    if (o.bench) print_bench("headless", frame_ms, startup_ms);
    if (!o.report.empty() && !write_report(o.report, engine, nullptr)) return 1;
    return 0;
  }

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "aura-clash: SDL cannot start: %s\n", SDL_GetError());
    return 1;
  }
  int rc = 0;
  {
    Renderer renderer;
    bool shot = !o.screenshot.empty();
    if (!renderer.open(o.width, o.height, !shot && !o.bench, false, o.software)) {
      std::fprintf(stderr, "aura-clash: cannot open a window: %s\n", SDL_GetError());
      SDL_Quit();
      return 1;
    }
    TextureCache textures(renderer);
    TextCache text(renderer);
    SceneDrawer drawer(renderer, textures, text);
    std::string controls_path =
        o.controls_file.empty() ? (content_dir() / "settings" / "controls.json").string() : o.controls_file;
    std::string controls_error;
    InputRouter input(load_controls(controls_path, &controls_error));
    if (!controls_error.empty() && notice.text.empty()) notice.text = "Controls file ignored: " + controls_error;
    if (!notice.text.empty()) notice.until = 6.0;
    audio::AudioPlayer player;
    player.open();  // without a device it says so once and the game runs silent

    engine.load_screen(o.screen);
    std::vector<double> frame_ms;
    double startup_ms = -1;
    long frames = 0;
    bool running = true;
    Uint64 freq = SDL_GetPerformanceFrequency();
    double wall = 0;
    while (running) {
      Uint64 start = SDL_GetPerformanceCounter();
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer.update_viewport();
        if (input.handle(e, engine, renderer)) renderer.toggle_fullscreen();
      }
      input.update(engine);
      press_due(o, engine, frames);
      engine.step();
      player.update(engine.audio());

      renderer.begin_frame();
      drawer.draw(engine, &input);
      if (!notice.text.empty() && wall < notice.until) {
        SDL_FRect vp = renderer.viewport();
        float s = renderer.scale();
        SDL_FRect bar{vp.x, vp.y + vp.h - 90 * s, vp.w, 80 * s};
        renderer.fill_rect(bar, {0.35f, 0.05f, 0.05f, 0.85f});
        text.draw(notice.text, bar, int(26 * s + 0.5f), {1, 0.95f, 0.85f, 1}, TextCache::Align::Center, true);
      }
      text.end_frame();
      textures.end_frame();
      ++frames;
      if (shot && frames >= std::max(1L, o.after_frames)) {
        Image img;
        bool ok = renderer.read_frame(img) && write_png(img, o.screenshot);
        if (!ok) {
          std::fprintf(stderr, "aura-clash: cannot write the screenshot %s\n", o.screenshot.c_str());
          rc = 1;
        } else {
          log().info("screenshot: {} ({}x{})", o.screenshot, img.width, img.height);
        }
        running = false;
      }
      renderer.end_frame();
      double ms = double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(freq);
      if (startup_ms < 0)
        startup_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      frame_ms.push_back(ms);
      if (quit_requested()) running = false;
      if (o.frames >= 0 && frames >= o.frames) running = false;
      // Hold the frame to 1/60 s when vsync does not (offscreen, some drivers).
      if (!shot && !o.bench && ms < 1000.0 / 60.0) SDL_Delay(Uint32(1000.0 / 60.0 - ms));
      wall += 1.0 / 60.0;
    }
    if (o.bench) print_bench(renderer.driver(), frame_ms, startup_ms);
    if (!o.report.empty() && !write_report(o.report, engine, &input)) rc = 1;
    player.close();
  }
  SDL_Quit();
  return rc;
}

}  // namespace ac::present
