// The sounds of the default data set: the front-end sounds and music, the
// silence loop and the in-game effects bank, generated here (user.ini's
// [Sound] group says where they lie).  The effects bank is cut by the clip
// table the game reads it with, and every clip is checked with the parser the
// game plays it through.
#include "platform/audio_wave.h"
#include "sound/pack_tables.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/sounds_synth.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using mkdata::Clip;
using mkdata::SYNTH_RATE;

constexpr uint32_t LAST_EFFECT_BYTES = 20000; // the last effect runs to the end of the bank
// A shot's crack peaks no higher than -3 dBFS: in a match it sounds over the
// crowd and the voices, and the three together must not reach full scale.
constexpr double EFFECT_PEAK = 0.7;

// Writes a file named the game's way ("\SOUND\X.WAV") below the data folder.
bool write_game_file(const mkdata::Context& ctx, const std::string& game_path,
                     const std::vector<uint8_t>& bytes) {
  std::string relative = game_path.substr(game_path[0] == '\\' ? 1 : 0);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return mkdata::write_file(ctx.root + relative, bytes.data(), bytes.size()) == 0;
}

bool check_wave(const std::vector<uint8_t>& bytes, const std::string& name) {
  WaveInfo info;
  if (wave_parse(bytes.data(), bytes.size(), &info) && info.name == name) return true;
  std::fprintf(stderr, "mkdata: the generated sound %s does not parse\n", name.c_str());
  return false;
}

Clip seconds(const double length) { return Clip(static_cast<int>(length * SYNTH_RATE)); }

// ---- Front end -------------------------------------------------------------------------------

// A chord progression as a soft arpeggio over a pad: the main menu music.
Clip main_music() {
  Clip clip = seconds(8.0);
  const double chords[4][3] = {
      {261.63, 329.63, 392.00}, {220.00, 261.63, 329.63}, {174.61, 220.00, 261.63}, {196.00, 246.94, 293.66}};
  for (int bar = 0; bar < 4; ++bar) {
    const double start = bar * 2.0;
    for (const double hz : chords[bar]) clip.tone(start, 2.0, hz / 2, hz / 2, 0.08, 0.3);
    for (int step = 0; step < 8; ++step) {
      const double hz = chords[bar][step % 3] * (step >= 4 ? 2.0 : 1.0);
      clip.tone(start + step * 0.25, 0.3, hz, hz, 0.12, 6.0);
    }
    clip.knock(start, 70.0, 0.25, 20.0, 100u + static_cast<uint32_t>(bar));
    clip.knock(start + 1.0, 70.0, 0.2, 20.0, 200u + static_cast<uint32_t>(bar));
  }
  return clip;
}

// Slow, quiet chords: the music of the player editor.
Clip mellow_music() {
  Clip clip = seconds(8.0);
  const double chords[2][3] = {{220.00, 261.63, 329.63}, {196.00, 246.94, 293.66}};
  for (int bar = 0; bar < 2; ++bar)
    for (int note = 0; note < 3; ++note) {
      const double hz = chords[bar][note];
      clip.tone(bar * 4.0 + note * 0.4, 3.6 - note * 0.4, hz, hz, 0.09, 0.4);
      clip.tone(bar * 4.0 + note * 0.4, 3.6 - note * 0.4, hz * 2.0, hz * 2.0, 0.03, 0.8);
    }
  return clip;
}

struct FrontEndSound {
  int file; // index into SOUND_FRONT_END_SOUND_FILES
  const char* name;
  std::function<Clip()> make;
};

