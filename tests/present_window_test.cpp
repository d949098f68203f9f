// The window program end to end: screenshots of real screens through the offscreen video driver,
// the headless run, option errors, and the drawing layer's letterbox and blending.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/save_keys.h"
#include "platform/store.h"
#include "present/frame_pacer.h"
#include "present/image.h"
#include "present/renderer.h"

namespace fs = std::filesystem;

namespace {

fs::path temp_dir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("aura_window_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Runs the game with the offscreen driver and a save of its own; the exit code.
int run_game(const std::string& args, const fs::path& dir) {
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(AURA_GAME_PATH) +
                    "' --save-dir '" + dir.string() + "' " + args + " > '" + (dir / "out.txt").string() +
                    "' 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB
  uint32_t at(int x, int y) const { return px[size_t(y) * width + x]; }
};

bool load_png(const fs::path& p, Picture& out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  out.width = cairo_image_surface_get_width(s);
  out.height = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  out.px.resize(size_t(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.px[size_t(y) * out.width + x] = reinterpret_cast<uint32_t*>(data + y * stride)[x] & 0xffffffu;
  cairo_surface_destroy(s);
  return true;
}

// Colours in a coarse palette (4 bits a channel) that cover at least 0.05 % of the picture.
int coarse_colours(const Picture& p) {
  std::map<uint32_t, int> n;
  for (uint32_t c : p.px) ++n[((c >> 20) & 0xf) << 8 | ((c >> 12) & 0xf) << 4 | ((c >> 4) & 0xf)];
  int k = 0;
  for (auto& [c, count] : n)
    if (count * 2000 >= int(p.px.size())) ++k;
  return k;
}

// The share of the picture in its most common exact colour.
double dominant_share(const Picture& p) {
  std::map<uint32_t, int> n;
  int best = 0;
  for (uint32_t c : p.px) best = std::max(best, ++n[c]);
  return double(best) / double(p.px.size());
}

}  // namespace

struct ShotCase {
  const char* screen;
  int frames;
  int min_colours;
};

// How a case reads in gtest's own messages, instead of its bytes.
void PrintTo(const ShotCase& c, std::ostream* os) {
  *os << c.screen << " after " << c.frames << " frames, at least " << c.min_colours << " colours";
}

class Screenshot : public testing::TestWithParam<ShotCase> {};

// Each screen is drawn for real and its picture is full of the screen's own art: many colours,
// no single flat colour covering most of it.
TEST_P(Screenshot, IsWrittenAndShowsTheScreen) {
  const ShotCase& c = GetParam();
  fs::path dir = temp_dir(c.screen);
  fs::path png = dir / "shot.png";
  int rc = run_game("--seed 3 --size 1480x720 --screen " + std::string(c.screen) + " --after-frames " +
                        std::to_string(c.frames) + " --screenshot '" + png.string() + "'",
                    dir);
  ASSERT_EQ(rc, 0) << read_text(dir / "out.txt");
  Picture p;
  ASSERT_TRUE(load_png(png, p)) << "not a PNG: " << png;
  EXPECT_EQ(p.width, 1480);
  EXPECT_EQ(p.height, 720);
  EXPECT_GE(coarse_colours(p), c.min_colours) << c.screen << " looks nearly blank";
  EXPECT_LT(dominant_share(p), 0.5) << c.screen << " is mostly one flat colour";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, Screenshot,
                         testing::Values(ShotCase{"Venus", 60, 40}, ShotCase{"Menu_Game", 10, 20},
                                         ShotCase{"Play", 400, 40}),
                         [](const testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.screen); });

// The letterbox bars of a window not shaped like the game show the screen's backdrop, dimmed,
// on both renderers. A fight in a wide window shows more of its arena there (the same camera):
// across the edge of the game area the picture goes on, only darker. A window much taller than
// the game, or a backdrop no larger than the view, gets a larger copy of the backdrop instead.
TEST(Program, LetterboxBarsShowTheBackdropNotBlack) {
  struct Case {
    const char* screen;
    int w, h, frames;
    SDL_Rect bar;       // a part of a bar
    int seam_x;         // with a wide fight: the game area's left edge, else -1
  };
  const Case cases[] = {{"Play", 2400, 900, 200, {0, 300, 270, 500}, 275},
                        {"Play", 1200, 900, 200, {0, 0, 1200, 150}, -1},
                        {"Menu_Game", 2400, 900, 10, {0, 0, 270, 900}, -1}};
  for (const char* renderer : {"", "--software"}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.screen) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + " " + renderer;
      fs::path dir = temp_dir("bars");
      fs::path png = dir / "shot.png";
      int rc = run_game("--seed 3 " + std::string(renderer) + " --size " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                            " --screen " + c.screen + " --after-frames " + std::to_string(c.frames) + " --screenshot '" +
                            png.string() + "'",
                        dir);
      ASSERT_EQ(rc, 0) << what << read_text(dir / "out.txt");
      Picture p;
      ASSERT_TRUE(load_png(png, p)) << what;
      Picture bar;
      bar.width = c.bar.w;
      bar.height = c.bar.h;
      double sum = 0;
      for (int y = c.bar.y; y < c.bar.y + c.bar.h; ++y)
        for (int x = c.bar.x; x < c.bar.x + c.bar.w; ++x) {
          uint32_t v = p.at(x, y);
          bar.px.push_back(v);
          sum += double((v >> 16) & 0xff) + double((v >> 8) & 0xff) + double(v & 0xff);
        }
      EXPECT_GE(coarse_colours(bar), 6) << what << ": the bar is nearly flat";
      EXPECT_GT(sum / double(bar.px.size()), 60.0) << what << ": the bar is black";
      if (c.seam_x < 0) continue;
      // Two pixels either side of the edge, summed down the bar's rows: the same art, dimmed.
      double out = 0, in = 0;
      for (int y = c.bar.y; y < c.bar.y + c.bar.h; ++y) {
        for (int shift : {16, 8, 0}) {
          out += double((p.at(c.seam_x - 3, y) >> shift) & 0xff);
          in += double((p.at(c.seam_x + 2, y) >> shift) & 0xff);
        }
      }
      EXPECT_NEAR(out / in, 0.65, 0.08) << what << ": across the edge the arena does not go on dimmed";
      fs::remove_all(dir);
    }
  }
}

