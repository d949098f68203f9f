/*
 * Runs the aura round the hero screen's model and the awakening show that interrupts it.
 * Set_Shaiyan_Up_Level raises the blocker, idles the body effect and starts the animation; the
 * animation's events then come back through the operations table, and End_All_Ani_Shaiyan undoes
 * all three. show_colour_ is the one record of whether a show is running, so every start needs its
 * end event before input returns.
 */
#include "menu/shaiya_ui_effect.h"

#include "fight/effects/shaiyan_effect.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {
const ac::PlayedBy kMenuAuraPlays{"menu_aura", "the hero screen's awakening show", {"Shaiya_Ui_Effect_Controller"}};

// Where the aura waits while no model is placed.
constexpr ac::Vec3 kParked{200, 200, 200};

// The two objects a show hides, and the blocker it shows.
void show(ac::ObjectRef& r, bool shown) {
  // A reference that yields no object is skipped, so a missing blocker or awakening object does
  // not stop the show.
  if (ac::GameObject* o = r.get()) o->set_active(shown);
}
}  // namespace

const ac::OpTable<Shaiya_Ui_Effect_Controller> Shaiya_Ui_Effect_Controller::operations{
    "Shaiya_Ui_Effect_Controller",
    {
        {"Active_Shaiyan_Level", ac::member<&Shaiya_Ui_Effect_Controller::Active_Shaiyan_Level>},
        {"End_All_Ani_Shaiyan", ac::member<&Shaiya_Ui_Effect_Controller::End_All_Ani_Shaiyan>},
        {"Show_Particle_Play", ac::member<&Shaiya_Ui_Effect_Controller::Show_Particle_Play>},
        {"Show_Particle_Stop", ac::member<&Shaiya_Ui_Effect_Controller::Show_Particle_Stop>},
    }};

void Shaiya_Ui_Effect_Controller::on_create() {
  // The index is the aura colour itself, the same number a show later uses to look up its tint.
  for (int v = 0; v < int(shaiyan_Up_Color.size()); ++v) shaiyan_Up_Color[size_t(v)] = fight::aura_colour(v);
  register_ops(operations);
}

// A plain show stores 8, not -1, so it counts as showing too.
bool Shaiya_Ui_Effect_Controller::showing() const { return show_colour_ != -1; }

void Shaiya_Ui_Effect_Controller::set_blocked(bool blocked) {
  show(panel_Lock_Scene, blocked);
  for (ac::ObjectRef& r : awaken_Object_Need_Active) show(r, !blocked);
}

void Shaiya_Ui_Effect_Controller::Open_Hero_Screen() {
  // Reopening the screen during a show leaves the blocker up; the show's end event lowers it.
  if (!showing()) set_blocked(false);
}

void Shaiya_Ui_Effect_Controller::Set_Body_Particles() {
  if (body) body->Set_Body_Particles(body_Effect_Linning, body_Effect_Hat, shaiyan_Up_Color);
}

void Shaiya_Ui_Effect_Controller::Set_Body_Effect() {
  if (body) body->Set_Body_Effect(effect_Shaiyan_Color, effect_Shaiyan_Animator, shaiyan_Up_Color);
}

void Shaiya_Ui_Effect_Controller::Set_Shaiyan_Up_Level(int c) {
  set_blocked(true);
  const bool coloured = c >= 0 && c <= 7;
  // Colour 3 is kept as 3, while -1 or 12 becomes 8. Storing the raw -1 would make showing()
  // report that nothing plays.
  show_colour_ = coloured ? c : 8;
  if (coloured)
    for (ac::ParticleEffect* p : particle_Show)
      if (p) p->start_color = shaiyan_Up_Color[size_t(c)];
  // The body effect stands aside while the show plays round the model.
  if (body) body->Set_Idle();
  if (ani) {
    // An "Idle" trigger still waiting from earlier could otherwise pull the animator out of the
    // show.
    ani->reset_trigger("Idle");
    ani->set_trigger(coloured ? shaiyan_Effect_Controller::transformation_trigger(c) : "Show_Plain");
  }
}

void Shaiya_Ui_Effect_Controller::Active_Shaiyan_Level() {
  // The operation is looked up first, so a controller object without a hero screen is passed over.
  if (ac::GameObject* c = upgrades_Script.get(); c && c->has_op("Active_Awaken_Shaiyan_level"))
    c->call("Active_Awaken_Shaiyan_level");
}

void Shaiya_Ui_Effect_Controller::End_All_Ani_Shaiyan() {
  // The state is cleared and the body effect restored before the hero screen is told, so its
  // operation already finds showing() false.
  show_colour_ = -1;
  set_blocked(false);
  Set_Body_Particles();
  Set_Body_Effect();
  if (ac::GameObject* c = upgrades_Script.get(); c && c->has_op("End_Awaken_Shaiyan_level"))
    c->call("End_Awaken_Shaiyan_level");
}

void Shaiya_Ui_Effect_Controller::Show_Particle_Play(int which) {
  // Counts from 1: 2 plays particle_Show[1], and a number outside 1 to 2 does nothing.
  if (which >= 1 && which <= int(particle_Show.size()))
    if (ac::ParticleEffect* p = particle_Show[size_t(which - 1)]) p->play();
}

void Shaiya_Ui_Effect_Controller::Show_Particle_Stop() {
  for (ac::ParticleEffect* p : particle_Show)
    if (p) p->stop();
}

// Copies the values once, so it has to be called again whenever the model moves or changes size.
void Shaiya_Ui_Effect_Controller::Follow(const ac::GameObject& model) {
  object().position = model.position;
  object().scale = model.scale;
}

// Sets the controller, body effect, particles and animator. The blocker and the two awakening
// objects are left for others to fill in.
Shaiya_Ui_Effect_Controller& Shaiya_Ui_Effect_Controller::create(ac::Engine& e, ac::GameObject& controller) {
  ac::GameObject& o = e.create("Shaiya_Ui_Effect");
  o.position = kParked;
  auto& aura = o.add<Shaiya_Ui_Effect_Controller>();
  aura.upgrades_Script = &controller;
  // The body effect on a child: it keeps its own idle animation while the show plays.
  aura.body = &Preview_Aura::create(e, "Shaiya_Ui_Body", {0, 0, 0}, 1);
  aura.body->object().set_parent(&o);
  aura.body->object().position = {0, 0, 0};
  // The flame rises behind the model (which draws at 10), the ring bursts in front of it.
  aura.particle_Show = {&add_aura_particle(e, o, {"Show_Flame", "aura_flame", 3.4f, 6, 2.8f}),
                        &add_aura_particle(e, o, {"Show_Ring", "aura_ring", 2.6f, 16, 0.4f})};
  aura.ani = &o.add<ac::Animator>(&ac::AnimatorController::load("menu_aura"));
  return aura;
}