const FrontEndSound FRONT_END_SOUNDS[] = {
    {0, "FRONT END ALERT",
     [] {
       Clip clip = seconds(0.3);
       clip.tone(0.0, 0.12, 880, 880, 0.4, 4.0);
       clip.tone(0.14, 0.14, 660, 660, 0.4, 4.0);
       return clip;
     }},
    {1, "FRONT END CHANGE",
     [] {
       Clip clip = seconds(0.08);
       clip.tone(0.0, 0.05, 1200, 1100, 0.35, 60.0);
       clip.noise(0.0, 0.0005, 0.001, 0.004, 0.3, 0.1, 11);
       return clip;
     }},
    {2, "FRONT END ERROR",
     [] {
       Clip clip = seconds(0.35);
       clip.tone(0.0, 0.32, 150, 150, 0.3, 2.0);
       clip.tone(0.0, 0.32, 157, 157, 0.3, 2.0);
       return clip;
     }},
    {3, "FRONT END MOVE",
     [] {
       Clip clip = seconds(0.04);
       clip.noise(0.0, 0.0003, 0.001, 0.006, 0.4, 0.05, 12);
       clip.tone(0.0, 0.02, 2000, 2000, 0.15, 150.0);
       return clip;
     }},
    {4, "FRONT END NEXT",
     [] {
       Clip clip = seconds(0.15);
       clip.tone(0.0, 0.13, 500, 1000, 0.35, 8.0);
       return clip;
     }},
    {5, "FRONT END PREVIOUS",
     [] {
       Clip clip = seconds(0.15);
       clip.tone(0.0, 0.13, 1000, 500, 0.35, 8.0);
       return clip;
     }},
    {6, "FRONT END TRANSITION",
     [] {
       Clip clip = seconds(0.6);
       clip.noise(0.0, 0.25, 0.05, 0.3, 0.35, 0.92, 13);
       return clip;
     }},
    {7, "MAIN MENU MUSIC", main_music},
    {8, "MELLOW MENU MUSIC", mellow_music},
};

// ---- In-game effects -------------------------------------------------------------------------

const char* const EFFECT_NAMES[SOUND_EFFECT_CLIPS] = {
    "INGAME_BAT_BIGHIT1",
    "INGAME_BAT_BIGHIT2",
    "INGAME_BAT_BIGHIT3",
    "INGAME_BAT_BIGHIT4",
    "INGAME_BAT_MIDDLE_HOOK",
    "INGAME_BAT_MIDDLE_LEG",
    "INGAME_BAT_MIDDLE1",
    "INGAME_BAT_MIDDLE2",
    "INGAME_BAT_MIDDLE3",
    "INGAME_BAT_MIDDLE4",
    "INGAME_BAT_MIDDLE5",
    "INGAME_BAT_MIDDLE6",
    "INGAME_SPARE12",
    "INGAME_BAT_STEER",
    "INGAME_BAT_LEG",
    "INGAME_BAT_DEFENSIVE1",
    "INGAME_BAT_DEFENSIVE2",
    "INGAME_BAT_DEFENSIVE3",
    "INGAME_BAT_DEFENSIVE4",
    "INGAME_BAT_DEFENSIVE5",
    "INGAME_BAT_DEFENSIVE6",
    "INGAME_BAT_HIT1",
    "INGAME_BAT_HIT2",
    "INGAME_BAT_HIT3",
    "INGAME_BAT_HIT4",
    "INGAME_BAT_HIT5",
    "INGAME_BAT_MISHIT1",
    "INGAME_BAT_MISHIT2",
    "INGAME_BAT_MISHIT3",
    "INGAME_BAT_MISHIT4",
    "INGAME_BAT_MISHIT5",
    "INGAME_SPARE31",
    "INGAME_BAT_EDGE1",
    "INGAME_BAT_EDGE2",
    "INGAME_BAT_EDGE3",
    "INGAME_BAT_EDGE4",
    "INGAME_BAT_EDGE5",
    "INGAME_BAT_EDGE6",
    "INGAME_BOWLER_SHUFFLE1",
    "INGAME_BOWLER_SHUFFLE2",
    "INGAME_BOWLER_SHUFFLE3",
    "INGAME_SPARE41",
    "INGAME_BATSMAN_PAT1",
    "INGAME_BATSMAN_PAT2",
    "INGAME_BALL_STUMPS1",
    "INGAME_BALL_STUMPS2",
    "INGAME_BALL_STUMPS3",
    "INGAME_BALL_STUMPS4",
    "INGAME_WICKETKEEPER_STUMPS",
    "INGAME_SPARE49",
    "INGAME_BALL_BODY",
    "INGAME_BALL_PADS1",
    "INGAME_BALL_PADS2",
    "INGAME_BALL_CAUGHT",
    "INGAME_BALL_KEEPERCAUGHT1",
    "INGAME_BALL_KEEPERCAUGHT2",
    "INGAME_BALL_KEEPERCAUGHT3",
    "INGAME_SPARE57",
    "INGAME_BALL_STANDS",
    "INGAME_UMPIRE_NOBALL",
    "INGAME_BALL_BOUNCE",
    "INGAME_BATSMAN_WAIT1",
    "INGAME_BATSMAN_WAIT2",
    "INGAME_BATSMAN_WAIT3",
    "INGAME_BATSMAN_WAIT4",
    "INGAME_BATSMAN_WAIT5",
    "INGAME_BATSMAN_YES1",
    "INGAME_BATSMAN_YES2",
    "INGAME_BATSMAN_YES3",
    "INGAME_BATSMAN_YES4",
    "INGAME_BATSMAN_YES5",
    "INGAME_BATSMAN_YES6",
    "INGAME_BATSMAN_YES7",
    "INGAME_BATSMAN_YES8",
    "INGAME_BATSMAN_YES9",
    "INGAME_BATSMAN_YES10",
    "INGAME_BATSMAN_YES11",
    "INGAME_BATSMAN_YES12",
    "INGAME_BATSMAN_YES13",
    "INGAME_BATSMAN_YES14",
    "INGAME_BATSMAN_YES15",
    "INGAME_BATSMAN_NO1",
    "INGAME_BATSMAN_NO2",
    "INGAME_BATSMAN_NO3",
    "INGAME_BATSMAN_NO4",
    "INGAME_BATSMAN_NO5",
    "INGAME_BATSMAN_NO6",
    "INGAME_BATSMAN_NO7",
};

