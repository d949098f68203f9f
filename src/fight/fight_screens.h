#pragma once
namespace fight {
// Registers the fight screens "Play_Game" and "Play" (safe to call again).
void register_fight_screens();
}  // namespace fight
