// Tuning files: the token reader, the four parsers over good and hostile
// texts, loading from packs and plain files, and the data set's own files.
#include "app/file_load.h"
#include "app/pack_archive.h"
#include "match/game_state.h"
#include "platform/paths.h"
#include "sim/batsman.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"
#include "tests/support/clean_hit.h"
#include "tests/support/scratch_files.h"
#include "tools/mkdata/motion_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::pair<int, std::string>> tokens_of(const std::string& text, const int buffer = 64) {
  std::vector<std::pair<int, std::string>> out;
  int position = 0;
  std::vector<char> token(buffer);
  for (int guard = 0; guard < 100; ++guard) {
    const int cls =
        ParseConfigToken(token.data(), buffer, text.data(), static_cast<int>(text.size()), &position);
    if (cls == TOKEN_END) break;
    out.emplace_back(cls, token.data());
  }
  return out;
}

TEST(ConfigTokens, ClassesAndSeparators) {
  using T = std::vector<std::pair<int, std::string>>;
  const struct {
    const char* text;
    T tokens;
  } cases[] = {
      {"a;b", {{TOKEN_WORD, "a"}, {TOKEN_SEMICOLON, ";"}, {TOKEN_WORD, "b"}}},
      {"1,5", {{TOKEN_INTEGER, "1"}, {TOKEN_INTEGER, "5"}}},
      {"ab\ncd", {{TOKEN_WORD, "ab"}, {TOKEN_WORD, "cd"}}},
      {"-.5 -5 5a", {{TOKEN_REAL, "-.5"}, {TOKEN_INTEGER, "-5"}, {TOKEN_WORD, "5a"}}},
      {"  1.0\r\n\t2 ", {{TOKEN_REAL, "1.0"}, {TOKEN_INTEGER, "2"}}},
      {"x\xC3\xA9y", {{TOKEN_WORD, "x"}, {TOKEN_WORD, "y"}}}, // bytes of 128 and above separate
      {";;", {{TOKEN_SEMICOLON, ";"}, {TOKEN_SEMICOLON, ";"}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
}

TEST(ConfigTokens, ATokenLongerThanTheBufferIsConsumedWholeAsAWord) {
  const std::string text = std::string(300, '7') + " DiffLevel";
  const auto tokens = tokens_of(text, 16);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].first, TOKEN_WORD);
  EXPECT_EQ(tokens[0].second, std::string(15, '7'));
  EXPECT_EQ(tokens[1].second, "DiffLevel");
}

int parse_difficulty(DifficultyConfig* d, const std::string& t) {
  return ParseDifficultyConfig(d, t.data(), static_cast<int>(t.size()));
}

TEST(DifficultyFile, RealValuesByKeywordOthersIgnored) {
  DifficultyConfig d{};
  d.value[DIFF_DIFF_LEVEL] = 9.0f;
  parse_difficulty(&d, "DiffLevel 1\nMaxTrajAdjust 0.5 BallSwingNightL -2.25\ndifflevel 3.0 Nonsense 4.0\n"
                       "TimeStart\nCpuRandom 1e30 Fast 99999999999999999999999999999999999999999999.0");
  EXPECT_EQ(d[DIFF_DIFF_LEVEL], 9.0f); // no decimal point: unchanged
  EXPECT_EQ(d[DIFF_MAX_TRAJ_ADJUST], 0.5f);
  EXPECT_EQ(d[DIFF_BALL_SWING_NIGHT_L], -2.25f);
  EXPECT_EQ(d[DIFF_TIME_START], 0.0f); // missing value
  EXPECT_EQ(d[DIFF_CPU_RANDOM], 0.0f); // "1e30" is a word
  EXPECT_EQ(d[DIFF_FAST], 0.0f);       // beyond a float: refused
  parse_difficulty(&d, "DiffLevel 1.0");
  EXPECT_EQ(d[DIFF_DIFF_LEVEL], 1.0f);
}

TEST(BallPhysicsFile, BlocksFollowConditionsAndExtraBlocksAreDropped) {
  BallPhysicsConfig b{};
  std::string text = "RestitutionY 0.9\n"; // before any Condition: no block
  for (int c = 0; c < 7; ++c)
    text += "Condition " + std::to_string(c) + " RestitutionY 0." + std::to_string(c + 1) + " Gravity 7.5\n";
  text += "Condition x RollingResistance 0.3\n"; // a Condition without an integer does not move on
  ParseBallPhysicsConfig(&b, text.data(), static_cast<int>(text.size()));
  for (int c = 0; c < PITCH_CONDITION_COUNT; ++c) {
    EXPECT_FLOAT_EQ(b.condition[c].RestitutionY, 0.1f * static_cast<float>(c + 1));
    EXPECT_EQ(b.condition[c].Gravity, 7.5f);
    EXPECT_EQ(b.condition[c].RollingResistance, 0.0f);
  }
}

TEST(BallPhysicsFile, RestitutionsOutsideZeroToOneAreIgnored) {
  BallPhysicsConfig b{};
  const std::string text =
      "Condition 0 RestitutionXZ 1.5 RestitutionY -0.2 WicketRestitutionY 0.5 Gravity -3.0";
  ParseBallPhysicsConfig(&b, text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(b.condition[0].RestitutionXZ, 0.0f);
  EXPECT_EQ(b.condition[0].RestitutionY, 0.0f);
  EXPECT_EQ(b.condition[0].WicketRestitutionY, 0.5f);
  EXPECT_EQ(b.condition[0].Gravity, -3.0f); // never read
}

TEST(RunRateFile, RunRatesKeepTheSecondIntegerRowsStopAtTheRecord) {
  RunRateConfig r{};
  std::string text = "RunRate 3 45\nRunRate 1 12 RunRate 0\n7\n";
  for (int i = 0; i < 10; ++i) text += "RunRate " + std::to_string(i) + " " + std::to_string(100 + i) + "\n";
  text += "StrokeProb 0 0 0\n";
  for (int row = 0; row < RUN_RATE_ROWS + 5; ++row)
    text += "Def 65536 Mod 32768 Agg 1.5 Six " + std::to_string(row) + "\n";
  text += "StrokeProb Def 16384"; // a word stops the heading's skip: the Def after it is read
  ParseRunRateConfig(&r, text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(r.RunRate[0], 45);
  EXPECT_EQ(r.RunRate[1], 12);
  EXPECT_EQ(r.RunRate[2], 7); // "RunRate 0" then "7" on the next line: the pair spans lines
  EXPECT_EQ(r.RunRate[3], 100);
  EXPECT_EQ(r.RunRate[6], 103); // the rest have no place
  EXPECT_EQ(r.StrokeProb[0].Def, 1.0f);
  EXPECT_EQ(r.StrokeProb[0].Mod, 0.5f);
  EXPECT_EQ(r.StrokeProb[0].Agg, 0.0f); // a real where a 16.16 integer belongs
  EXPECT_FLOAT_EQ(r.StrokeProb[41].Six, 41.0f / 65536.0f);
  EXPECT_EQ(run_rate_row(1, 6, 2), 41);
  EXPECT_EQ(run_rate_row(5, -3, 9), run_rate_row(1, 0, 2)); // indices are bounded
}

int parse_shot(ShotAttributes* s, const std::string& t) {
  return ParseShotConfig(s, t.data(), static_cast<int>(t.size()));
}

TEST(ShotFile, HeaderFieldsAndModeBlocks) {
  ShotAttributes s{};
  parse_shot(
      &s, "Type Aggressive Difficulty 32768 Difficulty3 16384 EdgeProb6 65536 BowlerTypes 9\n"
          "BallStumps 2 BallBatsman 7 BallLength -1\n"
          "Mode 6Hit x 3 KeyFrame 7 Frame 65536 Direction 131072 DirectionArea 0 Power 655360 PowerArea 1\n"
          "Mode Normal x 0 KeyFrame 11 Frame 1 Direction 2 DirectionArea 3 Power 4 PowerArea 5\n");
  EXPECT_EQ(s.Type, 2);
  EXPECT_EQ(s.Difficulty, 0.5f);
  EXPECT_EQ(s.Difficulty3, 0.25f);
  EXPECT_EQ(s.EdgeProb6, 1.0f);
  EXPECT_EQ(s.BowlerTypes, 9);
  EXPECT_EQ(s.BallStumps, 2);
  EXPECT_EQ(s.BallBatsman, 0); // fit codes outside 0..3 would index past the fit table
  EXPECT_EQ(s.BallLength, 0);
  EXPECT_EQ(s.aim[1][3].KeyFrame, 8);
  EXPECT_EQ(s.aim[1][3].Frame, 1.0f);
  EXPECT_EQ(s.aim[1][3].Direction, 2.0f);
  EXPECT_EQ(s.aim[1][3].Power, 10.0f);
  EXPECT_EQ(s.aim[0][0].KeyFrame, 12);
  EXPECT_EQ(s.aim[0][0].PowerArea, 5.0f / 65536.0f);
}

TEST(ShotFile, HostileModeBlocksStoreNothing) {
  const char* const texts[] = {
      "Mode Normal x 5 KeyFrame 7 Frame 1 Direction 1 DirectionArea 1 Power 1 PowerArea 1", // aim past the
                                                                                            // block
      "Mode Normal x -1 KeyFrame 7 Frame 1",
      "Mode Normal x 0.0 KeyFrame 7 Frame 1", // aim 0 must be an integer
      "Mode Special x 0 KeyFrame 7 Frame 1",
      "Mode normal x 0 KeyFrame 7",
      "Mode Normal x 0 KeyFrame 99999 Frame", // a contact frame no motion reaches; the file ends
      "Mode Normal x",
      "Type aggressive Type 7",
  };
  for (const char* text : texts) {
    ShotAttributes s{};
    s.Type = 1;
    parse_shot(&s, text);
    for (const auto& block : s.aim)
      for (const ShotAim& a : block) {
        EXPECT_EQ(a.KeyFrame, 0) << text;
        EXPECT_EQ(a.Frame, 0.0f) << text;
      }
    EXPECT_EQ(s.Type, 1) << text;
  }
}

TEST(ShotFile, AimNumbersOneToFourMayBeReals) {
  ShotAttributes s{};
  parse_shot(&s, "Mode Normal x 2.0 K 4 F 65536 D 0 A 0 P 0 Q 0");
  EXPECT_EQ(s.aim[0][2].KeyFrame, 5);
  EXPECT_EQ(s.aim[0][2].Frame, 1.0f);
}

TEST(TuningRecords, AccessorsBoundTheirIndices) {
  EXPECT_EQ(&difficulty_config(-1), &difficulty_configs[1]);
  EXPECT_EQ(&difficulty_config(6), &difficulty_configs[1]);
  EXPECT_EQ(&difficulty_config(5), &difficulty_configs[5]);
  EXPECT_EQ(&run_rate_config(7), &run_rate_configs[0]);
  EXPECT_EQ(&ball_physics(5, 0), &ball_physics_configs[0].condition[2]);
  EXPECT_EQ(&ball_physics(4, 5), &ball_physics_configs[0].condition[2]);
  EXPECT_EQ(&ball_physics(4, 4), &ball_physics_configs[4].condition[4]);
  EXPECT_EQ(shot_record(33), &shot_attributes[0]);
  EXPECT_EQ(shot_record(-1), &shot_attributes[0]);
  const int kept = skill_level;
  skill_level = 99; // a damaged save
  EXPECT_EQ(&current_difficulty(), &difficulty_configs[1]);
  skill_level = kept;
}

class TuningFiles : public ::testing::Test {
protected:
  test_support::ScratchFolder m_scratch{"tuning_files"};
  void SetUp() override { std::snprintf(RootPath, sizeof RootPath, "%s\\", m_scratch.path().c_str()); }
  void TearDown() override { std::strcpy(RootPath, ".\\"); }

  void write_pack(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<PackSource> sources;
    for (const auto& f : files)
      sources.push_back({f.first.c_str(), reinterpret_cast<const uint8_t*>(f.second.data()),
                         static_cast<uint32_t>(f.second.size())});
    std::vector<uint8_t> pack, table;
    ASSERT_EQ(0, pack_build(sources.data(), sources.size(), 1, &pack, &table));
    ASSERT_TRUE(
        test_support::write_host_file(m_scratch.at("configs.dat"), std::string(pack.begin(), pack.end())));
  }
};

TEST_F(TuningFiles, LoadsFromThePackAndPlainFiles) {
  write_pack({{"configs\\ball.cfg", "Condition 0 Condition 1 Condition 2 RestitutionY 0.5"}});
  BallPhysicsConfig b{};
  EXPECT_EQ(0, load_bowling_config(&b, "configs\\ball.cfg"));
  EXPECT_EQ(b.condition[2].RestitutionY, 0.5f);
  ASSERT_TRUE(test_support::write_host_file(m_scratch.at("captures/batsman/shots/saf/cover.saf"), "Type M"));
  ShotAttributes s{};
  EXPECT_EQ(0, load_shot_attributes(&s, "captures\\batsman\\shots\\saf\\cover.saf"));
  EXPECT_EQ(s.Type, 1);
}

TEST_F(TuningFiles, AMissingFileLeavesTheRecordAlone) {
  write_pack({{"configs\\other.cfg", "DiffLevel 1.0"}});
  DifficultyConfig d{};
  d.value[0] = 3.0f;
  EXPECT_EQ(-1, load_difficulty_config(&d, "configs\\l_easy.cfg"));
  EXPECT_EQ(d.value[0], 3.0f);
  ShotAttributes s{};
  s.Type = 2;
  EXPECT_EQ(-1, load_shot_attributes(&s, "captures\\batsman\\shots\\saf\\nothere.saf"));
  EXPECT_EQ(s.Type, 2);
  std::strcpy(RootPath, "no_such_folder\\");
  RunRateConfig r{};
  EXPECT_EQ(-1, load_runrate_config(&r, "configs\\1day.cfg")); // no pack at all
}

// The data set: every file loads, and its values keep each field's meaning.
class DataSetTuning : public ::testing::Test {
protected:
  void SetUp() override {
    path_allow_root(WENDMOOR_DATA_DIR);
    std::snprintf(RootPath, sizeof RootPath, "%s\\", WENDMOOR_DATA_DIR);
    LoadConfigs();
  }
  void TearDown() override { std::strcpy(RootPath, ".\\"); }
};

TEST_F(DataSetTuning, ShotContactFramesAreTheStrokesOwn) {
  for (int shot = 0; shot < mkdata::STROKE_COUNT; ++shot) {
    const mkdata::StrokeFrames& frames = mkdata::STROKE_FRAMES[shot];
    const ShotAttributes& s = shot_attributes[shot];
    EXPECT_EQ(s.aim[0][2].KeyFrame, frames.contact) << frames.name;
    EXPECT_EQ(s.aim[1][2].KeyFrame, frames.contact) << frames.name;
    for (const auto& block : s.aim)
      for (const ShotAim& a : block) {
        EXPECT_GE(a.KeyFrame, frames.zone_first) << frames.name;
        EXPECT_LE(a.KeyFrame, frames.zone_last) << frames.name;
      }
  }
}

TEST_F(DataSetTuning, EveryTableShotCanBeChosenAndHitsWhereItsNameSays) {
  // Direction in 4096ths of a turn from the keeper: off side below 2048 for a right-hander.
  const struct {
    int shot;
    float lo, hi;
  } directions[] = {
      {SHOT_LATECUT, 300, 900},  {SHOT_SQCUT, 900, 1200},    {SHOT_COVER, 1300, 1700},
      {SHOT_SDRIVE, 1950, 2150}, {SHOT_ONDRIVE, 2200, 2600}, {SHOT_PULL, 2900, 3250},
      {SHOT_LEG, 3300, 3700},    {SHOT_FDEF, 1950, 2150},
  };
  for (const auto& d : directions) {
    const ShotAim& ideal = shot_attributes[d.shot].aim[0][2];
    EXPECT_GE(ideal.Direction, d.lo) << shot_file_names[d.shot];
    EXPECT_LE(ideal.Direction, d.hi) << shot_file_names[d.shot];
    EXPECT_GT(ideal.Power, 0.0f);
  }
  for (const int six : {SHOT_SDRIVE6, SHOT_ONDRIVE6, SHOT_LEG6, SHOT_HOOK6, SHOT_BSDRIVE6}) {
    EXPECT_LT(shot_attributes[six].aim[1][2].Frame, 1600.0f) << "a lofted shot rises";
    EXPECT_GE(shot_attributes[six].aim[1][2].Power, 26.0f) << "and carries the rope";
  }
  for (int shot = 1; shot < SHOT_ID_COUNT; ++shot)
    if (shot != SHOT_ADVANCE) {
      EXPECT_NE(shot_attributes[shot].BowlerTypes, 0) << shot;
    }
}

TEST_F(DataSetTuning, RecordsHoldPlayableValues) {
  for (int i = 0; i < DIFFICULTY_RECORD_COUNT; ++i) {
    const DifficultyConfig& d = difficulty_configs[i];
    EXPECT_GT(d[DIFF_NORMAL], 0.5f);
    EXPECT_GT(d[DIFF_MAX_TRAJ_ADJUST], 0.0f);
    EXPECT_GE(d[DIFF_TARGET_SIZE_MAX], d[DIFF_TARGET_SIZE_MIN]);
  }
  for (int i = 0; i < BALL_PHYSICS_RECORD_COUNT; ++i)
    for (const BallPhysicsCondition& c : ball_physics_configs[i].condition) {
      EXPECT_GT(c.WicketRestitutionY, 0.3f);
      EXPECT_GT(c.RestitutionXZ, 0.9f); // a rolling ball must carry to the rope
    }
  EXPECT_GT(ball_physics_configs[1].condition[3].WicketRestitutionY,
            ball_physics_configs[1].condition[0].WicketRestitutionY); // hard bounces higher than damp
  for (int r = 0; r < RUN_RATE_RECORD_COUNT; ++r)
    for (const StrokeProbRow& row : run_rate_configs[r].StrokeProb) EXPECT_LE(row.Def, row.Mod);
  EXPECT_EQ(skill_level, 1);
  // Timing zones: early bound, ideal window and late bound in order along the pitch.
  EXPECT_LT(timing_zones[1].z, timing_zones[9].z);
  EXPECT_LT(timing_zones[9].z, timing_zones[10].z);
  EXPECT_LT(timing_zones[10].z, timing_zones[2].z);
}

} // namespace

namespace {

// A record with guard words on both sides: a parser that wrote past its record shows here
// (and under the sanitizers as an overrun).
template <typename Record> struct Guarded {
  uint32_t before[8];
  Record record;
  uint32_t after[8];
  Guarded() {
    std::memset(this, 0, sizeof *this);
    for (uint32_t& w : before) w = 0xA5A5A5A5u;
    for (uint32_t& w : after) w = 0x5A5A5A5Au;
  }
  bool intact() const {
    for (const uint32_t w : before)
      if (w != 0xA5A5A5A5u) return false;
    for (const uint32_t w : after)
      if (w != 0x5A5A5A5Au) return false;
    return true;
  }
};

std::string long_token(const size_t n) { return std::string(n, 'Q'); }

} // namespace

TEST_F(TuningFiles, HostileFilesLoadWithinTheirRecords) {
  std::string binary = "Type A";
  for (int c = 0; c < 256; ++c) binary += static_cast<char>(c);
  std::string many_rows, many_rates;
  for (int r = 0; r < 60; ++r) many_rows += "Def 65536 Mod 65536 Agg 65536 Six 65536\n";
  for (int r = 0; r < 12; ++r)
    many_rates += "RunRate " + std::to_string(r) + " " + std::to_string(100 + r) + "\n";
  std::string many_blocks;
  for (int b = 0; b < 9; ++b) many_blocks += "Condition " + std::to_string(b) + " RestitutionY 0.25\n";
  const struct {
    const char* what;
    char kind; // d difficulty, r run rate, b ball physics, s shot
    std::string text;
    std::function<void(const void*)> check;
  } cases[] = {
      {"unknown keywords are skipped", 'd', "Bogus 1.0 DiffLevell 2.0 difflevel 3.0 DiffLevel 0.5",
       [](const void* p) { EXPECT_EQ(static_cast<const DifficultyConfig*>(p)->value[0], 0.5f); }},
      {"a keyword with its value missing at the end", 'd', "ScoreBias 0.25 DiffLevel",
       [](const void* p) {
         EXPECT_EQ(static_cast<const DifficultyConfig*>(p)->value[0], 0.0f);
         EXPECT_EQ(static_cast<const DifficultyConfig*>(p)->value[1], 0.25f);
       }},
      {"a token far longer than any keyword", 'd', long_token(5000) + " DiffLevel 0.75",
       [](const void* p) { EXPECT_EQ(static_cast<const DifficultyConfig*>(p)->value[0], 0.75f); }},
      {"values before the first condition belong to no block", 'b',
       "RestitutionY 0.9 Condition 0 RestitutionY 0.4",
       [](const void* p) {
         EXPECT_EQ(static_cast<const BallPhysicsConfig*>(p)->condition[0].RestitutionY, 0.4f);
       }},
      {"more conditions than the five", 'b', many_blocks,
       [](const void* p) {
         for (const BallPhysicsCondition& c : static_cast<const BallPhysicsConfig*>(p)->condition)
           EXPECT_EQ(c.RestitutionY, 0.25f);
       }},
      {"a restitution out of range", 'b', "Condition 0 RestitutionXZ 7.5 WicketRestitutionY -0.5",
       [](const void* p) {
         EXPECT_EQ(static_cast<const BallPhysicsConfig*>(p)->condition[0].RestitutionXZ, 0.0f);
         EXPECT_EQ(static_cast<const BallPhysicsConfig*>(p)->condition[0].WicketRestitutionY, 0.0f);
       }},
      {"more rows than the record holds", 'r', many_rows,
       [](const void* p) {
         EXPECT_EQ(static_cast<const RunRateConfig*>(p)->StrokeProb[RUN_RATE_ROWS - 1].Six, 1.0f);
       }},
      {"more run rates than the seven phases", 'r', many_rates,
       [](const void* p) {
         EXPECT_EQ(static_cast<const RunRateConfig*>(p)->RunRate[RUN_RATE_PHASES - 1], 106);
       }},
      {"a row cut off before its value", 'r', "Def 65536 Mod",
       [](const void* p) { EXPECT_EQ(static_cast<const RunRateConfig*>(p)->StrokeProb[0].Def, 1.0f); }},
      {"an aim number past the five grades", 's',
       "Mode Normal x 9 KeyFrame 7 Frame 1 Direction 2 DirectionArea 3 Power 4 PowerArea 5",
       [](const void* p) {
         for (const auto& table : static_cast<const ShotAttributes*>(p)->aim)
           for (const ShotAim& a : table) EXPECT_EQ(a.KeyFrame, 0);
       }},
      {"a mode block cut off at the end", 's', "Type D Mode 6Hit x 2 KeyFrame 7 Frame",
       [](const void* p) { EXPECT_EQ(static_cast<const ShotAttributes*>(p)->Type, 0); }},
      {"bytes of every value", 's', binary,
       [](const void* p) { EXPECT_EQ(static_cast<const ShotAttributes*>(p)->Type, 2); }},
      {"an empty file", 's', "", [](const void*) {}},
  };
  std::vector<std::pair<std::string, std::string>> files;
  for (size_t i = 0; i < std::size(cases); ++i)
    files.emplace_back("configs\\case" + std::to_string(i) + ".cfg", cases[i].text);
  write_pack(files);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string name = "configs\\case" + std::to_string(i) + ".cfg";
    switch (cases[i].kind) {
    case 'd': {
      Guarded<DifficultyConfig> g;
      EXPECT_EQ(0, load_difficulty_config(&g.record, name.c_str()));
      EXPECT_TRUE(g.intact());
      cases[i].check(&g.record);
      break;
    }
    case 'r': {
      Guarded<RunRateConfig> g;
      EXPECT_EQ(0, load_runrate_config(&g.record, name.c_str()));
      EXPECT_TRUE(g.intact());
      cases[i].check(&g.record);
      break;
    }
    case 'b': {
      Guarded<BallPhysicsConfig> g;
      EXPECT_EQ(0, load_bowling_config(&g.record, name.c_str()));
      EXPECT_TRUE(g.intact());
      cases[i].check(&g.record);
      break;
    }
    default: {
      // Shot files are plain files beside the pack.
      const std::string plain = "captures/batsman/shots/saf/case" + std::to_string(i) + ".saf";
      ASSERT_TRUE(test_support::write_host_file(m_scratch.at(plain), cases[i].text));
      Guarded<ShotAttributes> g;
      const std::string saf = "captures\\batsman\\shots\\saf\\case" + std::to_string(i) + ".saf";
      EXPECT_EQ(0, load_shot_attributes(&g.record, saf.c_str()));
      EXPECT_TRUE(g.intact());
      cases[i].check(&g.record);
      break;
    }
    }
  }
  // A shot id past the table reads the stance record, never beyond.
  EXPECT_EQ(shot_record(SHOT_RECORD_COUNT), shot_record(0));
  EXPECT_EQ(shot_record(-1), shot_record(0));
}

namespace {

// Where a clean hit of this aim comes to rest on the data set's outfield,
// with the game's own ball physics: from the bat at knee height in front of
// a right-hander's crease, a stride off the line of the stumps.  World units.
D3DXVECTOR4 hit_comes_to_rest(const ShotAim& aim, const int file, const int condition) {
  const D3DXVECTOR4 at(0.15f, 0.25f, 0.98f, 1.0f);
  BallState ball = test_support::launch_clean_hit(aim, at, file, condition);
  for (int tick = 0; tick < 1500 && std::hypot(ball.vel.x, ball.vel.z) > 0.01f; ++tick)
    ball_update(&ball, BALL_TICK_DT);
  return D3DXVECTOR4(ball.pos.x * 100.0f, 0.0f, ball.pos.z * 100.0f, 1.0f);
}

} // namespace

// On every outfield, a damp strip's too, a cleanly timed attacking stroke
// reaches the rope (760 from the middle of the pitch) and a defensive push
// stops well inside the ring (310).
TEST_F(DataSetTuning, ACleanAttackingStrokeReachesTheRopeADefensivePushStopsInsideTheRing) {
  constexpr float ROPE = 760.0f, RING = 310.0f;
  int attacking = 0, pushes = 0;
  for (int shot = 1; shot < SHOT_ID_COUNT; ++shot) {
    const ShotAttributes& record = shot_attributes[shot];
    const ShotAim& aim = record.aim[0][2];
    if (aim.Power <= 0.0f || (record.Type != 0 && record.Type != 2)) continue;
    attacking += record.Type == 2;
    pushes += record.Type == 0;
    for (const int file : {0, 2}) // pace and spin share the outfield
      for (int condition = 0; condition < PITCH_CONDITION_COUNT; ++condition) {
        const D3DXVECTOR4 rest = hit_comes_to_rest(aim, file, condition);
        const float from_middle = std::hypot(rest.x, rest.z);
        const float from_bat = std::hypot(rest.x - 15.0f, rest.z - 98.0f);
        if (record.Type == 2) {
          EXPECT_GT(from_middle, ROPE)
              << shot_file_names[shot] << " file " << file << " condition " << condition;
        } else {
          EXPECT_LT(from_bat, RING - 100.0f)
              << shot_file_names[shot] << " file " << file << " condition " << condition;
        }
      }
  }
  EXPECT_GE(attacking, 10);
  EXPECT_GE(pushes, 3);
}

// Computer batsmen in limited-overs matches: more attack as the innings goes
// on, and the freer scorers go over the top often in the last overs; each
// length bats its own way: in the short ones a defensive stroke is the
// exception, and the longer the innings the calmer its start.
TEST_F(DataSetTuning, LimitedOversBatsmenAttackMoreAndLoftMoreInTheLastOvers) {
  constexpr int BY_LENGTH[] = {2, 3, 4, 5, 6}; // 10, 20, 40, 50 and 60 overs
  for (int k = 1; k < 5; ++k)
    for (int c = 0; c < 3; ++c) {
      const StrokeProbRow& shorter = run_rate_configs[BY_LENGTH[k - 1]].StrokeProb[run_rate_row(0, 0, c)];
      const StrokeProbRow& longer = run_rate_configs[BY_LENGTH[k]].StrokeProb[run_rate_row(0, 0, c)];
      EXPECT_LE(longer.Def, shorter.Def) << run_rate_files[BY_LENGTH[k]] << " class " << c;
      EXPECT_LE(longer.Six, shorter.Six) << run_rate_files[BY_LENGTH[k]] << " class " << c;
    }
  EXPECT_LT(run_rate_configs[5].StrokeProb[0].Def, run_rate_configs[3].StrokeProb[0].Def)
      << "fifty overs start calmer than twenty";
  for (int r = 0; r < RUN_RATE_RECORD_COUNT; ++r) {
    SCOPED_TRACE(run_rate_files[r]);
    for (int c = 0; c < 2; ++c) {
      const StrokeProbRow& first = run_rate_configs[r].StrokeProb[run_rate_row(0, 0, c)];
      const StrokeProbRow& last = run_rate_configs[r].StrokeProb[run_rate_row(0, RUN_RATE_PHASES - 1, c)];
      if (r == 2 || r == 3) {
        EXPECT_GT(first.Mod, 0.8f) << "class " << c << ": a defensive stroke is the exception";
      }
      EXPECT_GT(last.Def, first.Def) << "class " << c << ": attack grows through the innings";
      EXPECT_GT(last.Six, 2.0f * first.Six) << "class " << c;
      EXPECT_GE(last.Six, 0.25f) << "class " << c << ": lofted strokes in the last overs";
    }
  }
}

// The run rates are runs an over, as a chase compares them (a twenty-over
// chase once read 13 to 19 and was always behind).  A first innings weighs its
// aggression against a fraction of them, so being ahead may change how often a
// batsman goes over the top (weighed alike in both innings) but not his
// aggression, or the side batting second would win far more often.
TEST_F(DataSetTuning, RunRatesAreRunsAnOverAndWeighBothInningsAlike) {
  for (int r = 0; r < RUN_RATE_RECORD_COUNT; ++r) {
    SCOPED_TRACE(run_rate_files[r]);
    const RunRateConfig& config = run_rate_configs[r];
    for (int p = 0; p < RUN_RATE_PHASES; ++p) {
      EXPECT_GE(config.RunRate[p], 3) << "phase " << p;
      EXPECT_LE(config.RunRate[p], 12) << "phase " << p;
      if (p > 0) {
        EXPECT_GE(config.RunRate[p], config.RunRate[p - 1]) << "phase " << p;
      }
      for (int c = 0; c < 3; ++c) {
        const StrokeProbRow& behind = config.StrokeProb[run_rate_row(0, p, c)];
        const StrokeProbRow& ahead = config.StrokeProb[run_rate_row(1, p, c)];
        EXPECT_EQ(ahead.Def, behind.Def) << "phase " << p << " class " << c;
        EXPECT_EQ(ahead.Mod, behind.Mod) << "phase " << p << " class " << c;
        EXPECT_LT(ahead.Six, behind.Six) << "phase " << p << " class " << c;
      }
    }
  }
}
