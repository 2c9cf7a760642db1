// Tuning files and their records: the difficulty, run-rate and ball-physics
// files in configs.dat and the batting shots' attribute files (.saf), read
// once at start-up by LoadConfigs and only read afterwards.
//
// Lifetime: every record is zero at program start, filled by LoadConfigs and
// never written again (a file that cannot be read leaves its record zero).
// Readers index them with the selection in force at the moment of reading
// (skill_level, tactics, the bowler kind, the pitch condition, the shot id);
// the accessors below bound those indices.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Token reader shared by the four file kinds.

enum ConfigToken : int {
  TOKEN_INTEGER = 0, // digits and '-' only
  TOKEN_REAL = 1,    // digits, '-' and at least one '.'
  TOKEN_WORD = 2,    // anything else (also a token too long for the buffer)
  TOKEN_SEMICOLON = 3,
  TOKEN_END = 999, // no token before the end of the text
};

// Copies the next token of text[0..length) at *position into buffer (at most
// buffer_size - 1 characters, always terminated) and moves *position past it.
// A token longer than the buffer is consumed whole and reported as a word.
int ParseConfigToken(char* buffer, int buffer_size, const char* text, int length, int* position);

// A whole tuning file held in memory.
struct ConfigFile {
  uint32_t size; // bytes
  uint8_t* data; // mem_malloc'd; freed by CloseConfigFile
};
// Reads name from the pack configs.dat (or a loose file in its place) when
// pack is set, else as a plain file: 0, or -1 when it cannot be read.
int OpenConfigFile(ConfigFile* file, const char* name, int pack);
void CloseConfigFile(ConfigFile* file);

// ---------------------------------------------------------------------------
// Difficulty: 64 floats, slot i = keyword i of difficulty_keywords.

enum DifficultySlot : int {
  DIFF_DIFF_LEVEL,
  DIFF_SCORE_BIAS,
  DIFF_STROKE_DIFF_LEVEL,
  DIFF_BALLS_FACED_LEVEL,
  DIFF_BAT_ORDER_LEVEL,
  DIFF_BAT_RANDOM_LEVEL,
  DIFF_BAT_EDGE_DIFFICULTY,
  DIFF_BAT_EDGE_STROKE,
  DIFF_BAT_EDGE_AVERAGE,
  DIFF_BAT_EDGE_ORDER,
  DIFF_BAT_EDGE_BIAS,
  DIFF_TIME_DIFF,
  DIFF_TIME_START,
  DIFF_TIME_END,
  DIFF_TIME_DIFF_IDEAL,
  DIFF_TIME_IDEAL_WINDOW,
  DIFF_MAX_POS_ADJUST,
  DIFF_MAX_TRAJ_ADJUST,
  DIFF_CPU_BALL_STUMP,
  DIFF_CPU_BALL_BATSMAN,
  DIFF_CPU_BALL_LENGTH,
  DIFF_CPU_CONTACT_VERT,
  DIFF_CPU_CONTACT_HORZ,
  DIFF_CPU_RANDOM,
  DIFF_CPU_BATSMAN_TYPE,
  DIFF_CPU_DIFFICULTY,
  DIFF_CPU_BATSMAN_TYPE2,
  DIFF_CPU_BALLS_FACED,
  DIFF_CPU_TACTICS_DEFEND,
  DIFF_CPU_BATTING_MATCH_TYPE,
  DIFF_CPU_REQUEST,
  DIFF_CPU_REWARD,
  DIFF_TARGET_SIZE_MIN,
  DIFF_TARGET_SIZE_MAX,
  DIFF_FAST,
  DIFF_NORMAL,
  DIFF_SLOW,
  DIFF_SWING_QUICK,
  DIFF_SWING_NORMAL,
  DIFF_LEG_SPIN_FLIPPER,
  DIFF_LEG_SPIN_SPEED,
  DIFF_LEG_SPIN_DAMP,
  DIFF_LEG_SPIN_GREEN,
  DIFF_LEG_SPIN_NORMAL,
  DIFF_LEG_SPIN_HARD,
  DIFF_LEG_SPIN_DUSTY,
  DIFF_OFF_SPIN_ARM,
  DIFF_OFF_SPIN_SPEED,
  DIFF_OFF_SPIN_DAMP,
  DIFF_OFF_SPIN_GREEN,
  DIFF_OFF_SPIN_NORMAL,
  DIFF_OFF_SPIN_HARD,
  DIFF_OFF_SPIN_DUSTY,
  DIFF_BALL_SEAM_DAMP,
  DIFF_BALL_SEAM_GREEN,
  DIFF_BALL_SEAM_NORMAL,
  DIFF_BALL_SEAM_HARD,
  DIFF_BALL_SEAM_DUSTY,
  DIFF_BALL_SWING_SUNNY,
  DIFF_BALL_SWING_CLOUDY,
  DIFF_BALL_SWING_OVERCAST,
  DIFF_BALL_SWING_GREY,
  DIFF_BALL_SWING_NIGHT_D,
  DIFF_BALL_SWING_NIGHT_L,
  DIFF_SLOT_COUNT,
};
static_assert(DIFF_SLOT_COUNT == 64, "a difficulty record holds 64 keyed floats");

// The 64 keywords in slot order, as the files spell them.
extern const char* const difficulty_keywords[DIFF_SLOT_COUNT];

struct DifficultyConfig {
  float value[DIFF_SLOT_COUNT]; // by DifficultySlot
  float operator[](const DifficultySlot slot) const { return value[slot]; }
};