TEST(Program, HeadlessRunsTheFramesWithoutAWindow) {
  fs::path dir = temp_dir("headless");
  fs::path report = dir / "report.json";
  // No video driver can open a window here: a headless run must not need one.
  std::string cmd = "SDL_VIDEODRIVER=none '" + std::string(AURA_GAME_PATH) + "' --headless --frames 500 --screen Play " +
                    "--seed 5 --save-dir '" + dir.string() + "' --report '" + report.string() + "' > '" +
                    (dir / "out.txt").string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  ASSERT_EQ(WEXITSTATUS(rc), 0) << read_text(dir / "out.txt");
  std::string r = read_text(report);
  EXPECT_NE(r.find("\"frames\": 500"), std::string::npos) << r;
  EXPECT_NE(r.find("\"screen\": \"Play\""), std::string::npos) << r;
  fs::remove_all(dir);
}

// --mode sets the fight up as the story map would, on its own screen, and --bot plays it.
TEST(Program, ABotPlaysTheStoryFightThatTheOptionsSetUp) {
  fs::path dir = temp_dir("bot");
  fs::path report = dir / "report.json";
  auto fight_of = [&](const std::string& bot) {
    EXPECT_EQ(run_game("--headless --mode story --level 3 --hero 2 --seed 4 --frames 1500 " + bot + " --report '" +
                           report.string() + "'",
                       dir),
              0)
        << read_text(dir / "out.txt");
    nlohmann::json j = nlohmann::json::parse(read_text(report));
    EXPECT_EQ(j["screen"], "Play_Game");
    return j["fight"];
  };
  nlohmann::json played = fight_of("--bot good"), idle = fight_of("");
  EXPECT_EQ(played["mode"], 1);
  EXPECT_EQ(played["level"], 3);
  // Level 3's opponent, not the training one.
  EXPECT_GT(played["opponent_max_health"].get<int>(), 3000);
  EXPECT_LT(played["opponent_max_health"].get<int>(), 5000);
  EXPECT_GT(played["hits_landed"].get<int>(), 0);
  EXPECT_EQ(idle["hits_landed"], 0) << "nobody at the buttons lands nothing";
  fs::remove_all(dir);
}

