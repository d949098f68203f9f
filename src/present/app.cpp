#include "present/app.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/replay.h"
#include "fight/solo_fight.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/quit.h"
#include "platform/save_folder.h"
#include "platform/store.h"
#include "platform/url_opener.h"
#include "platform/widgets.h"
#include "present/audio/player.h"
#include "present/frame_pacer.h"
#include "present/main_loop.h"
#include "present/out_of_sight.h"
#include "present/picture_gate.h"
#include "present/gallery/gallery.h"
#include "present/input/input.h"
#include "present/renderer.h"
#include "present/save_retry.h"
#include "present/scene_draw.h"
#include "present/text.h"
#include "present/texture_cache.h"
#include "present/touch_probe.h"

namespace ac::present {

namespace fs = std::filesystem;

std::string app_usage() {
  return "usage: aura-clash [options]\n"
         "The game in a window. Without an X server, put SDL_VIDEODRIVER=offscreen in front;\n"
         "without sound, SDL_AUDIODRIVER=dummy; to send the mouse as touches, SDL_MOUSE_TOUCH_EVENTS=1.\n"
         "  --save-dir DIR         where the save lives\n"
         "  --screen NAME          the first screen (default Menu_Game; an unknown name lists them)\n"
         "  --headless             no window: run the game frames only\n"
         "  --frames N             stop after N frames\n"
         "  --after-frames N       with --screenshot: frames to run first\n"
         "  --screenshot FILE.png  write a picture of the frame and exit\n"
         "  --seed S               the random seed\n"
         "  --now YYYY-MM-DDTHH:MM:SS  start the clock at this local time (zone of TZ); it runs on\n"
         "  --size WxH             window size, each side 64 to 4096 (default 1480x720)\n"
         "  --controls FILE        the controls file to read\n"
         "  --report FILE          write what input arrived and what the screen shows, as JSON, at exit\n"
         "  --press OP[:ARG]@FRAME press the button running OP (with that argument) at a frame;\n"
         "                         OP may name the class answering it: Music_Control.OnMusic\n"
         "  --stick H,V@FRAME      hold the joystick at H,V (each -1..1) from that frame on\n"
         "  --mode training|story  set the next fight up as the hero screen or the story map would\n"
         "                         (its screen, Play or Play_Game, unless --screen names it)\n"
         "  --level L              the story level, 1 to 150 (with --mode story)\n"
         "  --hero H               the hero, 0 to 12 (kept as the chosen hero, as the hero screen does)\n"
         "  --bot NAME             a scripted player at the buttons: idle, chain, mixed, beginner, good, relay\n"
         "  --replay FILE          play a recorded fight back (replays/fight-NNNNNN.json beside the save);\n"
         "                         keys: space pauses or goes on, right arrow steps one frame, 1 and 2 the speed\n"
         "  --replay-speed 1|2|step  start the play-back at 1x, 2x or paused a frame at a time\n"
         "  --software             draw without GL (SDL's software renderer)\n"
         "  --bench                print frame-time figures at exit (headless: of the game steps)\n"
         "  --bench-from N         with --bench: of the frames from frame N on (default 10)\n"
         "  --help                 this text\n"
         "Exit codes: 0 success, 2 bad usage, 1 a failure (the save, a content file).\n";
}

namespace {
bool has_png_extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}
}  // namespace