// The sound of effect id, filling the clip it is given.
void make_effect(const int id, Clip* const clip) {
  const uint32_t seed = 1000u + static_cast<uint32_t>(id);
  const double vary = (id % 5) * 0.04; // takes of one kind differ a little
  if (id <= 3) {                       // a big hit: a deep crack of the full face of the bat
    clip->knock(0.0, 170.0 + 15.0 * id, 0.95, 16.0, seed);
  } else if (id <= 12) { // a clean middle
    clip->knock(0.0, 220.0 + 12.0 * (id - 4), 0.75, 20.0, seed);
  } else if (id == 13 || id == 14) { // steer and glance: a touch
    clip->knock(0.0, 320.0, 0.42, 30.0, seed);
  } else if (id <= 20) { // defensive: dead bat
    clip->knock(0.0, 190.0 + 8.0 * (id - 15), 0.5, 34.0, seed);
    clip->noise(0.0, 0.001, 0.01, 0.04, 0.15, 0.7, seed + 50);
  } else if (id <= 25) { // off the middle of a hurried stroke
    clip->knock(0.0, 250.0 + 10.0 * (id - 21), 0.6, 24.0, seed);
  } else if (id <= 31) { // a mis-hit: a jarring rattle
    clip->knock(0.0, 140.0, 0.6, 26.0, seed);
    clip->noise(0.0, 0.001, 0.03, 0.08, 0.35, 0.3, seed + 50);
  } else if (id <= 37) { // an edge: a thin click
    clip->knock(0.0, 850.0 + 40.0 * (id - 32), 0.4, 70.0, seed);
  } else if (id <= 41) { // the bowler's feet on the turf
    for (int step = 0; step < 3; ++step) clip->noise(0.12 * step, 0.004, 0.02, 0.05, 0.4, 0.75, seed + step);
  } else if (id <= 43) { // the bat patting the crease
    clip->knock(0.0, 110.0 + 20.0 * (id - 42), 0.45, 40.0, seed);
  } else if (id <= 49) { // stumps broken: wood on wood, then the bails
    clip->knock(0.0, id == 48 ? 620.0 : 480.0 + 30.0 * (id - 44), 0.7, 25.0, seed);
    clip->knock(0.09 + vary, 900.0, 0.3, 45.0, seed + 50);
    clip->knock(0.17 + vary, 1050.0, 0.2, 45.0, seed + 60);
  } else if (id == 50) { // on the body: a dull thud
    clip->tone(0.0, 0.2, 110.0, 80.0, 0.7, 18.0);
    clip->noise(0.0, 0.001, 0.01, 0.05, 0.3, 0.85, seed);
  } else if (id <= 52) { // on the pads
    clip->tone(0.0, 0.15, 160.0, 120.0, 0.6, 22.0);
    clip->noise(0.0, 0.001, 0.01, 0.04, 0.35, 0.6, seed);
  } else if (id <= 57) { // into the hands or the gloves: a leather slap
    clip->noise(0.0, 0.0008, 0.006, 0.05, 0.35, id == 53 ? 0.3 : 0.5, seed);
    clip->tone(0.0, 0.1, 210.0, 180.0, 0.4, 30.0);
  } else if (id == 58) { // into the stands: a knock and a hollow ring
    clip->knock(0.0, 240.0, 0.7, 10.0, seed);
    clip->noise(0.0, 0.002, 0.05, 0.3, 0.2, 0.9, seed + 50);
  } else if (id == 59) { // the umpire's call: two syllables
    clip->voice(0.0, 0.22, 145.0, 135.0, 0.5, 0.2);
    clip->voice(0.26, 0.3, 135.0, 110.0, 0.5, 0.6);
  } else if (id == 60) { // the ball bouncing
    clip->tone(0.0, 0.1, 210.0, 170.0, 0.35, 35.0);
    clip->noise(0.0, 0.0005, 0.004, 0.02, 0.15, 0.5, seed);
  } else if (id <= 65) { // "wait": one held syllable
    clip->voice(0.0, 0.45 + vary, 150.0 + 6.0 * (id - 61), 140.0, 0.5, 0.3);
  } else if (id <= 80) { // "yes": a short rising call
    clip->voice(0.0, 0.28 + vary, 160.0 + 4.0 * (id - 66), 220.0 + 4.0 * (id - 66), 0.55, 0.8);
  } else { // "no": a falling call
    clip->voice(0.0, 0.32 + vary, 210.0 + 4.0 * (id - 81), 130.0, 0.55, 0.1);
  }
}

} // namespace

