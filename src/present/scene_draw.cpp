#include "present/scene_draw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>

#include "fight/opponent/opponent_look.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/widgets.h"
#include "present/art/art.h"
#include "present/art/stance.h"
#include "present/art_bridge.h"
#include "present/effect_preview.h"
#include "present/fx/fx.h"
#include "present/input/input.h"
#include "present/joystick_area.h"
#include "present/renderer.h"
#include "present/text.h"
#include "present/texture_cache.h"

namespace ac::present {

Affine Affine::rotate(float degrees) {
  float r = degrees * float(M_PI) / 180.f;
  float c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

Affine world_transform(const GameObject& o) {
  Affine m = Affine::translate(o.position.x, o.position.y) * Affine::rotate(o.rotation) *
             Affine::scale(o.scale.x, o.scale.y);
  if (const GameObject* p = o.parent()) return world_transform(*p) * m;
  return m;
}

namespace {
float scale_of(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Window pixels covered by the world's quads this frame (overdraw included): the figure that
// decides the GL driver's cost on a software rasteriser.
double g_world_pixels = 0;

// Draws a texture so that its rectangle (local units: x0..x1, y0..y1, y up) lands through `m`.
void put(Renderer& r, SDL_Texture* t, const Affine& m, float x0, float y0, float x1, float y1, Color c,
         Blend blend = Blend::Normal, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
  g_world_pixels += double(std::fabs(m.a * m.d - m.b * m.c) * (x1 - x0) * (y1 - y0));
  Vec2 p[4] = {m.apply({x0, y1}), m.apply({x1, y1}), m.apply({x1, y0}), m.apply({x0, y0})};
  Px q[4];
  for (int i = 0; i < 4; ++i) q[i] = {p[i].x, p[i].y};
  r.draw_quad(t, q, u0, v0, u1, v1, c, blend);
}

}  // namespace

void SceneDrawer::draw(Engine& engine, const InputRouter* input) {
  quads_ = 0;
  g_world_pixels = 0;
  draw_world(engine);
  world_pixels_ = g_world_pixels;
  draw_widgets(engine, input);
}

namespace {
// A fighter in the middle of a blow or a skill (by its animation state: the fighters' shared
// controller names its attacks "Attack k" and "Big_Atk_k", its skills "Skill_...", the running
// special "Spect_Run_..." and "Begin_Spect_Combo").
bool attacking(const GameObject& o) {
  const Animator* an = o.get<Animator>();
  if (!an) return false;
  const std::string& s = an->current_state();
  for (const char* prefix : {"Attack ", "Big_Atk_", "Skill_", "Spect_Run", "Begin_Spect_Combo"})
    if (s.starts_with(prefix)) return true;
  return false;
}
}  // namespace

bool SceneDrawer::world_list(Engine& engine, Affine& world_to_px, std::vector<Item>& list, const Camera** camera) {
  list.clear();
  const GameObject* cam_obj = nullptr;
  const Camera* cam = nullptr;
  for (GameObject* o : engine.objects())
    if (Camera* c = o->get<Camera>(); c && c->enabled && o->active()) {
      cam_obj = o;
      cam = c;
      break;
    }
  if (!cam) return false;
  if (camera) *camera = cam;

  SDL_FRect vp = r_.viewport();
  float half_h = std::max(0.01f, cam->size);
  px_per_world_ = vp.h / (2 * half_h);
  Affine cam_world = world_transform(*cam_obj);
  Vec2 centre{cam_world.tx, cam_world.ty};
  float cam_rot = cam_obj->rotation;
  // World to window pixels: undo the camera's position and roll, then scale and flip y.
  world_to_px = Affine::translate(vp.x + vp.w / 2, vp.y + vp.h / 2) * Affine::scale(px_per_world_, -px_per_world_) *
                Affine::rotate(-cam_rot) * Affine::translate(-centre.x, -centre.y);

  size_t seq = 0;
  int lowest_character = INT_MAX;
  // Effects and particles: their quads are made once a frame into a slot, shared by their two
  // passes (in front, and behind the characters).
  size_t slots = 0;
  auto slot_for = [&]() -> std::vector<fx::Quad>& {
    if (effect_quads_.size() <= slots) effect_quads_.resize(slots + 1);
    return effect_quads_[slots++];
  };
  for (GameObject* o : engine.objects()) {
    if (!o->active()) continue;
    for (auto& [type, comp] : o->components()) {
      Component* c = comp.get();
      if (!c->enabled) continue;
      if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
        list.push_back({s->sorting_order, seq++, Drawn::Kind::Sprite, o});
      } else if (auto* ch = dynamic_cast<CharacterLook*>(c)) {
        list.push_back({ch->sorting_order, seq++, Drawn::Kind::Character, o});
        lowest_character = std::min(lowest_character, ch->sorting_order);
      } else if (auto* ef = dynamic_cast<EffectLook*>(c)) {
        effect_quads(*o, slot_for());
        list.push_back({ef->sorting_order, seq++, Drawn::Kind::Effect, o, slots - 1});
      } else if (auto* pe = dynamic_cast<ParticleEffect*>(c); pe && pe->is_playing()) {
        std::vector<fx::Quad>& q = slot_for();
        q.clear();
        fx::particle_quads(*pe, pe->age(), q);
        list.push_back({pe->sorting_order, seq++, Drawn::Kind::Effect, o, slots - 1});
      }
    }
  }
  // An aura's glow and flames go behind every character (just below the lowest one), so the
  // body it surrounds stays in sight; its sparks and bolts stay in front.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    const Item d = list[i];
    if (d.kind != Drawn::Kind::Effect) continue;
    const auto& q = effect_quads_[d.slot];
    if (std::none_of(q.begin(), q.end(), [](const fx::Quad& x) { return x.behind; })) continue;
    int order = lowest_character == INT_MAX ? d.order : std::min(d.order, lowest_character - 1);
    list.push_back({order, seq++, Drawn::Kind::EffectBehind, d.object, d.slot});
  }
  std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  // Fighters at the same depth: the one attacking goes in front of the other, so the blow is seen
  // landing. They trade places among themselves only; effects keep theirs.
  for (size_t i = 0; i < list.size();) {
    size_t end = i;
    while (end < list.size() && list[end].order == list[i].order) ++end;
    std::vector<size_t> at;
    for (size_t k = i; k < end; ++k)
      if (list[k].kind == Drawn::Kind::Character) at.push_back(k);
    if (at.size() > 1) {
      std::vector<Item> fighters;
      for (size_t k : at) fighters.push_back(list[k]);
      std::stable_partition(fighters.begin(), fighters.end(), [](const Item& f) { return !attacking(*f.object); });
      for (size_t k = 0; k < at.size(); ++k) list[at[k]] = fighters[k];
    }
    i = end;
  }
  return true;
}

std::vector<SceneDrawer::Drawn> SceneDrawer::world_order(Engine& engine) {
  Affine m;
  std::vector<Item> list;
  world_list(engine, m, list);
  std::vector<Drawn> out;
  for (const Item& d : list) out.push_back({d.kind, d.object});
  return out;
}

void SceneDrawer::draw_world(Engine& engine) {
  Affine world_to_px;
  std::vector<Item>& list = items_;
  const Camera* cam = nullptr;
  if (!world_list(engine, world_to_px, list, &cam)) return;
  prepare_zoom(*cam, list, world_to_px);
  settle_poses(list, world_to_px);
  draw_bars(world_to_px, list, r_.viewport().h / px_per_world_);
  for (const Item& d : list) {
    switch (d.kind) {
      case Drawn::Kind::Sprite: draw_sprite(*d.object, world_to_px); break;
      case Drawn::Kind::Character: draw_character(*d.object, world_to_px); break;
      case Drawn::Kind::Effect: draw_effect(*d.object, effect_quads_[d.slot], world_to_px, false); break;
      case Drawn::Kind::EffectBehind: draw_effect(*d.object, effect_quads_[d.slot], world_to_px, true); break;
    }
  }
}

namespace {
// A sprite as big as the camera's view across or down is scenery (the arena's slots and
// ground, a screen's backdrop), not a thing in it: the bars may show it.
bool is_backdrop(const GameObject& o, float view_w, float view_h) {
  const SpriteRenderer* s = o.get<SpriteRenderer>();
  if (!s || s->sprite.empty()) return false;
  const float k = scale_of(world_transform(o));
  return s->size.x * k >= view_w * 0.99f || s->size.y * k >= view_h * 0.99f;
}
}  // namespace

void SceneDrawer::draw_bars(const Affine& world_to_px, const std::vector<Item>& list, float view_h) {
  SDL_Rect bars[2];
  const int n = r_.bars(bars);
  if (n == 0) return;
  const SDL_FRect vp = r_.viewport();
  const float view_w = view_h * vp.w / std::max(vp.h, 1.f);
  // Where the backdrop reaches past the game area far enough, the bars simply show more of it
  // through the same camera. Where it does not (a backdrop the size of the view, a window much
  // taller than the game), it is drawn again scaled about the game area's centre until it
  // covers the window: the picture in the bars is then a larger copy of the one beside them.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  std::vector<const GameObject*> backdrop;
  for (const Item& d : list) {
    if (d.kind != Drawn::Kind::Sprite || !is_backdrop(*d.object, view_w, view_h)) continue;
    backdrop.push_back(d.object);
    const SpriteRenderer* s = d.object->get<SpriteRenderer>();
    const Affine m = world_to_px * world_transform(*d.object);
    for (Vec2 corner : {Vec2{-s->size.x / 2, -s->size.y / 2}, Vec2{s->size.x / 2, s->size.y / 2},
                        Vec2{-s->size.x / 2, s->size.y / 2}, Vec2{s->size.x / 2, -s->size.y / 2}}) {
      const Vec2 p = m.apply(corner);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  if (backdrop.empty()) return;
  int out_w = 0, out_h = 0;
  for (int i = 0; i < n; ++i) {
    out_w = std::max(out_w, bars[i].x + bars[i].w);
    out_h = std::max(out_h, bars[i].y + bars[i].h);
  }
  Affine m = world_to_px;
  if (x0 > 0.5f || y0 > 0.5f || x1 < float(out_w) - 0.5f || y1 < float(out_h) - 0.5f) {
    const float k = std::max(float(out_w) / vp.w, float(out_h) / vp.h);
    const float cx = vp.x + vp.w / 2, cy = vp.y + vp.h / 2;
    m = Affine::translate(cx, cy) * Affine::scale(k, k) * Affine::translate(-cx, -cy) * world_to_px;
  }
  for (int i = 0; i < n; ++i) {
    if (bars[i].w <= 0 || bars[i].h <= 0) continue;
    r_.clip_to(&bars[i]);
    for (const GameObject* o : backdrop) draw_sprite(*o, m);
    // Dimmed, so the game area still reads as the place where the game is played.
    r_.fill_rect({float(bars[i].x), float(bars[i].y), float(bars[i].w), float(bars[i].h)}, {0, 0, 0, 0.35f});
  }
  r_.clip_to(nullptr);
}

void SceneDrawer::draw_sprite(const GameObject& o, const Affine& world_to_px) {
  const SpriteRenderer* s = o.get<SpriteRenderer>();
  if (!s || s->sprite.empty()) return;
  Affine m = world_to_px * world_transform(o);
  if (s->flip_x) m = m * Affine::scale(-1, 1);
  float k = scale_of(m);
  const Texture& t = tex_.sprite_near(s->sprite, s->size.x * k, s->size.y * k);
  // Half a pixel more on every side: sprites laid edge to edge (the arena's background slots)
  // then overlap instead of leaving a hairline seam where the rasteriser rounds apart.
  float pad = k > 0 ? 0.5f / k : 0.f;
  put(r_, t.texture, m, -s->size.x / 2 - pad, -s->size.y / 2 - pad, s->size.x / 2 + pad, s->size.y / 2 + pad, s->color);
  ++quads_;
}

namespace {
// A figure's rig units to window pixels. The object's position is the middle of the body (where
// hits land and auras centre; the fighter turns about it): the figure's feet are half its
// height below, and a taller or shorter build grows from there.
Affine figure_to_px(const GameObject& o, const CharacterLook& look, const Affine& world_to_px) {
  const float tall = look.height * look.stature;
  return world_to_px * world_transform(o) * Affine::translate(0, -look.height / 2) * Affine::scale(tall, tall);
}

// A part's picture in part units: the pivot is the joint, y turns upward.
struct PartBox {
  float x0, y0, x1, y1;
};
PartBox part_box(const PartTexture& p, float pixels_per_unit) {
  const float inv = 1.f / pixels_per_unit;
  return {-p.pivot_x * inv, -(p.tex.h - p.pivot_y) * inv, (p.tex.w - p.pivot_x) * inv, p.pivot_y * inv};
}

// The pixels an effect picture is drawn at under `m` (see draw_quads).
constexpr float kLargestEffectPx = 256;
int effect_px(const Affine& m) { return TextureCache::bucket(std::clamp(scale_of(m) * 4.f, 32.f, kLargestEffectPx)); }

Affine frame_affine(const art::PartFrame& f) { return Affine{f.a, f.b, f.c, f.d, f.tx, f.ty}; }

bool at_rest(const Animator& an) {
  const AnimatorController* c = an.controller();
  const AnimState* st = c ? c->find_state(an.current_state()) : nullptr;
  const Clip* clip = st ? c->clip_of(*st) : nullptr;
  return clip && clip->loop && art::action_of(an.current_state()) == art::Action::Idle;
}

// How far on screen (window pixels) any corner of any part lies between two poses.
float pose_distance(const CharacterTextures& art, const std::vector<art::PartFrame>& a,
                    const std::vector<art::PartFrame>& b, const Affine& m) {
  float far = 0;
  for (const PartTexture& p : art.parts) {
    if (p.rig_index < 0 || size_t(p.rig_index) >= a.size() || size_t(p.rig_index) >= b.size()) continue;
    const PartBox q = part_box(p, art.pixels_per_unit);
    const Affine ma = m * frame_affine(a[size_t(p.rig_index)]), mb = m * frame_affine(b[size_t(p.rig_index)]);
    for (Vec2 c : {Vec2{q.x0, q.y0}, Vec2{q.x1, q.y0}, Vec2{q.x0, q.y1}, Vec2{q.x1, q.y1}}) {
      const Vec2 u = ma.apply(c), v = mb.apply(c);
      far = std::max(far, std::hypot(u.x - v.x, u.y - v.y));
    }
  }
  return far;
}
}  // namespace

void SceneDrawer::prepare_zoom(const Camera& cam, const std::vector<Item>& list, const Affine& world_to_px) {
  // A fight's camera zooms in on a skill and out as the fighters part: each size step it passes
  // would draw the arena's backdrop, both fighters and the effect pictures anew in the frame it
  // gets there, the longest frames of a fight. So the art is asked for at every size the camera
  // may take (in steps finer than the cache's, so that each size step is asked for as the draw
  // will ask), from the camera's first frame on, at most one new picture a frame (the countdown
  // has time to spare), and asked for again every frame so that it is kept.
  if (cam.least_size <= 0 || cam.most_size < cam.least_size || cam.size <= 0) return;
  // The effect pictures at the largest they are drawn (a big effect close up) first: that size
  // then serves the two below it, which need not be drawn at all.
  const uint64_t before = tex_.drawn();
  tex_.effect_atlas(TextureCache::bucket(kLargestEffectPx));
  for (float size = cam.least_size;; size = std::min(size * 1.1f, cam.most_size)) {
    if (tex_.drawn() != before) return;
    // Only the scale counts here, not where the view is.
    const Affine to_px = Affine::scale(cam.size / size, cam.size / size) * world_to_px;
    for (const Item& d : list) {
      if (tex_.drawn() != before) return;
      const GameObject& o = *d.object;
      if (d.kind == Drawn::Kind::Sprite) {
        // The arena's backdrop is the biggest picture of all: it is drawn once, for the deepest
        // zoom, and that size serves the usual view too (shrunk, it shows nothing of the
        // difference). A wide framing far beyond (the fighters far apart) draws a smaller one,
        // a quarter of the work, when it comes.
        if (size > cam.least_size) continue;
        const SpriteRenderer* s = o.get<SpriteRenderer>();
        if (!s || s->sprite.empty()) continue;
        const float k = scale_of(to_px * world_transform(o));
        tex_.sprite_near(s->sprite, s->size.x * k, s->size.y * k);
      } else if (d.kind == Drawn::Kind::Character) {
        const CharacterLook* look = o.get<CharacterLook>();
        if (!look || look->look.empty()) continue;
        const float ppu = scale_of(figure_to_px(o, *look, to_px));
        if (ppu >= 2) tex_.character(look->look, ppu, look->greyed);
      } else if (d.kind == Drawn::Kind::Effect) {
        tex_.effect_atlas(effect_px(to_px * world_transform(o)));
      }
    }
    // The effects a skill brings in later, at the world's own scale.
    if (tex_.drawn() != before) return;
    tex_.effect_atlas(effect_px(to_px));
    if (size >= cam.most_size) break;
  }
}

void SceneDrawer::settle_poses(const std::vector<Item>& list, const Affine& world_to_px) {
  // Settling again with nothing moved settles nothing new: a frame measured and then drawn
  // draws the same poses both times.
  ++pass_;
  // Far enough to be seen as a step in the motion, near enough that no still picture shows it.
  constexpr float kHeldPx = 0.75f;
  bool renew = false;
  for (const Item& d : list) {
    if (d.kind != Drawn::Kind::Character) continue;
    const GameObject& o = *d.object;
    const CharacterLook* look = o.get<CharacterLook>();
    if (!look || look->look.empty()) continue;
    const Animator* an = o.get<Animator>();
    Figure& f = figures_[o.id()];
    f.now = art::pose_frames(an ? art::stance_pose(fight::look_build(look->look), *an) : Pose{});
    const bool rest = an && at_rest(*an);
    const bool same = rest && f.at_rest && f.state == an->current_state() && f.look == look->look &&
                      f.drawn.size() == f.now.size();
    f.at_rest = rest;
    f.seen = pass_;
    f.state = an ? an->current_state() : std::string();
    f.look = look->look;
    if (!same) {
      f.drawn = f.now;
      continue;
    }
    const Affine m = figure_to_px(o, *look, world_to_px);
    const float ppu = scale_of(m);
    if (ppu >= 2 && pose_distance(tex_.character(look->look, ppu, look->greyed), f.drawn, f.now, m) >= kHeldPx)
      renew = true;
  }
  std::erase_if(figures_, [&](const auto& f) { return f.second.seen != pass_; });
  if (renew)
    for (auto& [id, f] : figures_)
      if (f.at_rest) f.drawn = f.now;
}

void SceneDrawer::draw_character(const GameObject& o, const Affine& world_to_px) {
  const CharacterLook* look = o.get<CharacterLook>();
  if (!look || look->look.empty()) return;
  const Affine m = figure_to_px(o, *look, world_to_px);
  float ppu = scale_of(m);
  if (ppu < 2) return;
  const CharacterTextures& art = tex_.character(look->look, ppu, look->greyed);
  auto held = figures_.find(o.id());
  if (held == figures_.end()) return;
  const std::vector<art::PartFrame>& frames = held->second.drawn;

  for (const PartTexture& p : art.parts) {
    if (!p.tex.texture || p.rig_index < 0 || size_t(p.rig_index) >= frames.size()) continue;
    const PartBox q = part_box(p, art.pixels_per_unit);
    put(r_, p.tex.texture, m * frame_affine(frames[size_t(p.rig_index)]), q.x0, q.y0, q.x1, q.y1, Color{},
        Blend::Normal, p.u0, p.v0, p.u1, p.v1);
    ++quads_;
  }
}

namespace {
// Effect pictures are soft shapes: one size of each serves every quad of an effect, and all of
// them share one texture, so the quads of many effects go out in few draw calls. The size follows
// the effect's scale on screen (about four world units' worth), so small effects sample small
// textures: a software rasteriser pays for every texel it has to fetch from far apart.
void draw_quads(Renderer& r, TextureCache& tex, const std::vector<fx::Quad>& quads, const Affine& m, int& count) {
  const TextureCache::EffectAtlas& atlas = tex.effect_atlas(effect_px(m));
  if (!atlas.tex.texture) return;
  const std::string* last_name = nullptr;
  const std::array<float, 4>* uv = nullptr;
  for (const fx::Quad& q : quads) {
    if (!last_name || *last_name != q.sprite) {
      auto it = atlas.region.find(q.sprite);
      uv = it == atlas.region.end() ? nullptr : &it->second;
      last_name = &q.sprite;
    }
    if (!uv) continue;
    Affine qm = m * Affine::translate(q.x, q.y) * Affine::rotate(q.rotation_deg);
    put(r, atlas.tex.texture, qm, -q.w / 2, -q.h / 2, q.w / 2, q.h / 2, q.color,
        q.additive ? Blend::Additive : Blend::Normal, (*uv)[0], (*uv)[1], (*uv)[2], (*uv)[3]);
    ++count;
  }
}
}  // namespace

void SceneDrawer::effect_quads(const GameObject& o, std::vector<fx::Quad>& out) {
  out.clear();
  const EffectLook* e = o.get<EffectLook>();
  if (!e || e->family.empty()) return;
  std::string state;
  float t = 0;
  if (const Animator* an = o.get<Animator>()) {
    state = an->current_state();
    t = an->state_time();
  } else if (const EffectPreview* pv = o.get<EffectPreview>()) {
    state = pv->state;
    t = pv->time;
  } else {
    return;
  }
  fx::effect_quads(e->family, state, t, e->color, e->size, out);
}

void SceneDrawer::draw_effect(const GameObject& o, const std::vector<fx::Quad>& quads, const Affine& world_to_px,
                              bool behind) {
  quads_buffer_.clear();
  for (const fx::Quad& q : quads)
    if (q.behind == behind) quads_buffer_.push_back(q);
  draw_quads(r_, tex_, quads_buffer_, world_to_px * world_transform(o), quads_);
}


SDL_FRect widget_box(const Renderer& r, const Widget::Rect& ref) {
  const float s = r.scale();
  Px tl = r.to_px({ref.x, ref.y + ref.h});
  return {std::round(tl.x), std::round(tl.y), std::round(tl.x + ref.w * s) - std::round(tl.x),
          std::round(tl.y + ref.h * s) - std::round(tl.y)};
}

SDL_FRect label_box(SDL_FRect face) { return {face.x + face.w * 0.06f, face.y, face.w * 0.88f, face.h}; }

int font_px(float font_size, float scale) { return int(font_size * scale + 0.5f); }

void SceneDrawer::draw_widgets(Engine& engine, const InputRouter* input) {
  float s = r_.scale();
  // Where the joystick base is, so its knob can follow the thumb.
  float stick_radius = 0;
  for (GameObject* o : engine.objects()) {
    Widget* w = o->get<Widget>();
    if (w && w->visible() && (w->sprite == "ui/joystick_base" || o->get<JoystickArea>())) {
      stick_radius = std::min(w->size.x, w->size.y) / 2;
      break;
    }
  }
  for (GameObject* o : engine.objects()) {
    Widget* w = o->get<Widget>();
    if (!w || !w->visible()) continue;
    // A see-through piece (a fighter behind it) draws every part of itself fainter.
    const float op = w->drawn_opacity();
    if (op <= 0) continue;
    auto faded = [op](Color c) { return Color{c.r, c.g, c.b, c.a * op}; };
    SDL_FRect box = widget_box(r_, w->screen_rect());
    switch (w->kind) {
      case Widget::Kind::Panel:
        if (!w->sprite.empty()) {
          r_.draw_rect(tex_.sprite(w->sprite, box.w, box.h).texture, box, faded(w->color));
          ++quads_;
        } else if (w->color.a > 0) {
          r_.fill_rect(box, faded(w->color));
        }
        break;
      case Widget::Kind::Image: {
        if (w->sprite == "ui/joystick_knob" && input && stick_radius > 0) {
          Vec2 st = input->stick();
          box.x += st.x * stick_radius * 0.7f * s;
          box.y -= st.y * stick_radius * 0.7f * s;
        }
        float f = std::clamp(w->fill_amount, 0.f, 1.f);
        if (f <= 0) break;
        SDL_FRect part = box;
        float u1 = 1, v0 = 0;
        if (w->fill_horizontal) {
          part.w = box.w * f;
          u1 = f;
        } else {
          part.h = box.h * f;
          part.y = box.y + box.h - part.h;
          v0 = 1 - f;
        }
        if (w->sprite.empty()) {
          r_.fill_rect(part, faded(w->color));
          break;
        }
        SDL_Texture* t = tex_.sprite(w->sprite, box.w, box.h).texture;
        Px q[4] = {{part.x, part.y}, {part.x + part.w, part.y}, {part.x + part.w, part.y + part.h},
                   {part.x, part.y + part.h}};
        // A turned picture (the lucky wheel) turns about its centre, anticlockwise for a positive
        // angle as the view axis counts it (window pixels run down, hence the signs).
        if (o->rotation != 0) {
          const float a = o->rotation * float(M_PI) / 180.f, c = std::cos(a), sn = std::sin(a);
          const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
          for (Px& p : q) {
            const float dx = p.x - cx, dy = p.y - cy;
            p = {cx + dx * c + dy * sn, cy - dx * sn + dy * c};
          }
        }
        r_.draw_quad(t, q, 0, v0, u1, 1, faded(w->color));
        ++quads_;
        break;
      }
      case Widget::Kind::Slider: {
        r_.draw_rect(tex_.sprite("ui/bar_frame", box.w, box.h).texture, box, faded(Color{}));
        SDL_FRect fill = box;
        float inset = std::min(box.h * 0.18f, 6 * s);
        fill.x += inset;
        fill.y += inset;
        fill.h -= 2 * inset;
        fill.w = (box.w - 2 * inset) * w->normalized_value();
        if (fill.w > 0) {
          SDL_Texture* t = tex_.sprite("ui/bar_fill", box.w - 2 * inset, fill.h).texture;
          Px q[4] = {{fill.x, fill.y}, {fill.x + fill.w, fill.y}, {fill.x + fill.w, fill.y + fill.h},
                     {fill.x, fill.y + fill.h}};
          r_.draw_quad(t, q, 0, 0, w->normalized_value(), 1, faded(w->color));
        }
        quads_ += 2;
        break;
      }
      case Widget::Kind::Button: {
        float press = input ? input->press_feedback(o->id()) : 0.f;
        // Pressed: a little smaller and darker for a few frames, so every press is seen.
        float k = 1 - 0.07f * press;
        SDL_FRect face{box.x + box.w * (1 - k) / 2, box.y + box.h * (1 - k) / 2, box.w * k, box.h * k};
        float shade = (w->interactable ? 1.f : 0.45f) * (1 - 0.3f * press);
        Color tint{w->color.r * shade, w->color.g * shade, w->color.b * shade, w->color.a * op};
        if (!w->sprite.empty()) {
          r_.draw_rect(tex_.sprite(w->sprite, box.w, box.h).texture, face, tint);
          ++quads_;
        } else {
          r_.fill_rect(face, {0.2f * shade, 0.25f * shade, 0.4f * shade, 0.85f * op});
        }
        if (!w->label.empty()) {
          Color lc = w->interactable ? Color{1, 1, 1, 1} : Color{0.75f, 0.75f, 0.75f, 1};
          text_.draw(w->label, label_box(face), font_px(w->font_size * k, s), faded(lc), TextCache::Align::Center, true);
        }
        break;
      }
      case Widget::Kind::Text: {
        auto al = w->align == Widget::Align::Left    ? TextCache::Align::Left
                  : w->align == Widget::Align::Right ? TextCache::Align::Right
                                                     : TextCache::Align::Center;
        text_.draw(w->text, box, font_px(w->font_size, s), faded(w->color), al, w->outline);
        break;
      }
    }
    // A bar's marks (one per stocked skill payment on the energy bars), over the fill and the
    // empty part alike: a light notch edged in dark reads on both. Within half the bar's height
    // of an end the round cap already marks the place, and a notch would stick out of it.
    if (w->kind == Widget::Kind::Image)
      for (float m : w->marks()) {
        float x = std::round(box.x + box.w * m);
        if (x - box.x < box.h / 2 || box.x + box.w - x < box.h / 2) continue;
        float lw = std::max(2.f, std::round(2 * s)), edge = std::max(1.f, std::round(s));
        SDL_FRect notch{x - lw / 2, box.y + box.h * 0.16f, lw, box.h * 0.68f};
        r_.fill_rect({notch.x - edge, notch.y, lw + 2 * edge, notch.h}, {0.06f, 0.04f, 0.12f, 0.9f * op});
        r_.fill_rect(notch, {1, 0.97f, 0.85f, 0.95f * op});
      }
  }
}

}  // namespace ac::present
