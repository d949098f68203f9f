/*
 * Computes 16-bit mono sound from a clip's name, with no recorded audio involved. synthesize looks
 * the name up in a static table of recipes, seeds a random generator from the name's hash, lets
 * the recipe add its voices into a float Track, and hands the track to finish, which saturates,
 * fades and normalises it. The voices go through Track::render, which calls a per-sample lambda in
 * time order, so oscillator phases and filter states can live in the lambda's captures. One
 * generator is shared by the voices of a clip, so reordering calls in a recipe changes the noise
 * they draw.
 */
#include "present/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/log.h"

namespace ac::present::audio {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPeak = 0.89f;  // about -1 dBFS

// A sine table: synthesis runs at start-up, so the inner loops avoid libm.
struct SineTable {
  static constexpr int N = 4096;
  // The extra entry gives the last cell a right-hand neighbour for interpolation: phase 0.9999
  // lands in cell 4095 and reads v[4096] as well.
  std::array<float, N + 1> v{};
  SineTable() {
    for (int i = 0; i <= N; ++i) v[size_t(i)] = std::sin(kTwoPi * float(i) / N);
  }
  // Drops the whole cycles, then interpolates linearly between two neighbouring entries. Phase
  // -0.25 has floor -1, so p = 0.75, x = 3072 and the result is -1, the same as for phase 0.75.
  float operator()(float phase) const {  // phase in cycles, any sign
    float p = phase - std::floor(phase);
    float x = p * N;
    int i = int(x);
    float f = x - float(i);
    return v[size_t(i)] + (v[size_t(i) + 1] - v[size_t(i)]) * f;
  }
};
const SineTable& sine_table() {
  // Built on the first call and shared from then on; C++ runs the constructor of a local static
  // once even if threads race to it.
  static const SineTable t;
  return t;
}
float sine(float phase) { return sine_table()(phase); }

// A 32-bit xorshift generator. A state of zero would stay zero through the shifts and xors, hence
// the substitute for a zero seed. Equal seeds give equal sequences, which is what makes a clip
// repeatable.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // Keeps the top 24 bits, which a float holds exactly: dividing by 2^23 gives [0, 2), and
  // subtracting 1 gives [-1, 1) with no rounding up to 1.
  float bipolar() { return float(next() >> 8) / float(1u << 23) - 1.f; }
  float unit() { return float(next() >> 8) / float(1u << 24); }
};