MKDATA_WRITER(sounds_front_end, STAGE_FILES) {
  for (const FrontEndSound& sound : FRONT_END_SOUNDS) {
    const std::vector<uint8_t> bytes = sound.make().wave(sound.name);
    if (!check_wave(bytes, sound.name) ||
        !write_game_file(ctx, SOUND_FRONT_END_SOUND_FILES[sound.file], bytes))
      return 1;
  }
  const std::vector<uint8_t> silence = seconds(0.5).wave("SILENCE");
  if (!check_wave(silence, "SILENCE") || !write_game_file(ctx, SOUND_SILENCE_FILE, silence)) return 1;
  return 0;
}

MKDATA_WRITER(sounds_effects_bank, STAGE_FILES) {
  std::vector<uint8_t> bank;
  bank.reserve(SOUND_EFFECTS_OFFSETS[SOUND_EFFECT_CLIPS - 1] + LAST_EFFECT_BYTES);
  for (int id = 0; id < SOUND_EFFECT_CLIPS; ++id) {
    if (bank.size() != SOUND_EFFECTS_OFFSETS[id]) {
      std::fprintf(stderr, "mkdata: effect %d would not start where the game looks for it\n", id);
      return 1;
    }
    const uint32_t size = id + 1 < SOUND_EFFECT_CLIPS
                              ? SOUND_EFFECTS_OFFSETS[id + 1] - SOUND_EFFECTS_OFFSETS[id]
                              : LAST_EFFECT_BYTES;
    Clip clip(mkdata::frames_for_size(EFFECT_NAMES[id], size));
    make_effect(id, &clip);
    clip.limit_peak(EFFECT_PEAK);
    const std::vector<uint8_t> bytes = clip.wave(EFFECT_NAMES[id], size);
    if (bytes.size() != size || !check_wave(bytes, EFFECT_NAMES[id])) return 1;
    bank.insert(bank.end(), bytes.begin(), bytes.end());
  }
  return write_game_file(ctx, SOUND_EFFECTS_BANK, bank) ? 0 : 1;
}
