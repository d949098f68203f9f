/*
 * Builds the aura of a previewed character and dresses it from a character record.
 * Preview_Aura::create makes the object with its four particle children and an animator; the
 * setters then choose colours and fire one animator trigger. Setting a record never starts the
 * idle effects directly: the animation does that by calling the registered operations. Missing
 * particles or a missing animator are skipped, so a partly filled aura still works.
 */
#include "modes/preview_aura.h"

#include "fight/player_load_character.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {
const ac::PlayedBy kPreviewAuraPlays{"preview_aura", "a mode screen's preview aura", {"Preview_Aura"}};

// One aura trigger at a time. A trigger fired while its state already plays stays set (nothing
// consumes it), and would switch a later idle effect back off a frame after it began.
void fire(ac::Animator* a, const char* trigger) {
  if (!a) return;
  for (const char* t : {"Sy_Idle", "Idle_Effect_1", "Idle_Effect_2"}) a->reset_trigger(t);
  a->set_trigger(trigger);
}
}  // namespace

// The animation's events find these methods by their strings, so a renamed string must be changed
// in the animation too.
const ac::OpTable<Preview_Aura> Preview_Aura::operations{
    "Preview_Aura",
    {
        {"Play_Idle_Effect", ac::member<&Preview_Aura::Play_Idle_Effect>},
        {"Stop_Idle_Effect", ac::member<&Preview_Aura::Stop_Idle_Effect>},
    }};

void Preview_Aura::on_create() { register_ops(operations); }

void Preview_Aura::Set_From_Record(const Player_Load_Character& r, const AuraColours& color_Effect) {
  Set_Body_Particles(r.body_Effect_Linning, r.body_Effect_Hat, color_Effect);
  Set_Body_Effect(r.effect_Shaiyan_Color, r.effect_Shaiyan_Animator, color_Effect);
}

void Preview_Aura::Set_Body_Particles(int linning, int hat, const AuraColours& color_Effect) {
  // Playing comes first so that an aura stopped for an earlier character starts again; done after
  // the colours, it would restart what a value of 8 has just stopped.
  for (ac::ParticleEffect* p : {p_B_Particle_Linning, p_B_Particle_Hat})
    if (p) p->play();
  const auto colour = [&](ac::ParticleEffect* p, int v) {
    if (!p) return;
    if (v >= 0 && v <= 7) p->start_color = color_Effect[size_t(v)];
    else if (v == 8) p->stop();
  };
  colour(p_B_Particle_Linning, linning);
  colour(p_B_Particle_Hat, hat);
}

void Preview_Aura::Set_Body_Effect(int colour, int animator, const AuraColours& color_Effect) {
  // Here 8 is an ordinary colour, the last of the nine, whereas for the lining and the hat it
  // means off. Other values keep the present colour.
  if (colour >= 0 && colour <= 8)
    for (ac::ParticleEffect* p : p_B_Effect_Idle)
      if (p) p->start_color = color_Effect[size_t(colour)];
  switch (animator) {
    case 0: fire(shaiyan_P_B_Ani, "Sy_Idle"); break;
    case 1: fire(shaiyan_P_B_Ani, "Idle_Effect_1"); break;
    case 2: fire(shaiyan_P_B_Ani, "Idle_Effect_2"); break;
    default: break;
  }
}

void Preview_Aura::Set_Idle() {
  fire(shaiyan_P_B_Ani, "Sy_Idle");
  for (ac::ParticleEffect* p : {p_B_Particle_Linning, p_B_Particle_Hat})
    if (p) p->stop();
}

void Preview_Aura::Play_Idle_Effect(int which) {
  for (size_t i = 0; i < p_B_Effect_Idle.size(); ++i) {
    ac::ParticleEffect* p = p_B_Effect_Idle[i];
    if (!p) continue;
    // The effects are numbered from 1: with 2, the first stops and the second plays; a number
    // outside 1 and 2 stops both.
    if (int(i) + 1 == which) {
      // A repeated event leaves a running effect alone instead of calling play on it again.
      if (!p->is_playing()) p->play();
    } else {
      p->stop();
    }
  }
}

void Preview_Aura::Stop_Idle_Effect() {
  for (ac::ParticleEffect* p : p_B_Effect_Idle)
    if (p) p->stop();
}

ac::ParticleEffect& add_aura_particle(ac::Engine& e, ac::GameObject& aura, const AuraParticle& a) {
  ac::GameObject& c = e.create(a.name, &aura);
  c.position = {0, a.rise, 0};
  auto& p = c.add<ac::ParticleEffect>();
  p.effect = a.effect;
  p.loop = true;
  p.size = a.size;
  p.sorting_order = a.order;
  return p;
}

Preview_Aura& Preview_Aura::create(ac::Engine& e, const std::string& name, ac::Vec3 at, float scale) {
  ac::GameObject& o = e.create(name);
  o.position = at;
  o.scale = {scale, scale, 1};
  auto& aura = o.add<Preview_Aura>();
  const auto particle = [&](const char* child, const char* effect, float size, int order, float rise) {
    return &add_aura_particle(e, o, {child, effect, size, order, rise});
  };
  // Behind the character (which draws at 10) the lining and the idle effect; the hat in front.
  aura.p_B_Particle_Linning = particle("Particle_Linning", "aura_flame", 2.4f, 5, 2.6f);
  aura.p_B_Particle_Hat = particle("Particle_Hat", "aura_spark", 1.6f, 15, 3.4f);
  // The array order fixes the numbers Play_Idle_Effect takes: 1 is the ring, 2 the lightning. The
  // ring at 4 draws behind the character, the lightning at 16 in front of it and of the hat's
  // sparks at 15.
  aura.p_B_Effect_Idle = {particle("Effect_Idle_1", "aura_ring", 1.4f, 4, 0.2f),
                          particle("Effect_Idle_2", "aura_lightning", 1.2f, 16, 2.8f)};
  aura.shaiyan_P_B_Ani = &o.add<ac::Animator>(&ac::AnimatorController::load("preview_aura"));
  return aura;
}
