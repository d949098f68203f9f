// Touch for real: under Xvfb with SDL's mouse-to-touch events on, xdotool presses, drags and taps
// arrive at the game as finger events. A drag on the on-screen joystick must move its axes and a
// tap on a button must run the button's operation.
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

TEST(Touch, XdotoolDragMovesTheStickAndTapRunsTheButton) {
  if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  fs::path dir = fs::temp_directory_path() / ("aura_touch_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path report = dir / "report.json";

  // The screen "Touch_Test" at 1480 x 720 (scale 0.8 of the 1850 x 900 layout): the stick's
  // centre is at reference (330, 300), window pixel (264, 480); the button at reference
  // (1490, 300), window pixel (1192, 480).
  std::string script = R"(set -u
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_MOUSE_TOUCH_EVENTS=1 "$GAME" --save-dir "$DIR" --screen Touch_Test \
  --size 1480x720 --frames 3600 --report "$DIR/report.json" > "$DIR/game.txt" 2>&1 &
PID=$!
WID=$(timeout 20 xdotool search --sync --onlyvisible --name "Aura Clash" | head -n 1)
if [ -z "$WID" ]; then echo "no window"; kill $PID; exit 3; fi
sleep 1
xdotool mousemove --window "$WID" 264 480 mousedown 1
sleep 0.3
for x in 290 320 350 380 400; do xdotool mousemove --window "$WID" $x 470; sleep 0.08; done
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool mousemove --window "$WID" 1192 480 click 1
sleep 0.5
kill -TERM $PID
wait $PID
)";
  fs::path sh = dir / "touch.sh";
  std::ofstream(sh) << script;
  std::string cmd = "GAME='" + std::string(AURA_GAME_PATH) + "' DIR='" + dir.string() +
                    "' xvfb-run -a -s '-screen 0 1920x1080x24' bash '" + sh.string() + "' > '" +
                    (dir / "script.txt").string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  ASSERT_EQ(WEXITSTATUS(rc), 0) << read_text(dir / "script.txt") << read_text(dir / "game.txt");
  ASSERT_TRUE(fs::exists(report)) << read_text(dir / "game.txt");
  nlohmann::json r = nlohmann::json::parse(read_text(report));

  // They came as finger events (two presses: the drag and the tap), not as mouse clicks.
  EXPECT_GE(r["finger_events"].get<int>(), 4) << r.dump(2);
  EXPECT_EQ(r["fingers_down"].get<int>(), 2) << r.dump(2);
  // The drag went right and a little up: the horizontal axis reached full right.
  EXPECT_GT(r["max_abs_horizontal"].get<float>(), 0.9f) << r.dump(2);
  EXPECT_GT(r["horizontal"][1].get<float>(), 0.9f) << r.dump(2);
  EXPECT_GT(r["stick_frames"].get<int>(), 5) << r.dump(2);
  // The stick was let go before the tap: at rest again, the tap ran the button's operation once.
  ASSERT_EQ(r["operations_run"].size(), 1u) << r.dump(2);
  EXPECT_EQ(r["operations_run"][0], "Touch_Test_Tap");
  fs::remove_all(dir);
}
