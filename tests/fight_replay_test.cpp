// Replays: a fight recorded as it is played comes out the same when played again from its file,
// headless and in the window; one that no longer does names the first frame that differs; a
// damaged or foreign file is refused with the file and the fault named; the folder keeps the
// last twenty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight/fight_bot.h"
#include "fight/replay.h"
#include "fight/solo_fight.h"
#include "game/boot.h"
#include "modes/next_fight.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "sim_process.h"

namespace fs = std::filesystem;
using sim_process::TempDir;

namespace {

struct Played {
  nlohmann::json line;  // the fight's own line from the run that played it
  fs::path file;        // the recording, if one was made
};

// A fight played headless by a bot, recorded into `folder` unless it is empty.
Played play(const modes::SoloFight& f, const std::string& bot_name, uint64_t seed, const fs::path& folder,
            long long frames = 60LL * 200) {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  game::reset_carry_over();
  fight::set_replay_folder(folder);
  Played out;
  {
    ac::Engine e(seed);
    modes::prepare_solo_fight(e, f);
    e.load_screen(fight::fight_screen_of(f.mode));
    auto bot = fight::make_bot(bot_name, seed);
    fight::SoloFightRun run(e, *bot, {frames, 0});
    run.run();
    out.line = fight::outcome_line(e, run.outcome());
  }  // the screen goes with the engine: a fight cut short is written here
  fight::set_replay_folder({});
  if (!folder.empty() && fs::exists(folder / "fight-000001.json")) out.file = folder / "fight-000001.json";
  return out;
}

// The fight's own fields of a replay's line (it adds the seed, the mode and what was fought).
nlohmann::json fight_part(nlohmann::json line) {
  for (const char* k : {"seed", "mode", "level", "stage", "planet", "hero", "bot", "star_code"}) line.erase(k);
  return line;
}

class Replays : public ::testing::Test {
 protected:
  // A replay names its opponents by the content's templates, which the boot registers.
  void SetUp() override {
    ac::log().set_level(spdlog::level::warn);
    ac::install_store(ac::Store::in_memory());
    game::boot();
  }
  void TearDown() override { fight::set_replay_folder({}); }
};

TEST_F(Replays, ARecordedFightPlaysAgainToTheSameResultAndHashes) {
  struct Case {
    modes::SoloFight fight;
    const char* bot;
    uint64_t seed;
    long long frames;
  };
  const Case cases[] = {
      {{game_mode::kStory, 3, 2}, "good", 11, 60LL * 200},  // to its result
      {{game_mode::kStory, 40, 5}, "beginner", 12, 1234},    // cut short, not on a checked frame
      {{game_mode::kChallenge, 1, 0, 2}, "good", 13, 60LL * 200},
      {[] {
         modes::SoloFight f;
         f.mode = game_mode::k3Vs3;
         f.planet = 1;
         f.level = 2;
         f.team = {0, 3, 6};
         return f;
       }(),
       "relay", 14, 60LL * 200},
      {{game_mode::kTraining, 1, 4}, "mixed", 15, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.fight.mode) + " seed " + std::to_string(c.seed));
    TempDir dir("aura-replay");
    const Played p = play(c.fight, c.bot, c.seed, dir.path);
    ASSERT_FALSE(p.file.empty()) << "no recording was written";
    const fight::Replay r = fight::read_replay(p.file);
    EXPECT_EQ(r.frames, p.line["frames"].get<long long>());
    EXPECT_EQ(r.hashes.size(), size_t(r.frames / fight::kReplayHashEvery));
    ASSERT_TRUE(r.result.is_object());
    EXPECT_EQ(fight_part(r.result), p.line) << "the recording's line is not the fight's";
    const nlohmann::json again = fight::play_replay(r, p.file.string());
    EXPECT_EQ(again, r.result);
    EXPECT_EQ(again["bot"], "replay");
    EXPECT_EQ(again["seed"], c.seed);
  }
}