namespace {
// --mode, --level, --hero and --bot against each other and the screen.
bool check_fight_options(AppOptions& o, std::string& error) {
  const auto& bots = fight::bot_names();
  if (!o.bot.empty() && std::find(bots.begin(), bots.end(), o.bot) == bots.end()) {
    error = "--bot must be idle, chain, mixed, beginner, good or relay, not '" + o.bot + "'";
    return false;
  }
  if (o.hero >= save_keys::kHeroCount) {
    error = "--hero must be a hero index from 0 to " + std::to_string(save_keys::kHeroCount - 1);
    return false;
  }
  if (o.mode.empty()) {
    if (o.level != 0) error = "--level goes with --mode story";
    return error.empty();
  }
  if (o.mode != "training" && o.mode != "story") {
    error = "--mode must be training or story, not '" + o.mode + "'";
    return false;
  }
  const bool story = o.mode == "story";
  if (story && (o.level < 1 || o.level > modes::kStoryLevels)) {
    error = "--mode story needs --level from 1 to " + std::to_string(modes::kStoryLevels);
    return false;
  }
  if (!story && o.level != 0) {
    error = "--level goes with --mode story";
    return false;
  }
  const std::string screen = fight::fight_screen_of(story ? game_mode::kStory : game_mode::kTraining);
  if (!o.screen_given) o.screen = screen;
  if (o.screen != screen) {
    error = "--mode " + o.mode + " is fought on the screen " + screen + ", not " + o.screen;
    return false;
  }
  return true;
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
    } else if (a == "--bench-from") {
      if (!value(v) || !number(a, v, o.bench_from)) return false;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--save-dir") {
      if (!value(v)) return false;
      // An empty name would fall back to the player's own save, the one a test run must not touch.
      if (v.empty()) {
        error = "--save-dir needs a folder; '' names none";
        return false;
      }
      o.save_dir = v;
    } else if (a == "--screen") {
      if (!value(o.screen)) return false;
      o.screen_given = true;
    } else if (a == "--mode") {
      if (!value(o.mode)) return false;
    } else if (a == "--level") {
      if (!value(v) || !number(a, v, o.level)) return false;
    } else if (a == "--hero") {
      if (!value(v) || !number(a, v, o.hero)) return false;
    } else if (a == "--bot") {
      if (!value(o.bot)) return false;
    } else if (a == "--frames") {
      if (!value(v) || !number(a, v, o.frames)) return false;
    } else if (a == "--after-frames") {
      if (!value(v) || !number(a, v, o.after_frames)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--report") {
      if (!value(o.report)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--replay-speed") {
      if (!value(o.replay_speed)) return false;
      if (o.replay_speed != "1" && o.replay_speed != "2" && o.replay_speed != "step") {
        error = "--replay-speed must be 1, 2 or step, not '" + o.replay_speed + "'";
        return false;
      }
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
    } else if (a == "--stick") {
      if (!value(v)) return false;
      AppOptions::Stick st;
      char tail = 0;
      if (std::sscanf(v.c_str(), "%f,%f@%ld%c", &st.h, &st.v, &st.frame, &tail) != 3 || st.frame < 0 ||
          !(std::fabs(st.h) <= 1) || !(std::fabs(st.v) <= 1)) {
        error = "--stick needs H,V@FRAME with H and V from -1 to 1, not '" + v + "'";
        return false;
      }
      o.sticks.push_back(st);
    } else if (a == "--now") {
      if (!value(v)) return false;
      o.now = parse_wall_time(v);
      if (!o.now) {
        error = wall_time_refused(a, v);
        return false;
      }
    } else if (a == "--seed") {
      long s = 0;
      if (!value(v) || !number(a, v, s)) return false;
      o.seed = uint64_t(s);
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      char x = 0, tail = 0;
      // No text may follow ("1480x720junk"), and no side pass kMaxWindowSide: a window of
      // 16384x16384 would take 1.4 GB of picture memory.
      if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
          w > kMaxWindowSide || h > kMaxWindowSide) {
        error = "--size needs WIDTHxHEIGHT (each 64 to " + std::to_string(kMaxWindowSide) + "), not '" + v + "'";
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
  // The picture is taken after --after-frames steps (at least one); a run that ends first would
  // leave without it.
  if (!o.screenshot.empty() && o.frames >= 0 && std::max(1L, o.after_frames) > o.frames) {
    error = "--screenshot is taken after " + std::to_string(std::max(1L, o.after_frames)) +
            " frames, past the end of --frames " + std::to_string(o.frames) + "; give --frames at least that";
    return false;
  }
  if (!o.replay.empty()) {
    // The recording is the fight: its set-up, its save and its input.
    if (!o.mode.empty() || !o.bot.empty() || !o.presses.empty() || !o.sticks.empty() || o.screen_given || o.hero >= 0 ||
        o.level != 0 || o.seed) {
      error = "--replay plays the recorded fight as it was: it takes no --mode, --level, --hero, --bot, --press, --stick, "
              "--screen or --seed";
      return false;
    }
    return true;
  }
  return check_fight_options(o, error);
}

void register_screens() {
  register_gallery();
  register_touch_probe();
}

namespace {

long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// What arrived and where the game stood, as --report writes it.
nlohmann::json make_report(const Engine& engine, const InputRouter* input, const Renderer* renderer,
                           long frames_drawn) {
  nlohmann::json j;
  j["screen"] = engine.screen_name();
  j["frames"] = engine.frame_count();
  const TouchProbeLog& probe = touch_probe_log();
  j["operations_run"] = probe.operations;
  j["max_abs_horizontal"] = probe.max_abs_horizontal;
  j["max_abs_vertical"] = probe.max_abs_vertical;
  if (const GameObject* g = engine.find_with_tag("GameController"))
    if (const GameController* gc = g->get<GameController>()) {
      // Where the fight stood at the end: what a bot or the input made of it.
      nlohmann::json f;
      f["mode"] = Static_SinTon::game_Mode_Choose;
      f["level"] = Static_SinTon::this_Level;
      f["fight_time"] = gc->time_Play_Game;
      f["hits_landed"] = gc->player ? gc->player->hits_Landed : 0;
      f["player_health"] = gc->player ? gc->player->current_Player_Health : 0;
      f["opponent_max_health"] = gc->boss ? gc->boss->start_heath_Boss : 0;
      j["fight"] = f;
    }
  // What the screen shows at the end: every visible text by its widget's name, and every visible
  // button with whether it takes a press, so a run can be checked against the rules' figures.
  nlohmann::json texts = nlohmann::json::object(), buttons = nlohmann::json::object();
  for (const GameObject* g : engine.objects())
    if (const Widget* w = g->get<Widget>(); w && w->visible()) {
      if (w->kind == Widget::Kind::Text) texts[g->name] = w->text;
      if (w->kind == Widget::Kind::Button) buttons[g->name] = w->interactable;
    }
  j["texts"] = texts;
  j["buttons"] = buttons;
  if (input) {
    const auto& s = input->seen();
    j["pressed_ops"] = s.pressed_ops;
    j["fingers_down"] = s.fingers_down;
    j["finger_events"] = s.finger_events;
    j["stick_frames"] = s.stick_frames;
    j["horizontal"] = {s.min_h, s.max_h};
    j["vertical"] = {s.min_v, s.max_v};
  }
  if (renderer && renderer->is_open()) {
    // Where the game was laid out at the end: the size drawn to and the letterboxed game area.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer->sdl(), &w, &h);
    SDL_FRect vp = renderer->viewport();
    j["output_size"] = {w, h};
    j["viewport"] = {vp.x, vp.y, vp.w, vp.h};
    j["frames_drawn"] = frames_drawn;  // pictures drawn; "frames" counts the game's steps
  }
  return j;
}

// False, having said why on stderr, when the file cannot be written.
bool write_report(const std::string& path, const Engine& engine, const InputRouter* input,
                  const Renderer* renderer = nullptr, long frames_drawn = -1) {
  std::ofstream out(path);
  out << make_report(engine, input, renderer, frames_drawn).dump(2) << "\n";
  out.close();
  if (out) return true;
  std::error_code ec;
  fs::path dir = fs::path(path).parent_path();
  std::string why = !dir.empty() && !fs::is_directory(dir, ec) ? "no folder " + dir.string() : std::strerror(errno);
  std::fprintf(stderr, "aura-clash: cannot write the report %s (%s)\n", path.c_str(), why.c_str());
  return false;
}

// The --bench figures: frame times from frame `from` on (by default past the first ten frames,
// first uses of art and shaders; a fight's past its countdown), the start-up time and the peak
// memory.
void print_bench(const std::string& renderer, const std::vector<double>& frame_ms, double startup_ms, long from) {
  std::vector<double> sorted(
      frame_ms.begin() + std::min<size_t>(frame_ms.size() > 0 ? frame_ms.size() - 1 : 0, size_t(from)), frame_ms.end());
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : sorted) sum += v;
  double mean = sorted.empty() ? 0 : sum / double(sorted.size());
  double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99))];
  std::printf("renderer %s\nframes %zu\nframe_mean_ms %.4f\nframe_p99_ms %.4f\nstartup_ms %.1f\npeak_rss_mb %.1f\n",
              renderer.c_str(), sorted.size(), mean, p99, startup_ms, double(peak_rss_kb()) / 1024.0);
}

