// The thirty-three shot attribute files captures\batsman\shots\saf\*.saf:
// one per stroke, then the edge and bat-pad outcomes.  The contact frames
// (KeyFrame) are those the stroke motions were authored with
// (motion_frames.h); directions, powers and elevations come from the table
// below.
//
// Directions are 4096ths of a turn seen from above: 0 towards the keeper,
// 1024 square on the off side of a right-hander, 2048 straight back past the
// bowler, 3072 square on the leg side.  Elevation codes: 2048 level, lower
// rises (1400 is about 28 degrees up).  A hit leaves at 0.275 x power physics
// units (power 22 is about 26 m/s): a clean attacking stroke along the ground
// (25, a degree or two up, 1980, so that it carries its pace past the first
// bounce instead of dying in the turf in front of the bat) beats the ring
// and reaches the rope, a controlled drive (22, 1960) the outfield, a glance
// or a cut (13 to 16) the gaps behind square, a push (4) stops inside the
// ring; 26 and more clear the rope in the air at 25 to 30 degrees, so about
// half the clean lofted drives are sixes and the rest fall in the deep.  The
// drives go where a standard field leaves its gaps: the cover drive between
// extra cover and cover, the on drive between mid-on and mid wicket.
#include "sim/tuning.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/motion_frames.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Aim {
  int direction; // ideal timing
  int area;      // spread either side
  float power;   // ideal timing
  float power_area;
  int elevation; // code, ideal timing
};

struct ShotRow {
  const char* type;  // "D", "M" or "A"
  float difficulty;  // 0 easy .. 1 hard to play (mis-hits)
  float reward;      // 0 .. 1 runs it brings
  float edge;        // edge chance weight
  float difficulty3; // the same, played lofted
  float reward3;
  float edge3;
  int bowler_types; // 1 pace, 2 leg spin, 4 off spin, 8 swing
  int stumps;       // fit codes: line (0 leg, 1 wide of off, 2 at the stumps, 3 any)
  int batsman;      // offset (0 room outside off, 1 into the body or leg side, 2 in line, 3 any)
  int length;       // length (0 short, 1 good, 2 full, 3 any)
  Aim normal;       // along the ground (or as the stroke plays it)
  Aim lofted;       // over the top
};

constexpr int ALL = 15;
constexpr int PACE = 1 | 8;
constexpr int SPIN = 2 | 4;
constexpr Aim NONE{2048, 0, 0.0f, 0.0f, 2048};

