/*
 * Steps an engine one frame at a time and checks which state an Animator is in, which clip events
 * fired, on which frame and in what order. Most tests go through Rig, whose operations append to
 * `marks`; a test sets parameters, steps, then compares `take()` with the expected labels.
 * Parameter changes take effect at the next step, while `play` and `set_controller` change the
 * state at once. The later tests need no animator: they sample poses from clips, or feed the
 * parser and the loader bad data and compare the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "expect_log.h"

using namespace ac;
using nlohmann::json;

namespace {

// The test objects answer these by hand (set_op); the fixtures' controllers declare no players,
// so their events are checked against every declared name.
const bool kDeclared = [] {
  // The parser refuses an event whose operation name is undeclared, so these names must exist
  // before the fixture is parsed. Initialising a namespace constant does that before any test body
  // runs.
  for (const char* op : {"T_Mark", "T_Play", "T_Trigger"}) ac::OperationNames::declare(op);
  return true;
}();

// Frames are 1/60 s. Attack is 6 frames long; its events land on frames 1, 3, 4 and 6.
const char* kFixture = R"({
  "default": "Idle",
  "params": {"ints": {"Run": 1}, "bools": {"Guard": false}, "triggers": ["Attack", "Again", "Hurt", "Dash"]},
  "clips": {
    "idle": {"length": 0.5, "loop": true,
             "keys": [{"t": 0, "pose": {"arm": {"rot": 0}}},
                      {"t": 0.25, "pose": {"arm": {"rot": 90}, "leg": {"x": 1}}}],
             "events": [{"t": 0.5, "op": "T_Mark", "string": "idle.5"},
                        {"t": 0, "op": "T_Mark", "string": "idle0"},
                        {"t": 0.25, "op": "T_Mark", "string": "idle.25"}]}
  },
  "states": {
    "Idle": {"clip": "idle", "transitions": [
      {"to": "Attack", "when": ["Attack"]},
      {"to": "Run", "when": [{"int": "Run", "eq": 0}]},
      {"to": "Guard", "when": [{"bool": "Guard"}]}]},
    "Run": {"clip": {"length": 0.3, "loop": true}, "transitions": [{"to": "Idle", "when": [{"int": "Run", "ne": 0}]}]},
    "Guard": {"clip": {"length": 1}, "transitions": [
      {"to": "Attack", "when": ["Attack"], "exit_time": 0.5},
      {"to": "Idle", "when": [{"bool": "Guard", "is": false}]}]},
    "Attack": {"clip": {"length": 0.1, "events": [
        {"t": 0.05, "op": "T_Mark", "string": "a.05"},
        {"t": 0, "op": "T_Mark", "string": "a0"},
        {"t": 0.0625, "op": "T_Mark", "string": "a.0625"},
        {"t": 0.1, "op": "T_Mark", "string": "aEnd"}]},
      "transitions": [{"to": "Attack", "when": ["Again"]}],
      "next": "Idle"},
    "Combo": {"clip": {"length": 1, "events": [
        {"t": 0.01, "op": "T_Trigger", "string": "Dash"},
        {"t": 0.012, "op": "T_Mark", "string": "after-trigger"},
        {"t": 0.014, "op": "T_Play", "string": "Hurt"},
        {"t": 0.016, "op": "T_Mark", "string": "after-play"}]}},
    "Hurt": {"clip": {"length": 0.2, "events": [{"t": 0, "op": "T_Mark", "string": "hurt0"}]}, "next": "Idle"},
    "Dash": {"clip": {"length": 0.2, "events": [{"t": 0, "op": "T_Mark", "string": "dash0"}]}, "next": "Idle"}
  },
  "any_state": [
    {"to": "Hurt", "when": ["Hurt"]},
    {"to": "Dash", "when": ["Dash"], "can_transition_to_self": true}
  ]
})";

// Parsed once, on the first call, and then shared. Animators are given its address, so it has to
// stay in one place for the whole run; a function-local static does, and it is also built after
// kDeclared.
const AnimatorController& fixture() {
  static const AnimatorController c = AnimatorController::parse(json::parse(kFixture), "test/fixture.json");
  return c;
}

// One object with an animator; events write "label@frame" into `marks`.
struct Rig : ::testing::Test {
  // Member order matters: `obj` is made from `engine` and `anim` from `obj`, and members are
  // initialised in the order they are declared.
  Engine engine;
  GameObject& obj = engine.create("fighter");
  Animator& anim = obj.add<Animator>(&fixture());
  std::vector<std::string> marks;

  Rig() {
    // frame_count() counts the frames already finished, so an event in the first step is labelled
    // @0. The label numbers are thus one lower than the frame numbers counted from 1.
    obj.set_op("T_Mark", [this](const OpArg& a) { marks.push_back(a.s + "@" + std::to_string(engine.frame_count())); });
    // Calls back into the animator while it is still firing a clip's events, which is the
    // re-entrant case the Combo state exercises.
    obj.set_op("T_Play", [this](const OpArg& a) { anim.play(a.s); });
    obj.set_op("T_Trigger", [this](const OpArg& a) { anim.set_trigger(a.s); });
  }
  // Hands over the marks and leaves the list empty, so the next call reports only what fired since
  // this one.
  std::vector<std::string> take() { return std::exchange(marks, {}); }
};

using Events = std::vector<std::string>;

TEST_F(Rig, EachEventFiresOnceOnTheFrameItsTimeIsReachedThenTheClipEndsIntoIdle) {
  anim.play("Attack");
  engine.run_frames(6);
  // The fixture lists a.05 before a0, yet they fire by time. At 1/60 s a frame, 0.05 s is reached
  // by the third frame (@2), 0.0625 s is 3.75 frames and so falls in the fourth (@3), and 0.1 s
  // ends the sixth (@5).
  EXPECT_EQ(take(), (Events{"a0@0", "a.05@2", "a.0625@3", "aEnd@5"}));
  EXPECT_EQ(anim.current_state(), "Attack");
  // Six additions of 1/60 may land a hair under the clip length, hence the small allowance.
  EXPECT_GE(anim.normalized_time(), 1.0f - 1e-4f);

  // The end event does not repeat while the one-shot holds; "next" leaves on the next frame.
  engine.step();
  EXPECT_EQ(anim.current_state(), "Idle");
  // Idle is entered and advanced in the same step, so its event at time 0 fires on the very frame
  // of the change.
  EXPECT_EQ(take(), (Events{"idle0@6"}));
}

TEST_F(Rig, OneFrameSpanningSeveralEventsAndTheEndFiresThemAllInTimeOrder) {
  anim.speed = 6;  // the whole 0.1 s clip in one frame
  anim.play("Attack");
  engine.step();
  // 6 x 1/60 s is 0.1 s, so one step starts at 0 and lands exactly on the end. Both ends count:
  // the event at 0 and the one at the clip's full length fire in it.
  EXPECT_EQ(take(), (Events{"a0@0", "a.05@0", "a.0625@0", "aEnd@0"}));
  engine.step();
  EXPECT_EQ(anim.current_state(), "Idle");
}

TEST_F(Rig, LoopWrapFiresTheRestOfTheRoundThenTheNextFromZero) {
  anim.speed = 9;  // 0.15 s a frame over a 0.5 s loop
  engine.run_frames(5);
  // The clock runs 0, 0.15, 0.30, 0.45, then 0.60, which wraps to 0.10, then 0.25. Frame 3 crosses
  // the end, so it fires idle.5 from the old round before idle0 of the new one. Frame 2 covers
  // 0.30 to 0.45 and fires nothing.
  EXPECT_EQ(take(), (Events{"idle0@0", "idle.25@1", "idle.5@3", "idle0@3", "idle.25@4"}));
  // Five frames make 0.75 s, less one round of 0.5 s. The remainder is carried over the wrap
  // rather than dropped.
  EXPECT_NEAR(anim.state_time(), 0.25f, 1e-4f);
}

TEST_F(Rig, ReenteringAStatePlaysItsEventsAgain) {
  anim.play("Attack");
  engine.run_frames(3);
  anim.set_trigger("Again");
  engine.run_frames(3);
  // The second pass starts from zero on frame 3, so its a.05 comes two frames later, just as in
  // the first pass. Had the clock carried on from 0.05 s, a0 would not come again and a.0625 would
  // appear.
  EXPECT_EQ(take(), (Events{"a0@0", "a.05@2", "a0@3", "a.05@5"}));
  EXPECT_FALSE(anim.trigger_set("Again"));
}

TEST_F(Rig, AnEventThatChangesStateEndsTheOldClipsEventsForThatFrame) {
  anim.speed = 2;  // 0.033 s a frame: all four Combo events fall in the first one
  anim.play("Combo");
  engine.step();
  EXPECT_EQ(anim.current_state(), "Hurt");
  // T_Play switches to Hurt, so after-play is dropped although its time lies inside this frame.
  // hurt0 is missing too: a state entered from an event does not start its own events until the
  // next step.
  EXPECT_EQ(take(), (Events{"after-trigger@0"}));
  // The trigger set by the event is seen next frame (any-state Dash), Hurt's start never plays.
  engine.step();
  // Transitions are tested before the clock advances, so Dash replaces Hurt before Hurt's event at
  // 0 can fire.
  EXPECT_EQ(anim.current_state(), "Dash");
  EXPECT_EQ(take(), (Events{"dash0@1"}));
}

TEST_F(Rig, TriggersAreConsumedByTheTransitionThatFiresAndWaitOtherwise) {
  anim.set_trigger("Attack");
  engine.step();
  EXPECT_EQ(anim.current_state(), "Attack");
  EXPECT_FALSE(anim.trigger_set("Attack"));

  // Guard has no way to Attack before half its clip: the trigger waits, set, until then.
  anim.play("Guard");
  // Guard goes back to Idle while this bool is false, so it must be true for the state to hold
  // during the wait.
  anim.set_bool("Guard", true);
  anim.set_trigger("Attack");
  engine.run_frames(30);  // reaches 0.5 at the end of frame 30
  // Step 30 begins at 29/60 of the 1 s clip, too early for the exit time, and only then advances
  // to 30/60. Step 31 is the first to begin at 0.5 and takes the transition.
  EXPECT_EQ(anim.current_state(), "Guard");
  EXPECT_TRUE(anim.trigger_set("Attack"));
  engine.step();
  EXPECT_EQ(anim.current_state(), "Attack");
  EXPECT_FALSE(anim.trigger_set("Attack"));

  // reset_trigger withdraws a press nobody consumed.
  anim.play("Run");
  // The Run state leaves when the integer is not 0, and its default is 1. Without this line the
  // first step would go to Idle, which is where the Attack trigger has a transition.
  anim.set_integer("Run", 0);
  anim.set_trigger("Attack");
  anim.reset_trigger("Attack");
  engine.run_frames(3);
  EXPECT_EQ(anim.current_state(), "Run");
}

TEST_F(Rig, IntegerAndBooleanConditions) {
  struct Case {
    int run;
    bool guard;
    const char* state;
  };
  // With Run at 0 and Guard true, two of Idle's transitions are met. Run is listed before Guard in
  // the fixture, so the last case shows that the first match in list order wins.
  for (Case c : {Case{1, false, "Idle"}, Case{0, false, "Run"}, Case{2, true, "Guard"}, Case{0, true, "Run"}}) {
    // Puts each case back at the same start, since the previous one may have left the animator in
    // Run or Guard.
    anim.play("Idle");
    anim.set_integer("Run", c.run);
    anim.set_bool("Guard", c.guard);
    engine.step();
    EXPECT_EQ(anim.current_state(), c.state) << "Run=" << c.run << " Guard=" << c.guard;
  }
  // And back: Run leaves when the integer is no longer 0, Guard when the bool goes false.
  anim.set_integer("Run", 1);
  engine.step();
  // Guard is still true from the last case, yet the state is Idle and not Guard: one step takes
  // one transition, not a chain of them.
  EXPECT_EQ(anim.current_state(), "Idle");
  anim.play("Guard");
  anim.set_bool("Guard", false);
  engine.step();
  EXPECT_EQ(anim.current_state(), "Idle");
}

TEST_F(Rig, AWaitingTransitionFiresWhenItsExitTimeComesAndLaterChangesStillCount) {
  anim.set_bool("Guard", true);
  engine.step();
  ASSERT_EQ(anim.current_state(), "Guard");
  anim.set_trigger("Attack");  // Guard leaves for Attack only from half its clip on
  // The clip lasts 60 frames, so the limit of 90 is there only to end the loop if the transition
  // does not come.
  for (int i = 0; i < 90 && anim.current_state() == "Guard"; ++i) {
    const double before = anim.normalized_time();
    engine.step();
    // The state must change on exactly the step that began at or past half the clip, neither
    // earlier nor later. The 1e-5 counts a sum of frame times that falls just short of 0.5 as
    // having reached it.
    EXPECT_EQ(anim.current_state() == "Attack", before + 1e-5 >= 0.5) << before;
  }
  EXPECT_EQ(anim.current_state(), "Attack");
  // Has to be cleared before Attack ends, or Idle would leave for Guard straight away instead of
  // waiting.
  anim.set_bool("Guard", false);
  engine.run_frames(20);  // Attack ends into Idle, which then waits frame after frame
  ASSERT_EQ(anim.current_state(), "Idle");
  // Idle has by now gone many frames without a transition. A parameter changed after such a wait
  // must still be noticed on the next step.
  anim.set_integer("Run", 0);
  engine.step();
  EXPECT_EQ(anim.current_state(), "Run");
  engine.run_frames(5);
  anim.set_integer("Run", 1);
  engine.step();
  EXPECT_EQ(anim.current_state(), "Idle");
  engine.run_frames(5);
  anim.set_bool("Guard", true);
  engine.step();
  EXPECT_EQ(anim.current_state(), "Guard");
}

TEST_F(Rig, AnyStateComesFirstAndDoesNotRestartItselfUnlessAllowed) {
  anim.set_trigger("Attack");
  anim.set_trigger("Hurt");
  engine.step();
  // Both triggers match from Idle, one through its own list and one through any_state, and the
  // any-state entry is tried first.
  EXPECT_EQ(anim.current_state(), "Hurt");
  EXPECT_TRUE(anim.trigger_set("Attack"));  // not the transition that fired: left for later
  // Discards hurt0 from the entry, so the empty list checked below can only mean that Hurt did not
  // restart.
  take();

  anim.set_trigger("Hurt");  // already hurt: not restarted, the trigger waits
  // Hurt lasts 12 frames. With the entry step this makes four, so the clip has not yet ended into
  // Idle, where the waiting triggers would fire.
  engine.run_frames(3);
  EXPECT_EQ(take(), Events{});
  EXPECT_TRUE(anim.trigger_set("Hurt"));

  // The waiting trigger would otherwise pull the animator back to Hurt one frame after Dash
  // begins.
  anim.reset_trigger("Hurt");
  anim.set_trigger("Dash");
  engine.run_frames(2);
  anim.set_trigger("Dash");  // Dash may restart itself
  engine.step();
  // Frame 4 enters Dash, frame 5 plays on, and frame 6 restarts it through can_transition_to_self.
  EXPECT_EQ(take(), (Events{"dash0@4", "dash0@6"}));
}

TEST_F(Rig, ControllerSwapResetsParametersAndStartsTheDefaultState) {
  auto other = AnimatorController::parse(json::parse(R"({
    "default": "Stand", "params": {"ints": {"Run": 7}, "triggers": ["Attack"]},
    "states": {"Stand": {"clip": {"length": 1}}}})"),
                                         "test/other.json");
  anim.set_integer("Run", 0);
  anim.set_bool("Guard", true);
  anim.set_trigger("Attack");
  anim.play("Attack");
  engine.step();

  // The Attack trigger is still set here, because the Attack state has no transition that uses it.
  // Both controllers declare the name, so finding it clear afterwards shows that the swap resets
  // values instead of matching them up by name.
  anim.set_controller(&other);
  EXPECT_EQ(anim.current_state(), "Stand");
  // 7 is this controller's own default: neither the 0 set above nor the 1 of the fixture survives.
  EXPECT_EQ(anim.get_integer("Run"), 7);
  EXPECT_FALSE(anim.trigger_set("Attack"));
  EXPECT_FALSE(anim.get_bool("Guard"));  // not a parameter of this controller

  anim.set_controller(&fixture());
  EXPECT_EQ(anim.current_state(), "Idle");
  EXPECT_EQ(anim.get_integer("Run"), 1);
  EXPECT_FLOAT_EQ(anim.state_time(), 0);
  engine.step();
  EXPECT_EQ(take(), (Events{"a0@0", "idle0@1"}));  // the new default plays from its start
}

TEST_F(Rig, ParametersStayApartByAnimatorAndByKind) {
  // The calls below that use a name as the wrong kind are expected to log this text, so the object
  // is made before them and lives to the end of the test.
  const ac::test::ExpectLog warned("has no parameter");
  // A second animator of the same controller keeps its own values.
  GameObject& other_obj = engine.create("other");
  Animator& other = other_obj.add<Animator>(&fixture());
  anim.set_integer("Run", 0);
  anim.set_trigger("Attack");
  EXPECT_EQ(other.get_integer("Run"), 1);
  EXPECT_FALSE(other.trigger_set("Attack"));

  // A name of another kind changes nothing: "Attack" is a trigger, "Run" an integer.
  anim.set_integer("Attack", 5);
  anim.set_trigger("Run");
  anim.set_bool("Run", true);
  EXPECT_EQ(anim.get_integer("Run"), 0);
  // A name that is not an integer parameter reads as 0, so the 5 written above was not stored. No
  // frame is stepped here, so nothing else could have changed the values.
  EXPECT_EQ(anim.get_integer("Attack"), 0);
  EXPECT_FALSE(anim.trigger_set("Run"));
  EXPECT_FALSE(anim.get_bool("Run"));
  EXPECT_FALSE(anim.get_bool("Guard"));
  EXPECT_TRUE(anim.trigger_set("Attack"));
}

TEST(Controller, OneAssembledInCodePlaysLikeAParsedOne) {
  AnimatorController c;
  c.name = "by-hand";
  c.default_state = "Idle";
  c.int_params = {{"Run", 1}};
  c.bool_params = {{"Guard", false}};
  c.triggers = {"Go", "Stop"};
  c.clips["loop"] = Clip{"loop", 1, true, {}, {}};
  // A transition needs every condition in its list. On the first step Go is set but Run is 1, so
  // nothing fires and Go stays set; on the second Run is 0, both hold, and only then is Go used
  // up.
  Transition to_run{"Run", {Condition{Condition::Kind::Trigger, "Go"}, Condition{Condition::Kind::IntEquals, "Run", 0}}};
  Transition back{"Idle", {Condition{Condition::Kind::BoolTrue, "Guard"}}};
  // A state names its clip by the key in `clips`, so both states can share the one called "loop".
  c.states["Idle"] = AnimState{"Idle", "loop", 1, {to_run}};
  c.states["Run"] = AnimState{"Run", "loop", 1, {back}};
  // Declared after the controller so that it is destroyed first; the animator inside was given the
  // controller's address.
  Engine engine;
  Animator& a = engine.create("o").add<Animator>(&c);
  a.set_trigger("Go");
  engine.step();
  EXPECT_EQ(a.current_state(), "Idle");  // Run is still 1
  a.set_integer("Run", 0);
  engine.step();
  EXPECT_EQ(a.current_state(), "Run");
  EXPECT_FALSE(a.trigger_set("Go"));
  a.set_bool("Guard", true);
  engine.step();
  EXPECT_EQ(a.current_state(), "Idle");
}

TEST(Pose, PartsInterpolateBetweenTheirOwnKeysAndLoopsWrapToTheFirstKey) {
  const Clip& idle = fixture().clips.at("idle");  // loop 0.5: arm 0 at 0, 90 at 0.25; leg x 1 at 0.25
  // Copied out because the parsed controller is a temporary that ends with this statement. A clip
  // written inside a state is found under that state's name, here "S".
  Clip once = AnimatorController::parse(json::parse(R"({"default": "S", "states": {"S": {"clip": {"length": 1,
      "keys": [{"t": 0.2, "pose": {"arm": {"rot": 10, "s": 2}}}, {"t": 0.6, "pose": {"arm": {"rot": 50}}}]}}}})"),
                                        "test/once.json")
                  .clips.at("S");
  struct Case {
    const Clip* clip;
    float t, arm_rot, arm_sx;
  };
  // For the loop, 0.375 lies halfway from the key at 0.25 (90) to the first key met again at 0.5
  // (0), giving 45. The one-shot holds its first key before 0.2 and its last after 0.6. The second
  // key gives no scale, which counts as 1 rather than keeping 2, so 0.4 gives (2 + 1) / 2 = 1.5.
  for (Case c : {Case{&idle, 0, 0, 1}, Case{&idle, 0.125f, 45, 1}, Case{&idle, 0.25f, 90, 1},
                 Case{&idle, 0.375f, 45, 1}, Case{&once, 0, 10, 2}, Case{&once, 0.4f, 30, 1.5f},
                 Case{&once, 0.9f, 50, 1}}) {
    Pose p = sample_pose(*c.clip, c.t);
    EXPECT_NEAR(p["arm"].rot, c.arm_rot, 1e-3) << c.clip->name << " t=" << c.t;
    EXPECT_NEAR(p["arm"].sx, c.arm_sx, 1e-3) << c.clip->name << " t=" << c.t;
  }
  // A part named by one key only holds it all round; a part never named is absent (rest).
  EXPECT_FLOAT_EQ(sample_pose(idle, 0.1f)["leg"].x, 1);
  EXPECT_FALSE(sample_pose(once, 0.5f).count("leg"));
}

TEST_F(Rig, PoseFollowsTheAnimatorsClock) {
  engine.run_frames(15);  // 0.25 s into idle
  // The arm turns 360 degrees a second here, so a tolerance of 0.1 degree allows the clock to be
  // off by about 0.0003 s.
  EXPECT_NEAR(anim.pose().at("arm").rot, 90, 0.1);
}

TEST(Validation, EachBadFieldNamesTheFileAndTheField) {
  const json base = json::parse(R"({
    "default": "A",
    "params": {"ints": {"N": 0}, "triggers": ["T"]},
    "clips": {"c": {"length": 1}},
    "states": {
      "A": {"clip": {"length": 1, "events": [{"t": 0.5, "op": "T_Mark"}]},
            "transitions": [{"to": "B", "when": ["T"]}]},
      "B": {"clip": "c"}}})");
  // Proves that the base parses, so an error further down must come from the one field that was
  // changed.
  ASSERT_NO_THROW(AnimatorController::parse(base, "bad.json"));

  struct Case {
    const char* pointer;
    json value;
    const char* message;
  };
  // Expected texts are prefixes, so some stop before the variable part. A time must lie from 0 to
  // the clip's length, hence 1.5 and -0.1 against a length of 1. "N" exists but is an integer, so
  // asking for it as a bool is refused as unknown. A braced list of string-first pairs becomes a
  // JSON object.
  const Case cases[] = {
      {"/states/A/clip/events/0/op", "Nope", "bad.json: states.A.clip.events[0].op: unknown operation 'Nope'"},
      {"/states/A/transitions/0/to", "Z", "bad.json: states.A.transitions[0].to: unknown state 'Z'"},
      {"/default", "Q", "bad.json: default: unknown state 'Q'"},
      {"/clips/c/length", 0, "bad.json: clips.c.length: must be above 0"},
      {"/states/A/clip/length", -1, "bad.json: states.A.clip.length: must be above 0"},
      {"/states/A/clip/events/0/t", 1.5, "bad.json: states.A.clip.events[0].t: time"},
      {"/states/A/clip/events/0/t", -0.1, "bad.json: states.A.clip.events[0].t: time"},
      {"/states/A/transitions/0/when/0", "U", "bad.json: states.A.transitions[0].when[0]: unknown trigger 'U'"},
      {"/states/A/transitions/0/when/0", {{"int", "M"}, {"eq", 1}},
       "bad.json: states.A.transitions[0].when[0].int: unknown integer parameter 'M'"},
      {"/states/A/transitions/0/when/0", {{"bool", "N"}},
       "bad.json: states.A.transitions[0].when[0].bool: unknown boolean parameter 'N'"},
      {"/states/A/transitions/0/when", json::array(), "bad.json: states.A.transitions[0]: needs 'when' or 'exit_time'"},
      {"/states/B/clip", "missing", "bad.json: states.B.clip: unknown clip 'missing'"},
      {"/states/B/next", "Z", "bad.json: states.B.next: unknown state 'Z'"},
      {"/clips/c/length", "long", "bad.json: clips.c.length: must be a number"},
      {"/any-state", json::array(), "bad.json: (top): unknown field 'any-state'"},
      {"/states/A/speed", -2, "bad.json: states.A.speed: must not be negative"},
  };
  for (const Case& c : cases) {
    json j = base;
    // Indexing by pointer creates a missing member, which is how the cases for `next`, `speed` and
    // `any-state` add fields that the base lacks.
    j[json::json_pointer(c.pointer)] = c.value;
    try {
      AnimatorController::parse(j, "bad.json");
      // Without this line a bad value that parses quietly would pass the test.
      ADD_FAILURE() << c.pointer << ": no error";
    } catch (const ContentError& e) {
      // rfind with position 0 can match only at the start of the text, so this tests for a prefix.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(Validation, LoadReadsEachFileOnceAndNamesItInErrors) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("aura_anim_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "animations");
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir / "animations" / "ok.json") << R"({"default": "S", "states": {"S": {"clip": {"length": 1}}}})";
  std::ofstream(dir / "animations" / "broken.json") << R"({"default": "S", "states": {"S": {"clip": {"length": 0}}}})";
  set_content_dir(dir);

  const AnimatorController& ok = AnimatorController::load("ok");
  EXPECT_EQ(ok.name, "ok");
  // The same address means that the second call returned the object already loaded instead of
  // parsing the file again.
  EXPECT_EQ(&AnimatorController::load("ok"), &ok);
  try {
    AnimatorController::load("broken");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    // The message gives the path under content/, not the temporary directory actually read, so it
    // is the same wherever the content lies.
    EXPECT_EQ(std::string(e.what()), "content/animations/broken.json: states.S.clip.length: must be above 0");
  }
  EXPECT_THROW(AnimatorController::load("../ok"), ContentError);
  EXPECT_THROW(AnimatorController::load("absent"), ContentError);
  std::filesystem::remove_all(dir);
}

}  // namespace
