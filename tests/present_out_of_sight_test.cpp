// The fight waits while the player cannot see it: a window that loses its focus, is minimised
// or hidden, a page out of sight or under its notice pauses a running fight as its pause button
// does, and it stays paused (the pause panel up) until the player resumes it.
#include <SDL.h>

#include "fight_fixture.h"
#include "present/out_of_sight.h"

using ac::present::OutOfSight;

namespace {

SDL_WindowEvent window_event(Uint8 what) {
  SDL_WindowEvent e{};
  e.type = SDL_WINDOWEVENT;
  e.event = what;
  return e;
}

class OutOfSightFight : public FightTest {
 protected:
  OutOfSight sight;
  // A story fight whose opponent stands next to the player, so that a running fight changes
  // its clock and the opponent's actions within seconds.
  void story_fight() {
    Static_SinTon::this_Level = 1;
    open_and_start("Play_Game", game_mode::kStory);
    place({-2, 0}, {2, 0});
  }
  // The window's steps: the sight rule, then the rules.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      sight.step(*e);
      e->step();
    }
  }
  struct Snapshot {
    float clock;
    int player_health, opponent_health, actions;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot now() const { return {gc->time_Play_Game, pc->current_Player_Health, bc->health, bc->actions_Begun}; }
};

struct Case {
  const char* what;
  void (*hide)(OutOfSight&);
  void (*show)(OutOfSight&);
};

const Case kCases[] = {
    {"the window loses its focus", [](OutOfSight& s) { s.window_event(window_event(SDL_WINDOWEVENT_FOCUS_LOST)); },
     [](OutOfSight& s) { s.window_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)); }},
    {"the window is minimised", [](OutOfSight& s) { s.window_event(window_event(SDL_WINDOWEVENT_MINIMIZED)); },
     [](OutOfSight& s) { s.window_event(window_event(SDL_WINDOWEVENT_RESTORED)); }},
    {"the window is hidden", [](OutOfSight& s) { s.window_event(window_event(SDL_WINDOWEVENT_HIDDEN)); },
     [](OutOfSight& s) { s.window_event(window_event(SDL_WINDOWEVENT_SHOWN)); }},
    {"the page is hidden", [](OutOfSight& s) { s.set(OutOfSight::kPageHidden, true); },
     [](OutOfSight& s) { s.set(OutOfSight::kPageHidden, false); }},
    {"the page's notice covers the game", [](OutOfSight& s) { s.set(OutOfSight::kCovered, true); },
     [](OutOfSight& s) { s.set(OutOfSight::kCovered, false); }},
};

}  // namespace

TEST_F(OutOfSightFight, AFightUnseenStopsWithThePausePanelUpAndGoesOnOnlyWhenResumed) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    story_fight();
    run(120);
    const Snapshot playing = now();
    ASSERT_GT(playing.clock, 0.f);
    ASSERT_FALSE(gc->pauseConvas->active());

    c.hide(sight);
    run(1);
    const Snapshot paused = now();
    run(900);  // 15 s unseen
    EXPECT_EQ(now(), paused) << "the clock, the health or the opponent moved on unseen";
    EXPECT_TRUE(gc->is_Pause_Game);
    EXPECT_TRUE(gc->pauseConvas->active());

    // Seen again, the pause panel waits for the player.
    c.show(sight);
    run(300);
    EXPECT_EQ(now(), paused);
    EXPECT_TRUE(gc->pauseConvas->active());
    ASSERT_TRUE(press("ResumeGame"));
    run(600);
    const Snapshot resumed = now();
    EXPECT_GT(resumed.clock, paused.clock + 9.f);
    EXPECT_GT(resumed.actions, paused.actions) << "the opponent acts again once resumed";
    EXPECT_LT(resumed.player_health, paused.player_health) << "and its blows land again";
    EXPECT_FALSE(gc->pauseConvas->active());
  }
}

TEST_F(OutOfSightFight, AFightThatBecomesUnseenDuringItsCountdownIsPausedAsItStarts) {
  Static_SinTon::this_Level = 1;
  open("Play_Game", game_mode::kStory);
  sight.set(OutOfSight::kCovered, true);
  run(kCountdownFrames + 60);
  EXPECT_FALSE(gc->isLost_Win);
  EXPECT_TRUE(gc->is_Pause_Game);
  EXPECT_TRUE(gc->pauseConvas->active());
  EXPECT_LT(gc->time_Play_Game, 0.05f) << "the fight ran on behind the notice";
}

TEST_F(OutOfSightFight, EveryReasonMustGoBeforeTheGameIsSeenAgain) {
  sight.window_event(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  sight.set(OutOfSight::kCovered, true);
  sight.window_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(sight.unseen());
  sight.set(OutOfSight::kCovered, false);
  EXPECT_FALSE(sight.unseen());
  // Events that say nothing of sight change nothing.
  sight.window_event(window_event(SDL_WINDOWEVENT_MOVED));
  sight.window_event(window_event(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_FALSE(sight.unseen());
}