// By shot id, in the order of shot_file_names.
constexpr ShotRow SHOTS[SHOT_RECORD_COUNT] = {
    {"D", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 3, 3, 3, NONE, NONE}, // stance
    {"M",
     0.5f,
     0.5f,
     0.5f,
     0.7f,
     0.7f,
     0.6f,
     ALL,
     1,
     0,
     0,
     {1450, 160, 22.0f, 3.0f, 1960},
     {1450, 160, 21.0f, 3.0f, 1650}},
    {"D",
     0.2f,
     0.05f,
     0.3f,
     0.4f,
     0.2f,
     0.4f,
     ALL,
     2,
     2,
     0,
     {2048, 260, 4.0f, 1.5f, 2250},
     {2048, 260, 6.0f, 2.0f, 2000}},
    {"D",
     0.3f,
     0.05f,
     0.35f,
     0.4f,
     0.2f,
     0.4f,
     ALL,
     2,
     2,
     0,
     {2048, 260, 4.0f, 1.5f, 2250},
     {2048, 260, 6.0f, 2.0f, 2000}},
    {"D",
     0.2f,
     0.05f,
     0.3f,
     0.4f,
     0.2f,
     0.4f,
     SPIN,
     2,
     2,
     1,
     {2048, 260, 4.0f, 1.5f, 2250},
     {2048, 260, 6.0f, 2.0f, 2000}},
    {"D", 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.1f, ALL, 1, 0, 3, NONE, NONE}, // bleave
    {"M",
     0.4f,
     0.4f,
     0.4f,
     0.6f,
     0.6f,
     0.5f,
     ALL,
     0,
     1,
     0,
     {3500, 220, 15.0f, 3.0f, 2100},
     {3450, 220, 18.0f, 3.0f, 1700}},
    {"M",
     0.5f,
     0.5f,
     0.5f,
     0.7f,
     0.7f,
     0.6f,
     ALL,
     0,
     1,
     0,
     {2450, 160, 22.0f, 3.0f, 1960},
     {2450, 160, 21.0f, 3.0f, 1650}},
    {"M",
     0.5f,
     0.5f,
     0.4f,
     0.7f,
     0.7f,
     0.6f,
     ALL,
     2,
     2,
     0,
     {2048, 140, 22.0f, 3.0f, 1960},
     {2048, 140, 21.0f, 3.0f, 1650}},
    {"A",
     0.6f,
     0.6f,
     0.5f,
     0.8f,
     0.9f,
     0.7f,
     ALL,
     2,
     2,
     0,
     {2048, 140, 22.0f, 3.0f, 2000},
     {2048, 160, 26.0f, 3.0f, 1450}},
    {"M",
     0.5f,
     0.3f,
     0.6f,
     0.7f,
     0.5f,
     0.7f,
     ALL,
     1,
     0,
     0,
     {520, 160, 16.0f, 2.5f, 2100},
     {560, 160, 14.0f, 3.0f, 1750}},
    {"A",
     0.5f,
     0.6f,
     0.5f,
     0.7f,
     0.8f,
     0.6f,
     ALL,
     1,
     0,
     2,
     {1420, 160, 25.0f, 3.0f, 1980},
     {1500, 160, 23.0f, 3.0f, 1600}},
    {"D", 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.1f, PACE, 3, 3, 0, NONE, NONE}, // duck
    {"D",
     0.2f,
     0.05f,
     0.3f,
     0.4f,
     0.2f,
     0.4f,
     ALL,
     2,
     2,
     1,
     {2048, 260, 4.0f, 1.5f, 2200},
     {2048, 260, 6.0f, 2.0f, 2000}},
    {"A",
     0.7f,
     0.6f,
     0.6f,
     0.8f,
     0.8f,
     0.7f,
     PACE,
     0,
     1,
     0,
     {3300, 200, 25.0f, 3.0f, 1980},
     {3250, 200, 25.0f, 3.0f, 1550}},
    {"A",
     0.8f,
     0.8f,
     0.7f,
     0.8f,
     0.9f,
     0.7f,
     PACE,
     0,
     1,
     0,
     {3300, 200, 23.0f, 3.0f, 1800},
     {3250, 200, 26.0f, 3.0f, 1450}},
    {"M",
     0.6f,
     0.4f,
     0.6f,
     0.7f,
     0.5f,
     0.7f,
     ALL,
     1,
     0,
     0,
     {620, 160, 16.0f, 3.0f, 2080},
     {650, 160, 17.0f, 3.0f, 1700}},
    {"D", 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.1f, ALL, 1, 0, 3, NONE, NONE}, // leave
    {"M",
     0.4f,
     0.4f,
     0.4f,
     0.6f,
     0.6f,
     0.5f,
     ALL,
     0,
     1,
     2,
     {3450, 220, 16.0f, 3.0f, 2080},
     {3400, 220, 18.0f, 3.0f, 1700}},
    {"A",
     0.8f,
     0.8f,
     0.7f,
     0.8f,
     0.9f,
     0.7f,
     ALL,
     0,
     1,
     2,
     {2900, 200, 23.0f, 3.0f, 1900},
     {2900, 200, 26.0f, 3.0f, 1450}},
    {"A",
     0.5f,
     0.6f,
     0.5f,
     0.7f,
     0.8f,
     0.6f,
     ALL,
     0,
     1,
     2,
     {2480, 160, 25.0f, 3.0f, 1980},
     {2350, 160, 23.0f, 3.0f, 1600}},
    {"A",
     0.8f,
     0.8f,
     0.7f,
     0.8f,
     0.9f,
     0.7f,
     ALL,
     0,
     1,
     2,
     {2300, 160, 24.0f, 3.0f, 1900},
     {2300, 160, 26.0f, 3.0f, 1400}},
    {"A",
     0.6f,
     0.6f,
     0.6f,
     0.7f,
     0.8f,
     0.7f,
     ALL,
     0,
     1,
     0,
     {3072, 220, 25.0f, 3.0f, 1980},
     {3000, 220, 25.0f, 3.0f, 1550}},
    {"A",
     0.5f,
     0.6f,
     0.4f,
     0.7f,
     0.8f,
     0.6f,
     ALL,
     2,
     2,
     2,
     {2048, 200, 25.0f, 3.0f, 1980},
     {2048, 120, 23.0f, 3.0f, 1600}},
    {"A",
     0.8f,
     0.8f,
     0.6f,
     0.8f,
     0.9f,
     0.7f,
     ALL,
     2,
     2,
     2,
     {2048, 140, 24.0f, 3.0f, 1900},
     {2048, 140, 26.0f, 3.0f, 1400}},
    {"A",
     0.6f,
     0.6f,
     0.6f,
     0.7f,
     0.8f,
     0.7f,
     ALL,
     1,
     0,
     0,
     {1024, 160, 25.0f, 3.0f, 1980},
     {1100, 160, 23.0f, 3.0f, 1600}},
    {"A",
     0.5f,
     0.6f,
     0.5f,
     0.7f,
     0.8f,
     0.6f,
     ALL,
     1,
     0,
     2,
     {1070, 160, 25.0f, 3.0f, 1980},
     {1200, 160, 23.0f, 3.0f, 1600}},
    {"D", 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.1f, PACE, 3, 3, 0, NONE, NONE}, // sway
    {"M",
     0.6f,
     0.5f,
     0.6f,
     0.8f,
     0.8f,
     0.7f,
     SPIN,
     0,
     1,
     2,
     {3072, 250, 19.0f, 3.0f, 2100},
     {3000, 250, 25.0f, 3.0f, 1500}},
    {"M",
     0.6f,
     0.4f,
     0.6f,
     0.7f,
     0.5f,
     0.7f,
     SPIN,
     0,
     1,
     2,
     {3700, 200, 14.0f, 3.0f, 2080},
     {3650, 200, 15.0f, 3.0f, 1750}},
    {"D", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 3, 3, 3, NONE, NONE}, // advance
    // edges: thin edges fly to the keeper and slips (late timing finer), the
    // last grade is an inside edge down to fine leg; the power is not read
    {"D",
     0.0f,
     0.0f,
     0.0f,
     0.0f,
     0.0f,
     0.0f,
     0,
     3,
     3,
     3,
     {350, 150, 10.0f, 3.0f, 2150},
     {350, 150, 10.0f, 3.0f, 1820}},
    // bat-pad: the ball pops up to the close fielders
    {"D",
     0.0f,
     0.0f,
     0.0f,
     0.0f,
     0.0f,
     0.0f,
     0,
     3,
     3,
     3,
     {3072, 500, 4.0f, 3.0f, 1300},
     {3072, 500, 4.0f, 3.0f, 1300}},
};