// Holds the joystick where the last --stick due by this frame put it (after the window's own
// input, which would set it back).
void stick_due(const AppOptions& o, Engine& engine, long frame) {
  const AppOptions::Stick* held = nullptr;
  for (const AppOptions::Stick& s : o.sticks)
    if (s.frame <= frame && (!held || s.frame >= held->frame)) held = &s;
  if (held) engine.joystick().set(held->h, held->v);
}

// Presses the buttons asked for at this frame (frames counted from 0).
void press_due(const AppOptions& o, const Engine& engine, long frame) {
  for (const AppOptions::Press& p : o.presses) {
    if (p.frame != frame) continue;
    Widget* found = nullptr;
    for (GameObject* g : engine.objects()) {
      Widget* w = g->get<Widget>();
      if (!w || !w->runs(p.op) || !w->visible()) continue;
      if (!p.arg.empty() && p.arg != std::to_string(w->arg.i) && p.arg != w->arg.s) continue;
      found = w;
      break;
    }
    if (!found || !found->press()) log().warn("--press: no button runs '{}' at frame {}", p.op, frame);
  }
}

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A message over every screen for a few seconds (the damaged-save notice).
struct Notice {
  std::string text;
  long until_step = 0;
};

// Opens the save; a damaged one is moved aside and leaves its message in the notice. False when
// no save can be opened at all.
bool open_save(const std::filesystem::path& dir, Notice& notice) {
  try {
    std::string damaged;
    install_store(Store::open(dir, &damaged));
    if (!damaged.empty()) {
      log().warn("save: {}", damaged);
      notice.text = damaged;
    }
    return true;
  } catch (const StoreError& e) {
    std::fprintf(stderr, "aura-clash: %s\n", e.what());
    return false;
  }
}

