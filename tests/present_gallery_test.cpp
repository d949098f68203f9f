// The gallery screen "Venus" as a player uses it, without a window: its tabs and pages hold every
// hero form, every opponent, every effect and every sound cue; its buttons play sounds and lead
// back to the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/save_keys.h"
#include "game/boot.h"
#include "fight/opponent/opponent_look.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "present/app.h"
#include "present/art_bridge.h"
#include "present/audio/synth.h"
#include "present/effect_preview.h"
#include "present/gallery/gallery.h"

using ac::present::Gallery;

namespace {

struct Venus {
  ac::Engine engine{3};
  Gallery* gallery = nullptr;
  Venus() {
    ac::install_store(ac::Store::in_memory());  // the menu, where Back leads, reads the save
    game::boot();
    ac::present::register_screens();
    engine.load_screen("Venus");
    engine.step();
    gallery = engine.find("Gallery")->get<Gallery>();
  }
  // Opens the tab by its button, then walks its pages with ">" and gathers what each shows.
  template <class F>
  int walk(int tab, F&& on_object) {
    press_tab(tab);
    int pages = gallery->page_count();
    for (int p = 0; p < pages; ++p) {
      EXPECT_EQ(gallery->page(), p);
      for (ac::GameObject* o : engine.objects())
        if (o->active()) on_object(*o);
      EXPECT_TRUE(ac::press_button(engine, "Gallery_Next"));
      engine.step();
    }
    EXPECT_EQ(gallery->page(), 0) << "the last page's > leads back to the first";
    return pages;
  }
  void press_tab(int tab) {
    ac::Widget* button = nullptr;
    for (ac::GameObject* o : engine.objects())
      if (auto* w = o->get<ac::Widget>(); w && w->op == "Gallery_Tab" && w->arg.i == tab) button = w;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->press());  // (it builds the tab's page: not inside the loop over objects)
    engine.step();
    ASSERT_EQ(gallery->tab(), tab);
  }
};

}  // namespace

TEST(Gallery, HeroesTabShowsEveryHeroInEveryFormWithItsName) {
  Venus v;
  std::set<std::string> expected, shown, names;
  std::set<int> heroes;
  for (auto& e : ac::present::hero_look_entries()) expected.insert(e.look);
  int greyed = 0;
  v.walk(Gallery::Heroes, [&](ac::GameObject& o) {
    if (auto* c = o.get<ac::CharacterLook>()) {
      shown.insert(c->look);
      // Skips a five-character prefix; stoi then stops at the first non-digit, so "12/0" after the
      // prefix gives hero 12 and all forms of one hero fall together.
      heroes.insert(std::stoi(c->look.substr(5)));
      // The not-yet-owned look (level 0) is shown greyed, and only it.
      EXPECT_EQ(c->greyed, c->look.substr(c->look.size() - 2) == "/0") << c->look;
      greyed += c->greyed;
    }
    if (auto* w = o.get<ac::Widget>(); w && w->kind == ac::Widget::Kind::Text &&
                                       (w->text.find(" - form ") != std::string::npos || w->text.find("(locked)") != std::string::npos))
      names.insert(w->text);
  });
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(heroes.size(), 13u);
  EXPECT_GT(greyed, 0);
  // A set drops repeats, so two forms sharing a caption would make this count fall short.
  EXPECT_EQ(names.size(), expected.size()) << "every form has its own name under it";
}

TEST(Gallery, OpponentsTabShowsEveryOpponentLook) {
  Venus v;
  std::set<std::string> shown, expected;
  for (auto& e : ac::present::boss_look_entries()) expected.insert(e.look);
  std::set<float> feet, statures;
  v.walk(Gallery::Opponents, [&](ac::GameObject& o) {
    if (auto* c = o.get<ac::CharacterLook>()) {
      shown.insert(c->look);
      // Each at its build's stature, all standing on their row's ground.
      EXPECT_EQ(c->stature, fight::look_stature(c->look)) << c->look;
      statures.insert(c->stature);
      // The position is the figure's centre, so half the height below it is where the feet are.
      // The set compares floats exactly: two grounds in total means each row keeps the same ground
      // on every page.
      feet.insert(o.position.y - c->height / 2);
    }
  });
  EXPECT_EQ(shown, expected);
  EXPECT_GE(shown.size(), 25u);
  EXPECT_GE(statures.size(), 4u);
  EXPECT_EQ(feet.size(), 2u) << "two rows of cards, two grounds";
}

