#pragma once
// How a build stands and moves. Every opponent plays the same animation controller on the same
// rig, so its clips, their lengths and their event times are shared by all; what differs is
// drawn on top of the sampled pose here: a heavy brute stands wide and low and sways as it
// walks, a giant looms and breathes slowly, a beast crouches forward on bent knees, the lean
// stand upright and light, the small and quick bounce on their toes; each swings into its blows
// and takes its hurts in its own measure. Feet stay where the clip plants them (the legs bend to
// reach them), and every clip still starts and ends on its authored pose, so a change of state
// never jumps. Looks only: it reads the animator and changes nothing.
#include <string_view>

#include "fight/opponent/opponent_look.h"
#include "platform/animation.h"

namespace ac::present::art {

// What a state is, as a stance cares.
enum class Action { Idle, Move, Attack, Guard, Hurt, Power, Enter, Fall };
Action action_of(std::string_view state);

// The pose of a figure of `build` in `state`, `played` seconds (at the state's pace) after the
// state began, playing `clip`. A standard build gets the clip's own pose.
Pose stance_pose(fight::Build build, std::string_view state, const Clip& clip, float played);
// Where in `clip` that pose is taken: a build breathes and steps at its own pace, so a looping
// idle or walk runs faster or slower than the animator; a one-shot keeps the animator's time.
float stance_time(fight::Build build, std::string_view state, const Clip& clip, float played);
// The same for what an animator plays now; its own pose when it plays nothing.
Pose stance_pose(fight::Build build, const Animator& animator);

}  // namespace ac::present::art
