#pragma once
// The start screen "Menu_Game" in its first, small form: the title and five buttons.
//   "Story"    -> the story map (screen "Level_Story_Mode")
//   "Challenge" -> the challenge ladders (screen "Challenge_Mode"), on the list of heroes
//   "3Vs3"     -> the 3Vs3 set-up (screen "3Vs3_Mode"), on the planet list
//   "Training" -> a training fight against a random opponent (screen "Play")
//   "Gallery"  -> the art and sound gallery (screen "Venus")
//   "Quit"     -> asks "Leave the game?": "Quit" ends the program, "Stay" closes the question;
//                 not shown where the program cannot end itself (a browser's tab)
#include "platform/object.h"

namespace menu {

class Menu_Hub : public ac::Component {
 public:
  static const ac::OpTable<Menu_Hub> operations;  // the start menu's buttons
  void on_create() override;
  void On_Go_Story_Mode();
  void On_Go_Challenge_Mode();
  void On_Go_3Vs3_Mode();
  void On_Training();
  void On_Gallery();
  void Ask_Quit();
  void Cancel_Quit();
  void On_Quit();
  ac::GameObject* quit_confirm = nullptr;  // the question, over the menu
};

// Reads and checks the menu's layout (content/screens/menu.json); a ContentError names the
// file and the field.
void check_menu_layout();
// Registers the screen "Menu_Game". Safe to call more than once.
void register_menu_hub();

}  // namespace menu
