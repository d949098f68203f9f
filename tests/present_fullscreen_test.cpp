// Fullscreen for real: under a bare X server (Xvfb, no window manager) F11 must make the window
// cover the screen, lay the game out letterboxed in the size it really got, and a second F11 must
// bring the window back to its size and place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {
bool have(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}
std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(Fullscreen, F11CoversABareXScreenLetterboxedAndTogglesBack) {
  if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  fs::path dir = fs::temp_directory_path() / ("aura_fullscreen_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);

  // After each F11 the script waits (up to 5 s) for the size it expects and writes down the
  // size X gives the window, one line each: windowed, fullscreen, windowed, fullscreen.
  std::string script = R"sh(set -u
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" --save-dir "$DIR" --screen Menu_Game --size 1480x720 \
  --frames 3600 --report "$DIR/report.json" > "$DIR/game.txt" 2>&1 &
PID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name "Aura Clash" | head -n 1)
if [ -z "$WID" ]; then echo "no window"; kill $PID; exit 3; fi
size() { eval "$(xdotool getwindowgeometry --shell "$WID")"; echo "${WIDTH}x${HEIGHT}+${X}+${Y}"; }
await() { for i in $(seq 50); do case "$(size)" in $1*) break;; esac; sleep 0.1; done; size >> "$DIR/sizes.txt"; }
await 1480x720
for want in 1920x1080 1480x720 1920x1080; do
  xdotool key --window "$WID" F11
  await $want
done
sleep 0.5
kill -TERM $PID
wait $PID
)sh";
  fs::path sh = dir / "fullscreen.sh";
  std::ofstream(sh) << script;
  std::string cmd = "GAME='" + std::string(AURA_GAME_PATH) + "' DIR='" + dir.string() +
                    // A display number of its own to start the search from: several X servers may be
                    // starting at once on a shared machine.
                    "' xvfb-run -a -n " + std::to_string(200 + getpid() % 5000) +
                    " -s '-screen 0 1920x1080x24' bash '" + sh.string() + "' > '" +
                    (dir / "script.txt").string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  ASSERT_EQ(WEXITSTATUS(rc), 0) << read_text(dir / "script.txt") << read_text(dir / "game.txt");

  std::ifstream sizes(dir / "sizes.txt");
  std::vector<std::string> seen;
  for (std::string line; std::getline(sizes, line);) seen.push_back(line);
  ASSERT_EQ(seen.size(), 4u) << read_text(dir / "sizes.txt") << read_text(dir / "game.txt");
  EXPECT_EQ(seen[1], "1920x1080+0+0") << "F11 covers the screen";
  EXPECT_EQ(seen[2], seen[0]) << "a second F11 gives back the window's size and place";
  EXPECT_EQ(seen[3], "1920x1080+0+0");

  // The game drew to the size the window got, the game area letterboxed inside it: as wide as the
  // screen, bars above and below.
  ASSERT_TRUE(fs::exists(dir / "report.json")) << read_text(dir / "game.txt");
  nlohmann::json r = nlohmann::json::parse(read_text(dir / "report.json"));
  EXPECT_EQ(r["output_size"], nlohmann::json::array({1920, 1080})) << r.dump(2);
  const auto& vp = r["viewport"];
  EXPECT_NEAR(vp[0].get<float>(), 0, 0.5) << r.dump(2);
  EXPECT_NEAR(vp[2].get<float>(), 1920, 0.5) << r.dump(2);
  EXPECT_NEAR(vp[3].get<float>(), 1920 * 900.0 / 1850.0, 0.5) << r.dump(2);
  EXPECT_NEAR(vp[1].get<float>(), (1080 - 1920 * 900.0 / 1850.0) / 2, 0.5) << r.dump(2);
  fs::remove_all(dir);
}