// ---------------------------------------------------------------------------
// Run rate: the computer batsman's aggression in limited-overs matches.

inline constexpr int RUN_RATE_PHASES = 7;
inline constexpr int RUN_RATE_ROWS = 42; // ahead 0/1 x phase 0..6 x batsman class 0..2

struct StrokeProbRow {
  float Def; // read as the chance of aggression 2
  float Mod; // read as the chance of aggression 1 or more
  float Agg;
  float Six; // read as the chance of going over the top
};

struct RunRateConfig {
  int32_t RunRate[RUN_RATE_PHASES]; // runs by seventh of the innings
  StrokeProbRow StrokeProb[RUN_RATE_ROWS];
};
// Row of (ahead, phase, batsman class), each taken into its range.
int run_rate_row(int ahead, int phase, int batsman_class);

// ---------------------------------------------------------------------------
// Ball physics: one file per bowler kind, five pitch conditions each.

inline constexpr int PITCH_CONDITION_COUNT = 5; // damp, green, normal, hard, dusty

struct BallPhysicsCondition {
  float RestitutionXZ;
  float RestitutionY;
  float RollingResistance;
  float WicketRestitutionXZ;
  float WicketRestitutionY;
  float WicketRollingResistance;
  float Gravity; // stored, never read: gravity is the constant 5.0
};
struct BallPhysicsConfig {
  BallPhysicsCondition condition[PITCH_CONDITION_COUNT];
};

// ---------------------------------------------------------------------------
// Shot attributes: one .saf file per shot id.

inline constexpr int SHOT_AIMS = 5;          // one per timing grade
inline constexpr int SHOT_RECORD_COUNT = 33; // ids 0..30 strokes, 31 edges, 32 bat-pad

struct ShotAim {
  int32_t KeyFrame;    // contact frame of the shot motion + 1; 0 = not given
  float Frame;         // elevation code: 2048 level, lower rises
  float Direction;     // 4096ths of a turn; 2048 straight back down the pitch
  float DirectionArea; // spread of the direction, 4096ths of a turn
  float Power;
  float PowerArea;
};

struct ShotAttributes {
  int32_t shot_id; // written by the shot-table builder, not by the file
  int32_t Type;    // 0 defensive, 1 moderate, 2 aggressive
  float Faceing;
  float Difficulty, Difficulty6, Difficulty3;
  float Reward, Reward6, Reward3;
  float EdgeProb, EdgeProb6, EdgeProb3;
  int32_t BowlerTypes; // bits: 1 pace, 2 leg spin, 4 off spin, 8 swing
  int32_t BallStumps;  // fit codes 0..3 against the delivery's line, offset, length
  int32_t BallBatsman;
  int32_t BallLength;
  ShotAim aim[2][SHOT_AIMS]; // [0 normal, 1 lofted][timing grade]
  float cpu_score;           // the computer's last score for the shot (lower is better)
  int32_t spare[2];
};

// ---------------------------------------------------------------------------
// The records and which one is in force.

inline constexpr int DIFFICULTY_RECORD_COUNT = 6; // limited easy, normal, hard; Test easy, normal, hard
inline constexpr int RUN_RATE_RECORD_COUNT = 7;
inline constexpr int BALL_PHYSICS_RECORD_COUNT = 5; // general, fast, leg spin, off spin, swing

extern DifficultyConfig difficulty_configs[DIFFICULTY_RECORD_COUNT];
extern RunRateConfig run_rate_configs[RUN_RATE_RECORD_COUNT];
extern BallPhysicsConfig ball_physics_configs[BALL_PHYSICS_RECORD_COUNT];
extern ShotAttributes shot_attributes[SHOT_RECORD_COUNT];

// The difficulty record of skill_level (an index out of 0..5 gives normal).
const DifficultyConfig& current_difficulty();
// The record of an index, out-of-range indices falling back as said.
const DifficultyConfig& difficulty_config(int index);              // normal (1)
const RunRateConfig& run_rate_config(int index);                   // record 0
const BallPhysicsCondition& ball_physics(int file, int condition); // file 0, condition 2 (normal)
ShotAttributes* shot_record(int shot_id);                          // record 0 (stance)

// The file names, in record order.
extern const char* const run_rate_files[RUN_RATE_RECORD_COUNT];
extern const char* const difficulty_files[DIFFICULTY_RECORD_COUNT];
extern const char* const ball_physics_files[BALL_PHYSICS_RECORD_COUNT];
extern const char* const shot_file_names[SHOT_RECORD_COUNT]; // "stance" ... "batpad"
inline constexpr const char* SHOT_FILE_FOLDER = "captures\\batsman\\shots\\saf\\";
inline constexpr const char* CONFIG_PACK = "configs.dat";

// Parsers over text held in memory; they never fail (unknown tokens are
// skipped, wrongly typed or out-of-range values ignored, rows beyond the
// record dropped).  0.
int ParseDifficultyConfig(DifficultyConfig* record, const char* text, int length);
int ParseRunRateConfig(RunRateConfig* record, const char* text, int length);
int ParseBallPhysicsConfig(BallPhysicsConfig* record, const char* text, int length);
int ParseShotConfig(ShotAttributes* record, const char* text, int length);

// Open, parse, close: 0, or -1 when the file cannot be read (the record is then unchanged).
int load_difficulty_config(DifficultyConfig* record, const char* name);
int load_runrate_config(RunRateConfig* record, const char* name);
int load_bowling_config(BallPhysicsConfig* record, const char* name);
int load_shot_attributes(ShotAttributes* record, const char* name);
