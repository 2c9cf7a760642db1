// The tuning files in configs.dat: six difficulty files, seven run-rate files
// and five ball-physics files, written as the game reads them (reals with a
// decimal point, run-rate values in 16.16) from the tables below.  The light
// files share the pack (tools/mkdata/lights.cpp).
//
// Units worth knowing when adjusting: a release speed s (physics units) shows
// as s x 12.8 mph below 5.4, s x 11.2 up to 6.5 and s x 11.9 above (x 1.6 for
// km/h); the pitch runs from z -117 to 117 world units (11.6 a metre).
#include "sim/tuning.h"
#include "app/pack_archive.h"
#include "tools/mkdata/lights.h"
#include "tools/mkdata/mkdata.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- Difficulty: one value per skill (easy, normal, hard); the Test files
// (u_) take the same values but for the timing window, a little kinder.
struct DifficultyRow {
  DifficultySlot slot;
  float easy, normal, hard;
};

// Timing zones (world z of the ball when the shot starts): early bound -45,
// late bound 75, the ideal window centred between them.
constexpr DifficultyRow DIFFICULTY_ROWS[] = {
    // mis-hit chances: a few in a hundred strokes on normal
    {DIFF_DIFF_LEVEL, 0.2f, 0.3f, 0.4f},
    {DIFF_SCORE_BIAS, 0.05f, 0.1f, 0.15f},
    {DIFF_STROKE_DIFF_LEVEL, 0.4f, 0.5f, 0.6f},
    {DIFF_BALLS_FACED_LEVEL, 0.2f, 0.3f, 0.4f},
    {DIFF_BAT_ORDER_LEVEL, 0.2f, 0.3f, 0.4f},
    {DIFF_BAT_RANDOM_LEVEL, 0.1f, 0.15f, 0.2f},
    {DIFF_BAT_EDGE_DIFFICULTY, 0.25f, 0.35f, 0.45f},
    {DIFF_BAT_EDGE_STROKE, 0.2f, 0.3f, 0.4f},
    {DIFF_BAT_EDGE_AVERAGE, 0.1f, 0.15f, 0.2f},
    {DIFF_BAT_EDGE_ORDER, 0.01f, 0.02f, 0.03f},
    {DIFF_BAT_EDGE_BIAS, 0.0f, 0.02f, 0.04f},
    // timing zones
    {DIFF_TIME_DIFF, 0.0f, 0.0f, 0.0f},
    {DIFF_TIME_START, 0.4077f, 0.4077f, 0.4077f},
    {DIFF_TIME_END, -0.0129f, -0.0129f, -0.0129f},
    {DIFF_TIME_DIFF_IDEAL, 0.0f, 0.0f, 0.0f},
    {DIFF_TIME_IDEAL_WINDOW, 0.5f, 0.3333f, 0.25f},
    // the batsman's corrections towards the ball (the computer always uses easy's sideways value)
    {DIFF_MAX_POS_ADJUST, 2.0f, 1.5f, 1.0f},
    {DIFF_MAX_TRAJ_ADJUST, 1.0f, 0.7f, 0.5f},
    // computer shot choice: lower scores win, so the type terms take negative weights
    {DIFF_CPU_BALL_STUMP, 1.5f, 1.5f, 1.5f},
    {DIFF_CPU_BALL_BATSMAN, 1.0f, 1.0f, 1.0f},
    {DIFF_CPU_BALL_LENGTH, 1.5f, 1.5f, 1.5f},
    // the stroke whose bat meets the ball at its height: a clean stroke
    // played above the ball passes over it and the stumps go
    {DIFF_CPU_CONTACT_VERT, 1.5f, 1.5f, 1.5f},
    {DIFF_CPU_CONTACT_HORZ, 0.3f, 0.3f, 0.3f},
    {DIFF_CPU_RANDOM, 0.8f, 0.8f, 0.8f},
    {DIFF_CPU_BATSMAN_TYPE, -0.3f, -0.3f, -0.3f},
    {DIFF_CPU_DIFFICULTY, 0.5f, 0.5f, 0.5f},
    {DIFF_CPU_BATSMAN_TYPE2, 0.0f, 0.0f, 0.0f},
    {DIFF_CPU_BALLS_FACED, 0.0f, 0.0f, 0.0f},
    {DIFF_CPU_TACTICS_DEFEND, 0.0f, 0.0f, 0.0f},
    {DIFF_CPU_BATTING_MATCH_TYPE, 0.0f, 0.0f, 0.0f},
    {DIFF_CPU_REQUEST, -1.5f, -1.5f, -1.5f},
    {DIFF_CPU_REWARD, 0.3f, 0.3f, 0.3f},
    // the bowler's target, grown by his bowling average (about 30 for a
    // front-line bowler): a size of 1 or less never drifts, each size above
    // it drifts by up to 1.8 units; a bowler with an average of 30 keeps to
    // 1 on easy and normal and 2 on hard, a part-timer drifts a stump's width
    {DIFF_TARGET_SIZE_MIN, 1.0f, 1.0f, 1.0f},
    {DIFF_TARGET_SIZE_MAX, 1.14f, 1.18f, 1.24f},
    // release speeds: fast 140-148 km/h, medium fast 137-145, slower balls about 100-110,
    // swing 126-141, spin 85-88 and the quicker flipper and arm ball 90-94
    {DIFF_FAST, 0.9f, 0.9f, 0.9f},
    {DIFF_NORMAL, 1.6f, 1.6f, 1.6f},
    {DIFF_SLOW, 1.0f, 1.0f, 1.0f},
    {DIFF_SWING_QUICK, 1.9f, 1.9f, 1.9f},
    {DIFF_SWING_NORMAL, 1.5f, 1.5f, 1.5f},
    {DIFF_LEG_SPIN_FLIPPER, 0.45f, 0.45f, 0.45f},
    {DIFF_LEG_SPIN_SPEED, 0.25f, 0.25f, 0.25f},
    // spin by pitch (damp .. dusty): enough that a leg break always turns from leg to off
    {DIFF_LEG_SPIN_DAMP, 2.6f, 2.6f, 2.6f},
    {DIFF_LEG_SPIN_GREEN, 2.4f, 2.4f, 2.4f},
    {DIFF_LEG_SPIN_NORMAL, 2.8f, 2.8f, 2.8f},
    {DIFF_LEG_SPIN_HARD, 3.0f, 3.0f, 3.0f},
    {DIFF_LEG_SPIN_DUSTY, 3.6f, 3.6f, 3.6f},
    {DIFF_OFF_SPIN_ARM, 0.45f, 0.45f, 0.45f},
    {DIFF_OFF_SPIN_SPEED, 0.25f, 0.25f, 0.25f},
    {DIFF_OFF_SPIN_DAMP, 2.2f, 2.2f, 2.2f},
    {DIFF_OFF_SPIN_GREEN, 2.0f, 2.0f, 2.0f},
    {DIFF_OFF_SPIN_NORMAL, 2.4f, 2.4f, 2.4f},
    {DIFF_OFF_SPIN_HARD, 2.6f, 2.6f, 2.6f},
    {DIFF_OFF_SPIN_DUSTY, 3.2f, 3.2f, 3.2f},
    // seam movement off the pitch for the pace bowlers: most on a green pitch
    {DIFF_BALL_SEAM_DAMP, 0.6f, 0.6f, 0.6f},
    {DIFF_BALL_SEAM_GREEN, 1.2f, 1.2f, 1.2f},
    {DIFF_BALL_SEAM_NORMAL, 0.8f, 0.8f, 0.8f},
    {DIFF_BALL_SEAM_HARD, 0.6f, 0.6f, 0.6f},
    {DIFF_BALL_SEAM_DUSTY, 0.5f, 0.5f, 0.5f},
    // swing by sky (a fixed 1.5 is added): most under cloud
    {DIFF_BALL_SWING_SUNNY, 0.1f, 0.1f, 0.1f},
    {DIFF_BALL_SWING_CLOUDY, 0.3f, 0.3f, 0.3f},
    {DIFF_BALL_SWING_OVERCAST, 0.5f, 0.5f, 0.5f},
    {DIFF_BALL_SWING_GREY, 0.4f, 0.4f, 0.4f},
    {DIFF_BALL_SWING_NIGHT_D, 0.3f, 0.3f, 0.3f},
    {DIFF_BALL_SWING_NIGHT_L, 0.2f, 0.2f, 0.2f},
};
static_assert(sizeof DIFFICULTY_ROWS / sizeof DIFFICULTY_ROWS[0] == DIFF_SLOT_COUNT,
              "every difficulty keyword has a row");