TEST(Program, RunsSilentWithoutASoundDeviceAndSaysSoOnce) {
  fs::path dir = temp_dir("silent");
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=nosuch '" + std::string(AURA_GAME_PATH) +
                    "' --frames 90 --screen Menu_Game --save-dir '" + dir.string() + "' > '" +
                    (dir / "out.txt").string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << read_text(dir / "out.txt");
  std::string out = read_text(dir / "out.txt");
  size_t first = out.find("playing silently");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("playing silently", first + 1), std::string::npos) << "said more than once:\n" << out;
  fs::remove_all(dir);
}

// The settings panel's music toggle, pressed by its class's name in a headless run, flips the
// saved mute each run; the window then starts muted or not from the save: what it mixes into
// the sound device (the disk driver's file) is silence while the music is muted, with the
// effects muted in both runs so that only the music can sound.
TEST(Program, TheMusicToggleFlipsTheSavedMuteEachRunAndAMutedSaveIsSilentInTheWindow) {
  fs::path dir = temp_dir("mute");
  auto mixed_bytes = [&](int muted) {
    const fs::path raw = dir / ("mixed_" + std::to_string(muted) + ".raw");
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' '" +
                      std::string(AURA_GAME_PATH) + "' --frames 120 --screen Menu_Game --save-dir '" + dir.string() +
                      "' > '" + (dir / "out.txt").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << read_text(dir / "out.txt");
    std::ifstream in(raw, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_GT(bytes.size(), 10000u) << "the device took nothing";
    return std::count_if(bytes.begin(), bytes.end(), [](char c) { return c != 0; });
  };
  {
    auto save = ac::Store::open(dir);
    save->SetInt(save_keys::SOUND_MUSIC, 1);
    ASSERT_TRUE(save->Save());
  }
  for (int muted : {1, 0}) {
    SCOPED_TRACE(muted ? "pressed once: muted" : "pressed again: on");
    ASSERT_EQ(run_game("--headless --screen Menu_Game --press Open_Setting@60 --press Music_Control.OnMusic@90 "
                       "--frames 120",
                       dir),
              0)
        << read_text(dir / "out.txt");
    EXPECT_EQ(ac::Store::open_read_only(dir)->GetInt(save_keys::MUTE_MUSIC), muted);
    if (muted)
      EXPECT_EQ(mixed_bytes(muted), 0) << "the muted music was heard";
    else
      EXPECT_GT(mixed_bytes(muted), 1000) << "the music was not heard";
  }
  fs::remove_all(dir);
}

// With the machine's own audio driver: where it has no sound card (as on the build machines), the
// game's one line is all that is printed, none of the sound library's own errors.
TEST(Program, NoSoundCardGivesOnlyTheGamesOwnLine) {
  fs::path dir = temp_dir("no_card");
  std::string cmd = "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen '" + std::string(AURA_GAME_PATH) +
                    "' --frames 30 --screen Menu_Game --save-dir '" + dir.string() + "' > '" +
                    (dir / "out.txt").string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  std::string out = read_text(dir / "out.txt");
  EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
  size_t first = out.find("playing silently");
  if (first != std::string::npos) {
    EXPECT_EQ(out.find("playing silently", first + 1), std::string::npos) << out;
  }
  fs::remove_all(dir);
}

TEST(Program, BadOptionsAreRefusedWithAReason) {
  fs::path dir = temp_dir("options");
  const std::pair<const char*, const char*> cases[] = {
      {"--frames -3", "--frames needs a whole number"},
      {"--frames ten", "--frames needs a whole number"},
      {"--size 20x20", "--size needs"},
      {"--headless --screenshot x.png", "needs a window"},
      {"--after-frames 5", "goes with --screenshot"},
      {"--screen Nowhere --headless --frames 1", "no screen named 'Nowhere'"},
      {"--bogus", "unknown option '--bogus'"},
      {"--press PauseGame", "--press needs OPERATION@FRAME"},
      {"--stick 1,0", "--stick needs H,V@FRAME"},
      {"--stick 2,0@5", "--stick needs H,V@FRAME"},
      {"--stick 1,0@5x", "--stick needs H,V@FRAME"},
      {"--screenshot x.jpg --after-frames 2", "PNG pictures only"},
      {"--screenshot shot", "PNG pictures only"},
      {"--mode story --headless --frames 1", "--mode story needs --level from 1 to 150"},
      {"--mode story --level 151 --headless --frames 1", "--mode story needs --level from 1 to 150"},
      {"--mode training --level 4 --headless --frames 1", "--level goes with --mode story"},
      {"--level 4 --headless --frames 1", "--level goes with --mode story"},
      {"--mode arcade --headless --frames 1", "--mode must be training or story"},
      {"--mode story --level 3 --screen Play --headless --frames 1", "is fought on the screen Play_Game, not Play"},
      {"--hero 13 --headless --frames 1", "--hero must be a hero index from 0 to 12"},
      {"--bot nobody --headless --frames 1", "--bot must be idle, chain, mixed, beginner, good or relay"},
      // An empty folder name once fell back to the player's own save.
      {"--save-dir '' --headless --frames 1", "--save-dir needs a folder; '' names none"},
      {"--size 1480x720junk", "--size needs WIDTHxHEIGHT (each 64 to 4096), not '1480x720junk'"},
      {"--size 16384x16384", "--size needs WIDTHxHEIGHT (each 64 to 4096)"},
      // A run that ends before its picture once left with exit 0 and no picture.
      {"--after-frames 100 --frames 5 --screenshot x.png", "--screenshot is taken after 100 frames, past the end of --frames 5"},
      {"--frames 0 --screenshot x.png", "past the end of --frames 0"},
      {"--now 2027-02-30T12:00:00 --headless --frames 1", "--now needs a local time YYYY-MM-DDTHH:MM:SS"},
      {"--now 2027-01-04 --headless --frames 1", "--now needs a local time YYYY-MM-DDTHH:MM:SS"},
      {"--now --headless --frames 1", "--now needs a local time YYYY-MM-DDTHH:MM:SS"},
  };
  for (auto& [args, message] : cases) {
    int rc = run_game(args, dir);
    EXPECT_EQ(rc, 2) << args;
    EXPECT_NE(read_text(dir / "out.txt").find(message), std::string::npos) << args << ": " << read_text(dir / "out.txt");
    // Refused usage leaves the save folder as it was: nothing but the output it was sent to.
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename(), "out.txt") << args << " wrote " << entry.path();
  }
  fs::remove_all(dir);
}