// The game's steps without a window or sound; with --bench the time of each step.
int run_headless(const AppOptions& o, Engine& engine, fight::FightBot* bot, Clock::time_point t0) {
  engine.load_screen(o.screen);
  std::vector<double> frame_ms;
  double startup_ms = -1;
  SaveRetry retry;
  for (long n = 0; !quit_requested() && (o.frames < 0 || n < o.frames); ++n) {
    stick_due(o, engine, n);
    press_due(o, engine, n);
    if (bot) bot->act(engine);
    auto start = Clock::now();
    engine.step();
    retry.step(store());
    if (o.bench) {
      frame_ms.push_back(ms_since(start));
      if (startup_ms < 0) startup_ms = ms_since(t0);
    }
    engine.audio().take_requests();  // nobody listens headless
    engine.audio().take_stops();
  }
  if (o.bench) print_bench("headless", frame_ms, startup_ms, o.bench_from);
  if (!o.report.empty() && !write_report(o.report, engine, nullptr)) return 1;
  return 0;
}

// The game in a window. In real time the rules step at a fixed 60 Hz out of a FramePacer and a
// picture is drawn after each batch of steps. For a screenshot or --bench every step is drawn at
// once, one after the other without waiting: the picture of frame N, the cost of each frame.
// Either way --frames, --after-frames and --press count game steps.
class WindowRun {
 public:
  WindowRun(const AppOptions& o, Engine& engine, fight::FightBot* bot, Notice notice)
      : o_(o),
        engine_(engine),
        bot_(bot),
        notice_(std::move(notice)),
        shot_(!o.screenshot.empty()),
        lockstep_(shot_ || o.bench),
        textures_(renderer_),
        text_(renderer_),
        drawer_(renderer_, textures_, text_),
        input_(load_controls(o.controls_file.empty() ? content_dir() / "settings" / "controls.json"
                                                     : std::filesystem::path(o.controls_file),
                             &controls_error_)) {}