// Recording is looks: the same fight with and without it comes out the same.
TEST_F(Replays, RecordingChangesNothingOfTheFight) {
  const modes::SoloFight f{game_mode::kStory, 12, 7};
  TempDir dir("aura-replay");
  const Played recorded = play(f, "good", 99, dir.path);
  const Played plain = play(f, "good", 99, {});
  EXPECT_EQ(recorded.line, plain.line);
  ASSERT_FALSE(recorded.file.empty());
}

TEST_F(Replays, AFightThatNoLongerMatchesNamesTheFirstFrameThatDiffers) {
  TempDir dir("aura-replay");
  const Played p = play({game_mode::kStory, 5, 1}, "good", 21, dir.path);
  ASSERT_FALSE(p.file.empty());
  const fight::Replay good = fight::read_replay(p.file);
  ASSERT_GE(good.hashes.size(), 3u);
  auto message = [&](const fight::Replay& r) -> std::string {
    try {
      fight::play_replay(r, "f.json");
    } catch (const fight::ReplayError& e) {
      return e.what();
    }
    return "";
  };
  // A build whose rules moved: here the fight's hero hits harder than when it was recorded, which
  // shows once the fighting has begun (the countdown ends at frame 378).
  fight::Replay stronger = good;
  stronger.saved[save_keys::nv_key(2, save_keys::UPGRADES_LEVEL)] = int32_t(40);
  const std::string m = message(stronger);
  EXPECT_NE(m.find("replay f.json: the fight first differs from the recording at frame 600"), std::string::npos) << m;
  EXPECT_NE(m.find("the check at frame 300 still matched"), std::string::npos) << m;
  // A check further on that no longer matches is named as that frame, the earlier ones matched.
  fight::Replay late = good;
  late.hashes[2].second ^= 1;
  const std::string ml = message(late);
  EXPECT_NE(ml.find("differs from the recording at frame 900"), std::string::npos) << ml;
  EXPECT_NE(ml.find("the check at frame 600 still matched"), std::string::npos) << ml;
  // A result that differs past the last check.
  fight::Replay other = good;
  other.result["player_health"] = -1;
  EXPECT_NE(message(other).find("the result differs from the recording"), std::string::npos);
}

TEST_F(Replays, ADamagedOrForeignFileIsRefusedWithTheFileAndTheFaultNamed) {
  TempDir dir("aura-replay");
  const Played p = play({game_mode::kStory, 2, 0}, "chain", 5, dir.path, 700);
  ASSERT_FALSE(p.file.empty());
  const nlohmann::json good = nlohmann::json::parse(sim_process::slurp(p.file));
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  auto with = [&](const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json j = good;
    change(j);
    return j.dump();
  };
  const std::string whole = good.dump();
  const Case cases[] = {
      {"not json", "this is no replay", "not valid JSON"},
      {"cut off", whole.substr(0, whole.size() / 2), "not valid JSON"},
      {"a list", "[1, 2, 3]", "not a replay"},
      {"foreign", R"({"format": "something else", "version": 1})", "not a replay of this game"},
      {"newer", with([](auto& j) { j["version"] = 2; }), "replay version 2, this build plays version 1"},
      {"no setup", with([](auto& j) { j.erase("setup"); }), "missing field 'setup'"},
      {"mode", with([](auto& j) { j["setup"]["mode"] = 9; }), "field 'setup.mode' is 9, outside 0 to 3"},
      {"opponent", with([](auto& j) { j["setup"]["opponents"][0] = "Boss/Nobody"; }), "no opponent of this build"},
      {"stream", with([](auto& j) { j["rules"] = {1, 0, 0, 0, 0}; }), "all words 0"},
      {"stick", with([](auto& j) { j["inputs"][0] = {0, "stick", 5.0, 0}; }), "horizontal' is outside"},
      {"kind", with([](auto& j) { j["inputs"][0] = {0, "jump", 0, 0}; }), "has the kind 'jump'"},
      {"frames back", with([](auto& j) { j["inputs"] = {{600, "stick", 0, 0}, {0, "stick", 0, 0}}; }),
       "frame' is 0, outside 600 to 699"},
      {"hash", with([](auto& j) { j["hashes"][0][1] = "xyz"; }), "16 hexadecimal digits"},
      {"hashes missing", with([](auto& j) { j["hashes"] = nlohmann::json::array(); }), "misses the checks"},
      {"saved value", with([](auto& j) { j["saved"]["TOTAL_VANG"] = 1.5; }), "'saved.TOTAL_VANG' must be a whole number"},
      {"too large", std::string(size_t(5) << 20, ' '), "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path f = dir.path / "bad.json";
    std::ofstream(f, std::ios::binary | std::ios::trunc) << c.text;
    try {
      fight::read_replay(f);
      ADD_FAILURE() << "accepted";
    } catch (const fight::ReplayError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(f.string()), std::string::npos) << m;
      EXPECT_NE(m.find(c.says), std::string::npos) << m;
    }
  }
  // A missing file too.
  EXPECT_THROW(fight::read_replay(dir.path / "none.json"), fight::ReplayError);
}

