#include "platform/engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sl {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = ClipSynth::kSampleRate;

int framesFor(double seconds, int rate = kRate) { return static_cast<int>(std::lround(seconds * rate)); }

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Small deterministic noise source (LCG): the same clip on every run.
class Noise {
 public:
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_ = 0x5eed1234u;
};

// A plucked tone: a few harmonics under an exponential decay with a 3 ms attack, added into
// `out` from frame `start`. With `wrap` the tail folds back to the start (for seamless loops).
void addTone(std::vector<float>& out, int start, double hz, double seconds, double gain, double decay,
             double brightness, bool wrap = false, int rate = kRate) {
  const int n = framesFor(seconds, rate);
  const int attack = framesFor(0.003, rate);
  // The fundamental turns as a unit phasor (c, s) by a fixed step per frame and the envelope
  // shrinks by a fixed factor, so no sine or exponential is evaluated per frame: the music
  // loop alone is half a million frames, synthesised while the first scene loads. The
  // harmonics follow from the fundamental: sin 2w = 2 sin w cos w, sin 3w = sin w (3 - 4 sin^2 w).
  const double step = 2 * kPi * hz / rate;
  const double stepCos = std::cos(step), stepSin = std::sin(step);
  const double fade = std::exp(-decay / rate);
  double c = 1.0, sn = 0.0, decayEnv = 1.0;
  for (int i = 0; i < n; ++i) {
    double env = decayEnv;
    if (i < attack) env *= static_cast<double>(i) / attack;
    if (n - i < attack) env *= static_cast<double>(n - i) / attack;  // no click at the end
    const double v = sn + brightness * 0.5 * (2 * sn * c) + brightness * 0.25 * sn * (3 - 4 * sn * sn);
    const double nc = c * stepCos - sn * stepSin;
    sn = sn * stepCos + c * stepSin;
    c = nc;
    decayEnv *= fade;
    int idx = start + i;
    if (wrap) idx %= static_cast<int>(out.size());
    if (idx >= 0 && idx < static_cast<int>(out.size())) out[idx] += static_cast<float>(gain * env * v);
  }
}

void normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  for (float& v : s) v *= peak / m;
}

std::vector<float> click() {
  std::vector<float> s(framesFor(0.025), 0.0f);
  addTone(s, 0, 1800, 0.025, 1.0, 180, 0.3);
  Noise noise;
  for (int i = 0; i < framesFor(0.002); ++i) s[i] += 0.3f * noise.next();
  normalise(s, 0.7f);
  return s;
}

std::vector<float> coin() {
  std::vector<float> s(framesFor(0.36), 0.0f);
  addTone(s, 0, midiHz(83), 0.08, 0.8, 12, 0.6);                 // B5
  addTone(s, framesFor(0.08), midiHz(88), 0.28, 1.0, 10, 0.6);  // E6
  normalise(s, 0.8f);
  return s;
}

std::vector<float> timeBlips() {
  std::vector<float> s(framesFor(0.3), 0.0f);
  addTone(s, 0, midiHz(79), 0.12, 1.0, 20, 0.4);                // G5
  addTone(s, framesFor(0.12), midiHz(86), 0.18, 1.0, 14, 0.4);  // D6
  normalise(s, 0.8f);
  return s;
}

// Tyre squeal: band-passed noise plus a wavering high whine, 2 s (the cycle plays it without
// looping, once per skid). The last 20 ms are cross-faded into the first so a loop has no seam.
std::vector<float> skid() {
  const int n = framesFor(2.0), fade = framesFor(0.02);
  std::vector<float> raw(n + fade, 0.0f);
  Noise noise;
  float lowA = 0, lowB = 0;
  for (int i = 0; i < n + fade; ++i) {
    const float x = noise.next();
    lowA += 0.35f * (x - lowA);   // cut above ~4 kHz
    lowB += 0.04f * (x - lowB);   // what lies below ~300 Hz
    const double t = static_cast<double>(i) / kRate;
    const double whine = std::sin(2 * kPi * (2200 * t + 6.0 * std::sin(2 * kPi * 7 * t)));
    raw[i] = (lowA - lowB) * 0.9f + static_cast<float>(0.35 * whine);
  }
  std::vector<float> s(raw.begin(), raw.begin() + n);
  for (int i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / fade;
    s[i] = s[i] * k + raw[n + i] * (1 - k);
  }
  normalise(s, 0.6f);
  return s;
}