TEST(Gallery, EffectsTabPlaysEveryEffectInALoopWithinItsCard) {
  Venus v;
  std::set<std::string> shown;
  size_t expected = ac::present::gallery_effects().size();
  v.walk(Gallery::Effects, [&](ac::GameObject& o) {
    if (auto* e = o.get<ac::EffectLook>()) {
      auto* pv = o.get<ac::present::EffectPreview>();
      // Leaves only the lambda, before pv is dereferenced; the walk goes on to the next object.
      ASSERT_NE(pv, nullptr) << o.name;
      EXPECT_GT(pv->period, 0.f);
      EXPECT_LE(e->size, 1.f);
      // Joined as family/state, so family "hit" with state "5_Exploy_Big" gives
      // "hit/5_Exploy_Big". Repeated keys collapse, so the count below also fails if two cards
      // show the same effect.
      shown.insert(e->family + "/" + pv->state);
    }
    if (auto* p = o.get<ac::ParticleEffect>()) {
      EXPECT_TRUE(p->is_playing() && p->loop) << p->effect;
      shown.insert("particle/" + p->effect);
    }
  });
  EXPECT_EQ(shown.size(), expected);
  for (const char* must : {"hit/5_Exploy_Big", "hit/12_Tele", "aura/3_SUp_Yellow", "aura/5_Dash_Blood",
                           "skill/spirit_bomb", "skill/beam", "particle/aura_flame"})
    EXPECT_TRUE(shown.count(must)) << must;

  // Looping: a one-shot preview starts over after its length and a short rest.
  v.press_tab(Gallery::Effects);
  ac::GameObject* boom = nullptr;
  // Turns pages until the effect's object exists, then stays there, so the pointer remains good
  // for the steps below.
  for (int p = 0; p < v.gallery->page_count() && !boom; ++p) {
    v.gallery->show(Gallery::Effects, p);
    v.engine.step();
    boom = v.engine.find("hit/5_Exploy_Big");
  }
  ASSERT_NE(boom, nullptr);
  auto* pv = boom->get<ac::present::EffectPreview>();
  float seen_max = 0;
  bool wrapped = false;
  float last = pv->time;
  for (int i = 0; i < 240; ++i) {
    v.engine.step();
    // Time only falls when the preview starts over.
    if (pv->time < last) wrapped = true;
    last = pv->time;
    seen_max = std::max(seen_max, pv->time);
  }
  EXPECT_TRUE(wrapped);
  // Time is sampled once per step, so the highest value seen may stop a little short of the full
  // period; 90% is enough.
  EXPECT_GE(seen_max, pv->period * 0.9f);
}

TEST(Gallery, EverySoundCueHasAButtonThatPlaysIt) {
  Venus v;
  std::set<std::string> buttons;
  v.walk(Gallery::Sounds, [&](ac::GameObject& o) {
    if (auto* w = o.get<ac::Widget>(); w && w->op == "Gallery_Play_Sound") buttons.insert(w->arg.s);
  });
  auto clips = ac::present::audio::clip_names();
  EXPECT_EQ(buttons, std::set<std::string>(clips.begin(), clips.end()));

  v.press_tab(Gallery::Sounds);
  v.engine.audio().clear_history();
  // The clip's button, on whichever page it is: the pages are turned with ">" until it shows.
  auto press_clip = [&](const std::string& clip) {
    for (int p = 0; p < v.gallery->page_count(); ++p) {
      for (ac::GameObject* o : v.engine.objects())
        if (auto* w = o->get<ac::Widget>(); w && w->op == "Gallery_Play_Sound" && w->arg.s == clip && w->visible())
          return w->press();
      if (!ac::press_button(v.engine, "Gallery_Next")) return false;
      v.engine.step();
    }
    return false;
  };
  ASSERT_TRUE(press_clip("Audio_Dash"));
  ASSERT_TRUE(press_clip("music_fight"));
  const auto& h = v.engine.audio().history();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].clip, "Audio_Dash");
  EXPECT_FALSE(h[0].music);
  EXPECT_EQ(h[1].clip, "music_fight");
  EXPECT_TRUE(h[1].music && h[1].loop);
  v.engine.audio().take_stops();
  ASSERT_TRUE(ac::press_button(v.engine, "Gallery_Stop_Music"));
  EXPECT_EQ(v.engine.audio().take_stops(), std::vector<uint64_t>{h[1].source});
}

TEST(Gallery, PagesWrapBothWaysAndBackLeadsToTheMenu) {
  Venus v;
  v.press_tab(Gallery::Heroes);
  int last = v.gallery->page_count() - 1;
  // With a single page, wrapping back could not be told from staying put.
  ASSERT_GT(last, 0);
  ASSERT_TRUE(ac::press_button(v.engine, "Gallery_Prev"));
  v.engine.step();
  EXPECT_EQ(v.gallery->page(), last);
  // Only the page on view is on screen: the previous page's characters are gone.
  int characters = 0;
  for (ac::GameObject* o : v.engine.objects())
    if (o->active() && o->get<ac::CharacterLook>()) ++characters;
  // None would mean an empty last page; more than 12 would mean figures left over from another
  // page.
  EXPECT_GE(characters, 1);
  EXPECT_LE(characters, 12);

  ASSERT_TRUE(ac::press_button(v.engine, "Back_To_Menu"));
  v.engine.step();
  EXPECT_EQ(v.engine.screen_name(), "Menu_Game");
}

