/*
 * Drives an Engine frame by frame and compares what its objects did with an exact order or count.
 * Small probe components write hook calls and contacts to lists or run a callback given by the
 * test; objects are created, given probes, advanced with step or run_frames, and then the results
 * are checked. on_create waits for the next step or start_pending, so tests that call a Recorder's
 * operation run one of these first. A frame adds 1/60 s times time_scale to game time, and
 * frame_count still reads 0 inside the first frame, which callbacks use to choose the frame they
 * act in.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/widgets.h"

using namespace ac;

namespace {
// Records the order in which hooks run across objects.
struct Recorder : Component {
  // Borrowed from the test. Tests declare the list after the Engine, so it is gone before the
  // Engine is; that works because Recorder has no on_destroy that would write to it. Adding one
  // would require the opposite order.
  std::vector<std::string>* out;
  std::string id;
  Recorder(std::vector<std::string>* o, std::string i) : out(o), id(std::move(i)) {}
  static const OpTable<Recorder> operations;
  void on_create() override {
    out->push_back(id + ":create");
    // "Ping" becomes known on an object here, so it cannot be called before on_create has run.
    register_ops(operations);
  }
  void on_frame() override { out->push_back(id + ":frame"); }
  void after_frame() override { out->push_back(id + ":after"); }
  void late_after_frame() override { out->push_back(id + ":late"); }
};
// Logs the id and the integer argument, so {2} sent to "a" appears as "a:ping2".
const OpTable<Recorder> Recorder::operations{
    "Recorder", {{"Ping", [](Recorder& r, const OpArg& a) { r.out->push_back(r.id + ":ping" + std::to_string(a.i)); }}}};
}  // namespace

TEST(Engine, HooksRunInFrameOrderAndCreationOrder) {
  Engine e;
  std::vector<std::string> log;
  e.create("a").add<Recorder>(&log, "a");
  e.create("b").add<Recorder>(&log, "b");
  e.step();
  // The late pass waits for every object's after_frame: a camera made first still frames
  // where the fighters made after it were clamped.
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "b:create", "a:frame", "b:frame", "a:after", "b:after",
                                           "a:late", "b:late"}));
}

TEST(Engine, ScheduledCallsRunInDueOrderInGameTimeAndStopWithTheirObject) {
  Engine e;
  std::vector<std::string> log;
  GameObject& a = e.create("a");
  a.add<Recorder>(&log, "a");
  GameObject& b = e.create("b");
  b.add<Recorder>(&log, "b");
  e.start_pending();
  // Scheduled out of due order on purpose: the call due at 0.5 s is queued before the one due at
  // 0.1 s, yet must run after it.
  e.invoke(a, "Ping", 0.5f, {2});
  e.invoke(a, "Ping", 0.1f, {1});
  e.invoke(b, "Ping", 0.3f, {9});
  log.clear();
  e.time_scale = 0;  // paused: nothing comes due
  e.run_frames(60);
  for (auto& l : log) EXPECT_EQ(l.find("ping"), std::string::npos) << l;
  e.time_scale = 1;
  // Its call due at 0.3 s must vanish with it, although that moment falls within the frames run
  // below.
  e.destroy(b);
  log.clear();
  // 40 frames are about 0.67 s of game time, enough for both remaining calls. The 60 paused frames
  // before them added nothing.
  e.run_frames(40);
  std::vector<std::string> pings;
  for (auto& l : log)
    if (l.find("ping") != std::string::npos) pings.push_back(l);
  EXPECT_EQ(pings, (std::vector<std::string>{"a:ping1", "a:ping2"}));
  EXPECT_EQ(e.scheduled_count(), 0u);
}

TEST(Engine, ScreenLoadDestroysEveryObjectOfThePreviousScreen) {
  // Screens are registered without an Engine; the builder receives the one that loads the screen.
  Screens::add("TestA", [](Engine& e) { e.create("only_a").tag = "A"; });
  Screens::add("TestB", [](Engine& e) { e.create("only_b"); });
  Engine e;
  e.load_screen("TestA");
  ASSERT_NE(e.find_with_tag("A"), nullptr);
  // The asynchronous load only takes effect in the next step, so until then the handle is not
  // done.
  auto h = e.load_screen_async("TestB");
  EXPECT_FALSE(h.is_done());
  e.step();
  EXPECT_TRUE(h.is_done());
  EXPECT_EQ(e.find("only_a"), nullptr);
  EXPECT_NE(e.find("only_b"), nullptr);
  EXPECT_EQ(e.object_count(), 1u);
  // Outside a frame a reload happens at once: the builder runs again, the old object is gone and
  // the count stays 1. Together with the two loads before, it makes 3.
  e.reload_screen();
  EXPECT_EQ(e.object_count(), 1u);
  EXPECT_EQ(e.screen_loads(), 3);
}

TEST(Engine, FindChildAndRefsSurviveDestruction) {
  Engine e;
  GameObject& root = e.create("root");
  GameObject& mid = e.create("mid", &root);
  GameObject& leaf = e.create("leaf", &mid);
  // Each part between slashes names a child one level further down; a name without a match gives
  // null.
  EXPECT_EQ(root.find_child("mid/leaf"), &leaf);
  EXPECT_EQ(root.find_child("nope"), nullptr);
  // A raw pointer to leaf would dangle after the destruction. The reference turns false instead,
  // even though leaf is destroyed only indirectly, as a grandchild of root.
  ObjectRef r(&leaf);
  e.destroy(root);
  e.step();
  EXPECT_FALSE(r);
  EXPECT_EQ(e.object_count(), 0u);
}

TEST(Engine, WorldPositionFollowsParentsAndInactiveParentHidesChildren) {
  Engine e;
  GameObject& p = e.create("p");
  p.position = {10, 5, 0};
  p.scale = {2, 2, 1};
  GameObject& c = e.create("c", &p);
  c.position = {1, 1, 0};
  // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 = 12
  // and 5 + 2 * 1 = 7.
  EXPECT_EQ(c.world_position(), (Vec3{12, 7, 0}));
  // The inverse of the sum above: to stand at the world origin the child needs the local position
  // (-5, -2.5, 0).
  c.set_world_position({0, 0, 0});
  EXPECT_EQ(c.world_position(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(c.active());
  p.set_active(false);
  EXPECT_FALSE(c.active());
  // Each answer follows at once what changed since the last ask: a flag, a parent, destruction.
  GameObject& q = e.create("q");
  c.set_parent(&q);
  EXPECT_TRUE(c.active());
  q.set_active(false);
  EXPECT_FALSE(c.active());
  q.set_active(true);
  EXPECT_TRUE(c.active());
  // The child counts as inactive at once, with no step in between, while its own flag stays true:
  // active() depends on the parents, active_self() does not.
  e.destroy(q);
  EXPECT_FALSE(c.active());
  EXPECT_TRUE(c.active_self());
}

namespace {
struct ContactLog : Component {
  std::vector<std::string> tags;
  void on_contact(const Contact& c) override { tags.push_back(c.other_tag); }
};
}  // namespace

TEST(Physics, SensorsReportBeginContactWithTheOtherTagOnce) {
  Engine e;
  GameObject& mover = e.create("mover");
  mover.tag = "Player_Collider";
  mover.position = {-5, 0, 0};
  auto& rb = mover.add<RigidBody2D>();
  // 30 units a second for 20 frames is about 10 units, from x = -5 to about 5. The overlap with
  // the wall lasts several frames, but a contact is reported when it begins, so each side logs one
  // tag.
  rb.velocity = {30, 0};
  mover.add<Collider2D>();
  auto& log = mover.add<ContactLog>();
  GameObject& wall = e.create("wall");
  wall.tag = "Wall 3";
  auto& wc = wall.add<Collider2D>();
  wc.size = {1, 20};
  auto& wlog = wall.add<ContactLog>();
  e.run_frames(20);
  EXPECT_EQ(log.tags, (std::vector<std::string>{"Wall 3"}));
  EXPECT_EQ(wlog.tags, (std::vector<std::string>{"Player_Collider"}));
  EXPECT_GT(mover.position.x, 0.f);  // moved by its velocity, passed through the sensor
}

TEST(Physics, BodiesAtRestThatCodeMovesTogetherStillMeet) {
  Engine e;
  GameObject& a = e.create("a");
  a.tag = "Player_Collider";
  a.add<RigidBody2D>();
  a.add<Collider2D>();
  auto& log = a.add<ContactLog>();
  GameObject& b = e.create("b");
  b.tag = "Ball";
  b.position = {0, 5, 0};
  b.add<RigidBody2D>();
  b.add<Collider2D>();
  e.run_frames(90);  // long enough at rest for a body to fall asleep
  // Writes the position directly, with no velocity, so the physics side has to notice the move
  // itself and test two resting bodies for overlap.
  a.position = b.position;
  e.run_frames(2);
  EXPECT_EQ(log.tags, (std::vector<std::string>{"Ball"}));
}

TEST(Widgets, ButtonsRefuseWhenHiddenOrNotInteractable) {
  Engine e;
  std::vector<std::string> log;
  GameObject& ctl = e.create("ctl");
  ctl.add<Recorder>(&log, "c");
  // Runs ctl's on_create, which registers the "Ping" that the button calls.
  e.start_pending();
  GameObject& panel = make_panel(e, "panel", nullptr, {0.5f, 0.5f}, {}, {400, 300}).object();
  Widget& b = make_button(e,
      {.name = "b", .parent = &panel, .anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {100, 50}, .target = &ctl,
      .op = "Ping"});
  // The argument is read at the press, so setting it after the button was made still counts.
  b.arg.i = 7;
  // Finds the button by the name of its operation. Of the three attempts here this one alone goes
  // through: the next meets a disabled button and the last a hidden parent, which is why the log
  // holds a single "c:ping7".
  EXPECT_TRUE(press_button(e, "Ping"));
  b.interactable = false;
  EXPECT_FALSE(b.press());
  b.interactable = true;
  panel.set_active(false);
  EXPECT_FALSE(press_button(e, "Ping"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:ping7"), 1);
  Widget::Rect r = b.screen_rect();
  // Both anchors are centred, so the left edge lies half the button's width of 100 left of the
  // middle. The rectangle is available even while the panel is hidden.
  EXPECT_FLOAT_EQ(r.x, kReferenceWidth / 2 - 50);
}

namespace {
// Runs a callback from its on_frame hook.
struct OnFrame : Component {
  std::function<void()> f;
  explicit OnFrame(std::function<void()> fn) : f(std::move(fn)) {}
  void on_frame() override { f(); }
};
struct OnDestroy : Component {
  std::function<void()> f;
  explicit OnDestroy(std::function<void()> fn) : f(std::move(fn)) {}
  void on_destroy() override { f(); }
};
}  // namespace

namespace {
// Overrides no hook itself: it runs its base's.
struct QuietRecorder : Recorder {
  using Recorder::Recorder;
};
// Has no hooks, so it can occupy a place on an object without adding to a log.
struct Plain : Component {};
}  // namespace

TEST(Engine, HooksKeepCreationOrderWhenComponentsArriveLaterOrInsideAFrame) {
  Engine e;
  std::vector<std::string> log;
  // The names are out of alphabetical order so that creation order, a z b c, cannot be confused
  // with sorting.
  GameObject& a = e.create("a");
  GameObject& z = e.create("z");
  GameObject& b = e.create("b");
  GameObject& c = e.create("c");
  c.add<Recorder>(&log, "c");
  b.add<Plain>();
  e.step();
  a.add<QuietRecorder>(&log, "a");  // a hook of a base class, on an object older than c
  b.add<OnFrame>([&] {
    // z is older than b, so the frame pass has already gone by it. Its new component waits for the
    // next frame, where z:create comes first and its hooks then run between those of a and c.
    if (e.frame_count() == 1) z.add<Recorder>(&log, "z");  // while the frame pass walks b
  });
  log.clear();
  e.run_frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:frame", "c:frame", "a:after", "c:after", "a:late", "c:late",
                                           "z:create", "a:frame", "z:frame", "c:frame", "a:after", "z:after",
                                           "c:after", "a:late", "z:late", "c:late"}));
}

TEST(Engine, GetFindsTheFirstComponentOfAKindAndOnesAddedAfterAMiss) {
  Engine e;
  std::vector<std::string> log;
  GameObject& o = e.create("o");
  // Asks before anything is there, so a remembered miss would show up once the components are
  // added.
  EXPECT_EQ(o.get<Recorder>(), nullptr);
  Plain& plain = o.add<Plain>();
  QuietRecorder& first = o.add<QuietRecorder>(&log, "1");
  o.add<Recorder>(&log, "2");
  // A derived type counts as a match, so the QuietRecorder added first wins over the exact
  // Recorder after it. Asking twice checks that a repeated lookup agrees.
  EXPECT_EQ(o.get<Recorder>(), &first);
  EXPECT_EQ(o.get<Recorder>(), &first);
  EXPECT_EQ(o.get<Component>(), &plain);
  EXPECT_EQ(o.get<OnFrame>(), nullptr);
  OnFrame& later = o.add<OnFrame>([] {});
  EXPECT_EQ(o.get<OnFrame>(), &later);
}

TEST(Engine, FindWithTagFollowsEveryChangeOfTheScene) {
  Engine e;
  GameObject& first = e.create("first");
  GameObject& second = e.create("second");
  GameObject& holder = e.create("holder");
  EXPECT_EQ(e.find_with_tag("T"), nullptr);
  // The tag is a plain field and the engine is not told of the write, so the search must see the
  // new value by itself.
  second.tag = "T";
  EXPECT_EQ(e.find_with_tag("T"), &second);
  first.tag = "T";
  EXPECT_EQ(e.find_with_tag("T"), &first);  // the first in creation order
  first.set_active(false);
  EXPECT_EQ(e.find_with_tag("T"), &second);
  second.set_parent(&holder);
  holder.set_active(false);
  // Both carriers of the tag are still there: first is switched off itself, second is hidden by
  // its parent.
  EXPECT_EQ(e.find_with_tag("T"), nullptr);
  GameObject& third = e.create("third");
  // New objects have an empty tag. holder has one too and is older, but it is inactive and so is
  // skipped.
  EXPECT_EQ(e.find_with_tag(""), &third);
  third.tag = "T";
  EXPECT_EQ(e.find_with_tag("T"), &third);
  EXPECT_EQ(e.find_with_tag(""), nullptr);
  holder.set_active(true);
  EXPECT_EQ(e.find_with_tag("T"), &second);
  // Unlike destroy, this is used without a following step: the next search must already pass over
  // the object.
  e.destroy_now(second);
  EXPECT_EQ(e.find_with_tag("T"), &third);
  third.tag = "U";
  EXPECT_EQ(e.find_with_tag("T"), nullptr);
  EXPECT_EQ(e.find_with_tag("U"), &third);
}

TEST(Engine, DestroyingFromInsideAFrameIsSafeAndOnDestroyMayDestroyMore) {
  Engine e;
  int frames_after = 0, destroyed = 0;
  GameObject& aura = e.create("aura");
  aura.add<OnDestroy>([&] { ++destroyed; });
  GameObject& owner = e.create("owner");
  owner.add<OnDestroy>([&] { ++destroyed, e.destroy(aura); });
  GameObject& killer = e.create("killer");
  std::vector<uint64_t> victims;
  // Ids rather than references are kept, and each is looked up at the moment of its destruction.
  for (int i = 0; i < 5; ++i) victims.push_back(e.create("v").id());
  GameObject& last = e.create("last");
  last.add<OnFrame>([&] { ++frames_after; });
  // Acts in the second frame. The victims stand between killer and last in the running pass and
  // owner stands before killer, so objects vanish on both sides of the current one. Only killer
  // and last remain.
  killer.add<OnFrame>([&] {
    if (e.frame_count() != 1) return;
    for (uint64_t id : victims) e.destroy_now(*e.get(id));
    e.destroy_now(owner);
  });
  e.run_frames(3);
  EXPECT_EQ(frames_after, 3);  // the object after the destroyed ones still ran every frame
  EXPECT_EQ(destroyed, 2);     // the owner, and the aura its on_destroy took along
  EXPECT_EQ(e.object_count(), 2u);
}

TEST(Engine, ACallThatReschedulesItselfWithNoDelayRunsOncePerFrame) {
  Engine e;
  GameObject& o = e.create("o");
  int calls = 0;
  // set_op attaches the operation directly, so no component and no start_pending are needed.
  o.set_op("Again", [&](const OpArg&) {
    ++calls;
    // Were this call taken up in the pass that is running, the frame would never end. It waits for
    // the next one, which leaves 3 calls made and 1 still scheduled after three frames.
    e.invoke(o, "Again", 0);
  });
  e.invoke(o, "Again", 0);
  e.run_frames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(e.scheduled_count(), 1u);
}

TEST(Engine, ReloadAskedForInsideAFrameWaitsForItsEnd) {
  int builds = 0;
  Screens::add("TestReload", [&](Engine& e) {
    ++builds;
    GameObject& a = e.create("a");
    a.add<OnFrame>([&e] {
      // Reloading at once would destroy this object and the callback being executed. The reload
      // runs at the end of the same step, and since frame_count is then past 0, the rebuilt object
      // does not ask again.
      if (e.frame_count() == 0) e.reload_screen();
    });
    e.create("b");
  });
  Engine e;
  e.load_screen("TestReload");
  e.step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(e.object_count(), 2u);
}

TEST(Engine, ANegativeOrNaNTimeScaleStopsTimeInsteadOfRunningItBackwards) {
  Engine e;
  // NaN is not less than zero, so a test for negative values alone would let it through.
  for (float scale : {-1.0f, std::nanf("")}) {
    e.time_scale = scale;
    e.run_frames(5);
    EXPECT_EQ(e.time(), 0.0) << scale;
  }
  e.time_scale = 1;
  e.step();
  // A NaN once added to the time would stay there, so one normal step giving 1/60 s shows that the
  // earlier frames left no trace.
  EXPECT_NEAR(e.time(), 1.0 / 60, 1e-6);
}