  // False, having said why, when no window opens.
  bool open() {
    if (!renderer_.open(o_.width, o_.height, !lockstep_, false, o_.software)) {
      std::fprintf(stderr, "aura-clash: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    if (!controls_error_.empty() && notice_.text.empty()) notice_.text = "Controls file ignored: " + controls_error_;
    if (!notice_.text.empty()) notice_.until_step = 6 * 60;
    player_.open();  // without a device it says so once and the game runs silent
    return true;
  }

  // Plays a recording instead of taking input (set before start).
  void set_playback(fight::ReplayPlayback* playback) {
    playback_ = playback;
    paused_ = o_.replay_speed == "step";
    speed_ = o_.replay_speed == "2" ? 2 : 1;
    // Said for the first seconds (open() sets how long), unless a message of the start is due.
    if (notice_.text.empty()) notice_.text = "Replay: space pauses, right arrow steps a frame, 1 and 2 set the speed";
  }

  // The first screen; after it the passes of the main loop (frame) and the end (finish).
  void start(Clock::time_point t0) {
    t0_ = t0;
    engine_.load_screen(o_.screen);
    set_status_report([this] {
      nlohmann::json j = make_report(engine_, &input_, &renderer_, frames_drawn_);
      // The buttons a finger could press now, for a page's script that taps them: operation,
      // argument and rectangle in reference pixels (x, y of the bottom-left corner, w, h).
      nlohmann::json buttons = nlohmann::json::array();
      for (const GameObject* g : engine_.objects()) {
        const Widget* w = g->get<Widget>();
        if (!w || w->kind != Widget::Kind::Button || !w->visible()) continue;
        const Widget::Rect r = w->screen_rect();
        buttons.push_back({{"op", w->op}, {"arg", w->arg.s.empty() ? std::to_string(w->arg.i) : w->arg.s},
                           {"rect", {r.x, r.y, r.w, r.h}}});
      }
      j["buttons"] = buttons;
      j["saves_persisted"] = save_folder_persists();
      j["saves_pending"] = store().pending_count();
      j["audio"] = {{"open", player_.is_open()}, {"clips_made", player_.clips_made()},
                    {"music", player_.current_music()}, {"sfx_playing", player_.playing_sfx()}};
      return j.dump();
    });
  }

  // One pass of the main loop: false once closed, past --frames or the screenshot taken. In
  // real time the rules step at a fixed 60 Hz out of the pacer, a picture is drawn after each
  // batch of steps, and `wait` is the time to the next step; in lockstep every pass is one step
  // drawn, with no wait.
  bool frame(double& wait) {
    wait = 0;
    if (!running_) return false;
    if (lockstep_) {
      auto start = Clock::now();
      poll_events();
      step_game();
      player_.make_ahead();
      draw_frame();
      frame_ms_.push_back(ms_since(start));
      return running_;
    }
    poll_events();
    if (!last_) last_ = SDL_GetPerformanceCounter();
    int due = pacer_.advance(seconds_since(last_));
    last_ = SDL_GetPerformanceCounter();
    if (playback_) {
      // Paused, a frame goes only when asked for; at 2x two go in each step's time.
      due = paused_ ? std::exchange(step_asked_, 0) : due * speed_;
      if (due > 0) redraw_ = true;
    }
    for (int i = 0; i < due && running_; ++i) step_game();
    if (due > 0) player_.make_ahead();
    // A picture only when the game moved on (or the window needs one): with vsync at a rate
    // above 60 Hz the same picture is not drawn twice.
    if (due > 0 || redraw_) draw_frame();
    // Where vsync did not wait (no vsync, offscreen, a bare X server) the loop sleeps to the next
    // step; the overshoot is banked.
    if (running_) wait = pacer_.until_next() - seconds_since(last_);
    return running_;
  }

  // The page went out of sight or came back, its notice came up or went (a browser's page).
  void page_sight(bool hidden, bool covered) {
    sight_.set(OutOfSight::kPageHidden, hidden);
    sight_.set(OutOfSight::kCovered, covered);
    // A running fight waits at once: a hidden page may run no further pass for a long time.
    sight_.step(engine_);
    redraw_ = true;
  }

  // After the last pass: the figures, the report, the sound closed; the exit code.
  int finish() {
    set_status_report(nullptr);
    if (o_.bench) print_bench(renderer_.driver(), frame_ms_, startup_ms_, o_.bench_from);
    if (!o_.report.empty() && !write_report(o_.report, engine_, &input_, &renderer_, frames_drawn_)) rc_ = 1;
    player_.close();
    return rc_;
  }

 private:
  double seconds_since(Uint64 t) const {
    return double(SDL_GetPerformanceCounter() - t) / double(SDL_GetPerformanceFrequency());
  }

  void poll_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running_ = false;
      if (playback_) {
        // A recording takes no input: the keys drive the play-back.
        if (e.type == SDL_KEYDOWN) playback_key(e.key.keysym.sym);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_.update_viewport();
        if (e.type == SDL_WINDOWEVENT) redraw_ = true;
        continue;
      }
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_.update_viewport();
        sight_.window_event(e.window);
        redraw_ = true;
      }
      if (input_.handle(e, engine_, renderer_)) renderer_.toggle_fullscreen();
    }
    if (quit_requested()) running_ = false;
  }

  void playback_key(SDL_Keycode key) {
    if (key == SDLK_SPACE) paused_ = !paused_;
    if (key == SDLK_RIGHT || key == SDLK_PERIOD) {
      paused_ = true;
      ++step_asked_;
    }
    if (key == SDLK_1) speed_ = 1;
    if (key == SDLK_2) speed_ = 2;
  }

  // One frame of the recording; at its end the result line on stdout, or why it parted on
  // stderr and over the picture. The screen then holds where the recording ended.
  void step_playback() {
    if (!playback_->over()) {
      playback_->step();
      player_.update(engine_.audio());
      if (playback_->over()) {
        if (playback_->error().empty()) {
          std::printf("%s\n", playback_->line().dump().c_str());
          std::fflush(stdout);
          notice_ = {"Replay ended at frame " + std::to_string(playback_->frame()), steps_ + 6 * 60};
        } else {
          std::fprintf(stderr, "aura-clash: %s\n", playback_->error().c_str());
          notice_ = {playback_->error(), steps_ + 60 * 60 * 60};
          rc_ = 1;
        }
      }
    }
    ++steps_;
    if (o_.frames >= 0 && steps_ >= o_.frames) running_ = false;
    if (quit_requested()) running_ = false;
  }

  // One fixed step of the game: input, the --press presses due, the rules, the sound.
  void step_game() {
    if (playback_) return step_playback();
    input_.update(engine_);
    stick_due(o_, engine_, steps_);
    press_due(o_, engine_, steps_);
    if (bot_) bot_->act(engine_);
    sight_.step(engine_);
    engine_.step();
    retry_.step(store());
    player_.update(engine_.audio());
    ++steps_;
    if (o_.frames >= 0 && steps_ >= o_.frames) running_ = false;
    if (quit_requested()) running_ = false;
  }

  // Draws the scene and the notice, takes the screenshot when due, presents.
  void draw_frame() {
    const auto t_draw = Clock::now();
    if (!lockstep_ && !gate_.changed(renderer_, redraw_, [this] { draw_scene(); })) {
      text_.end_frame();
      textures_.end_frame();
      return;
    }
    redraw_ = false;
    ++frames_drawn_;
    renderer_.begin_frame();
    draw_scene();
    text_.end_frame();
    textures_.end_frame();
    if (shot_ && steps_ >= std::max(1L, o_.after_frames)) {
      take_screenshot();
      running_ = false;
    }
    renderer_.end_frame();
    if (startup_ms_ < 0) {
      startup_ms_ = ms_since(t0_);
      log().info("start-up: the first picture drawn in {:.1f} ms, {:.1f} ms from the start", ms_since(t_draw), startup_ms_);
      first_picture_drawn();
    }
  }

  void draw_scene() {
    drawer_.draw(engine_, &input_);
    // A refused save is said for as long as it is refused, over any other notice.
    if (!retry_.notice().empty()) draw_notice(retry_.notice());
    else if (!notice_.text.empty() && steps_ < notice_.until_step) draw_notice(notice_.text);
  }

  void draw_notice(const std::string& text) {
    SDL_FRect vp = renderer_.viewport();
    float s = renderer_.scale();
    SDL_FRect bar{vp.x, vp.y + vp.h - 90 * s, vp.w, 80 * s};
    renderer_.fill_rect(bar, {0.35f, 0.05f, 0.05f, 0.85f});
    text_.draw(text, bar, int(26 * s + 0.5f), {1, 0.95f, 0.85f, 1}, TextCache::Align::Center, true);
  }

  void take_screenshot() {
    Image img;
    if (renderer_.read_frame(img) && write_png(img, o_.screenshot)) {
      log().info("screenshot: {} ({}x{})", o_.screenshot, img.width, img.height);
      return;
    }
    std::fprintf(stderr, "aura-clash: cannot write the screenshot %s\n", o_.screenshot.c_str());
    rc_ = 1;
  }

  const AppOptions& o_;
  Engine& engine_;
  fight::FightBot* bot_;  // plays the fight when given; input still reaches the game
  fight::ReplayPlayback* playback_ = nullptr;  // a recording played back, when given
  bool paused_ = false;
  int speed_ = 1;
  int step_asked_ = 0;
  Notice notice_;
  SaveRetry retry_;
  const bool shot_;
  const bool lockstep_;
  Renderer renderer_;
  TextureCache textures_;
  TextCache text_;
  SceneDrawer drawer_;
  std::string controls_error_;  // why the controls file was not used, if it was not
  InputRouter input_;
  OutOfSight sight_;
  audio::AudioPlayer player_;

  Clock::time_point t0_;
  FramePacer pacer_;
  Uint64 last_ = 0;  // when the pacer was last paid, 0 before the first pass
  long steps_ = 0;
  bool running_ = true;
  bool redraw_ = true;      // the window needs a picture whatever it shows (shown, exposed, resized)
  PictureGate gate_;
  long frames_drawn_ = 0;
  int rc_ = 0;
  std::vector<double> frame_ms_;
  double startup_ms_ = -1;
};

