#pragma once
// Names for the small numbers the fight passes around. The values are what the store, the
// carry-over fields, content files and operation arguments hold, so they stay plain integers.
#include <cstdint>

// `Static_SinTon::game_Mode_Choose`: which kind of fight the next fight screen plays.
namespace game_mode {
inline constexpr int32_t kTraining = 0;
inline constexpr int32_t kStory = 1;
inline constexpr int32_t kChallenge = 2;
inline constexpr int32_t k3Vs3 = 3;
}  // namespace game_mode

// What a blow does to the fighter it reaches (the last argument of Add_Hit_Effect).
namespace hit_kind {
inline constexpr int kNone = 0;
inline constexpr int kNormal = 1;            // a share of the attack, hurt
inline constexpr int kKnockBack = 2;         // a share of the attack, hurt, knock-back 80
inline constexpr int kSkill = 3;             // per-hit damage of the running skill 2 or 3
inline constexpr int kSkillKnockBack = 4;    // as kSkill, knock-back 90
inline constexpr int kStagger = 5;           // no damage, hurt, knock-back 90
inline constexpr int kSkill1Projectile = 6;  // the skill-1 damage
inline constexpr int kLast = 6;
}  // namespace hit_kind

// Who a blow handed to Add_Hit_Effect is for; any other number shows the effect only.
namespace hit_victim {
inline constexpr int kNobody = 0;
inline constexpr int kPlayer = 1;
inline constexpr int kOpponent = 2;
}  // namespace hit_victim

// The player's actions: the argument of `Player_Controll_Animation`, one per fight button.
namespace fighter_action {
inline constexpr int kDash = 0;
inline constexpr int kAttack = 1;
inline constexpr int kDefence = 2;
inline constexpr int kCharge = 3;
inline constexpr int kAwakening = 4;
inline constexpr int kSkill1 = 5;
inline constexpr int kSkill2 = 6;
inline constexpr int kSkill3 = 7;
}  // namespace fighter_action
