#pragma once
// Replays: a fight kept as what decides it (the rules' random stream where it stood when the
// fight screen was built, the set-up, every saved value the fight could read, and the input
// frame by frame), so it can be played again exactly, headless or in the window. Every 300
// frames the recording keeps a hash of both fighters' state; a replay that comes out
// elsewhere says at which frame it first parted from the recording.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight/fight_bot.h"
#include "fight/fight_setup.h"
#include "platform/random.h"
#include "platform/store.h"

namespace ac {
class Engine;
class GameObject;
}

namespace fight {

struct FightOutcome;
class SoloFightRun;

inline constexpr int kReplayVersion = 1;
inline constexpr long long kReplayHashEvery = 300;
// A replay keeps at most an hour of fight, and a folder the last kKeptReplays fights.
inline constexpr long long kMaxReplayFrames = 60LL * 60 * 60;
inline constexpr size_t kKeptReplays = 20;

// One thing the player did before a frame's step: the joystick moved, a button went down or
// came up (by the operation and argument of the button).
struct ReplayInput {
  enum class Kind { Stick, Press, Release };
  long long frame = 0;  // steps of the fight before it
  Kind kind = Kind::Stick;
  float h = 0, v = 0;  // Stick
  std::string op;      // Press, Release: the button's operation (its release operation's button for Release)
  int32_t arg_i = 0;
  std::string arg_s;
};

struct Replay {
  ac::Random::State rules, looks;  // the engine's two streams as the fight screen was built
  FightSetup setup;
  std::map<std::string, ac::Store::Value> saved;  // the save as the fight screen was built
  std::vector<ReplayInput> inputs;                 // in the order they came
  std::vector<std::pair<long long, uint64_t>> hashes;  // fight_hash after frames 300, 600, ...
  long long frames = 0;                                // steps recorded
  nlohmann::json result;  // the recorded fight's result line (fight::replay_result_line)
};

// A replay file that cannot be played: `what()` names the file and what is wrong with it.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

nlohmann::json replay_json(const Replay& r);
// Refuses (ReplayError naming `file`) anything but a replay of this version whose every field
// is of its kind and within its range, with opponents the content knows.
Replay replay_from_json(const nlohmann::json& j, const std::string& file);
// The file as a replay: too large, not JSON, foreign or damaged gives a ReplayError.
Replay read_replay(const std::filesystem::path& file);
// Writes the file whole or leaves nothing (a temporary file renamed); false when it could not.
bool write_replay(const std::filesystem::path& file, const Replay& r);

// A hash of both fighters' state (position, velocity, health, energy, death, animation state
// and its time) and of the rules' stream; 0 when the screen holds no fight.
uint64_t fight_hash(const ac::Engine& e);

// The result line of a replayed or recorded fight: the simulator's fight line with the seed,
// the mode and what was fought, and "bot": "replay".
nlohmann::json replay_result_line(ac::Engine& e, const FightOutcome& o, const Replay& r);

// Where every fight's recording goes (the window sets it beside the save); empty: none is made.
void set_replay_folder(const std::filesystem::path& folder);
const std::filesystem::path& replay_folder();
// The next file name in the folder (fight-000001.json, ...), and the oldest dropped beyond
// kKeptReplays.
std::filesystem::path next_replay_file(const std::filesystem::path& folder);
void keep_newest_replays(const std::filesystem::path& folder);

// Sets a run up to play `r`: the save's values in the installed store (put right as a save is),
// the engine's streams, and the set-up the next fight screen is built from (instead of the
// carry-over fields). The caller loads fight_screen_of(r.setup.mode) next.
void prepare_replay(ac::Engine& e, const Replay& r);
// The set-up prepare_replay left for the next fight screen, taken once; nothing otherwise.
std::optional<FightSetup> take_replay_setup();

// Plays the recorded input at the buttons and the joystick, frame by frame, and checks the
// hashes: act() before each step, check() after it.
class ReplayBot : public FightBot {
 public:
  explicit ReplayBot(const Replay& r) : r_(r) {}
  void act(ac::Engine& e) override;
  // After a step: false once the fight has parted from the recording (desync() says where).
  bool check(const ac::Engine& e);
  long long frame() const { return frame_; }
  const std::string& desync() const { return desync_; }

 private:
  const Replay& r_;
  size_t next_input_ = 0, next_hash_ = 0;
  long long frame_ = 0;
  std::string desync_;
};

// A replay being played on an engine set up by prepare_replay with its fight screen open: one
// recorded frame a step, each checked; once over, the result line or why it parted.
class ReplayPlayback {
 public:
  ReplayPlayback(ac::Engine& e, const Replay& r, std::string file);
  ~ReplayPlayback();
  // One frame; false once the recording has run out or the fight has parted from it.
  bool step();
  bool over() const { return over_; }
  long long frame() const;
  // Once over: empty when the fight came out as recorded, else what differs (naming the file
  // and the first frame that differs).
  const std::string& error() const { return error_; }
  const nlohmann::json& line() const { return line_; }

 private:
  void end();
  ac::Engine& e_;
  const Replay& r_;
  std::string file_;
  ReplayBot bot_;
  std::unique_ptr<SoloFightRun> run_;
  bool over_ = false;
  std::string error_;
  nlohmann::json line_;
};

// Plays `r` to its end headless (prepare_replay, the fight screen, the recorded input): the
// result line, or a ReplayError naming `file` and the first frame that differs.
nlohmann::json play_replay(const Replay& r, const std::string& file);

// What a recording starts from, taken as a fight screen is about to be built: the streams, the
// set-up and the save.
Replay begin_replay(const ac::Engine& e, const FightSetup& setup);
// The recorder on the match controller's object of a fight screen built while a replay folder
// is set: taps the engine's input, and writes the file into the folder once the fight has a
// result or the screen goes.
void add_fight_recorder(ac::GameObject& controller, Replay start);

}  // namespace fight