// What a player reads: no label on the effects and sounds tabs is an animation's or a clip's own
// name, and every effect and sound has one of its own.
TEST(Gallery, EffectsAndSoundsAreLabelledInWordsNotByTheirInternalNames) {
  using ac::present::effect_title;
  using ac::present::sound_title;
  EXPECT_EQ(effect_title("aura", "5_Dash_Blood"), (std::pair<std::string, std::string>{"Dash", "Blood red"}));
  EXPECT_EQ(effect_title("hit", "13_Kockage_4_Slast").second, "Four slashes");
  EXPECT_EQ(sound_title("Audio_Exploy_1"), "Explosion");
  // A name the table does not know yet still reads as words.
  EXPECT_EQ(effect_title("skill", "new_thing").second, "New thing");
  EXPECT_EQ(sound_title("Audio_New_Cue"), "New Cue");

  std::set<std::string> effects, sounds;
  for (const auto& [family, state] : ac::present::gallery_effects()) {
    const auto [kind, name] = effect_title(family, state);
    SCOPED_TRACE(family + "/" + state);
    for (const std::string& s : {kind, name}) {
      EXPECT_EQ(s.find('_'), std::string::npos);
      EXPECT_FALSE(s.empty());
      EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(s[0])));
    }
    effects.insert(kind + "/" + name);
  }
  EXPECT_EQ(effects.size(), ac::present::gallery_effects().size()) << "two effects read the same";
  for (const std::string& clip : ac::present::audio::clip_names()) {
    const std::string t = sound_title(clip);
    EXPECT_EQ(t.find('_'), std::string::npos) << clip;
    EXPECT_EQ(t.find("Audio"), std::string::npos) << clip;
    sounds.insert(t);
  }
  EXPECT_EQ(sounds.size(), ac::present::audio::clip_names().size()) << "two sounds read the same";

  Venus v;
  v.walk(Gallery::Effects, [&](ac::GameObject& o) {
    if (auto* w = o.get<ac::Widget>(); w && w->kind == ac::Widget::Kind::Text && o.name != "Page" && o.name != "Title") {
      EXPECT_EQ(w->text.find('_'), std::string::npos) << w->text;
    }
  });
}

TEST(Gallery, ALongLabelWrapsAtSpacesIntoLinesThatFit) {
  using ac::present::wrap_label;
  EXPECT_EQ(wrap_label("Tusk  Lv 7", 20), (std::vector<std::string>{"Tusk Lv 7"}));
  EXPECT_EQ(wrap_label("Bulwark Lv 13, 33, 53, 73", 20), (std::vector<std::string>{"Bulwark Lv 13, 33,", "53, 73"}));
  EXPECT_EQ(wrap_label("Averyveryverylongname Lv 1", 10), (std::vector<std::string>{"Averyveryverylongname", "Lv 1"}));
  EXPECT_TRUE(wrap_label("", 20).empty());
}

// The opponents tab shows the story's opponents met so far by name; those further on are greyed
// and only say where they wait, until the story reaches them.
TEST(Gallery, StoryOpponentsNotMetYetAreGreyedAndUnnamedUntilTheStoryReachesThem) {
  for (int open : {1, 150}) {
    SCOPED_TRACE(open);
    Venus v;
    ac::store().SetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE, open);
    int greyed = 0, named_story = 0;
    std::set<std::string> unmet_labels;
    v.walk(Gallery::Opponents, [&](ac::GameObject& o) {
      if (auto* c = o.get<ac::CharacterLook>()) greyed += c->greyed;
      if (auto* w = o.get<ac::Widget>(); w && w->kind == ac::Widget::Kind::Text) {
        if (w->text.find("Not met yet") != std::string::npos) unmet_labels.insert(w->text);
        if (w->text.find("Lv ") != std::string::npos && w->text.find("Not met") == std::string::npos) ++named_story;
      }
    });
    if (open == 150) {
      EXPECT_EQ(greyed, 0);
      EXPECT_TRUE(unmet_labels.empty());
    } else {
      EXPECT_GT(greyed, 10);
      EXPECT_GE(unmet_labels.size(), 1u) << "a greyed card says where it waits";
      EXPECT_GE(named_story, 1) << "level 1's opponent is met";
    }
  }
}