// Menu starts at chosen moments, each a run of the real program on one save: a new local day
// counts one login however many days passed, and a clock set back counts none.
TEST(Program, MenuStartsAtSetTimesCountOneLoginPerNewDay) {
  fs::path dir = temp_dir("now");
  const std::pair<const char*, int> starts[] = {
      {"2027-01-04T23:59:00", 1}, {"2027-01-05T00:01:00", 2}, {"2027-01-05T18:00:00", 2},
      {"2027-01-08T09:00:00", 3}, {"2027-01-06T12:00:00", 3}, {"2027-01-09T00:00:30", 4},
  };
  for (auto& [now, logins] : starts) {
    ASSERT_EQ(run_game(std::string("--headless --screen Menu_Game --now ") + now + " --frames 30", dir), 0)
        << now << ": " << read_text(dir / "out.txt");
    auto save = ac::Store::open_read_only(dir);
    EXPECT_EQ(save->GetInt(save_keys::FeatQuest_1_Total_Login_Game_Value), logins) << now;
  }
  fs::remove_all(dir);
}

// A controls file of the player's own that cannot be used never stops the window: a number
// past a double, a folder, a device without end, a file that cannot be read.
TEST(Program, AControlsFileItCannotUseFallsBackToTheDefaults) {
  fs::path dir = temp_dir("controls");
  std::ofstream(dir / "zone.json") << R"({"pad_dead_zone": 1e400})";
  const std::pair<std::string, std::string> cases[] = {
      {(dir / "zone.json").string(), "field 'pad_dead_zone' holds a number out of range"},
      {"/", "/: cannot be read (not a regular file)"},
      {"/dev/zero", "/dev/zero: cannot be read (not a regular file)"},
      {"/proc/self/mem", "/proc/self/mem: cannot be read"},
  };
  for (auto& [file, said] : cases) {
    EXPECT_EQ(run_game("--frames 3 --screen Menu_Game --controls '" + file + "'", dir), 0) << file;
    const std::string out = read_text(dir / "out.txt");
    EXPECT_NE(out.find(said), std::string::npos) << file << ": " << out;
    EXPECT_NE(out.find("using the default controls"), std::string::npos) << file << ": " << out;
  }
  fs::remove_all(dir);
}