// The whole program as passes of the main loop. The first passes wait for the save folder (in
// a browser its files are read in from the page's storage first); the next one starts the game
// (save, content, engine, and the window or the headless run); the rest run the window.
class AppLoop : public FrameLoop {
 public:
  AppLoop(const AppOptions& o, const GameEntry& game) : o_(o), game_(game), t0_(Clock::now()) {}

  bool frame(double& wait) override {
    wait = 0;
    switch (phase_) {
      case Phase::Folder:
        // A screen name is usage like any option: refused before any folder or save is made.
        if (game_.register_screens) game_.register_screens();
        register_screens();
        if (!known_screen()) {
          rc_ = 2;
          return false;
        }
        try {
          save_dir_ = resolve_save_dir(o_.save_dir);
        } catch (const StoreError& e) {
          std::fprintf(stderr, "aura-clash: %s\n", e.what());
          rc_ = 1;
          return false;
        }
        prepare_save_folder(save_dir_);
        phase_ = Phase::WaitFolder;
        [[fallthrough]];
      case Phase::WaitFolder:
        if (!save_folder_ready()) return true;
        phase_ = Phase::Check;
        if (game_.check_content) {
          const auto t = Clock::now();
          try {
            game_.check_content();
          } catch (const std::exception& e) {
            std::fprintf(stderr, "aura-clash: %s\n", e.what());
            rc_ = 1;
            return false;
          }
          log().info("start-up: the content checked in {:.1f} ms", ms_since(t));
          return true;  // the rest in the next pass
        }
        [[fallthrough]];
      case Phase::Check:
        phase_ = Phase::Run;
        // A page put out of sight may be ended without another pass: what is unsaved goes now.
        set_page_hidden([this] { commit_pending(); });
        if (!start()) return false;
        if (window_) set_page_sight([this](bool hidden, bool covered) { window_->page_sight(hidden, covered); });
        return true;
      case Phase::Run:
        return window_->frame(wait);
    }
    return false;
  }