// The 32-bit FNV-1a hash, relying on unsigned wrap-around. Taking characters as unsigned char
// keeps bytes above 127 from being sign-extended, so the seed does not depend on the platform's
// char type.
uint32_t hash_name(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Chamberlin state-variable filter; cutoff may change every sample.
struct Svf {
  // The filter's memory from sample to sample. A voice needs its own Svf, because sharing one
  // would mix the two signals' histories.
  float lp = 0, bp = 0, hp = 0;
  // Advances one sample and leaves all three outputs in the fields for the caller to pick. A
  // smaller damp means more resonance around the cutoff.
  void run(float x, float fc, float damp, int rate) {
    // The coefficient is 2 sin(pi * fc / rate); sine takes cycles, so the angle is half of fc /
    // rate. The cutoff is capped at 0.16 of the rate because this filter turns unstable when f
    // grows too large: the cap is 7056 Hz at 44100 and 3528 Hz at 22050.
    float f = 2.f * sine(std::min(fc, float(rate) * 0.16f) / float(rate) * 0.5f);
    // The order matters: lp takes the previous bp, hp takes the new lp, and bp takes the new hp.
    lp += f * bp;
    hp = x - lp - damp * bp;
    bp += f * hp;
  }
};

// A mono float buffer. Music loops write with wrap-around so tails fall into the loop's start
// and the seam is silent-free and click-free.
struct Track {
  int rate = 44100;
  std::vector<float> s;
  bool wrap = false;
  Track(int rate_, float seconds, bool wrap_) : rate(rate_), s(size_t(seconds * float(rate_))), wrap(wrap_) {}
  float dt() const { return 1.f / float(rate); }

  // Adds f(t) for t in [0, dur) starting at `start` seconds; f is called in time order.
  template <class F>
  void render(float start, float dur, F&& f) {
    // An empty buffer would make the wrap below divide by zero, and a negative duration cannot be
    // converted to a sample count.
    if (s.empty() || dur <= 0) return;
    size_t i0 = size_t(std::max(0.f, start) * float(rate));
    size_t n = size_t(dur * float(rate));
    float step = dt();
    for (size_t k = 0; k < n; ++k) {
      // f receives the time since the voice began, while i is the place in the track, so a voice
      // sounds the same wherever it starts.
      size_t i = i0 + k;
      if (i >= s.size()) {
        // In a one-shot the rest of the voice is dropped, and f is no longer called, so it draws
        // no more random numbers either.
        if (!wrap) break;
        // In music_menu the last bar's pad starts at 7.2 s and lasts 2.64 s in a 9.6 s buffer, so
        // its final 0.24 s is added to the first 5292 samples.
        i %= s.size();
      }
      s[i] += f(float(k) * step);
    }
  }
};

// A linear rise to 1 over attack, then an exponential fall to about 0.37 after each further tau.
// With attack 0 the first branch is not taken, so nothing is divided by zero.
float perc(float t, float attack, float tau) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// The release multiplies whatever level the earlier stages give, so it starts without a jump even
// if it overlaps them. For the menu pad (dur 2.64, a 0.25, d 0.3, sus 0.8, r 0.35) the level is 1
// at 0.25 s, 0.8 from 0.55 s, and falls to 0 between 2.29 s and 2.64 s.
float adsr(float t, float dur, float a, float d, float sus, float r) {
  float e;
  if (t < a)
    e = t / a;
  else if (t < a + d)
    e = 1.f - (1.f - sus) * (t - a) / d;
  else
    e = sus;
  float rel_start = dur - r;
  if (t > rel_start) e *= std::max(0.f, 1.f - (t - rel_start) / r);
  return e;
}

// Moves by equal ratios, which the ear hears as an even glide: halfway from 200 to 800 is 400, not
// 500. Both ends must be non-zero and of the same sign.
float lerp_exp(float a, float b, float x) { return a * std::pow(b / a, std::clamp(x, 0.f, 1.f)); }

// Note 69 is 440 Hz and 12 notes double it, so 57 gives 220. Fractions are allowed, and the pad
// uses them for detuning.
float midi_hz(float note) { return 440.f * std::exp2((note - 69.f) / 12.f); }

// --- voices -----------------------------------------------------------------------------------

enum class Wave { Sine, Triangle, Square, Saw };

float wave_at(Wave w, float ph) {
  float p = ph - std::floor(ph);
  switch (w) {
    case Wave::Sine: return sine(p);
    // Starts at its peak, +1 at p = 0, and reaches -1 at p = 0.5. An envelope that begins at 0 is
    // what keeps the onset from jumping.
    case Wave::Triangle: return 4.f * std::abs(p - 0.5f) - 1.f;
    case Wave::Square: return p < 0.5f ? 0.8f : -0.8f;
    case Wave::Saw: return 2.f * p - 1.f;
  }
  return 0;
}

// A tone gliding exponentially from f0 to f1, percussive envelope, optional vibrato.
void tone(Track& tr, float at, float dur, float f0, float f1, Wave w, float amp, float attack, float tau,
          float vib_hz = 0, float vib_depth = 0) {
  // Phase is summed from sample to sample instead of being computed as f * t; with a moving f that
  // product would also shift the phase already passed and bend the pitch wrongly.
  float ph = 0;
  float step = tr.dt();
  tr.render(at, dur, [&](float t) {
    float f = lerp_exp(f0, f1, t / dur);
    if (vib_depth > 0) f *= 1.f + vib_depth * sine(vib_hz * t);
    ph += f * step;
    // Ramps the last 5 ms down to zero, reaching 0.5 at 2.5 ms before the end, because the
    // envelope may still be audible where dur cuts it off and would click.
    float fade = std::min(1.f, (dur - t) * 200.f);
    return wave_at(w, ph) * amp * perc(t, attack, tau) * fade;
  });
}

// Two-operator FM: a bright, bell or metal-like tone whose brightness decays.
void fm(Track& tr, float at, float dur, float fc, float ratio, float index0, float index1, float amp,
        float attack, float tau, float glide = 1.f) {
  // Carrier and modulator phases, both in cycles. The modulator runs at ratio times the carrier,
  // so non-integer ratios such as 1.41 give inharmonic, metallic partials.
  float pc = 0, pm = 0;
  float step = tr.dt();
  tr.render(at, dur, [&](float t) {
    float x = t / dur;
    // glide is the end frequency as a multiple of fc, reached linearly: 180 Hz with glide 3 ends
    // at 540 Hz.
    float f = fc * (1.f + (glide - 1.f) * x);
    pm += f * ratio * step;
    // The index may move either way: 6 to 1 in Audio_Block dulls the tone as it rings, while 1 to
    // 5 in Audio_Skill_Kameko brightens it.
    float index = index0 + (index1 - index0) * x;
    pc += f * step;
    float fade = std::min(1.f, (dur - t) * 200.f);
    // The modulation index is in radians but sine takes cycles, hence the division by kTwoPi.
    return sine(pc + index * sine(pm) / kTwoPi) * amp * perc(t, attack, tau) * fade;
  });
}

enum class Band { Low, Mid, High };

// Filtered noise with a cutoff gliding from c0 to c1.
void noise(Track& tr, Rng& rng, float at, float dur, float c0, float c1, Band band, float amp,
           float attack, float tau, float damp = 0.9f) {
  Svf f;
  int rate = tr.rate;
  tr.render(at, dur, [&](float t) {
    f.run(rng.bipolar(), lerp_exp(c0, c1, t / dur), damp, rate);
    // run has computed all three bands, so the choice costs nothing more and leaves the random
    // sequence unchanged.
    float v = band == Band::Low ? f.lp : band == Band::Mid ? f.bp : f.hp;
    float fade = std::min(1.f, (dur - t) * 200.f);
    return v * amp * perc(t, attack, tau) * fade;
  });
}

// Sparse random clicks: crackle of fire and electricity.
void crackle(Track& tr, Rng& rng, float at, float dur, float density, float amp, float tau) {
  Svf f;
  int rate = tr.rate;
  float step = tr.dt();
  float hold = 0;
  tr.render(at, dur, [&](float t) {
    // Tests each sample with probability density / rate, so density is the average number of
    // clicks per second: 90 at 44100 Hz is about 0.002 per sample.
    if (rng.unit() < density * step) hold = rng.bipolar();
    // A click halves in about 46 samples, roughly 1 ms at 44100 Hz. The high-pass then keeps its
    // sharp edge and removes the slow remainder.
    hold *= 0.985f;
    f.run(hold, 3500.f, 0.6f, rate);
    return f.hp * amp * std::exp(-t / tau);
  });
}

// A buzzing electric arc: a saw chopped by random gates.
void zap(Track& tr, Rng& rng, float at, float dur, float hz, float amp, float tau) {
  float ph = 0;
  float step = tr.dt();
  // gate_t starts at zero so that the first sample already draws a random gate.
  float gate = 1, gate_t = 0;
  Svf f;
  int rate = tr.rate;
  tr.render(at, dur, [&](float t) {
    gate_t -= step;
    if (gate_t <= 0) {
      // The arc is fully open for about 70% of the draws and drops to 0.15 otherwise; the next
      // line holds that choice for 8 to 38 ms.
      gate = rng.unit() < 0.7f ? 1.f : 0.15f;
      gate_t = 0.008f + 0.03f * rng.unit();
    }
    // The two factors make a jitter of up to 3% in pitch, drawn anew for each sample, which
    // roughens the saw.
    ph += hz * (1.f + 0.3f * rng.bipolar() * 0.1f) * step;
    float v = wave_at(Wave::Saw, ph) * 0.6f + rng.bipolar() * 0.5f;
    f.run(v, 4200.f, 0.7f, rate);
    return f.bp * gate * amp * std::exp(-t / tau);
  });
}

// A low punch: sine thump with a falling pitch plus a click.
void thump(Track& tr, Rng& rng, float at, float f0, float f1, float tau, float amp) {
  // Five time constants bring the envelope below 1%, so the fixed length cuts off nothing audible.
  tone(tr, at, tau * 5.f, f0, f1, Wave::Sine, amp, 0.002f, tau);
  noise(tr, rng, at, 0.03f, 3000.f, 1200.f, Band::Low, amp * 0.6f, 0.001f, 0.008f);
}

// --- finishing --------------------------------------------------------------------------------

Pcm finish(Track& tr, bool loop) {
  std::vector<float>& s = tr.s;
  // Gentle saturation gives punch without hard clipping.
  for (float& v : s) v = std::tanh(v * 1.2f);
  // Loops skip these fades, since they would cut a dip into the seam that the wrapped tails fill.
  // The min calls keep the ramps inside clips shorter than a ramp.
  if (!loop) {
    size_t in = std::min(s.size(), size_t(tr.rate / 500));   // 2 ms
    size_t out = std::min(s.size(), size_t(tr.rate / 80));   // 12.5 ms
    for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
    // Counts back from the end: i = 0 is the last sample and becomes exactly 0.
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
  }
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  // The peak is measured after saturation and fades so that it is the final one. A practically
  // silent track gets gain 0, which avoids dividing by zero or blowing up rounding noise.
  float gain = peak > 1e-6f ? kPeak / peak : 0.f;
  Pcm p;
  p.rate = tr.rate;
  p.channels = 1;
  p.samples.resize(s.size());
  // The largest value is 0.89 * 32767, about 29163, so the cast to 16 bits cannot overflow.
  for (size_t i = 0; i < s.size(); ++i) p.samples[i] = int16_t(std::lrint(s[i] * gain * 32767.f));
  return p;
}

// --- music ------------------------------------------------------------------------------------

struct Song {
  float bpm;
  int bars;
  std::vector<std::array<int, 3>> chords;  // midi notes per bar, cycled
  std::vector<int> bass;                   // bass root per bar
  bool driving;                            // fight: busier drums and bass
};

void render_song(Track& tr, Rng& rng, const Song& song) {
  // Four beats to a bar. bars * 4 * 60 / bpm must equal the clip's seconds in the table, or the
  // loop would come round off the beat: 4 bars at 100 bpm are 9.6 s.
  float beat = 60.f / song.bpm;
  float bar = beat * 4;
  for (int b = 0; b < song.bars; ++b) {
    float t0 = float(b) * bar;
    // Chords and bass cycle independently, so their lists may differ in length, but neither may be
    // empty because of the modulo.
    const auto& chord = song.chords[size_t(b) % song.chords.size()];
    int root = song.bass[size_t(b) % song.bass.size()];
    // Pad: detuned saws through a slow lowpass, overlapping into the next bar for legato.
    for (int n : chord) {
      for (float detune : {-0.06f, 0.06f}) {
        // A random start phase keeps the six saws of a chord from beginning in step and adding up
        // to one sharp spike.
        float ph = rng.unit();
        float hz = midi_hz(float(n) + detune);
        Svf f;
        int rate = tr.rate;
        float step = tr.dt();
        float len = bar * 1.1f;
        tr.render(t0, len, [&, hz, len](float t) mutable {
          ph += hz * step;
          // The cutoff follows half a sine cycle over the bar: 900 Hz at the start, 1400 in the
          // middle, 900 at the bar's end, and a little lower in the overlap.
          f.run(wave_at(Wave::Saw, ph), 900.f + 500.f * sine(t / bar * 0.5f), 1.2f, rate);
          return f.lp * 0.05f * adsr(t, len, 0.25f, 0.3f, 0.8f, 0.35f);
        });
      }
    }
    // Bass: eighths (menu) or sixteenths with octave jumps (fight).
    int steps = song.driving ? 16 : 8;
    float st = bar / float(steps);
    for (int i = 0; i < steps; ++i) {
      // Leaves out the fourth and eighth eighth-notes, which gives the menu bass a rest at the end
      // of each half bar.
      if (!song.driving && (i == 3 || i == 7)) continue;
      float note = float(root) + ((song.driving && i % 4 == 2) ? 12.f : 0.f);
      tone(tr, t0 + float(i) * st, st * 0.9f, midi_hz(note), midi_hz(note), Wave::Triangle,
           song.driving ? 0.32f : 0.3f, 0.004f, st * 0.5f);
    }
    // Drums.
    for (int q = 0; q < 4; ++q) {
      float tb = t0 + float(q) * beat;
      // The fight has a kick on all four beats, the menu on the first and third; the snare below
      // falls on the second and fourth in both.
      if (song.driving || q % 2 == 0) thump(tr, rng, tb, 140.f, 45.f, 0.07f, 0.7f);
      if (q % 2 == 1) {
        noise(tr, rng, tb, 0.2f, 2500.f, 1800.f, Band::Mid, 0.55f, 0.001f, 0.06f, 0.6f);
        tone(tr, tb, 0.12f, 220.f, 160.f, Wave::Sine, 0.2f, 0.001f, 0.04f);
      }
      for (int h = 0; h < (song.driving ? 4 : 2); ++h) {
        float th = tb + float(h) * beat / (song.driving ? 4.f : 2.f);
        // Both cutoffs lie above the filter's cap at the music's 22050 Hz, so they act as a steady
        // 3528 Hz. Odd hits are quieter, which gives the hats their accent.
        noise(tr, rng, th, 0.05f, 9000.f, 8000.f, Band::High, (h % 2 ? 0.12f : 0.2f), 0.001f, 0.012f);
      }
    }
  }
}

// --- the clips --------------------------------------------------------------------------------

struct ClipDef {
  const char* name;
  float seconds;
  int rate;
  bool loop;
  // A plain function pointer, so a recipe must be a lambda without captures. It gets a zeroed
  // Track and adds to it; level and edge fades are left to finish.
  void (*make)(Track&, Rng&);
};

void whoosh(Track& tr, Rng& r, float dur, float c0, float c1, float amp) {
  // Rises then falls: two overlapping sweeps.
  noise(tr, r, 0, dur * 0.6f, c0, c1, Band::Mid, amp, dur * 0.25f, dur * 0.2f, 0.5f);
  // Starts at 30% of the length, while the first sweep runs to 60%, so the turn from rising to
  // falling is blended.
  noise(tr, r, dur * 0.3f, dur * 0.7f, c1, c0, Band::Mid, amp * 0.7f, 0.01f, dur * 0.2f, 0.5f);
}

// The order here is the order clip_names returns. The table is built once and not changed, so the
// pointers find_clip gives out stay valid.
const std::vector<ClipDef>& clip_table() {
  static const std::vector<ClipDef> table = {
      // Ring cues: short and punchy.
      {"Audio_Attack_punch_1", 0.2f, 44100, false, [](Track& t, Rng& r) { whoosh(t, r, 0.2f, 700, 2600, 1.f); }},
      {"Audio_Attack_punch_2", 0.24f, 44100, false, [](Track& t, Rng& r) { whoosh(t, r, 0.24f, 450, 1900, 1.f); }},
      {"Audio_Hurt", 0.3f, 44100, false,
       [](Track& t, Rng& r) {
         thump(t, r, 0, 180, 55, 0.05f, 1.f);
         noise(t, r, 0, 0.15f, 1800, 600, Band::Mid, 0.6f, 0.002f, 0.04f);
       }},
      {"Audio_Block", 0.35f, 44100, false,
       [](Track& t, Rng& r) {
         fm(t, 0, 0.35f, 820, 1.41f, 6, 1, 0.6f, 0.001f, 0.07f);
         noise(t, r, 0, 0.05f, 6000, 3000, Band::High, 0.7f, 0.001f, 0.01f);
       }},
      {"Audio_Skill_Hurt", 0.3f, 44100, false,
       [](Track& t, Rng& r) {
         thump(t, r, 0, 240, 60, 0.045f, 0.9f);
         noise(t, r, 0, 0.12f, 2600, 1200, Band::Mid, 0.9f, 0.001f, 0.03f, 0.5f);
       }},
      {"Audio_Sword", 0.45f, 44100, false,
       [](Track& t, Rng& r) {
         noise(t, r, 0, 0.22f, 1800, 7000, Band::High, 0.6f, 0.05f, 0.06f);
         fm(t, 0.05f, 0.4f, 2350, 2.76f, 3, 0.5f, 0.3f, 0.002f, 0.12f);
       }},
      {"Audio_Hurt_Big", 0.5f, 44100, false,
       [](Track& t, Rng& r) {
         thump(t, r, 0, 150, 38, 0.09f, 1.f);
         noise(t, r, 0, 0.4f, 1500, 200, Band::Low, 0.8f, 0.002f, 0.09f);
       }},
      {"Audio_Dash", 0.38f, 44100, false,
       [](Track& t, Rng& r) {
         whoosh(t, r, 0.38f, 300, 3200, 1.f);
         tone(t, 0, 0.3f, 200, 600, Wave::Sine, 0.15f, 0.05f, 0.1f);
       }},
      {"Audio_Tele", 0.32f, 44100, false,
       [](Track& t, Rng& r) {
         tone(t, 0, 0.32f, 280, 2200, Wave::Sine, 0.6f, 0.005f, 0.12f, 38, 0.05f);
         noise(t, r, 0, 0.2f, 3000, 8000, Band::High, 0.25f, 0.01f, 0.06f);
       }},
      {"Audio_Skill_Smail_Ball", 0.4f, 44100, false,
       [](Track& t, Rng& r) {
         tone(t, 0, 0.4f, 900, 180, Wave::Square, 0.3f, 0.002f, 0.12f);
         noise(t, r, 0, 0.3f, 4000, 900, Band::Mid, 0.5f, 0.002f, 0.08f);
       }},
      {"Audio_Skill_Mid_Ball", 0.6f, 44100, false,
       [](Track& t, Rng& r) {
         fm(t, 0, 0.6f, 320, 0.5f, 4, 1, 0.6f, 0.004f, 0.2f, 0.4f);
         noise(t, r, 0, 0.45f, 2500, 400, Band::Low, 0.6f, 0.003f, 0.12f);
       }},
      {"Audio_Skill_Big_Boom", 1.3f, 44100, false,
       [](Track& t, Rng& r) {
         thump(t, r, 0, 110, 28, 0.25f, 1.f);
         noise(t, r, 0, 1.3f, 2500, 120, Band::Low, 1.1f, 0.004f, 0.4f);
         crackle(t, r, 0.05f, 0.9f, 90, 0.5f, 0.3f);
       }},
      {"Audio_Skill_Howl_beam", 1.25f, 44100, false,
       [](Track& t, Rng& r) {
         // 221 Hz is 1 Hz off the octave of 110, so the two beat slowly against each other.
         for (float hz : {110.f, 165.f, 221.f}) tone(t, 0, 1.25f, hz, hz * 0.97f, Wave::Saw, 0.18f, 0.08f, 0.7f, 6, 0.02f);
         noise(t, r, 0, 1.25f, 800, 3500, Band::Mid, 0.7f, 0.1f, 0.6f, 0.4f);
       }},
      {"Audio_Skill_Smail_Beam", 0.75f, 44100, false,
       [](Track& t, Rng& r) {
         tone(t, 0, 0.75f, 330, 300, Wave::Saw, 0.25f, 0.02f, 0.35f, 9, 0.03f);
         noise(t, r, 0, 0.75f, 1500, 5000, Band::Mid, 0.6f, 0.02f, 0.3f, 0.4f);
       }},
      {"Audio_Exploy_1", 0.55f, 44100, false,
       [](Track& t, Rng& r) {
         thump(t, r, 0, 130, 40, 0.08f, 0.8f);
         noise(t, r, 0, 0.55f, 3200, 250, Band::Low, 1.f, 0.002f, 0.14f);
       }},
      {"Audio_Exploy_2", 0.95f, 44100, false,
       [](Track& t, Rng& r) {
         thump(t, r, 0, 100, 30, 0.15f, 1.f);
         noise(t, r, 0, 0.95f, 2800, 150, Band::Low, 1.1f, 0.003f, 0.28f);
         noise(t, r, 0, 0.2f, 6000, 2000, Band::Mid, 0.4f, 0.001f, 0.05f);
       }},
      {"Audio_Skill_Exploy", 0.75f, 44100, false,
       [](Track& t, Rng& r) {
         thump(t, r, 0, 160, 45, 0.07f, 0.8f);
         noise(t, r, 0, 0.75f, 4000, 400, Band::Low, 0.9f, 0.002f, 0.2f);
         crackle(t, r, 0.02f, 0.7f, 160, 0.7f, 0.2f);
       }},
      {"Audio_Lighning_Simple", 0.45f, 44100, false,
       [](Track& t, Rng& r) {
         zap(t, r, 0, 0.45f, 95, 1.f, 0.16f);
         noise(t, r, 0, 0.06f, 8000, 3000, Band::High, 0.5f, 0.001f, 0.02f);
       }},
      // Dedicated cues: longer moments.
      {"Audio_Shaiyan_Up", 2.2f, 44100, false,
       [](Track& t, Rng& r) {
         for (float hz : {98.f, 147.f, 196.f, 294.f}) tone(t, 0, 2.2f, hz * 0.8f, hz, Wave::Saw, 0.14f, 0.6f, 1.2f, 5, 0.015f);
         noise(t, r, 0, 2.2f, 400, 2500, Band::Mid, 0.8f, 0.7f, 1.f, 0.5f);
         crackle(t, r, 0.3f, 1.9f, 40, 0.4f, 1.5f);
       }},
      {"Audio_Player_Boss_Deaths", 1.3f, 44100, false,
       [](Track& t, Rng& r) {
         tone(t, 0, 1.2f, 420, 70, Wave::Triangle, 0.6f, 0.01f, 0.45f, 7, 0.04f);
         thump(t, r, 0.05f, 120, 35, 0.12f, 0.8f);
         noise(t, r, 0.05f, 1.f, 1200, 150, Band::Low, 0.6f, 0.005f, 0.3f);
       }},
      {"Audio_Skill_Kameko", 2.f, 44100, false,
       [](Track& t, Rng& r) {
         // The attack lasts 0.9 s, so the charging tone peaks just as the noise and saws of the
         // release come in at 0.9 s.
         fm(t, 0, 1.1f, 180, 2.f, 1, 5, 0.45f, 0.9f, 0.5f, 3.f);
         noise(t, r, 0.9f, 1.1f, 3000, 500, Band::Low, 1.f, 0.01f, 0.45f);
         for (float hz : {130.f, 196.f}) tone(t, 0.9f, 1.1f, hz, hz * 0.95f, Wave::Saw, 0.18f, 0.01f, 0.5f, 7, 0.02f);
       }},
      {"Audio_Skill_Begin_Actives", 0.7f, 44100, false,
       [](Track& t, Rng&) {
         const float notes[] = {76, 81, 88};
         for (int i = 0; i < 3; ++i) fm(t, float(i) * 0.07f, 0.5f, midi_hz(notes[i]), 3.5f, 2.5f, 0.2f, 0.35f, 0.002f, 0.14f);
       }},
      {"Audio_Super_Fire_Skill", 2.f, 44100, false,
       [](Track& t, Rng& r) {
         noise(t, r, 0, 2.f, 150, 900, Band::Low, 1.2f, 1.2f, 0.6f, 0.4f);
         tone(t, 0, 2.f, 45, 70, Wave::Sine, 0.6f, 1.f, 0.8f, 4, 0.05f);
         crackle(t, r, 0.4f, 1.5f, 60, 0.3f, 1.f);
       }},
      {"Audio_Tuluc", 1.6f, 44100, false,
       [](Track& t, Rng& r) {
         for (float hz : {146.8f, 220.f, 293.7f}) tone(t, 0, 1.6f, hz * 0.7f, hz, Wave::Saw, 0.12f, 0.5f, 0.9f, 11, 0.03f);
         noise(t, r, 0, 1.6f, 600, 4000, Band::High, 0.25f, 0.9f, 0.5f);
       }},
      {"Audio_Lighning_Effect", 1.3f, 44100, false,
       [](Track& t, Rng& r) {
         zap(t, r, 0, 0.7f, 70, 1.f, 0.35f);
         noise(t, r, 0.05f, 1.25f, 900, 90, Band::Low, 0.9f, 0.02f, 0.4f);
         crackle(t, r, 0, 1.1f, 200, 0.6f, 0.4f);
       }},
      // Screen cues.
      {"Audio_Ui_PlayGame", 1.2f, 44100, false,
       [](Track& t, Rng& r) {
         for (float n : {62.f, 66.f, 69.f, 74.f}) tone(t, 0.02f, 1.1f, midi_hz(n), midi_hz(n), Wave::Saw, 0.14f, 0.01f, 0.45f, 5, 0.006f);
         thump(t, r, 0, 120, 40, 0.12f, 0.9f);
         noise(t, r, 0, 0.5f, 5000, 1500, Band::Mid, 0.4f, 0.001f, 0.12f, 0.6f);
       }},
      {"Audio_Ui_LostGame", 1.7f, 44100, false,
       [](Track& t, Rng&) {
         const float notes[] = {69, 65, 62, 57};
         // The notes start 0.28 s apart. The last begins at 0.84 s and would run past the 1.7 s
         // clip, so render stops it there and finish fades the end.
         for (int i = 0; i < 4; ++i)
           tone(t, float(i) * 0.28f, i == 3 ? 1.1f : 0.4f, midi_hz(notes[i]), midi_hz(notes[i]) * (i == 3 ? 0.97f : 1.f),
                Wave::Triangle, 0.5f, 0.01f, i == 3 ? 0.5f : 0.2f, 5, 0.01f);
       }},
      {"Audio_Ui_WinGame", 1.9f, 44100, false,
       [](Track& t, Rng&) {
         const float notes[] = {60, 64, 67, 72};
         for (int i = 0; i < 4; ++i) fm(t, float(i) * 0.13f, 0.45f, midi_hz(notes[i]), 2.f, 2.f, 0.5f, 0.4f, 0.004f, 0.2f);
         // The held chord enters at 0.55 s, over the last arpeggio note, which began at 0.39 s,
         // and ends with the clip at 1.9 s.
         for (float n : {60.f, 64.f, 67.f, 72.f, 76.f}) tone(t, 0.55f, 1.35f, midi_hz(n), midi_hz(n), Wave::Triangle, 0.16f, 0.02f, 0.6f, 5, 0.006f);
       }},
      // Menu cues, in the order of the menu's clip list.
      {"menu_1", 0.09f, 44100, false,
       [](Track& t, Rng& r) {
         tone(t, 0, 0.09f, 1900, 1500, Wave::Sine, 0.6f, 0.001f, 0.018f);
         noise(t, r, 0, 0.02f, 5000, 3000, Band::Mid, 0.3f, 0.0005f, 0.004f);
       }},
      {"menu_2", 0.2f, 44100, false,
       [](Track& t, Rng&) {
         tone(t, 0, 0.09f, midi_hz(79), midi_hz(79), Wave::Triangle, 0.5f, 0.002f, 0.04f);
         tone(t, 0.08f, 0.12f, midi_hz(74), midi_hz(74), Wave::Triangle, 0.5f, 0.002f, 0.05f);
       }},
      {"menu_3", 0.45f, 44100, false,
       [](Track& t, Rng&) {
         fm(t, 0, 0.12f, midi_hz(83), 2.f, 1.5f, 0.3f, 0.45f, 0.001f, 0.05f);
         fm(t, 0.08f, 0.37f, midi_hz(88), 2.f, 1.5f, 0.3f, 0.5f, 0.001f, 0.13f);
       }},
      {"menu_4", 1.1f, 44100, false,
       [](Track& t, Rng& r) {
         tone(t, 0, 1.1f, 200, 1600, Wave::Triangle, 0.35f, 0.4f, 0.5f, 9, 0.02f);
         noise(t, r, 0, 1.1f, 2000, 9000, Band::High, 0.3f, 0.5f, 0.4f);
       }},
      {"menu_5", 1.3f, 44100, false,
       [](Track& t, Rng&) {
         for (float n : {72.f, 76.f, 79.f, 84.f}) fm(t, 0, 1.3f, midi_hz(n), 3.f, 2.f, 0.2f, 0.2f, 0.003f, 0.45f);
       }},
      {"menu_6", 0.3f, 44100, false,
       [](Track& t, Rng&) { fm(t, 0, 0.3f, midi_hz(86), 1.f, 1.2f, 0.1f, 0.5f, 0.002f, 0.09f); }},
      // A fight button pressed in vain: two short low buzzes.
      {"ui_refused", 0.22f, 44100, false,
       [](Track& t, Rng&) {
         for (int i = 0; i < 2; ++i)
           tone(t, float(i) * 0.1f, 0.08f, 180, 150, Wave::Square, 0.22f, 0.003f, 0.03f);
       }},
      // Music: seamless loops at 22050 Hz mono (cheap to make, plenty for a background).
      {"music_menu", 4 * 4 * 60.f / 100.f, 22050, true,
       [](Track& t, Rng& r) {
         render_song(t, r, {100, 4, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, {33, 29, 36, 31}, false});
       }},
      {"music_fight", 8 * 4 * 60.f / 140.f, 22050, true,
       [](Track& t, Rng& r) {
         render_song(t, r,
                     {140, 8, {{52, 55, 59}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}, {52, 55, 59}, {52, 55, 59}, {45, 48, 52}, {47, 51, 54}},
                      {28, 28, 24, 26, 28, 28, 33, 35}, true});
       }},
  };
  return table;
}