// The screenshot taken on the last frame of the run is still taken.
TEST(Program, AScreenshotOnTheLastFrameIsWritten) {
  fs::path dir = temp_dir("last_frame");
  ASSERT_EQ(run_game("--screen Menu_Game --after-frames 5 --frames 5 --screenshot '" + (dir / "x.png").string() + "'", dir), 0)
      << read_text(dir / "out.txt");
  Picture p;
  EXPECT_TRUE(load_png(dir / "x.png", p)) << read_text(dir / "out.txt");
  fs::remove_all(dir);
}

TEST(Program, AReportThatCannotBeWrittenFailsTheRun) {
  fs::path dir = temp_dir("report");
  for (const char* mode : {"--headless", ""}) {
    std::string args = std::string(mode) + " --frames 3 --screen Menu_Game --report ";
    EXPECT_EQ(run_game(args + "/nonexistent/r.json", dir), 1) << mode;
    EXPECT_NE(read_text(dir / "out.txt").find("cannot write the report /nonexistent/r.json (no folder /nonexistent)"),
              std::string::npos)
        << read_text(dir / "out.txt");
    EXPECT_EQ(run_game(args + "'" + dir.string() + "'", dir), 1) << mode << ": a folder is no report file";
    EXPECT_EQ(run_game(args + "'" + (dir / "r.json").string() + "'", dir), 0) << read_text(dir / "out.txt");
    EXPECT_TRUE(fs::exists(dir / "r.json"));
    fs::remove(dir / "r.json");
  }
  fs::remove_all(dir);
}

// Headless, --bench measures the game's steps alone and prints the same figures as a window.
TEST(Program, HeadlessBenchPrintsTheStepTimes) {
  fs::path dir = temp_dir("headless_bench");
  ASSERT_EQ(run_game("--headless --bench --frames 120 --screen Play --seed 2", dir), 0) << read_text(dir / "out.txt");
  std::ifstream in(dir / "out.txt");
  std::map<std::string, std::string> figures;
  for (std::string line; std::getline(in, line);)
    if (size_t sp = line.find(' '); sp != std::string::npos && line[0] != '[') figures[line.substr(0, sp)] = line.substr(sp + 1);
  EXPECT_EQ(figures["renderer"], "headless");
  EXPECT_EQ(figures["frames"], "110") << "the first ten steps are left out";
  ASSERT_TRUE(figures.count("frame_mean_ms") && figures.count("frame_p99_ms")) << read_text(dir / "out.txt");
  // (One slow step can lift the mean above the 99th percentile: the two are not compared.)
  EXPECT_GT(std::stod(figures["frame_mean_ms"]), 0);
  EXPECT_GT(std::stod(figures["frame_p99_ms"]), 0);
  EXPECT_GT(std::stod(figures["peak_rss_mb"]), 1);
  // --bench-from leaves out the steps before it (a fight's countdown).
  ASSERT_EQ(run_game("--headless --bench --bench-from 100 --frames 120 --screen Play --seed 2", dir), 0);
  EXPECT_NE(read_text(dir / "out.txt").find("\nframes 20\n"), std::string::npos) << read_text(dir / "out.txt");
  fs::remove_all(dir);
}

// ---- the fixed step ----

