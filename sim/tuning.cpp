/*
 * Fills the global tuning records (difficulty, run rate, ball physics, shot attributes) from text
 * files and hands them out through bounds-checked accessors. Each load opens a file (from the
 * config pack or as a plain file), takes its buffer, runs a parser over it and closes it again.
 * Every parser walks the text with ParseConfigToken, matches a keyword against its own table and
 * stores the value token after it into the record's field. A file that fails to open leaves its
 * record as it was, which for these globals starts as all zeros. LoadConfigs must run before
 * setup_timing_zones, which reads the difficulty record chosen by skill_level.
 */
#include "sim/tuning.h"

#include "app/file_load.h"
#include "app/global.h"
#include "app/trace.h"
#include "match/game_state.h"
#include "sim/sim.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Indexed like the matching file-name tables below. A value no file supplies stays at zero,
// because the arrays have static storage.
DifficultyConfig difficulty_configs[DIFFICULTY_RECORD_COUNT];
RunRateConfig run_rate_configs[RUN_RATE_RECORD_COUNT];
BallPhysicsConfig ball_physics_configs[BALL_PHYSICS_RECORD_COUNT];
ShotAttributes shot_attributes[SHOT_RECORD_COUNT];

// The order matters: a keyword's index is the slot in DifficultyConfig::value that its value is
// stored in.
const char* const difficulty_keywords[DIFF_SLOT_COUNT] = {
    "DiffLevel",
    "ScoreBias",
    "StrokeDiffLevel",
    "BallsFacedLevel",
    "BatOrderLevel",
    "BatRandomLevel",
    "BatEdgeDifficulty",
    "BatEdgeStroke",
    "BatEdgeAverage",
    "BatEdgeOrder",
    "BatEdgeBias",
    "TimeDiff",
    "TimeStart",
    "TimeEnd",
    "TimeDiffIdeal",
    "TimeIdealWindow",
    "MaxPosAdjust",
    "MaxTrajAdjust",
    "CpuBallStump",
    "CpuBallBatsman",
    "CpuBallLength",
    "CpuContactVert",
    "CpuContactHorz",
    "CpuRandom",
    "CpuBatsmanType",
    "CpuDifficulty",
    "CpuBatsmanType2",
    "CpuBallsFaced",
    "CpuTacticsDefend",
    "CpuBattingMatchType",
    "CpuRequest",
    "CpuReward",
    "TargetSizeMin",
    "TargetSizeMax",
    "Fast",
    "Normal",
    "Slow",
    "SwingQuick",
    "SwingNormal",
    "LegSpinFlipper",
    "LegSpinSpeed",
    "LegSpinDamp",
    "LegSpinGreen",
    "LegSpinNormal",
    "LegSpinHard",
    "LegSpinDusty",
    "OffSpinArm",
    "OffSpinSpeed",
    "OffSpinDamp",
    "OffSpinGreen",
    "OffSpinNormal",
    "OffSpinHard",
    "OffSpinDusty",
    "BallSeamDamp",
    "BallSeamGreen",
    "BallSeamNormal",
    "BallSeamHard",
    "BallSeamDusty",
    "BallSwingSunny",
    "BallSwingCloudy",
    "BallSwingOvercast",
    "BallSwingGrey",
    "BallSwingNightD",
    "BallSwingNightL",
};