const ClipDef* find_clip(const std::string& name) {
  for (const ClipDef& d : clip_table())
    if (name == d.name) return &d;
  return nullptr;
}

void default_blip(Track& t, Rng&) { tone(t, 0, 0.12f, 660, 520, Wave::Sine, 0.4f, 0.005f, 0.03f); }

}  // namespace

std::vector<std::string> clip_names() {
  std::vector<std::string> out;
  for (const ClipDef& d : clip_table()) out.emplace_back(d.name);
  return out;
}

bool is_clip(const std::string& clip) { return find_clip(clip) != nullptr; }

bool is_loop_clip(const std::string& clip) {
  const ClipDef* d = find_clip(clip);
  return d && d->loop;
}

Pcm synthesize(const std::string& clip) {
  const ClipDef* d = find_clip(clip);
  // The seed comes from the name alone, so a clip is the same on each call and does not depend on
  // what was rendered before it.
  Rng rng(hash_name(clip));
  if (!d) {
    ac::log().warn("audio: unknown clip \"{}\", playing the default blip", clip);
    Track t(44100, 0.12f, false);
    default_blip(t, rng);
    Pcm p = finish(t, false);
    // The blip stays soft: well below the cues' peak.
    for (int16_t& s : p.samples) s = int16_t(s / 3);
    return p;
  }
  Track t(d->rate, d->seconds, d->loop);
  d->make(t, rng);
  return finish(t, d->loop);
}

}  // namespace ac::present::audio