// The aim of a timing grade (0 very late .. 4 very early) from the ideal:
// late bat sends the ball finer, early straighter or squarer to leg.
Aim graded(const Aim& ideal, const int grade, const bool edges) {
  const int k = 2 - grade; // 2 very late .. -2 very early
  Aim a = ideal;
  if (edges) {
    static constexpr int EDGE_DIRECTION[5] = {150, 300, 450, 700, 3800};
    a.direction = EDGE_DIRECTION[grade];
    return a;
  }
  if (ideal.power <= 0.0f) return a;
  const bool leg_side = ideal.direction > 2048 + 200;
  const int shift = 220 * k;
  a.direction = leg_side ? ideal.direction + shift : ideal.direction - shift;
  a.direction = std::clamp(a.direction, 0, 4095);
  a.power = ideal.power * (k == 0 ? 1.0f : (k == 1 || k == -1) ? 0.85f : 0.7f);
  // late goes down; early goes up off the splice, a catch if a fielder is under it
  a.elevation = ideal.elevation + (k > 0 ? 60 * k : 350 * k);
  return a;
}

int contact_frame(const int shot, const int grade) {
  if (shot >= mkdata::STROKE_COUNT) return 0;
  const mkdata::StrokeFrames& s = mkdata::STROKE_FRAMES[shot];
  switch (grade) {
  case 0:
    return s.zone_first;
  case 1:
    return (s.zone_first + s.contact) / 2;
  case 3:
    return (s.contact + s.zone_last + 1) / 2;
  case 4:
    return s.zone_last;
  default:
    return s.contact;
  }
}

int fixed(const float v) { return static_cast<int>(v * 65536.0f + (v >= 0.0f ? 0.5f : -0.5f)); }

std::string shot_text(const int shot) {
  const ShotRow& r = SHOTS[shot];
  char line[256];
  std::string text;
  std::snprintf(line, sizeof line, "; %s\nType %s\nFaceing 0\n", shot_file_names[shot], r.type);
  text += line;
  std::snprintf(line, sizeof line,
                "Difficulty %d\nDifficulty3 %d\nDifficulty6 %d\nReward %d\nReward3 %d\nReward6 %d\n"
                "EdgeProb %d\nEdgeProb3 %d\nEdgeProb6 %d\n",
                fixed(r.difficulty), fixed(r.difficulty3), fixed(r.difficulty3), fixed(r.reward),
                fixed(r.reward3), fixed(r.reward3), fixed(r.edge), fixed(r.edge3), fixed(r.edge3));
  text += line;
  std::snprintf(line, sizeof line, "BowlerTypes %d\nBallStumps %d\nBallBatsman %d\nBallLength %d\n",
                r.bowler_types, r.stumps, r.batsman, r.length);
  text += line;
  const bool edges = shot == SHOT_RECORD_COUNT - 2;
  for (int block = 0; block < 2; ++block) {
    for (int grade = 0; grade < SHOT_AIMS; ++grade) {
      const Aim a = graded(block == 0 ? r.normal : r.lofted, grade, edges);
      // The file holds the contact frame less one; the reader adds it back.
      std::snprintf(
          line, sizeof line,
          "Mode %s aim %d KeyFrame %d Frame %d Direction %d DirectionArea %d Power %d PowerArea %d\n",
          block == 0 ? "Normal" : "6Hit", grade, contact_frame(shot, grade) - 1,
          fixed(static_cast<float>(a.elevation)), fixed(static_cast<float>(a.direction)),
          fixed(static_cast<float>(a.area)), fixed(a.power), fixed(a.power_area));
      text += line;
    }
  }
  return text;
}

} // namespace

MKDATA_WRITER(shot_attributes, STAGE_FILES) {
  for (int shot = 0; shot < SHOT_RECORD_COUNT; ++shot) {
    const std::string text = shot_text(shot);
    std::string path = ctx.root + SHOT_FILE_FOLDER + shot_file_names[shot] + ".saf";
    std::replace(path.begin(), path.end(), '\\', '/');
    if (mkdata::write_file(path, text.data(), text.size()) != 0) return 1;
  }
  return 0;
}