// Entry i is read into run_rate_configs[i]; the same pairing holds for the next three tables.
const char* const run_rate_files[RUN_RATE_RECORD_COUNT] = {
    "configs\\1day.cfg",   "configs\\1day1.cfg",  "configs\\1day10.cfg", "configs\\1day20.cfg",
    "configs\\1day40.cfg", "configs\\1day50.cfg", "configs\\1day60.cfg",
};
const char* const difficulty_files[DIFFICULTY_RECORD_COUNT] = {
    "configs\\l_easy.cfg", "configs\\l_normal.cfg", "configs\\l_hard.cfg",
    "configs\\u_easy.cfg", "configs\\u_normal.cfg", "configs\\u_hard.cfg",
};
const char* const ball_physics_files[BALL_PHYSICS_RECORD_COUNT] = {
    "configs\\ball.cfg",    "configs\\fast.cfg",  "configs\\legspin.cfg",
    "configs\\offspin.cfg", "configs\\swing.cfg",
};
// Indexed by ShotId; the last two names fill the edge and bat-pad outcome records (31 and 32).
const char* const shot_file_names[SHOT_RECORD_COUNT] = {
    "stance",   "bcover", "bdef",     "bdefhigh", "bdefspin", "bleave", "bleg",    "bondrive", "bsdrive",
    "bsdrive6", "bsteer", "cover",    "duck",     "fdef",     "hook",   "hook6",   "latecut",  "leave",
    "leg",      "leg6",   "ondrive",  "ondrive6", "pull",     "sdrive", "sdrive6", "sqcut",    "sqdrive",
    "sway",     "sweep",  "swpaddle", "advance",  "edges",    "batpad",
};

