// The crowd and the ground: the two crowd loops, the crowd's reactions
// (run-ins, appeals, cheers, groans, oohs, applause), the ambience the
// director streams now and then, the practice-net sounds and the helmet knock.
// All synthesised: many clappers, many voices, shaped and filtered noise.
#include "platform/audio_wave.h"
#include "tools/mkdata/mkdata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

// Levels, as root-mean-square dBFS of each file.  The player sets the volume
// by the front end's music (about -21); in a match the voices speak at about
// -20 and a shot cracks at -16 to -25.  The crowd's murmur lies some 7 dB under
// the music, so the ground is heard at the volume the menus were heard at, and
// far enough under the voices to leave them clear; each reaction stands at
// least 6 dB above the murmur, the biggest about as loud as the voices.
constexpr double BED_DB = -28.0;      // the crowd loops, heard all through a match
constexpr double MURMUR_DB = BED_DB;  // the murmur under every crowd file (the loops' few claps add little)
constexpr double REACTION_DB = -21.0; // the quietest reaction: a few polite claps
constexpr double PEAK_DB = -3.0;      // no sample of a file above this, so the mix has room

// Deterministic noise (the data set must come out the same every build).
struct Noise {
  uint32_t state;
  double next() { // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
  double unit() { return 0.5 * (next() + 1.0); } // 0..1
  double range(const double lo, const double hi) { return lo + (hi - lo) * unit(); }
};

// A two-pole band-pass (constant peak gain), the building block of every voice here.
struct BandPass {
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(const double hz, const double q) {
    const double w = 2.0 * PI * hz / RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.0 * std::cos(w) / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double run(const double x) {
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct Track {
  std::vector<double> s;
  explicit Track(const double seconds) : s(static_cast<size_t>(seconds * RATE), 0.0) {}
  double seconds() const { return static_cast<double>(s.size()) / RATE; }
  void add(const size_t i, const double v) {
    if (i < s.size()) s[i] += v;
  }
};

// An envelope: rise over `attack`, hold, then fall over `release` (seconds from `start`).
double envelope(const double t, const double start, const double attack, const double hold,
                const double release) {
  const double u = t - start;
  if (u < 0) return 0;
  if (u < attack) return std::sin(0.5 * PI * u / attack);
  if (u < attack + hold) return 1;
  if (u < attack + hold + release) return std::pow(1.0 - (u - attack - hold) / release, 2.0);
  return 0;
}

// The murmur of thousands: bands of noise whose loudness drifts as
// conversations come and go.  Drawn at the level the other sounds were made
// against; each file sets it to MURMUR_DB when it is put together.
void murmur(Track& tr, const uint32_t seed) {
  const double level = 0.05;
  Noise n{seed};
  BandPass low(320, 0.7), mid(900, 0.8), high(2200, 1.2);
  double drift[3] = {0.5, 0.5, 0.5};
  double target[3] = {0.5, 0.5, 0.5};
  for (size_t i = 0; i < tr.s.size(); ++i) {
    if (i % (RATE / 8) == 0)
      for (double& t : target) t = n.range(0.35, 1.0);
    for (int b = 0; b < 3; ++b) drift[b] += (target[b] - drift[b]) * 0.0004;
    const double x = n.next();
    tr.s[i] +=
        level * (1.6 * drift[0] * low.run(x) + 1.2 * drift[1] * mid.run(x) + 0.5 * drift[2] * high.run(x));
  }
}

// Many voices on one vowel: each a buzz at its own pitch with a little
// vibrato, shaped by the vowel's two formants.  `glide` bends every pitch
// over the shape (an "ooh" rises then falls, a groan sinks).
void voices(Track& tr, const double start, const double attack, const double hold, const double release,
            const double level, const int count, const double f1, const double f2, const double glide,
            const uint32_t seed) {
  Noise n{seed};
  const size_t first = static_cast<size_t>(start * RATE);
  const size_t last = std::min(tr.s.size(), static_cast<size_t>((start + attack + hold + release) * RATE));
  std::vector<double> pitch(static_cast<size_t>(count)), phase(static_cast<size_t>(count)),
      rate(static_cast<size_t>(count)), delay(static_cast<size_t>(count));
  for (int v = 0; v < count; ++v) {
    pitch[static_cast<size_t>(v)] = n.range(130, 330);
    phase[static_cast<size_t>(v)] = n.unit();
    rate[static_cast<size_t>(v)] = n.range(4.5, 6.5);
    delay[static_cast<size_t>(v)] = n.range(0, attack * 0.6);
  }
  BandPass form1(f1, 2.5), form2(f2, 3.0), breath(f2 * 1.3, 1.0);
  const double length = attack + hold + release;
  for (size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = (t - start) / length;
    const double bend = 1.0 + glide * std::sin(PI * u) - (glide < 0 ? 0.0 : 0.25 * glide * u);
    double buzz = 0;
    for (size_t v = 0; v < pitch.size(); ++v) {
      if (t - start < delay[v]) continue;
      const double vib = 1.0 + 0.012 * std::sin(2.0 * PI * rate[v] * t + v);
      phase[v] += pitch[v] * bend * vib / RATE;
      phase[v] -= std::floor(phase[v]);
      buzz += 2.0 * phase[v] - 1.0; // a saw: rich in harmonics like a voice
    }
    buzz /= std::sqrt(static_cast<double>(pitch.size()));
    const double air = n.next() * 0.35;
    const double shaped = 1.4 * form1.run(buzz) + 0.8 * form2.run(buzz) + 0.5 * breath.run(air);
    tr.s[i] += level * envelope(t, start, attack, hold, release) * shaped;
  }
}

// A roar: broad noise with a voiced "ah" over it, swelling and dying.
void roar(Track& tr, const double start, const double attack, const double hold, const double release,
          const double level, const uint32_t seed) {
  Noise n{seed};
  BandPass body(700, 0.6), edge(2600, 0.9);
  const size_t first = static_cast<size_t>(start * RATE);
  for (size_t i = first; i < tr.s.size(); ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double e = envelope(t, start, attack, hold, release);
    if (e == 0 && t > start + attack) break;
    const double x = n.next();
    tr.s[i] += level * e * (1.3 * body.run(x) + 0.6 * edge.run(x));
  }
  voices(tr, start, attack, hold, release, level * 0.8, 40, 750, 1200, 0.08, seed + 7);
}

// Applause: each clapper claps at his own pace, each clap a short bright
// burst with its own colour; the crowd joins, holds and trails off.
void applause(Track& tr, const double start, const double attack, const double hold, const double release,
              const double level, const int clappers, const uint32_t seed) {
  Noise n{seed};
  const double end = start + attack + hold + release;
  for (int c = 0; c < clappers; ++c) {
    const double pace = n.range(3.2, 5.5); // claps a second
    double t = start + n.range(0, attack);
    const double stop = end - n.range(0, release);
    const double loud = n.range(0.4, 1.0);
    BandPass colour(n.range(900, 3200), n.range(0.8, 2.0));
    while (t < stop) {
      const double e = envelope(t, start, attack, hold, release);
      const size_t at = static_cast<size_t>(t * RATE);
      const int length = static_cast<int>(n.range(0.006, 0.014) * RATE);
      for (int k = 0; k < length; ++k) {
        const double decay = std::exp(-6.0 * k / length);
        tr.add(at + static_cast<size_t>(k), level * e * loud * decay * colour.run(n.next()) * 3.0);
      }
      t += 1.0 / pace * n.range(0.85, 1.15);
    }
  }
}

// Whistles of the keen ones in the crowd.
void whistles(Track& tr, const double start, const double length, const double level, const int count,
              const uint32_t seed) {
  Noise n{seed};
  for (int w = 0; w < count; ++w) {
    const double at = start + n.range(0, length * 0.7);
    const double dur = n.range(0.25, 0.7);
    const double f0 = n.range(1800, 2600), f1 = f0 * n.range(1.1, 1.4);
    double phase = 0;
    for (size_t i = static_cast<size_t>(at * RATE); i < static_cast<size_t>((at + dur) * RATE); ++i) {
      const double u = (static_cast<double>(i) / RATE - at) / dur;
      phase += (f0 + (f1 - f0) * std::sin(PI * u * 0.5)) / RATE;
      tr.add(i, level * std::sin(PI * u) * std::sin(2.0 * PI * phase));
    }
  }
}

// A single tone with harmonics gliding between two pitches: horns, sirens, birds, bells.
void tone(Track& tr, const double start, const double length, const double f0, const double f1,
          const double level, const int harmonics, const double decay) {
  double phase = 0;
  for (size_t i = static_cast<size_t>(start * RATE); i < static_cast<size_t>((start + length) * RATE); ++i) {
    const double u = (static_cast<double>(i) / RATE - start) / length;
    phase += (f0 + (f1 - f0) * u) / RATE;
    double v = 0;
    for (int h = 1; h <= harmonics; ++h) v += std::sin(2.0 * PI * phase * h) / h;
    const double e = std::min(1.0, u * length / 0.02) * std::min(1.0, (1.0 - u) * length / 0.05) *
                     std::exp(-decay * u * length);
    tr.add(i, level * e * v);
  }
}

// Filtered noise swelling and fading: engines, wind, rotor wash.
void rumble(Track& tr, const double start, const double attack, const double hold, const double release,
            const double level, const double hz, const double q, const double pulse_hz, const uint32_t seed) {
  Noise n{seed};
  BandPass band(hz, q);
  for (size_t i = static_cast<size_t>(start * RATE); i < tr.s.size(); ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double e = envelope(t, start, attack, hold, release);
    if (e == 0 && t > start + attack) break;
    const double pulse = pulse_hz > 0 ? 0.55 + 0.45 * std::sin(2.0 * PI * pulse_hz * t) : 1.0;
    tr.s[i] += level * e * pulse * band.run(n.next()) * 2.5;
  }
}

// Pulls every sample above `ceiling` down to it with a gain that falls over a
// few milliseconds before the peak and recovers over a tenth of a second, so a
// loud clap is tamed without squaring off its wave or pumping the murmur.
void limit_peaks(std::vector<double>& s, const double ceiling) {
  const size_t n = s.size();
  const size_t reach = RATE / 200;           // 5 ms either side of a peak
  const double recover = 1.0 / (0.1 * RATE); // full gain again 100 ms after the deepest cut
  std::vector<double> low(n, 1.0);           // the least gain any peak within reach needs
  for (size_t i = 0; i < n; ++i) {
    if (std::fabs(s[i]) <= ceiling) continue;
    const double need = ceiling / std::fabs(s[i]);
    for (size_t k = i - std::min(i, reach); k <= std::min(n - 1, i + reach); ++k)
      low[k] = std::min(low[k], need);
  }
  std::vector<double> sum(n + 1, 0.0); // running sums of `low` for its average over the same reach
  for (size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + low[i];
  double gain = 1.0;
  for (size_t i = 0; i < n; ++i) {
    // Every term of the average lies within reach of any peak at i, so the
    // average is no more than that peak needs.
    const size_t from = i - std::min(i, reach), to = std::min(n, i + reach + 1);
    const double smooth = (sum[to] - sum[from]) / static_cast<double>(to - from);
    gain = std::min(smooth, gain + recover);
    s[i] *= gain;
  }
}

double db_to_gain(const double db) { return std::pow(10.0, db / 20.0); }

double rms(const std::vector<double>& s) {
  double energy = 0.0;
  for (const double v : s) energy += v * v;
  return s.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(s.size()));
}

// The samples of a track scaled to `level_db`.
std::vector<double> at_level(const Track& tr, const double level_db) {
  const double now = rms(tr.s);
  std::vector<double> s = tr.s;
  for (double& v : s) v = now > 0.0 ? v * db_to_gain(level_db) / now : 0.0;
  return s;
}

// The murmur at MURMUR_DB with the crowd's other sounds over it.  A loop keeps
// its sounds as they were made against the murmur; any other file has them
// raised or lowered so that the whole lies at `level_db` (the two are
// unrelated noise, so their powers add).
std::vector<double> over_murmur(const Track& hum, const Track& sounds, const bool loop,
                                const double level_db) {
  const double hum_gain = db_to_gain(MURMUR_DB) / std::max(rms(hum.s), 1e-12);
  const double room = std::pow(db_to_gain(level_db), 2.0) - std::pow(db_to_gain(MURMUR_DB), 2.0);
  const double sounds_gain = loop         ? hum_gain
                             : room > 0.0 ? std::sqrt(room) / std::max(rms(sounds.s), 1e-12)
                                          : 0.0;
  std::vector<double> s(hum.s.size());
  for (size_t i = 0; i < s.size(); ++i) s[i] = hum_gain * hum.s[i] + sounds_gain * sounds.s[i];
  return s;
}

// A file of the samples, no peak above PEAK_DB.
std::vector<uint8_t> to_wave(std::vector<double> s, const std::string& name, const bool loop) {
  if (loop) { // cross-fade the tail into the head so the loop has no seam
    const size_t fade = std::min<size_t>(s.size() / 4, RATE);
    for (size_t i = 0; i < fade; ++i) {
      const double w = static_cast<double>(i) / fade;
      s[i] = s[i] * w + s[s.size() - fade + i] * (1.0 - w);
    }
    s.resize(s.size() - fade);
  }
  limit_peaks(s, db_to_gain(PEAK_DB));
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767.0));
  return wave_build(name, RATE, out.data(), out.size());
}

// ---- What each file is ----------------------------------------------------------------------

// Reactions differ by which side bats: a home crowd roars for its batsmen's
// runs and groans at their wickets; for the visitors' runs it claps politely
// and for their wickets it roars.  `keen` scales the home crowd's feeling.
enum Kind {
  RUNIN,    // a murmur rising as the bowler runs in; strength 1..3
  AMBIENCE, // crowd talk with the odd clap and shout
  HORN,     // an air horn over the crowd
  APPEAL,   // the fielders' shout taken up by the crowd
  CLAP,     // applause; strength sets length and size
  DROP,     // a groan at a dropped catch
  FIELD,    // an "ooh" and claps for good fielding
  FOUR,     // a cheer and applause for a boundary
  LBW,      // an appeal, then the verdict's cheer
  NEAR,     // an "ooh" as the ball beats the bat
  OUT,      // a wicket: a roar, or a groan and claps
  RUNS,     // short applause for runs
  IN_AIR,   // the crowd's rising "ooh" at a ball in the air
  LOOP,     // the steady murmur under everything
};

struct Recipe {
  const char* path; // game path
  Kind kind;
  double strength; // 1 quiet .. 3 huge
  double seconds;
  bool home_joy; // the crowd is glad (home side batting and scoring, or an away wicket)
};

void render(const Recipe& r, Track& tr, const uint32_t seed) {
  const double s = r.strength;
  const double len = tr.seconds();
  switch (r.kind) {
  case LOOP:
    applause(tr, len * 0.3, 0.3, 0.6, 0.8, 0.05, 12, seed + 1);
    voices(tr, len * 0.65, 0.4, 0.2, 0.6, 0.015, 6, 650, 1100, 0.05, seed + 2);
    break;
  case RUNIN:
    roar(tr, 0.2, len * 0.75, 0.1, len * 0.15, 0.08 * s, seed + 1);
    if (s >= 3) whistles(tr, 0.5, len, 0.05, 4, seed + 2);
    break;
  case AMBIENCE:
    applause(tr, len * 0.4, 0.2, 0.3, 0.6, 0.04 * s, 6 + static_cast<int>(6 * s), seed + 1);
    voices(tr, len * 0.15, 0.2, 0.15, 0.4, 0.03 * s, 3, 700, 1150, 0.1, seed + 2);
    break;
  case HORN:
    for (int blast = 0; blast < static_cast<int>(s) + 1; ++blast)
      tone(tr, 0.3 + blast * 0.55, 0.45, 415 + 40 * s, 405 + 40 * s, 0.12, 7, 0.5);
    break;
  case APPEAL:
    voices(tr, 0.05, 0.12, 0.35, 0.5, 0.22 * s, 30, 750, 1250, 0.18, seed + 1);
    roar(tr, 0.1, 0.2, 0.3, 0.8, 0.08 * s, seed + 2);
    break;
  case CLAP:
    // A crowd clapping the visitors claps fewer hands than for its own side,
    // each clap louder (the file's level is set by level_db).
    applause(tr, 0.05, 0.6, len * 0.5, len * 0.35, (r.home_joy ? 0.05 : 0.17) + 0.025 * s,
             static_cast<int>(40 * s), seed + 1);
    if (s >= 2.5) roar(tr, 0.1, 0.5, len * 0.3, len * 0.4, 0.06 * s, seed + 2);
    if (s >= 2.8) whistles(tr, 0.3, len * 0.6, 0.04, 5, seed + 3);
    break;
  case DROP:
    voices(tr, 0.0, 0.15, 0.3, 1.4, 0.14 * s, 40, 420, 800, -0.22, seed + 1);
    break;
  case FIELD:
    voices(tr, 0.0, 0.2, 0.2, 0.6, 0.1 * s, 30, 380, 750, 0.12, seed + 1);
    applause(tr, 0.5, 0.3, len * 0.3, len * 0.3, 0.06, static_cast<int>(30 * s), seed + 2);
    break;
  case FOUR:
    if (r.home_joy) roar(tr, 0.0, 0.35, len * 0.25, len * 0.5, 0.1 * s, seed + 1);
    applause(tr, 0.2, 0.4, len * 0.4, len * 0.4, 0.05 + (r.home_joy ? 0.03 * s : 0.01 * s),
             static_cast<int>((r.home_joy ? 60 : 25) * s), seed + 2);
    if (r.home_joy && s >= 2.5) whistles(tr, 0.3, len * 0.5, 0.05, 6, seed + 3);
    break;
  case LBW:
    voices(tr, 0.0, 0.1, 0.35, 0.4, 0.2, 30, 750, 1250, 0.18, seed + 1);
    if (r.home_joy) {
      roar(tr, 0.8, 0.3, len * 0.3, len * 0.35, 0.09 * s, seed + 2);
    } else {
      voices(tr, 0.8, 0.15, 0.3, 1.2, 0.12 * s, 36, 420, 800, -0.2, seed + 3);
      applause(tr, 1.6, 0.5, len * 0.2, len * 0.3, 0.04, 40, seed + 4);
    }
    break;
  case NEAR:
    voices(tr, 0.0, 0.2, 0.15, 0.9, 0.12 * s, 36, 380, 760, r.home_joy ? -0.15 : 0.12, seed + 1);
    break;
  case OUT:
    if (r.home_joy) {
      roar(tr, 0.0, 0.25, len * 0.3, len * 0.5, 0.11 * s, seed + 1);
      applause(tr, 0.4, 0.5, len * 0.3, len * 0.3, 0.06, static_cast<int>(50 * s), seed + 2);
      if (s >= 2.5) whistles(tr, 0.2, len * 0.5, 0.05, 6, seed + 3);
    } else {
      voices(tr, 0.0, 0.15, 0.35, 1.3, 0.13 * s, 40, 420, 800, -0.25, seed + 1);
      applause(tr, 1.2, 0.6, len * 0.3, len * 0.3, 0.045, static_cast<int>(25 * s), seed + 2);
    }
    break;
  case RUNS:
    applause(tr, 0.05, 0.3, len * 0.3, len * 0.4, 0.04 + 0.015 * s,
             static_cast<int>((r.home_joy ? 35 : 25) * s), seed + 1);
    if (r.home_joy && s >= 2) roar(tr, 0.0, 0.3, len * 0.2, len * 0.4, 0.05 * s, seed + 2);
    break;
  case IN_AIR:
    voices(tr, 0.0, 0.7, 0.3, 0.7, 0.14, 40, 600, 1100, 0.25, seed + 1);
    break;
  }
}

#define ENG "\\SOUND\\SFX\\ENG\\"
#define AWAY ENG "AWAYBAT\\"
#define HOME ENG "HOMEBAT\\"
const Recipe CROWD[] = {
    {ENG "LOOP1.SGT", LOOP, 1, 12, false},
    {ENG "LOOP2.SGT", LOOP, 1.4, 12, false},
    {ENG "RUNIN1A.WAV", RUNIN, 1, 2.5, false},
    {ENG "RUNIN1B.WAV", RUNIN, 1.2, 2.6, false},
    {ENG "RUNIN1C.WAV", RUNIN, 1.1, 2.4, false},
    {ENG "RUNIN1D.WAV", RUNIN, 1.3, 2.8, false},
    {ENG "RUNIN1E.WAV", RUNIN, 1, 2.2, false},
    {ENG "RUNIN2A.WAV", RUNIN, 2, 2.8, false},
    {ENG "RUNIN2B.WAV", RUNIN, 2.2, 3.0, false},
    {ENG "RUNIN2C.WAV", RUNIN, 2.1, 2.7, false},
    {ENG "RUNIN3A.WAV", RUNIN, 3, 3.2, false},
    {ENG "RUNIN3B.WAV", RUNIN, 3, 3.0, false},
    {ENG "RUNIN3C.WAV", RUNIN, 3, 3.4, false},
    {ENG "AMB_GEN.WAV", AMBIENCE, 1, 5, false},
    {ENG "HORN1.WAV", HORN, 1, 2.5, false},
    {ENG "HORN2.WAV", HORN, 2, 3, false},
    {ENG "AMB1A.WAV", AMBIENCE, 0.8, 4, false},
    {ENG "AMB1B.WAV", AMBIENCE, 0.9, 4.5, false},
    {ENG "AMB1C.WAV", AMBIENCE, 1, 4, false},
    {ENG "AMB2A.WAV", AMBIENCE, 1.3, 4, false},
    {ENG "AMB2B.WAV", AMBIENCE, 1.4, 4.5, false},
    {ENG "AMB2C.WAV", AMBIENCE, 1.2, 4, false},
    {ENG "AMB2D.WAV", AMBIENCE, 1.5, 5, false},
    {ENG "AMB2E.WAV", AMBIENCE, 1.3, 4, false},
    {ENG "AMB2F.WAV", AMBIENCE, 1.4, 4.5, false},
    {ENG "AMB2G.WAV", AMBIENCE, 1.6, 4, false},
    {ENG "AMB3A.WAV", AMBIENCE, 1.8, 4, false},
    {ENG "AMB3B.WAV", AMBIENCE, 2, 4.5, false},
    {ENG "AMB3C.WAV", AMBIENCE, 1.9, 4, false},
    {ENG "AMB3D.WAV", AMBIENCE, 2.1, 5, false},
    {ENG "AMB3E.WAV", AMBIENCE, 1.8, 4, false},
    {ENG "AMB3F.WAV", AMBIENCE, 2.2, 4.5, false},
    {ENG "AMB3G.WAV", AMBIENCE, 2, 4, false},
    {ENG "AMB3H.WAV", AMBIENCE, 2.3, 5, false},
    {ENG "AMB3I.WAV", AMBIENCE, 1.9, 4, false},
    {ENG "AMB3J.WAV", AMBIENCE, 2.4, 4.5, false},
    {ENG "NOBALL_1.WAV", NEAR, 1, 1.5, false},
    {ENG "IN_AIR.WAV", IN_AIR, 1, 2, false},
    // The away side batting: the home crowd claps the visitors and roars at their wickets.
    {AWAY "APPEAL1.WAV", APPEAL, 2, 1.8, true},
    {AWAY "APPEAL2.WAV", APPEAL, 2.3, 2, true},
    {AWAY "APPEAL3.WAV", APPEAL, 2.6, 2, true},
    {AWAY "APPEAL4.WAV", APPEAL, 3, 2.2, true},
    {AWAY "CLAP1.WAV", CLAP, 1.6, 4, false},
    {AWAY "CLAP2.WAV", CLAP, 2, 5.5, false},
    {AWAY "CLAP3.WAV", CLAP, 1.4, 3, false},
    {AWAY "CLAP4.WAV", CLAP, 1.5, 3, false},
    {AWAY "CLAP5.WAV", CLAP, 1, 2.5, false},
    {AWAY "CLAP6.WAV", CLAP, 1.2, 3, false},
    {AWAY "CLAP7.WAV", CLAP, 1, 2.2, false},
    {AWAY "CLAP8.WAV", CLAP, 1.6, 3, false},
    {AWAY "CLAP9.WAV", CLAP, 1.8, 5, false},
    {AWAY "DROP1.WAV", DROP, 2.5, 2.5, false},
    {AWAY "FIELD1.WAV", FIELD, 1.5, 2.5, false},
    {AWAY "FOUR1.WAV", FOUR, 1.5, 3, false},
    {AWAY "FOUR2A.WAV", FOUR, 1.2, 2.5, false},
    {AWAY "FOUR2B.WAV", FOUR, 1.1, 2.5, false},
    {AWAY "FOUR3.WAV", FOUR, 2, 3.5, false},
    {AWAY "LBW1.WAV", LBW, 2, 3, true},
    {AWAY "LBW2.WAV", LBW, 2.5, 3.5, true},
    {AWAY "LBW3.WAV", LBW, 3, 4, true},
    {AWAY "NEAR1A.WAV", NEAR, 1.5, 1.8, false},
    {AWAY "NEAR1B.WAV", NEAR, 1.8, 2, false},
    {AWAY "NEAR2A.WAV", NEAR, 2.2, 2, false},
    {AWAY "NEAR2B.WAV", NEAR, 2.5, 2.2, false},
    {AWAY "NEAR3.WAV", NEAR, 3, 2.4, false},
    {AWAY "OUT1.WAV", OUT, 2, 3.5, true},
    {AWAY "OUT2.WAV", OUT, 2.6, 4, true},
    {AWAY "OUT3.WAV", OUT, 3, 4.5, true},
    {AWAY "OUT4.WAV", OUT, 2.3, 3.5, true},
    {AWAY "RUNS1.WAV", RUNS, 1.5, 2.2, false},
    {AWAY "RUNS2A.WAV", RUNS, 1, 1.6, false},
    {AWAY "RUNS2B.WAV", RUNS, 1.1, 1.8, false},
    {AWAY "RUNS3A.WAV", RUNS, 1.8, 2.2, false},
    {AWAY "RUNS3B.WAV", RUNS, 2, 2.4, false},
    // The home side batting: the crowd is with the batsmen.
    {HOME "APPEAL1.WAV", APPEAL, 1.2, 1.6, false},
    {HOME "APPEAL2.WAV", APPEAL, 1.4, 1.8, false},
    {HOME "APPEAL3.WAV", APPEAL, 1.3, 1.6, false},
    {HOME "APPEAL4.WAV", APPEAL, 1.5, 1.8, false},
    {HOME "APPEAL5.WAV", APPEAL, 1.6, 2, false},
    {HOME "CLAP1.WAV", CLAP, 2.6, 6, true},
    {HOME "CLAP2.WAV", CLAP, 2.8, 7, true},
    {HOME "CLAP3.WAV", CLAP, 3, 8, true},
    {HOME "CLAP4.WAV", CLAP, 2.4, 5, true},
    {HOME "CLAP6.WAV", CLAP, 1.3, 3, true},
    {HOME "CLAP7.WAV", CLAP, 1.6, 3, true},
    {HOME "CLAP8.WAV", CLAP, 2, 4, true},
    {HOME "CLAP9.WAV", CLAP, 1.8, 3.5, true},
    {HOME "CLAP11.WAV", CLAP, 2.2, 4.5, true},
    {HOME "DROP1.WAV", DROP, 1.6, 2.2, false},
    {HOME "FIELD1.WAV", FIELD, 1.2, 2.2, false},
    {HOME "FOUR1A.WAV", FOUR, 2, 3, true},
    {HOME "FOUR1B.WAV", FOUR, 2.2, 3.2, true},
    {HOME "FOUR2A.WAV", FOUR, 2.4, 3.5, true},
    {HOME "FOUR2B.WAV", FOUR, 2.5, 3.5, true},
    {HOME "FOUR2C.WAV", FOUR, 2.3, 3.2, true},
    {HOME "FOUR2D.WAV", FOUR, 2.6, 3.8, true},
    {HOME "FOUR3.WAV", FOUR, 3, 4.5, true},
    {HOME "LBW1.WAV", LBW, 1.5, 3, false},
    {HOME "LBW2.WAV", LBW, 2, 3.5, false},
    {HOME "LBW3.WAV", LBW, 2.5, 4, false},
    {HOME "NEAR3A.WAV", NEAR, 2, 2, true},
    {HOME "NEAR3B.WAV", NEAR, 2.4, 2.2, true},
    {HOME "OUT1.WAV", OUT, 1.8, 3.5, false},
    {HOME "OUT2A.WAV", OUT, 2.2, 4, false},
    {HOME "OUT2B.WAV", OUT, 2.4, 4, false},
    {HOME "OUT3.WAV", OUT, 2.8, 4.5, false},
    {HOME "RUNS1A.WAV", RUNS, 1.6, 2, true},
    {HOME "RUNS1B.WAV", RUNS, 1.8, 2.2, true},
    {HOME "RUNS2A.WAV", RUNS, 2, 2.2, true},
    {HOME "RUNS2B.WAV", RUNS, 2.1, 2.4, true},
    {HOME "RUNS2C.WAV", RUNS, 2.2, 2.2, true},
    {HOME "RUNS2D.WAV", RUNS, 2.3, 2.4, true},
    {HOME "RUNS3A.WAV", RUNS, 2.5, 2.6, true},
    {HOME "RUNS3B.WAV", RUNS, 2.6, 2.8, true},
    {HOME "RUNS3C.WAV", RUNS, 2.7, 2.6, true},
    {HOME "RUNS3D.WAV", RUNS, 2.8, 3, true},
    {HOME "RUNS4A.WAV", RUNS, 3, 3.2, true},
    {HOME "RUNS4B.WAV", RUNS, 3, 3.4, true},
};
#undef HOME
#undef AWAY

// The level of a crowd file: its kind sets where it lies against the murmur;
// within a kind a stronger recording is louder, and a glad crowd a little more so.
double level_db(const Recipe& r) {
  const double stronger = (r.strength - 1.0) + (r.home_joy ? 1.0 : 0.0);
  switch (r.kind) {
  case LOOP: // the murmur and its few claps as they were made
    return BED_DB;
  case AMBIENCE: // talk and the odd clap over the murmur, every twenty seconds or so
    return BED_DB + 3.0 + stronger;
  case RUNIN: // rising with the bowler: from the murmur toward a reaction's level
    return BED_DB + 3.0 + 1.25 * (r.strength - 1.0);
  case HORN:
    return BED_DB + 5.0 + stronger;
  default:
    return REACTION_DB + stronger;
  }
}

// ---- The world around the ground -------------------------------------------------------------

void render_ambient(const std::string& name, Track& tr, const uint32_t seed) {
  Noise n{seed};
  const double len = tr.seconds();
  if (name == "CAR1") { // a car passing on the road outside, its horn
    rumble(tr, 0, len * 0.45, 0.2, len * 0.45, 0.12, 140, 0.9, 0, seed);
    tone(tr, len * 0.4, 0.35, 440, 440, 0.05, 5, 0);
    tone(tr, len * 0.4, 0.35, 554, 554, 0.04, 5, 0);
  } else if (name == "FIRE") { // a fire engine's wailing siren going by
    for (double t = 0; t + 1.2 < len; t += 1.2) {
      tone(tr, t, 0.6, 650, 950, 0.05, 4, 0.3);
      tone(tr, t + 0.6, 0.6, 950, 650, 0.05, 4, 0.3);
    }
    rumble(tr, 0, len * 0.5, 0, len * 0.5, 0.05, 120, 0.8, 0, seed);
  } else if (name == "POLICE") { // two-tone siren
    for (double t = 0; t + 0.9 < len; t += 0.9) {
      tone(tr, t, 0.45, 720, 720, 0.05, 4, 0.2);
      tone(tr, t + 0.45, 0.45, 540, 540, 0.05, 4, 0.2);
    }
  } else if (name == "JET1" || name == "JET2") { // an airliner overhead
    rumble(tr, 0, len * 0.5, 0.2, len * 0.5, 0.14, name == "JET1" ? 220 : 300, 0.5, 0, seed);
    rumble(tr, 0, len * 0.55, 0.1, len * 0.4, 0.05, 1800, 1.2, 0, seed + 1);
  } else if (name == "HELI1" || name == "HELI2") { // a helicopter's beating rotor
    rumble(tr, 0, len * 0.4, len * 0.2, len * 0.4, 0.18, 180, 0.7, name == "HELI1" ? 11 : 13, seed);
  } else if (name.rfind("TRAIN", 0) == 0) { // a train: rumble and the wheels on the joints
    rumble(tr, 0, len * 0.4, len * 0.2, len * 0.4, 0.12, 90 + 10 * (name.back() - '0'), 0.8, 0, seed);
    for (double t = 0.3; t < len - 0.5; t += 0.9 + 0.05 * (name.back() - '0')) {
      rumble(tr, t, 0.005, 0.02, 0.08, 0.1, 500, 1.5, 0, seed + static_cast<uint32_t>(t * 100));
      rumble(tr, t + 0.18, 0.005, 0.02, 0.08, 0.1, 450, 1.5, 0, seed + static_cast<uint32_t>(t * 100) + 1);
    }
    if (name == "TRAIN3" || name == "TRAIN7") tone(tr, 0.2, 1.0, 330, 330, 0.05, 6, 0.3);
  } else if (name == "SEAGULL1") { // gulls crying
    for (int cry = 0; cry < 4; ++cry) {
      const double t = 0.3 + cry * n.range(0.5, 0.8);
      tone(tr, t, 0.35, 1500, 900, 0.06, 4, 2.0);
    }
  } else if (name == "PBELLS") { // church bells across the town
    const double notes[4] = {523.25, 466.16, 392.0, 349.23};
    for (int k = 0; k < 8; ++k) {
      const double f = notes[k % 4];
      tone(tr, 0.1 + k * 0.55, 2.0, f, f, 0.05, 1, 1.5);
      tone(tr, 0.1 + k * 0.55, 2.0, f * 2.76, f * 2.76, 0.02, 1, 2.5);
      tone(tr, 0.1 + k * 0.55, 2.0, f * 0.5, f * 0.5, 0.03, 1, 1.0);
    }
  } else if (name.rfind("PBIRD", 0) == 0) { // birdsong at the nets
    const int chirps = 5 + (name.back() - '0') * 2;
    for (int c = 0; c < chirps; ++c) {
      const double t = n.range(0.1, len - 0.3);
      const double f = n.range(2500, 4200);
      tone(tr, t, n.range(0.05, 0.12), f, f * n.range(0.8, 1.3), 0.06, 2, 8.0);
    }
    rumble(tr, 0, 0.5, len - 1.0, 0.5, 0.015, 400, 0.5, 0, seed + 3);
  } else if (name == "PLOOP") { // a quiet breeze and the odd bird at the nets
    rumble(tr, 0, 1.0, len - 2.0, 1.0, 0.03, 350, 0.4, 0, seed);
    for (int c = 0; c < 6; ++c) {
      const double t = n.range(0.5, len - 1.0);
      tone(tr, t, 0.08, 3200, 3800, 0.03, 2, 8.0);
    }
  } else if (name == "HELMET") { // ball on helmet: a sharp crack of plastic
    tone(tr, 0, 0.12, 1400, 1300, 0.35, 3, 40);
    tone(tr, 0, 0.2, 520, 480, 0.25, 2, 25);
    rumble(tr, 0, 0.001, 0.004, 0.03, 0.3, 3000, 0.8, 0, seed);
  }
}

// The world beyond the boards is heard over the murmur now and then; the nets
// have no crowd, so their breeze is the bed there.
constexpr double BEYOND_DB = BED_DB + 3.0;
constexpr double NETS_DB = BED_DB - 2.0;

struct Ambient {
  const char* name;
  double seconds;
  const char* folder;
  double level_db;
};
const Ambient AMBIENTS[] = {
    {"CAR1", 4, "AMB", BEYOND_DB},     {"FIRE", 6, "AMB", BEYOND_DB},
    {"JET1", 8, "AMB", BEYOND_DB},     {"JET2", 8, "AMB", BEYOND_DB},
    {"POLICE", 5, "AMB", BEYOND_DB},   {"HELI1", 7, "AMB", BEYOND_DB},
    {"HELI2", 7, "AMB", BEYOND_DB},    {"TRAIN1", 7, "AMB", BEYOND_DB},
    {"TRAIN2", 7, "AMB", BEYOND_DB},   {"TRAIN3", 7, "AMB", BEYOND_DB},
    {"TRAIN4", 7, "AMB", BEYOND_DB},   {"TRAIN5", 7, "AMB", BEYOND_DB},
    {"TRAIN6", 7, "AMB", BEYOND_DB},   {"TRAIN7", 7, "AMB", BEYOND_DB},
    {"TRAIN8", 7, "AMB", BEYOND_DB},   {"SEAGULL1", 3.5, "AMB", BEYOND_DB},
    {"PBELLS", 6, "AMB", NETS_DB + 4}, {"PBIRD1", 3, "AMB", NETS_DB + 4},
    {"PBIRD2", 3, "AMB", NETS_DB + 4}, {"PBIRD3", 3.5, "AMB", NETS_DB + 4},
    {"PLOOP", 10, "AMB", NETS_DB},     {"HELMET", 0.4, "ENG", -23.0}, // a crack about as loud as the bat's
};

std::string file_of(const mkdata::Context& ctx, std::string game_path) {
  for (char& ch : game_path)
    if (ch == '\\') ch = '/';
  return ctx.root + game_path.substr(1);
}

} // namespace

MKDATA_WRITER(crowd, STAGE_FILES) {
  uint32_t seed = 0xC0FFEEu;
  for (const Recipe& r : CROWD) {
    Track hum(r.seconds), sounds(r.seconds);
    seed += 7919u;
    murmur(hum, seed);
    render(r, sounds, seed);
    const std::string name = std::string(r.path).substr(std::string(r.path).rfind('\\') + 1);
    const std::vector<uint8_t> bytes =
        to_wave(over_murmur(hum, sounds, r.kind == LOOP, level_db(r)), "CROWD " + name, r.kind == LOOP);
    if (mkdata::write_file(file_of(ctx, r.path), bytes.data(), bytes.size()) != 0) return 1;
  }
  for (const Ambient& a : AMBIENTS) {
    Track tr(a.seconds);
    render_ambient(a.name, tr, seed += 7919u);
    const std::string ext = std::string(a.name) == "PLOOP" ? ".SGT" : ".WAV";
    const std::string path = std::string("\\SOUND\\SFX\\") + a.folder + "\\" + a.name + ext;
    const std::vector<uint8_t> bytes =
        to_wave(at_level(tr, a.level_db), std::string("AMBIENT ") + a.name, std::string(a.name) == "PLOOP");
    if (mkdata::write_file(file_of(ctx, path), bytes.data(), bytes.size()) != 0) return 1;
  }
  return 0;
}
