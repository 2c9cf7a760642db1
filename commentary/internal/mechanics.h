// Private to the commentary: the bank categories, the remembered variant
// kinds and the small readings of the match that many rules share.
#pragma once

#include "app/game_object.h"
#include "commentary/commentary.h"
#include "commentary/output.h"
#include "match/game_state.h"
#include "match/results.h"
#include "match/teams.h"
#include "sound/player_sound_ids.h"
#include "sound/sound.h"

#include <cstdint>
#include <string>

// Primary bank categories (lead commentator).
enum : int32_t {
  PRIMARY_ABOUT_TO_BOWL = 0,
  PRIMARY_FOUR = 1,
  PRIMARY_FOUR_SPECIFIC1 = 2,
  PRIMARY_FOUR_SPECIFIC2 = 3,
  PRIMARY_SIX = 4,
  PRIMARY_RUNS = 5,
  PRIMARY_RUNS_SHOT = 6,
  PRIMARY_RUNS_REGION = 7,
  PRIMARY_RUNS_MATCH_SPECIFIC = 8,
  PRIMARY_FIELDER_STOPS_BALL_INFIELD = 10,
  PRIMARY_FIELDER_STOPS_BALL_GREATFIELDING = 11,
  PRIMARY_FIELDER_STOPS_BALL_CHASING = 12,
  PRIMARY_FIELDER_STOPS_BALL_OUTFIELD = 13,
  PRIMARY_FIELDER_STOPS_BALL_POSITION = 14,
  PRIMARY_FIELDER_STOPS_BALL_KEEPER = 16,
  PRIMARY_THIRD_UMPIRE = 18,
  PRIMARY_WELL_BOWLED = 19,
  PRIMARY_BOUNCER = 20,
  PRIMARY_BOUNCER_DUCKED = 21,
  PRIMARY_BOUNCER_HIT_BATSMAN = 22,
  PRIMARY_EXTRAS = 24,
  PRIMARY_LBW_APPEAL = 25,
  PRIMARY_LBW_OUT = 26,
  PRIMARY_LBW_NOT_OUT = 27,
  PRIMARY_EDGE = 28,
  PRIMARY_CAUGHT = 29,
  PRIMARY_DROPPED = 30,
  PRIMARY_SKIER = 31,
  PRIMARY_BOWLED = 32,
  PRIMARY_STUMPED = 33,
  PRIMARY_REPLAY = 34,
};

// Secondary bank categories (second commentator).
enum : int32_t {
  SECONDARY_FOUR = 0,
  SECONDARY_FOUR_SPECIFIC1 = 1,
  SECONDARY_FOUR_SPECIFIC2 = 2,
  SECONDARY_SIX = 3,
  SECONDARY_RUNS = 4,
  SECONDARY_RUNS_3SCORED = 5,
  SECONDARY_BATSMAN_MILESTONES = 6,
  SECONDARY_RUN_OUT_CHANCE_CLOSE = 8,
  SECONDARY_RUN_OUT_CHANCE_COMFORTABLY_HOME = 9,
  SECONDARY_LBW_NOT_OUT_CLOSE = 10,
  SECONDARY_LBW_NOT_OUT = 11,
  SECONDARY_EDGE = 12,
  SECONDARY_SKIER_OUT = 13,
  SECONDARY_SKIER_NOT_OUT = 14,
  SECONDARY_BOWLED = 16,
};

// Expert bank categories (expert summariser).
enum : int32_t {
  ES_FOUR = 0,
  ES_FOUR_SPECIFIC1 = 1,
  ES_FOUR_SPECIFIC2 = 2,
  ES_SIX = 3,
  ES_SIX_SPECIFIC = 4,
  ES_BATSMAN_MILESTONES = 5,
  ES_RUN_OUT = 8,
  ES_WELL_BOWLED = 9,
  ES_WELL_BOWLED_SPECIFIC = 10,
  ES_BOUNCER = 11,
  ES_EXTRAS = 12,
  ES_CAUGHT = 13,
  ES_CAUGHT_SPECIFIC1 = 14,
  ES_CAUGHT_SPECIFIC2 = 15,
  ES_DROPPED = 16,
  ES_DROPPED_SKIER = 17,
  ES_DROPPED_SLIP = 18,
  ES_BOWLED = 19,
  ES_BOWLED_NO_SHOT_PLAYED = 20,
  ES_STUMPED = 21,
  ES_EARLYWICKET = 22,
};

