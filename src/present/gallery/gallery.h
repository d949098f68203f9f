#pragma once
// The gallery screen "Venus": every hero form with its name, every opponent, every effect
// playing in a loop and every sound cue on a button, in four tabs with paging, and a way back
// to the menu.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace ac::present {

class Gallery : public Component {
 public:
  static const OpTable<Gallery> operations;
  enum Tab { Heroes = 0, Opponents = 1, Effects = 2, Sounds = 3 };
  static constexpr int kTabs = 4;

  void on_create() override;
  void show(int tab, int page);
  int tab() const { return tab_; }
  int page() const { return page_; }
  int page_count() const;

 private:
  // `height`: a standard figure's, feet to head; each look stands at its build's stature of it.
  void build_looks(const std::vector<std::pair<std::string, std::string>>& looks, int per_page, float height);
  void build_effects();
  void build_sounds();
  int item_count() const;
  int per_page() const;

  int tab_ = Heroes;
  int page_ = 0;
  ObjectRef content_;
  ObjectRef page_text_;
  std::vector<ObjectRef> tab_buttons_;
};

// Every effect the gallery shows, as (family, state); family "particle" is a particle effect.
std::vector<std::pair<std::string, std::string>> gallery_effects();
// Puts an effect playing in a loop, scaled to fit `box` (reference pixels) around `centre`.
GameObject& place_effect(Engine& e, GameObject* parent, const std::string& family, const std::string& state,
                         Vec2 centre, Vec2 box);

// What a player reads under an effect: what kind of effect (first line) and which one (second),
// never the animation's own name.
std::pair<std::string, std::string> effect_title(const std::string& family, const std::string& state);
// What a player reads on a sound's button.
std::string sound_title(const std::string& clip);
// A label broken at spaces into lines of at most `chars` letters each (a longer word keeps its
// own line), so a long one wraps instead of shrinking.
std::vector<std::string> wrap_label(const std::string& label, size_t chars);

// How many gallery entries each tab holds (for tests and the benchmark).
int gallery_item_count(int tab);

// Registers the screen "Venus".
void register_gallery();

}  // namespace ac::present