// What a kind of match makes of the rows above: each value times its scale
// for a limited-overs (l_) or a Test (u_) file.
struct FormatScale {
  DifficultySlot slot;
  float limited, test;
};
constexpr FormatScale FORMAT_SCALES[] = {
    // The edge terms: a limited-overs batsman takes half of their sum; a Test
    // batsman adds a new batsman's share on top and leaves what he need not play.
    // A set Test batsman edges less, but the further his score runs past his
    // average the likelier a mistake: with the edges at 0.4 and the score
    // weighed as in a one-day match, wickets fell every 53 balls, no Test
    // lasted the five days and one in fourteen held a triple hundred.
    {DIFF_SCORE_BIAS, 1.0f, 15.0f},
    {DIFF_BAT_EDGE_DIFFICULTY, 0.45f, 0.3f},
    {DIFF_BAT_EDGE_STROKE, 0.45f, 0.3f},
    {DIFF_BAT_EDGE_AVERAGE, 0.45f, 0.3f},
    {DIFF_BAT_EDGE_ORDER, 1.0f, 0.5f},
    {DIFF_BAT_EDGE_BIAS, 1.0f, 0.0f},
    {DIFF_TIME_IDEAL_WINDOW, 1.0f, 1.1f},
    // A Test batsman weighs a stroke's risk more and the wish to score less.
    {DIFF_CPU_DIFFICULTY, 1.0f, 6.0f},
    {DIFF_CPU_REQUEST, 1.0f, 0.4f},
};