// Batsman landmark kinds.
enum : int32_t {
  SOUND_LANDMARK_HALFCENTURY = 1,
  SOUND_LANDMARK_CENTURY = 3,
  SOUND_LANDMARK_DOUBLECENTURY = 4,
  SOUND_LANDMARK_TRIPLECENTURY = 5,
  SOUND_LANDMARK_BEATWORLDRECORD = 6,
  SOUND_LANDMARK_FIRSTBOUNDARY = 8,
  SOUND_LANDMARK_FIRSTRUNS = 9,
  SOUND_LANDMARK_DOUBLEFIGURES = 10,
  SOUND_LANDMARK_NINETIES = 11,
  SOUND_LANDMARK_NEARWORLDREC = 12,
  SOUND_LANDMARK_PARTNERSHIPSCORE = 13,
  SOUND_LANDMARK_BATSMANSCORE = 14,
  SOUND_LANDMARK_DUCK = 17,
  SOUND_LANDMARK_TWENTIES = 44,
};

// Run-out and extras kinds.
enum : int32_t {
  SOUND_RUNOUT_GOINGTOBEOUT = 1,
  SOUND_RUNOUT_MIGHTBEOUT = 2,
  SOUND_RUNOUT_GOINGTOBESAFE = 3,
};
enum : int32_t {
  EXTRAS_WIDE = 1,
  EXTRAS_BYES = 2,
  EXTRAS_LEG_BYES = 3,
  EXTRAS_NO_BALL = 4,
  EXTRAS_OUT_NO_BALL = 5
};

// The last variant kind each family played, kept for the whole run of the
// program so that the same specific variant is not told twice in a row.
struct CommentaryVariantKinds {
  uint8_t primary_four;       // 10 length, 20 another four, 30 rolling, 40 in the air, 50 general
  int32_t primary_runs;       // 10 stroke, 20 region, 30 general
  int32_t fielder_stops;      // 10 infield, 20 great fielding, 30 outfield, 60 position, 80 position skipped
  int32_t secondary_four;     // 10 overpitched, 20 short, 30 wide ball or general, 40 stroke
  int32_t expert_four;        // 10 specific1, 20 specific2, 30 general
  int32_t expert_six;         // 10 specific, 20 general
  int32_t expert_well_bowled; // 10 specific, 20 general
  int32_t expert_dropped;     // 10 skier, 30 general
  int32_t expert_bowled;      // 10 no shot played, 20 general
  int32_t expert_extras_countdown; // balls of the extras rule left before "many extras" may be told again
};
extern CommentaryVariantKinds commentary_kinds;

inline MatchSoundState& snd() { return theGAME()->sound; }
inline const CommentaryBallFacts& ball() { return commentary_ball; }

inline bool limited_overs() { return static_cast<uint16_t>(g.tmnt_overs) != 65535; }
inline int innings() { return g.game_inning < 0 || g.game_inning > 3 ? 0 : g.game_inning; }
// An innings value of g read as its count (65535 not batted reads 0; negative as -1 - value).
int score_of(int innings);
int wickets_of(int innings);
int overs_of(int innings);
inline int batting_side() { return bat_teamnum(innings()); }
inline int bowling_side() { return bowl_teamnum(innings()); }
inline bool is_away(int team) { return team == snd().away_team_id; }
inline int current_score(int team) { return team_runs(team); }

// The no-ball rule: while set, dismissal and well-bowled comments keep quiet.
inline bool no_ball_rule() { return snd().no_ball_called != 0; }
inline bool hit_the_bat() { return ball().bat_contact != 0; }
inline bool has_stroke() { return ball().has_stroke != 0; }
inline int32_t stroke() { return ball().has_stroke ? ball().shot_id : -1; }
bool stroke_is(std::initializer_list<int32_t> shots);
// The per-player sound record of a squad member of a side.
SoundPlayerRecord* player_record(int team, int squad_index);

// Card entries of the striker, the non-striker and the bowler in action; null when there is none.
BattingCardEntry* striker_entry();
BattingCardEntry* non_striker_entry();
BowlingCardEntry* bowler_entry();
PlayerRecord* bowler_player(); // null without a bowler

// "\SOUND\LISTS\WICKETS\" clip for a number of wickets: 0 -> 1.WAV, n -> (n + 2).WAV.
std::string wickets_clip(int wickets);
// The computer plays the fielding / batting side (cpu_bowling, cpu_batting).
inline bool cpu_bowling_side() { return bowling_controller < 0; }
inline bool cpu_batting_side() { return batting_controller < 0; }

// The MISC rate clip name for a required rate in half-run steps; empty at 15.5 or more.
std::string rate_clip_name(double rate);