TEST(FramePacer, PaysOutWholeStepsAndCapsTheCatchUp) {
  const double step = 1.0 / 60.0;
  struct Case {
    const char* what;
    std::vector<double> elapsed;  // seconds between calls
    std::vector<int> steps;       // steps due after each
  };
  const Case cases[] = {
      {"the first call steps at once", {0}, {1}},
      {"one step per 1/60 s", {0, step, step, step}, {1, 1, 1, 1}},
      {"a 120 Hz display draws every step once", {0, step / 2, step / 2, step / 2, step / 2}, {1, 0, 1, 0, 1}},
      {"a slow frame is caught up", {0, 3 * step, step}, {1, 3, 1}},
      {"the remainder carries over", {0, 1.5 * step, 1.5 * step}, {1, 1, 2}},
      {"a stall pays at most five and lets the rest go", {0, 2.0, step}, {1, 5, 1}},
      {"time going backwards pays nothing", {0, -1.0, step}, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    ac::present::FramePacer pacer(step, 5);
    for (size_t i = 0; i < c.elapsed.size(); ++i)
      EXPECT_EQ(pacer.advance(c.elapsed[i]), c.steps[i]) << c.what << ", call " << i;
  }
  ac::present::FramePacer pacer(step, 5);
  pacer.advance(0);
  EXPECT_NEAR(pacer.until_next(), step, 1e-9);
  pacer.advance(step / 4);
  EXPECT_NEAR(pacer.until_next(), 0.75 * step, 1e-9);
}

// A window in real time runs exactly --frames game steps, and no faster than 60 a second.
TEST(Program, AWindowStepsTheGameAtSixtyASecond) {
  fs::path dir = temp_dir("pace");
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(run_game("--frames 90 --screen Play --seed 4 --report '" + (dir / "r.json").string() + "'", dir), 0)
      << read_text(dir / "out.txt");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(read_text(dir / "r.json").find("\"frames\": 90,"), std::string::npos) << read_text(dir / "r.json");
  EXPECT_GE(seconds, 89 / 60.0) << "ran ahead of real time";
  fs::remove_all(dir);
}

// A paused fight shows one picture: the window draws it once and then only steps the game.
TEST(Program, APausedFightIsNotDrawnAgain) {
  fs::path dir = temp_dir("paused");
  ASSERT_EQ(run_game("--frames 520 --screen Play --seed 4 --press PauseGame@430 --report '" +
                         (dir / "r.json").string() + "'",
                     dir),
            0)
      << read_text(dir / "out.txt");
  nlohmann::json r = nlohmann::json::parse(read_text(dir / "r.json"));
  EXPECT_EQ(r["frames"], 520);
  EXPECT_GT(r["frames_drawn"].get<int>(), 60) << r.dump(2);
  EXPECT_LE(r["frames_drawn"].get<int>(), 440) << "the 90 paused steps drew new pictures";
  fs::remove_all(dir);
}

// ---- the drawing layer itself, on the offscreen driver ----

class Drawing : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(Drawing, TheGameAreaIsLetterboxedIntoAnyWindow) {
  struct Case {
    int w, h;
    float vx, vy, vw, vh;
  };
  // Wider than the game: bars left and right; taller: bars above and below; exact: none.
  const Case cases[] = {{1850, 900, 0, 0, 1850, 900},
                        {2000, 900, 75, 0, 1850, 900},
                        {925, 900, 0, 225, 925, 450},
                        {1480, 720, 0, 0, 1480, 720}};
  for (const Case& c : cases) {
    ac::present::Renderer r;
    ASSERT_TRUE(r.open(c.w, c.h, false, true));
    SDL_FRect vp = r.viewport();
    EXPECT_NEAR(vp.x, c.vx, 0.5) << c.w << "x" << c.h;
    EXPECT_NEAR(vp.y, c.vy, 0.5) << c.w << "x" << c.h;
    EXPECT_NEAR(vp.w, c.vw, 0.5) << c.w << "x" << c.h;
    EXPECT_NEAR(vp.h, c.vh, 0.5) << c.w << "x" << c.h;
    // Reference corners land on the viewport corners and come back.
    ac::present::Px top_left = r.to_px({0, 900});
    EXPECT_NEAR(top_left.x, c.vx, 0.5);
    EXPECT_NEAR(top_left.y, c.vy, 0.5);
    ac::Vec2 back;
    EXPECT_TRUE(r.to_ref(c.vx + c.vw / 2, c.vy + c.vh / 4, back));
    EXPECT_NEAR(back.x, 925, 1);
    EXPECT_NEAR(back.y, 675, 1);
    if (c.vy > 0) {
      EXPECT_FALSE(r.to_ref(10, c.vy / 2, back)) << "a point in the bar is outside the game";
    }
  }
}

// A fingerprint stands for the picture: the same calls give the same one, any change to what
// is drawn gives another, and nothing reaches the window while measuring.
TEST_F(Drawing, AFingerprintChangesWithWhatIsDrawnAndDrawsNothing) {
  ac::present::Renderer r;
  ASSERT_TRUE(r.open(200, 100, false, true));
  ac::present::Image img;
  img.width = img.height = 4;
  img.pixels.assign(16, 0xff2080c0u);
  SDL_Texture* a = r.make_texture(img);
  SDL_Texture* b = r.make_texture(img);
  ASSERT_TRUE(a && b);
  struct Frame {
    SDL_Texture* quad_texture;
    float corner_x = 10;
    ac::Color colour{1, 1, 1, 1};
    ac::present::Blend blend = ac::present::Blend::Normal;
    SDL_FRect fill{0, 0, 50, 20};
    SDL_FRect copy_to{60, 10, 4, 4};
    float copy_alpha = 1;
  };
  auto fingerprint = [&](const Frame& f) {
    r.begin_fingerprint();
    ac::present::Px q[4] = {{f.corner_x, 10}, {40, 10}, {40, 40}, {10, 40}};
    r.draw_quad(f.quad_texture, q, 0, 0, 1, 1, f.colour, f.blend);
    r.fill_rect(f.fill, {0, 0, 0, 0.5f});
    r.copy(b, f.copy_to, f.copy_alpha);
    return r.end_fingerprint();
  };
  const Frame base{a};
  uint64_t first = fingerprint(base);
  EXPECT_EQ(fingerprint(base), first);
  Frame changed[7] = {base, base, base, base, base, base, base};
  changed[0].quad_texture = b;
  changed[1].corner_x = 10.25f;
  changed[2].colour.a = 0.9f;
  changed[3].blend = ac::present::Blend::Additive;
  changed[4].fill.w = 51;
  changed[5].copy_to.x = 61;
  changed[6].copy_alpha = 0.5f;
  for (int i = 0; i < 7; ++i) EXPECT_NE(fingerprint(changed[i]), first) << "change " << i;
  // A texture made again (even at a freed one's address) is another picture.
  SDL_DestroyTexture(a);
  Frame again = base;
  again.quad_texture = r.make_texture(img);
  EXPECT_NE(fingerprint(again), first);

  // Measured only: the frame still holds what was drawn before.
  r.begin_frame();
  r.begin_fingerprint();
  r.fill_rect(r.viewport(), {1, 1, 1, 1});
  r.end_fingerprint();
  ac::present::Image frame;
  ASSERT_TRUE(r.read_frame(frame));
  EXPECT_NE(frame.pixels[size_t(frame.height / 2) * frame.width + frame.width / 2] & 0xffffffu, 0xffffffu);
  SDL_DestroyTexture(b);
  SDL_DestroyTexture(again.quad_texture);
}

// Cairo's pixels are premultiplied. The GL renderers blend them with a premultiplied blend mode,
// the software path composites them on the CPU: both must give the same colour on screen.
TEST_F(Drawing, HalfTransparentArtLooksTheSameOnGlAndSoftware) {
  ac::present::Image img;
  img.width = img.height = 8;
  // 50 % opaque orange (255, 128, 0) premultiplied: (128, 64, 0, 128).
  img.pixels.assign(64, (128u << 24) | (128u << 16) | (64u << 8) | 0u);
  uint32_t seen[2] = {0, 0};
  std::string drivers[2];
  for (int software = 0; software < 2; ++software) {
    ac::present::Renderer r;
    // GL even where it would run on the CPU (where the window would draw without it).
    if (software == 0) setenv("SDL_RENDER_DRIVER", "opengles2", 1);
    bool opened = r.open(200, 100, false, true, software == 1);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_TRUE(opened);
    drivers[software] = r.driver();
    r.begin_frame();
    SDL_Texture* t = r.make_texture(img);
    ASSERT_NE(t, nullptr);
    SDL_FRect vp = r.viewport();
    r.fill_rect(vp, {0, 0, 0, 1});
    r.draw_rect(t, vp, {1, 1, 1, 1});
    ac::present::Image frame;
    ASSERT_TRUE(r.read_frame(frame));
    seen[software] = frame.pixels[size_t(frame.height / 2) * frame.width + frame.width / 2] & 0xffffffu;
    r.destroy_texture(t);
  }
  EXPECT_NE(drivers[0], "software");
  EXPECT_EQ(drivers[1], "software");
  for (int i = 0; i < 2; ++i) {
    int red = int(seen[i] >> 16 & 255), green = int(seen[i] >> 8 & 255), blue = int(seen[i] & 255);
    EXPECT_NEAR(red, 128, 3) << drivers[i];
    EXPECT_NEAR(green, 64, 3) << drivers[i];
    EXPECT_NEAR(blue, 0, 3) << drivers[i];
  }
}