  int finish() override {
    set_page_hidden(nullptr);
    set_page_sight(nullptr);
    if (window_) rc_ = window_->finish();
    // What the save still holds unsaved is committed here rather than by the store's destructor
    // at exit: a browser's program never runs the destructors of statics, and a commit here
    // still reaches its storage.
    commit_pending();
    window_.reset();
    if (sdl_) SDL_Quit();
    sdl_ = false;
    return rc_;
  }

 private:
  // False, having listed the screens there are, when --screen names none of them.
  bool known_screen() const {
    if (Screens::find(o_.screen)) return true;
    std::string known;
    for (auto& n : Screens::names()) known += " " + n;
    std::fprintf(stderr, "aura-clash: no screen named '%s' (known:%s)\n", o_.screen.c_str(), known.c_str());
    return false;
  }

  // Commits what the save holds unsaved (the first-run values, written without a save of their
  // own, and anything set since the last save), once the save is open.
  void commit_pending() {
    if (save_open_ && store().pending_count() > 0) store().Save();
  }

  // A recording played back: the save it kept (in memory; the player's own is never opened),
  // its streams and set-up, its fight screen.
  bool start_replay() {
    const auto t_start = Clock::now();
    install_store(Store::in_memory());
    try {
      if (game_.boot) game_.boot();
      replay_ = std::make_unique<fight::Replay>(fight::read_replay(o_.replay));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "aura-clash: %s\n", e.what());
      return fail(1);
    }
    const double boot_ms = ms_since(t_start);
    engine_ = std::make_unique<Engine>(replay_->rules.seed);
    fight::prepare_replay(*engine_, *replay_);
    o_.screen = fight::fight_screen_of(replay_->setup.mode);
    playback_ = std::make_unique<fight::ReplayPlayback>(*engine_, *replay_, o_.replay);
    if (o_.headless) {
      engine_->load_screen(o_.screen);
      for (long n = 0; !quit_requested() && (o_.frames < 0 || n < o_.frames) && playback_->step(); ++n) {
      }
      if (!playback_->over()) return fail(0);
      if (!playback_->error().empty()) {
        std::fprintf(stderr, "aura-clash: %s\n", playback_->error().c_str());
        return fail(1);
      }
      std::printf("%s\n", playback_->line().dump().c_str());
      return fail(0);
    }
    return open_window(t_start, 0, boot_ms);
  }

  // Everything before the first frame; false when the program ends here (rc_ says how).
  bool start() {
    const auto t_start = Clock::now();
    // Before the save and the first screen, which read the date.
    if (o_.now) ac::install_clock(std::make_unique<ac::SetClock>(*o_.now));
    if (!o_.replay.empty()) return start_replay();
    if (!open_save(save_dir_, notice_)) return fail(1);
    save_open_ = true;
    const double save_ms = ms_since(t_start);
    // Every fight played here is kept beside the save, the last few of them.
    fight::set_replay_folder(save_dir_ / "replays");
    // Any screen may be the first one (--screen), so the first-run values and the hero content
    // are made ready here rather than by the menu alone.
    try {
      if (game_.boot) game_.boot();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "aura-clash: %s\n", e.what());
      return fail(1);
    }
    const double boot_ms = ms_since(t_start);
    uint64_t seed = o_.seed ? *o_.seed : uint64_t(std::random_device{}());
    engine_ = std::make_unique<Engine>(seed);
    log().info("aura-clash: seed {}", seed);
    if (!o_.mode.empty()) {
      modes::SoloFight f;
      f.mode = o_.mode == "story" ? game_mode::kStory : game_mode::kTraining;
      f.level = int(o_.level);
      f.hero = o_.hero >= 0 ? int(o_.hero) : store().GetInt(save_keys::SOLO_PLAYER_CHOOSE);
      modes::prepare_solo_fight(*engine_, f);
    } else if (o_.hero >= 0) {
      store().SetInt(save_keys::SOLO_PLAYER_CHOOSE, int(o_.hero));
    }
    bot_ = o_.bot.empty() ? nullptr : fight::make_bot(o_.bot, seed);
    if (o_.headless) return fail(run_headless(o_, *engine_, bot_.get(), t0_));
    return open_window(t_start, save_ms, boot_ms);
  }

  // The window and the first screen; the start's times so far, for the log line.
  bool open_window(Clock::time_point t_start, double save_ms, double boot_ms) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      std::fprintf(stderr, "aura-clash: SDL cannot start: %s\n", SDL_GetError());
      return fail(1);
    }
    sdl_ = true;
    // The window's outside pages open in the system's browser (a new tab in the browser build);
    // headless runs install none, so a link there logs that it cannot open.
    install_url_opener([](const std::string& url, std::string& why) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      why = SDL_GetError();
      return false;
    });
    window_ = std::make_unique<WindowRun>(o_, *engine_, bot_.get(), std::move(notice_));
    if (playback_) window_->set_playback(playback_.get());
    if (!window_->open()) {
      window_.reset();
      return fail(1);
    }
    const double open_ms = ms_since(t_start);
    window_->start(t0_);
    // Where a start-up's time goes (in a browser each piece holds up the page).
    log().info("start-up: save {:.1f} ms, content and its check {:.1f} ms, window and sound {:.1f} ms, first screen {:.1f} ms",
               save_ms, boot_ms - save_ms, open_ms - boot_ms, ms_since(t_start) - open_ms);
    return true;
  }

  bool fail(int rc) {
    rc_ = rc;
    return false;
  }

  enum class Phase { Folder, WaitFolder, Check, Run };
  AppOptions o_;  // the screen is the recording's with --replay
  const GameEntry game_;
  const Clock::time_point t0_;
  Phase phase_ = Phase::Folder;
  bool save_open_ = false;  // the save opened: its unsaved values may be committed
  std::filesystem::path save_dir_;
  Notice notice_;
  // Declared before the window, which holds references to them, so they outlive it.
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<fight::FightBot> bot_;
  std::unique_ptr<fight::Replay> replay_;
  std::unique_ptr<fight::ReplayPlayback> playback_;
  std::unique_ptr<WindowRun> window_;
  bool sdl_ = false;
  int rc_ = 0;
};

}  // namespace

int run_app(const AppOptions& o, const GameEntry& game) {
  if (o.help) {
    std::fputs(app_usage().c_str(), stdout);
    return 0;
  }
  return run_main_loop(std::make_unique<AppLoop>(o, game));
}

}  // namespace ac::present