std::string difficulty_text(const int skill, const bool test) {
  std::string text = test ? "; Test match difficulty\n" : "; limited-overs difficulty\n";
  char line[96];
  for (const DifficultyRow& row : DIFFICULTY_ROWS) {
    float v = skill == 0 ? row.easy : skill == 1 ? row.normal : row.hard;
    for (const FormatScale& f : FORMAT_SCALES)
      if (f.slot == row.slot) v *= test ? f.test : f.limited;
    std::snprintf(line, sizeof line, "%s %.4f\n", difficulty_keywords[row.slot], v);
    text += line;
  }
  return text;
}

// ---- Run rate: the par by seventh of the innings in runs an over, then the
// stroke chances.  A chase compares its rate with the par as it stands, and so
// does either innings deciding whether to go over the top; a first innings
// deciding its aggression compares it with par x 10 / overs (half the par in
// twenty overs, a fifth in fifty), so there it is nearly always ahead.  Being
// ahead therefore only makes a batsman go over the top less often: had it also
// calmed his strokes, a chase would hurry when behind as a first innings never
// does, and win about three matches in five.
// Each length bats in its own temper: the shorter the innings, the more
// strokes are attacking ones (attack) and the more go over the top (aerial);
// a long innings is built, and hit out at the end.
struct RunRateFile {
  int rates[RUN_RATE_PHASES]; // runs an over; a side below them hurries
  float attack;               // scales the chance of the most aggressive strokes
  float aerial;               // scales the chance of going over the top (above 1 from the first over)
};
constexpr RunRateFile RUN_RATE_FILES[RUN_RATE_RECORD_COUNT] = {
    {{5, 5, 5, 6, 6, 7, 8}, 0.35f, 0.3f},  // 1day: general
    {{5, 5, 5, 6, 6, 7, 8}, 0.35f, 0.3f},  // 1day1
    {{7, 7, 8, 8, 9, 10, 11}, 1.0f, 1.4f}, // 10 overs
    {{6, 6, 6, 7, 7, 8, 9}, 0.9f, 1.2f},   // 20 overs
    {{5, 5, 6, 6, 7, 7, 9}, 0.3f, 0.25f},  // 40 overs
    {{4, 4, 4, 5, 5, 6, 7}, 0.2f, 0.12f},  // 50 overs
    {{4, 4, 5, 5, 5, 6, 7}, 0.15f, 0.1f},  // 60 overs
};

int fixed(const float v) { return static_cast<int>(v * 65536.0f + 0.5f); }

// Chance of aggression 2, of aggression 1 or more, and of going over the top,
// for batsman class c (0 the freest scorer) in phase p, behind or ahead of the par.
void stroke_chances(const RunRateFile& file, const int ahead, const int phase, const int c, float out[4]) {
  const float late = static_cast<float>(phase) / 6.0f; // 0 .. 1 through the innings
  const float style = 1.0f - 0.25f * static_cast<float>(c);
  const float calm = ahead ? 0.6f : 1.0f;
  // The temper weighs less as the innings ends: every length hits out at the death.
  const float attack = file.attack + (1.0f - file.attack) * late * late;
  // (a short innings that goes over the top more than that keeps its temper to the end)
  const float aerial = std::max(file.aerial, file.aerial + (1.0f - file.aerial) * late * late);
  out[0] = std::min(0.98f, (0.75f + 0.25f * late) * style * attack);
  out[1] = std::min(0.98f, (0.9f + 0.1f * late) * (0.85f + 0.15f * style) * (0.5f + 0.5f * attack));
  out[2] = 0.0f;
  out[3] = (0.22f + 0.35f * late * late) * style * calm * aerial;
}