std::vector<float> win() {
  std::vector<float> s(framesFor(1.1), 0.0f);
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) {
    const double len = k == 3 ? 0.62 : 0.3;
    addTone(s, framesFor(0.12 * k), midiHz(notes[k]), len, 1.0, k == 3 ? 3.5 : 9, 0.5);
  }
  addTone(s, framesFor(0.36), midiHz(64), 0.7, 0.5, 3, 0.2);  // E4 under the top note
  normalise(s, 0.8f);
  return s;
}

std::vector<float> fail() {
  std::vector<float> s(framesFor(1.25), 0.0f);
  const int notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
  for (int k = 0; k < 4; ++k) {
    const double len = k == 3 ? 0.65 : 0.22;
    addTone(s, framesFor(0.2 * k), midiHz(notes[k]), len, 1.0, k == 3 ? 3 : 6, 0.9);
  }
  normalise(s, 0.7f);
  return s;
}

std::vector<float> whoosh() {
  const int n = framesFor(0.5);
  std::vector<float> s(n, 0.0f);
  Noise noise;
  float low = 0;
  for (int i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    const float cut = static_cast<float>(0.02 + 0.25 * std::sin(kPi * u));  // sweep up and down
    low += cut * (noise.next() - low);
    s[i] = low * static_cast<float>(std::sin(kPi * u));
  }
  normalise(s, 0.6f);
  return s;
}

// Four bars of C - G - Am - F at 100 bpm: a bass note on beats 1 and 3, a soft sustained
// chord, and a plucked eighth-note arpeggio. Tails wrap to the start so the loop is seamless.
// Made at half the device rate (its highest harmonic is under 5 kHz; the mixer resamples), as
// it is the one long clip: it stays in memory for as long as the game runs.
std::vector<float> music() {
  constexpr int rate = ClipSynth::kMusicRate;
  const double beat = 60.0 / 100.0;
  const int bars = 4;
  std::vector<float> s(framesFor(beat * 4 * bars, rate), 0.0f);
  const int chords[bars][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
  for (int bar = 0; bar < bars; ++bar) {
    const double barStart = bar * 4 * beat;
    const int* c = chords[bar];
    for (int half = 0; half < 2; ++half)
      addTone(s, framesFor(barStart + half * 2 * beat, rate), midiHz(c[0] - 24), 2 * beat, 0.9, 1.6, 0.3, true, rate);
    for (int k = 0; k < 3; ++k)
      addTone(s, framesFor(barStart, rate), midiHz(c[k]), 4 * beat, 0.18, 0.5, 0.1, true, rate);
    const int pattern[8] = {0, 1, 2, 1, 0 + 12, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      const int idx = pattern[e] % 12;
      const int note = c[idx] + 12 + (pattern[e] >= 12 ? 12 : 0);
      addTone(s, framesFor(barStart + e * beat / 2, rate), midiHz(note), beat, 0.32, 5, 0.5, true, rate);
    }
  }
  normalise(s, 0.6f);
  return s;
}

}  // namespace

const std::vector<std::string_view>& ClipSynth::names() {
  static const std::vector<std::string_view> kNames = {"click", "coin", "time",   "skid",
                                                       "win",   "fail", "whoosh", "music"};
  return kNames;
}

AudioClipPtr ClipSynth::make(std::string_view name) {
  std::vector<float> s;
  if (name == "click") s = click();
  else if (name == "coin") s = coin();
  else if (name == "time") s = timeBlips();
  else if (name == "skid") s = skid();
  else if (name == "win") s = win();
  else if (name == "fail") s = fail();
  else if (name == "whoosh") s = whoosh();
  else if (name == "music") s = music();
  else return nullptr;
  return std::make_shared<const AudioClip>(std::string(name), name == "music" ? kMusicRate : kSampleRate,
                                           std::move(s));
}

}  // namespace sl