TEST_F(Replays, TheFolderKeepsTheLastTwentyFights) {
  TempDir dir("aura-replay");
  fight::Replay r;
  r.rules = ac::Random(1).state();
  r.looks = r.rules;
  for (int i = 0; i < 23; ++i) {
    const fs::path f = fight::next_replay_file(dir.path);
    ASSERT_TRUE(fight::write_replay(f, r));
    fight::keep_newest_replays(dir.path);
  }
  EXPECT_FALSE(fs::exists(dir.path / "fight-000003.json"));
  EXPECT_TRUE(fs::exists(dir.path / "fight-000004.json"));
  EXPECT_TRUE(fs::exists(dir.path / "fight-000023.json"));
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator(dir.path)) n += entry.path().extension() == ".json";
  EXPECT_EQ(n, fight::kKeptReplays);
}

#ifdef AURA_GAME_PATH
// The window: a fight played there by injected presses is recorded beside the save; the
// simulator's replay of the file and the window's own play-back come to the recorded line.
TEST_F(Replays, AFightPlayedInTheWindowReplaysTheSameHeadlessAndInTheWindow) {
  TempDir dir("aura-replay");
  const fs::path save = dir.path / "save";
  std::vector<std::string> args = {"--save-dir", save.string(), "--mode", "story", "--level", "1", "--hero", "0",
                                   "--seed", "31", "--frames", "4000", "--size", "640x320",
                                   // A picture at the end steps the window frame by frame, not in real time.
                                   "--screenshot", (dir.path / "played.png").string(), "--after-frames", "4000", "--stick", "1,0@400",
                                   "--stick", "0,0@430"};
  for (int f = 420; f < 4000; f += 9) {
    args.push_back("--press");
    args.push_back("player_Attack_Combo@" + std::to_string(f));
  }
  const auto played = sim_process::run(args, dir.path, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", AURA_GAME_PATH);
  ASSERT_EQ(played.code, 0) << played.err;
  const fs::path file = save / "replays" / "fight-000001.json";
  ASSERT_TRUE(fs::exists(file)) << played.err;
  const fight::Replay r = fight::read_replay(file);
  ASSERT_TRUE(r.result.is_object());
  EXPECT_GT(r.result["hits_landed"].get<int>(), 0) << "the presses never reached the fight";
  EXPECT_EQ(r.result["end"], "result") << r.result;
  EXPECT_EQ(r.hashes.size(), size_t(r.frames / fight::kReplayHashEvery));
  EXPECT_GE(r.hashes.size(), 2u);

  const auto headless = sim_process::run({"replay", file.string()}, dir.path);
  ASSERT_EQ(headless.code, 0) << headless.err;
  EXPECT_EQ(nlohmann::json::parse(headless.out), r.result);

  const auto window = sim_process::run({"--replay", file.string(), "--size", "640x320", "--frames", "4100", "--screenshot",
                                        (dir.path / "replayed.png").string(), "--after-frames", "4100"}, dir.path,
                                       "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", AURA_GAME_PATH);
  ASSERT_EQ(window.code, 0) << window.err;
  EXPECT_EQ(nlohmann::json::parse(window.out), r.result) << window.out;
  // Played back, nothing new is recorded.
  EXPECT_FALSE(fs::exists(save / "replays" / "fight-000002.json"));
}
#endif

}  // namespace