std::string run_rate_text(const RunRateFile& file) {
  std::string text = "; run rates by seventh of the innings, then stroke chances\n";
  char line[128];
  for (int p = 0; p < RUN_RATE_PHASES; ++p) {
    std::snprintf(line, sizeof line, "RunRate %d %d\n", p, file.rates[p]);
    text += line;
  }
  for (int ahead = 0; ahead < 2; ++ahead)
    for (int p = 0; p < RUN_RATE_PHASES; ++p) {
      std::snprintf(line, sizeof line, "StrokeProb %d %d\n", ahead, p);
      text += line;
      for (int c = 0; c < 3; ++c) {
        float q[4];
        stroke_chances(file, ahead, p, c, q);
        std::snprintf(line, sizeof line, "Def %d Mod %d Agg %d Six %d\n", fixed(q[0]), fixed(q[1]),
                      fixed(q[2]), fixed(q[3]));
        text += line;
      }
    }
  return text;
}

// ---- Ball physics by pitch condition (damp, green, normal, hard, dusty).
// A rolling ball touches the ground every tick, so the outfield keeps nearly
// all of its speed along the ground per contact: a ball rolling on the usual
// outfield loses about 0.8% of its speed a tick, and a clean drive along the
// ground (power 22, 6 units) reaches the rope while a push (power 4) stops
// inside the ring.  The pitch takes more, most when damp.  The condition is
// the strip's: the outfield is the same under every one (a slow damp outfield
// held a Test innings to two runs an over, a quick hard one let it make five).
struct PhysicsRow {
  float rest_xz, rest_y, rolling, wicket_xz, wicket_y, wicket_rolling;
};
constexpr PhysicsRow PHYSICS[PITCH_CONDITION_COUNT] = {
    {0.99f, 0.40f, 0.99f, 0.90f, 0.42f, 0.85f}, // damp: slow and low
    {0.99f, 0.40f, 0.99f, 0.96f, 0.54f, 0.90f}, // green: seams and bounces
    {0.99f, 0.40f, 0.99f, 0.96f, 0.50f, 0.90f}, // normal
    {0.99f, 0.40f, 0.99f, 0.99f, 0.60f, 0.90f}, // hard: fast and high
    {0.99f, 0.40f, 0.99f, 0.93f, 0.44f, 0.95f}, // dusty: low, grips for spin
};
// The spinners' files grip a little more on the strip.
constexpr float SPIN_WICKET_XZ = 0.97f;

std::string physics_text(const bool spin) {
  std::string text = "; ball physics by pitch: damp, green, normal, hard, dusty\n";
  char line[512];
  for (int c = 0; c < PITCH_CONDITION_COUNT; ++c) {
    const PhysicsRow& r = PHYSICS[c];
    std::snprintf(
        line, sizeof line,
        "Condition %d\nRestitutionXZ %.4f\nRestitutionY %.4f\nRollingResistance %.4f\n"
        "WicketRestitutionXZ %.4f\nWicketRestitutionY %.4f\nWicketRollingResistance %.4f\nGravity 5.0\n",
        c, r.rest_xz, r.rest_y, r.rolling, spin ? r.wicket_xz * SPIN_WICKET_XZ : r.wicket_xz, r.wicket_y,
        r.wicket_rolling);
    text += line;
  }
  return text;
}

} // namespace

MKDATA_WRITER(tuning_configs, STAGE_FILES) {
  std::vector<std::string> names;
  std::vector<std::string> texts;
  for (int i = 0; i < RUN_RATE_RECORD_COUNT; ++i) {
    names.emplace_back(run_rate_files[i]);
    texts.push_back(run_rate_text(RUN_RATE_FILES[i]));
  }
  for (int i = 0; i < DIFFICULTY_RECORD_COUNT; ++i) {
    names.emplace_back(difficulty_files[i]);
    texts.push_back(difficulty_text(i % 3, i >= 3));
  }
  for (int i = 0; i < BALL_PHYSICS_RECORD_COUNT; ++i) {
    names.emplace_back(ball_physics_files[i]);
    texts.push_back(physics_text(i == 2 || i == 3));
  }
  mkdata::add_light_files(names, texts);
  std::vector<PackSource> sources;
  for (size_t i = 0; i < names.size(); ++i)
    sources.push_back({names[i].c_str(), reinterpret_cast<const uint8_t*>(texts[i].data()),
                       static_cast<uint32_t>(texts[i].size())});
  std::vector<uint8_t> pack;
  std::vector<uint8_t> table;
  if (pack_build(sources.data(), sources.size(), 1, &pack, &table) != 0) {
    std::fprintf(stderr, "mkdata: configs.dat could not be built\n");
    return 1;
  }
  return mkdata::write_file(ctx.root + CONFIG_PACK, pack.data(), pack.size()) == 0 ? 0 : 1;
}