namespace {

// A longer token is cut short and classed as a word, so it can never match a keyword.
constexpr int TOKEN_BUFFER = 64; // the longest keyword has 23 characters
// 2^-16: a 16.16 integer such as 32768 becomes 0.5.
constexpr float FIXED_16_16 = 1.5258789e-05f;

// A bounded walk over one file's text.
struct TokenCursor {
  // Not owned: the text is the loaded file's buffer, which stays alive until CloseConfigFile.
  const char* text;
  int length;
  int position;
  char token[TOKEN_BUFFER];
  // Writes the next token into token and returns its class, moving position past it.
  int next() { return ParseConfigToken(token, TOKEN_BUFFER, text, length, &position); }
};

// Integer tokens may hold '-' anywhere; the value is that of the leading
// number, saturated to 32 bits.
int32_t integer_value(const char* const token) {
  errno = 0;
  // strtoll reads only the leading number: "12-3" gives 12, and "-" alone gives 0.
  const long long v = std::strtoll(token, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// A real token's value; false for a value that is not a finite float.
bool real_value(const char* const token, float* const out) {
  // A token such as "1.2.3" reads as 1.2. If the value is infinite or NaN, the caller keeps the
  // field's old value.
  const float v = std::strtof(token, nullptr);
  if (!std::isfinite(v)) return false;
  *out = v;
  return true;
}

// A 16.16 integer token as a float.
float fixed_value(const char* const token) { return static_cast<float>(integer_value(token)) * FIXED_16_16; }

int keyword_index(const char* const token, const char* const* const table, const int count) {
  // Exact, case-sensitive match; the first equal entry wins.
  for (int i = 0; i < count; ++i)
    if (std::strcmp(token, table[i]) == 0) return i;
  return -1;
}

// Ball-physics values outside these bounds would feed energy into the ball
// or stop it inside a step; such a value is ignored like a mistyped one.
bool physics_value_usable(const int key, const float v) {
  // Any finite value is accepted for key 6; keys 0..5 must lie in 0..1 inclusive.
  if (key == 6) return true; // Gravity: never read
  return v >= 0.0f && v <= 1.0f;
}

} // namespace

int ParseConfigToken(char* const buffer, const int buffer_size, const char* const text, const int length,
                     int* const position) {
  int n = 0;
  bool integer = true;
  bool real = true;
  bool has_point = false;
  bool truncated = false;
  // Separators (bytes below 33, bytes of 128 and above, and commas) are skipped before a token and
  // end it after. A semicolon is a token of its own.
  while (*position < length) {
    const char c = text[*position];
    if (c == ';') {
      // With characters already collected, the semicolon is left unread, so the next call returns
      // it.
      if (n == 0 && !truncated) {
        ++*position;
        if (buffer_size > 1) {
          buffer[0] = ';';
          buffer[1] = '\0';
        }
        return TOKEN_SEMICOLON;
      }
      break;
    }
    ++*position;
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 33 || u >= 128 || c == ',' || c == '\n') {
      if (n > 0 || truncated) break;
      continue;
    }
    // Once the buffer is full, further characters are still consumed but dropped.
    if (n < buffer_size - 1)
      buffer[n++] = c;
    else
      truncated = true;
    // Classes: "-3" is an integer; "1.5" and "." are reals, because they hold only digits, '-' and
    // at least one '.'; "abc" and "1e5" are words.
    if (!(c >= '0' && c <= '9') && c != '-') {
      integer = false;
      if (c == '.')
        has_point = true;
      else
        real = false;
    }
  }
  if (buffer_size > 0) buffer[std::min(n, buffer_size - 1)] = '\0';
  // A cut token is a word whatever its characters, so no parser reads a mangled number from it.
  if (truncated) return TOKEN_WORD;
  if (n == 0) return TOKEN_END;
  if (integer) return TOKEN_INTEGER;
  if (real && has_point) return TOKEN_REAL;
  return TOKEN_WORD;
}

int OpenConfigFile(ConfigFile* const file, const char* const name, const int pack) {
  file->size = 0;
  file->data = nullptr;
  // pack selects the config pack over a plain file. On failure the caller gets -1 with data null
  // and size 0.
  LoadedFile* const loaded = pack ? ps2_file_load_pack(CONFIG_PACK, name) : file_load(name);
  if (loaded == nullptr || loaded->data == nullptr) return -1;
  file->size = loaded->size;
  file->data = loaded->data;
  // Clearing the loader's pointer moves ownership of the buffer to file; CloseConfigFile must
  // release it.
  loaded->data = nullptr; // the buffer is ours now
  loaded->size = 0;
  return 0;
}

void CloseConfigFile(ConfigFile* const file) {
  // Rebuilds a LoadedFile around the buffer so that file_close can release it. Because the fields
  // are then cleared, a second close does nothing.
  LoadedFile owned{};
  owned.data = file->data;
  owned.size = file->size;
  if (owned.data != nullptr) file_close(&owned);
  file->data = nullptr;
  file->size = 0;
}

// Each input is clamped first, then the row is (ahead * RUN_RATE_PHASES + phase) * 3 + class. For
// example, ahead 1, phase 0 and class 2 give RUN_RATE_PHASES * 3 + 2.
int run_rate_row(const int ahead, const int phase, const int batsman_class) {
  const int f = std::clamp(ahead, 0, 1);
  const int p = std::clamp(phase, 0, RUN_RATE_PHASES - 1);
  const int c = std::clamp(batsman_class, 0, 2);
  return (f * RUN_RATE_PHASES + p) * 3 + c;
}

int ParseDifficultyConfig(DifficultyConfig* const record, const char* const text, const int length) {
  TokenCursor cur{text, length, 0, {}};
  // Each keyword consumes the token after it even when that token is not a usable value. So in
  // "TimeStart TimeEnd 0.5" the TimeEnd is eaten as a bad value and 0.5 is skipped.
  while (cur.next() != TOKEN_END) {
    const int slot = keyword_index(cur.token, difficulty_keywords, DIFF_SLOT_COUNT);
    if (slot < 0) continue;
    float v;
    // Only a real token is taken: "TimeStart 1" is ignored, while "TimeStart 1.0" stores 1.0.
    if (cur.next() == TOKEN_REAL && real_value(cur.token, &v)) record->value[slot] = v;
  }
  return 0;
}

int ParseBallPhysicsConfig(BallPhysicsConfig* const record, const char* const text, const int length) {
  static const char* const keys[8] = {"RestitutionXZ",
                                      "RestitutionY",
                                      "RollingResistance",
                                      "WicketRestitutionXZ",
                                      "WicketRestitutionY",
                                      "WicketRollingResistance",
                                      "Gravity",
                                      "Condition"};
  TokenCursor cur{text, length, 0, {}};
  // The integer after each Condition is not read; each Condition simply moves to the next block.
  // The first one starts block 0.
  int block = -1; // values before the first Condition belong to no block
  while (cur.next() != TOKEN_END) {
    const int key = keyword_index(cur.token, keys, 8);
    if (key < 0) continue;
    const int cls = cur.next();
    if (key == 7) {
      if (cls == TOKEN_INTEGER) ++block;
      continue;
    }
    float v;
    // Values must be real tokens. Values in a block beyond PITCH_CONDITION_COUNT are dropped.
    if (cls != TOKEN_REAL || block < 0 || block >= PITCH_CONDITION_COUNT || !real_value(cur.token, &v))
      continue;
    if (!physics_value_usable(key, v)) continue;
    BallPhysicsCondition& c = record->condition[block];
    float* const fields[7] = {&c.RestitutionXZ,
                              &c.RestitutionY,
                              &c.RollingResistance,
                              &c.WicketRestitutionXZ,
                              &c.WicketRestitutionY,
                              &c.WicketRollingResistance,
                              &c.Gravity};
    *fields[key] = v;
  }
  return 0;
}

int ParseRunRateConfig(RunRateConfig* const record, const char* const text, const int length) {
  static const char* const keys[6] = {"RunRate", "StrokeProb", "Def", "Mod", "Agg", "Six"};
  TokenCursor cur{text, length, 0, {}};
  int row = 0;
  int rate = 0;
  bool first_seen = false;
  // One token of look-ahead: cls always holds the class of the token in cur.token, so the loop can
  // stop on a word and reread it as a keyword.
  int cls = cur.next(); // the class of the token in cur.token
  while (cls != TOKEN_END) {
    const int key = keyword_index(cur.token, keys, 6);
    cls = cur.next();
    if (key < 0) continue;
    if (key == 0 || key == 1) {
      // Up to two (RunRate) or three (StrokeProb) tokens, stopping at a word,
      // which is then read as the next top-level token.
      const int limit = key == 0 ? 2 : 3;
      // The real and integer tokens after the keyword count toward the limit. Only RunRate's
      // integers are used, and then only every second one: "RunRate 1 6" stores 6 in
      // RunRate[rate]. The pairing carries across RunRate lines. StrokeProb's tokens are
      // discarded.
      for (int i = 0; i < limit && cls != TOKEN_END && cls != TOKEN_WORD; ++i) {
        if (key == 0 && cls == TOKEN_INTEGER) {
          if (!first_seen) {
            first_seen = true;
          } else {
            if (rate < RUN_RATE_PHASES) record->RunRate[rate] = integer_value(cur.token);
            ++rate;
            first_seen = false;
          }
        }
        cls = cur.next();
      }
      continue;
    }
    // Def, Mod, Agg and Six fill the current row. For example, "Def 16384 Mod 32768 Agg 49152 Six
    // 65536" gives 0.25, 0.5, 0.75 and 1.0, then moves to the next row.
    if (cls == TOKEN_INTEGER) {
      if (row < RUN_RATE_ROWS) {
        StrokeProbRow& r = record->StrokeProb[row];
        float* const fields[4] = {&r.Def, &r.Mod, &r.Agg, &r.Six};
        *fields[key - 2] = fixed_value(cur.token);
      }
      // Only an integer after Six moves the row on. Past RUN_RATE_ROWS the row still counts up,
      // but nothing is stored.
      if (key == 5) ++row; // Six completes a row
    }
    // Steps past the value token, whether or not it was used.
    cls = cur.next();
  }
  return 0;
}

int ParseShotConfig(ShotAttributes* const record, const char* const text, const int length) {
  static const char* const keys[16] = {"Type",        "Faceing",     "Difficulty", "Difficulty3",
                                       "Difficulty6", "Reward",      "Reward3",    "Reward6",
                                       "EdgeProb",    "EdgeProb3",   "EdgeProb6",  "BowlerTypes",
                                       "BallStumps",  "BallBatsman", "BallLength", "Mode"};
  float* const fixed_fields[10] = {
      &record->Faceing, &record->Difficulty, &record->Difficulty3, &record->Difficulty6, &record->Reward,
      &record->Reward3, &record->Reward6,    &record->EdgeProb,    &record->EdgeProb3,   &record->EdgeProb6};
  int32_t* const int_fields[4] = {&record->BowlerTypes, &record->BallStumps, &record->BallBatsman,
                                  &record->BallLength};
  TokenCursor cur{text, length, 0, {}};
  while (cur.next() != TOKEN_END) {
    const int key = keyword_index(cur.token, keys, 16);
    if (key < 0) continue;
    const int cls = cur.next();
    if (key == 0) {
      if (cls != TOKEN_WORD) continue;
      // Only the first letter counts: "Defensive" and "D" both give 0. Any other word leaves Type
      // unchanged.
      if (cur.token[0] == 'D') record->Type = 0;
      if (cur.token[0] == 'M') record->Type = 1;
      if (cur.token[0] == 'A') record->Type = 2;
    } else if (key <= 10) {
      // Keys 1..10 line up with fixed_fields[0..9]; each value is a 16.16 integer.
      if (cls == TOKEN_INTEGER) *fixed_fields[key - 1] = fixed_value(cur.token);
    } else if (key <= 14) {
      if (cls != TOKEN_INTEGER) continue;
      // BowlerTypes takes any integer; the next three keys take only 0..3.
      const int32_t v = integer_value(cur.token);
      // The three fit codes index a 4-column table; other values are ignored.
      if (key > 11 && (v < 0 || v > 3)) continue;
      *int_fields[key - 11] = v;
    } else {
      int block = -1;
      // The mode word is picked by its first letter: 'N' chooses block 0 and '6' chooses block 1.
      if (cls == TOKEN_WORD && cur.token[0] == 'N') block = 0;
      if (block < 0 && cls == TOKEN_WORD && cur.token[0] == '6') block = 1;
      if (block < 0) continue; // Special and other modes: their tokens are skipped as top-level tokens
      cur.next();              // the free token
      const int aim_cls = cur.next();
      if (aim_cls == TOKEN_END) break;
      // A real aim is read by its leading integer, so "2.5" gives aim 2. An aim read as 0 from a
      // real, such as "0.5", is rejected.
      const int32_t aim = aim_cls == TOKEN_INTEGER || aim_cls == TOKEN_REAL ? integer_value(cur.token) : -1;
      if (aim < 0 || aim >= SHOT_AIMS || (aim == 0 && aim_cls != TOKEN_INTEGER)) continue;
      ShotAim& a = record->aim[block][aim];
      float* const values[5] = {&a.Frame, &a.Direction, &a.DirectionArea, &a.Power, &a.PowerArea};
      // Six name/value pairs follow: KeyFrame, then Frame, Direction, DirectionArea, Power and
      // PowerArea as 16.16 values. A pair whose value is not an integer is skipped but still uses
      // up its place in the order.
      for (int pair = 0; pair < 6; ++pair) {
        if (cur.next() == TOKEN_END) break; // the name, whatever it says
        const int vcls = cur.next();
        if (vcls == TOKEN_END) break;
        if (vcls != TOKEN_INTEGER) continue;
        if (pair == 0) {
          const int32_t k = integer_value(cur.token);
          // A contact frame beyond any motion would never be reached.
          if (k >= 0 && k < 1000) a.KeyFrame = k + 1;
        } else {
          *values[pair - 1] = fixed_value(cur.token);
        }
      }
    }
  }
  return 0;
}

namespace {
template <typename Record, typename Parser>
int load_config(Record* const record, const char* const name, const int pack, Parser parse) {
  ConfigFile file;
  if (OpenConfigFile(&file, name, pack) != 0) {
    std::printf("[CFGLOAD] : cannot read %s\n", name);
    return -1;
  }
  // The parsers take an int length, so a file larger than INT32_MAX is read only up to that size.
  const int length = static_cast<int>(std::min<uint32_t>(file.size, INT32_MAX));
  // All the parsers return 0, so once the file opens the load reports success.
  const int result = parse(record, reinterpret_cast<const char*>(file.data), length);
  CloseConfigFile(&file);
  return result;
}
} // namespace

int load_difficulty_config(DifficultyConfig* const record, const char* const name) {
  // Difficulty, run-rate and bowling files come from the config pack; shot attribute files are
  // loaded as plain files.
  return load_config(record, name, 1, ParseDifficultyConfig);
}
int load_runrate_config(RunRateConfig* const record, const char* const name) {
  return load_config(record, name, 1, ParseRunRateConfig);
}
int load_bowling_config(BallPhysicsConfig* const record, const char* const name) {
  return load_config(record, name, 1, ParseBallPhysicsConfig);
}
int load_shot_attributes(ShotAttributes* const record, const char* const name) {
  return load_config(record, name, 0, ParseShotConfig);
}

const DifficultyConfig& difficulty_config(const int index) {
  // An index out of range falls back to record 1, the normal difficulty in difficulty_files.
  return difficulty_configs[index >= 0 && index < DIFFICULTY_RECORD_COUNT ? index : 1];
}
const DifficultyConfig& current_difficulty() { return difficulty_config(skill_level); }
const RunRateConfig& run_rate_config(const int index) {
  // Falls back to the first run-rate record.
  return run_rate_configs[index >= 0 && index < RUN_RATE_RECORD_COUNT ? index : 0];
}
const BallPhysicsCondition& ball_physics(const int file, const int condition) {
  // Any index out of range gives condition 2 of the first physics file.
  if (file < 0 || file >= BALL_PHYSICS_RECORD_COUNT || condition < 0 || condition >= PITCH_CONDITION_COUNT)
    return ball_physics_configs[0].condition[2];
  return ball_physics_configs[file].condition[condition];
}
ShotAttributes* shot_record(const int shot_id) {
  // An id out of range returns the stance record rather than null.
  return &shot_attributes[shot_id >= 0 && shot_id < SHOT_RECORD_COUNT ? shot_id : 0];
}

void LoadConfigs() {
  // The results are not checked: a file that is missing leaves its record unchanged, and loading
  // goes on.
  for (int i = 0; i < RUN_RATE_RECORD_COUNT; ++i)
    load_runrate_config(&run_rate_configs[i], run_rate_files[i]);
  static const char* const test_lines[3] = {"[CFGLOAD] : loaded TEST_VILLAGE_FILE",
                                            "[CFGLOAD] : loaded TEST_COUNTY_FILE",
                                            "[CFGLOAD] : loaded TEST_INTERNATIONAL_FILE"};
  for (int i = 0; i < DIFFICULTY_RECORD_COUNT; ++i) {
    const int result = load_difficulty_config(&difficulty_configs[i], difficulty_files[i]);
    // Said only of a file that did load.
    if (i >= 3 && result == 0) trace("%s", test_lines[i - 3]);
  }
  for (int i = 0; i < BALL_PHYSICS_RECORD_COUNT; ++i)
    load_bowling_config(&ball_physics_configs[i], ball_physics_files[i]);
  for (int i = 0; i < SHOT_RECORD_COUNT; ++i) {
    char name[128];
    // For example, "stance" becomes SHOT_FILE_FOLDER followed by "stance.saf"; snprintf cuts any
    // name that would run past 128 bytes.
    std::snprintf(name, sizeof name, "%s%s.saf", SHOT_FILE_FOLDER, shot_file_names[i]);
    load_shot_attributes(&shot_attributes[i], name);
  }
  PlayerViewerState* const viewer = GetViewerState();
  viewer->loaded = 0;
  viewer->spare = 0;
  viewer->layout = 1;
  // Must come before setup_timing_zones, which builds its points from the difficulty record picked
  // by skill_level.
  skill_level = 1;
  setup_timing_zones();
}
