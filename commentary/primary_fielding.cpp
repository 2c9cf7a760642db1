// The lead commentator on what happens to the ball after the bat: fielders
// stopping or chasing it, the keeper's dive, run-out calls, bouncers, well
// bowled balls, extras, LBW appeals and decisions, edges, catches, drops,
// stumpings, the third umpire and the replay.
#include "commentary/internal/mechanics.h"

#include <cmath>

namespace {
// runout_clip(9) streams this prefix followed by "9.WAV".
constexpr const char* RUNOUT = "\\SOUND\\CORVAN\\RUNOUT\\";
void alone(const int32_t category) { commentary_bank(VOICE_LEAD, category); }
// then_name puts the name after the clip; name_then below puts it before.
void then_name(const int32_t category, const int32_t id) {
  commentary_list(CommentList().comment(VOICE_LEAD, category).name(id, NAME_END));
}
void name_then(const int32_t id, const int32_t category) {
  commentary_list(CommentList().name(id, NAME_START).comment(VOICE_LEAD, category));
}
void runout_clip(const int n) { commentary_stream(std::string(RUNOUT) + std::to_string(n) + ".WAV"); }
// Distance on the ground plane, ignoring height.
float length_xz(const float x, const float z) { return std::sqrt(x * x + z * z); }
// A sound-clock deadline the given number of ticks ahead, cut to a whole number.
int32_t clock_plus(const int ticks) { return static_cast<int32_t>(snd().sound_clock) + ticks; }
} // namespace

// last remembers the kind of line said before (10 infield, 20 diving, 30 outfield, 60 by position,
// 80 position skipped), so that kind is not repeated on the next stop.
void play_comment_primary_fielder_stops_ball() {
  MatchSoundState& s = snd();
  int32_t& last = commentary_kinds.fielder_stops;
  // A dropped catch gets the dropped line and 100 ticks before the ball counts as dead.
  if (s.catch_dropped == 1) {
    play_comment_primary_dropped();
    s.ball_dead_time = clock_plus(100);
    return;
  }
  if (s.hit_is_edge == 1 || s.run_out_trouble_played == 1 || ball().run_out_batsman != 0 ||
      s.skier_comment_played == 1)
    return;
  // Ball position scaled by 100; for example ball_x 0.5 becomes 50 and lies inside the box below.
  const float x = ball().ball_x * 100.0f;
  const float z = ball().ball_z * 100.0f;
  if (x >= -75.0f && x <= 75.0f && z >= -150.0f && z <= 150.0f) return; // too close to the pitch
  // Set before any variant is chosen, so it is set even when no line matches.
  s.fielder_stops_comment_played = 1;
  const int32_t fielder = sound_id_fielder();
  // Stopped in the infield at fielding stage 0; variants 78 and 80 add the fielder's name, 79
  // plays the clip alone.
  if (sound_ball_in_infield() && ball().fielding_stage == 0 && last != 10) {
    last = 10;
    const int32_t p8 = primary_comment_specifics[8];
    if (p8 == 78 || p8 == 80)
      then_name(PRIMARY_FIELDER_STOPS_BALL_INFIELD, fielder);
    else if (p8 == 79)
      alone(PRIMARY_FIELDER_STOPS_BALL_INFIELD);
    return;
  }
  if (ball().dive_flag != 0 && last != 20) {
    last = 20;
    const int32_t p9 = primary_comment_specifics[9];
    if (p9 == 81)
      alone(PRIMARY_FIELDER_STOPS_BALL_GREATFIELDING);
    else if (p9 == 82)
      then_name(PRIMARY_FIELDER_STOPS_BALL_GREATFIELDING, fielder);
    return;
  }
  if (!sound_ball_in_infield() && sound_fielder_in_infield() && last != 30) {
    last = 30;
    const int32_t p10 = primary_comment_specifics[10];
    // Bank group A always plays the outfield clip alone, whatever slot 10 holds.
    if (s.primary_bank_group_a == 1)
      alone(PRIMARY_FIELDER_STOPS_BALL_OUTFIELD);
    else if (p10 == 83)
      then_name(PRIMARY_FIELDER_STOPS_BALL_OUTFIELD, fielder);
    else if (p10 == 84)
      name_then(fielder, PRIMARY_FIELDER_STOPS_BALL_OUTFIELD);
    else if (p10 == 85)
      alone(PRIMARY_FIELDER_STOPS_BALL_OUTFIELD);
    return;
  }
  // After a position line the next call that reaches here stays silent and sets 80, so position
  // lines come at most every other time.
  if (last == 60) {
    last = 80;
    return;
  }
  last = 60;
  const int32_t p11 = primary_comment_specifics[11];
  const int32_t region = sound_ball_field_region();
  // Each position variant speaks only in its own field region; any other pairing is silent yet
  // still records 60.
  if (p11 == 87 && region == 1)
    then_name(PRIMARY_FIELDER_STOPS_BALL_POSITION, fielder);
  else if ((p11 == 88 && region == 7) || (p11 == 89 && region == 5))
    name_then(fielder, PRIMARY_FIELDER_STOPS_BALL_POSITION);
  else if (p11 == 90 && region == 4)
    alone(PRIMARY_FIELDER_STOPS_BALL_POSITION);
}

void play_comment_primary_fielder_chasing() {
  MatchSoundState& s = snd();
  // Set before the other tests, so at most one chasing line is tried until the flag is cleared.
  if (s.fielder_chasing_played == 1) return;
  s.fielder_chasing_played = 1;
  if (s.hit_is_edge == 1 || s.run_out_trouble_played == 1 || s.skier_comment_played == 1 ||
      ball().four_flag != 0 || ball().six_flag != 0)
    return;
  const float x = ball().ball_x * 100.0f;
  const float z = ball().ball_z * 100.0f;
  if (!(x <= 9.5f || z <= 9.5f)) return;
  // The ball must be at fielding stage 4 or later and outside the infield.
  if (ball().fielding_stage < 4 || sound_ball_in_infield()) return;
  const int slot = ball().fielding_player;
  if (slot < 0 || slot >= COMMENTARY_PLACEMENTS) return;
  const float ball_length = length_xz(x, z);
  // The ball has gone past him: both his meeting point and his start lie nearer the middle.
  if (!(length_xz(ball().fielding_point_x, ball().fielding_point_z) < ball_length - 20.0f)) return;
  // The fielder's starting placement must also be nearer the middle than the ball. Ball at (300,
  // 400) gives 500, so the meeting point must be under 480 and the start under 500.
  if (!(length_xz(ball().placement_x[slot], ball().placement_z[slot]) < ball_length)) return;
  name_then(sound_id_fielder(), PRIMARY_FIELDER_STOPS_BALL_CHASING);
}

// Slot 13 value 94 adds the keeper's name after the clip.
void play_comment_primary_keeper_dive() {
  if (primary_comment_specifics[13] == 94)
    then_name(PRIMARY_FIELDER_STOPS_BALL_KEEPER, sound_id_keeper());
  else
    alone(PRIMARY_FIELDER_STOPS_BALL_KEEPER);
}

void play_comment_primary_run_out(const int32_t kind) {
  MatchSoundState& s = snd();
  if (s.catch_dropped == 1) return;
  // The call kind is stored even when no clip plays.
  s.run_out_call = kind;
  if (kind == SOUND_RUNOUT_GOINGTOBESAFE) {
    // Clip 9 or 13 on a coin toss.
    runout_clip(commentary_coin_below() ? 9 : 13);
  } else if (kind == SOUND_RUNOUT_MIGHTBEOUT) {
    static const int clips[4] = {1, 2, 3, 5};
    // After a no call the line is always clip 6, otherwise one of four picked at random.
    if (s.no_call_played == 1)
      runout_clip(6);
    else
      runout_clip(clips[commentary_pick(4)]);
  } else if (kind == SOUND_RUNOUT_GOINGTOBEOUT && ball().run_out_batsman != 0) {
    static const int clips[7] = {4, 7, 8, 11, 12, 14, 15};
    const int32_t holder = ball().ball_holder;
    // Clip 10 when the throw is with a fielder other than the keeper or bowler; otherwise one of
    // seven at random.
    if (holder != BALL_HOLDER_KEEPER && holder != BALL_HOLDER_BOWLER)
      runout_clip(10);
    else
      runout_clip(clips[commentary_pick(7)]);
  }
}

void play_comment_primary_bouncer() {
  MatchSoundState& s = snd();
  if (!has_stroke()) return;
  // Set once a stroke is known, even if no variant matches below; the expert's bouncer line
  // follows in every such case.
  s.bouncer_comment_played = 1;
  // A ball into the batsman's body takes priority over ducking or playing it.
  if (s.ball_hit_batsman_zone == 1) {
    alone(PRIMARY_BOUNCER_HIT_BATSMAN);
  } else if (stroke_is({SHOT_DUCK, SHOT_SWAY})) {
    const int32_t p18 = primary_comment_specifics[18];
    if (p18 == 147)
      alone(PRIMARY_BOUNCER_DUCKED);
    else if (p18 == 148)
      name_then(sound_id_facing_batsman(), PRIMARY_BOUNCER_DUCKED);
  } else {
    switch (primary_comment_specifics[17]) {
    case 142:
      alone(PRIMARY_BOUNCER);
      break;
    case 143:
      name_then(sound_id_facing_batsman(), PRIMARY_BOUNCER);
      break;
    case 144:
      name_then(sound_id_bowler(), PRIMARY_BOUNCER);
      break;
    case 145:
      then_name(PRIMARY_BOUNCER, sound_id_facing_batsman());
      break;
    case 146:
      then_name(PRIMARY_BOUNCER, sound_id_bowler());
      break;
    default:
      break;
    }
  }
  play_comment_expert_bouncer();
}

void play_comment_primary_third_umpire() {
  MatchSoundState& s = snd();
  // Only one third-umpire line until the flag is cleared.
  if (s.third_umpire_comment_played == 1) return;
  s.third_umpire_comment_played = 1;
  alone(PRIMARY_THIRD_UMPIRE);
}

void play_comment_primary_well_bowled() {
  MatchSoundState& s = snd();
  // No credit for wides or no balls.
  if (s.wide_ball == 1 || no_ball_rule()) return;
  // Needs a played stroke that is not a leave and a ball that swung.
  if (!has_stroke() || stroke_is({SHOT_LEAVE, SHOT_BLEAVE}) || ball().swung == 0) return;
  // The dead time is pushed 50 ticks on even if no variant fits.
  s.ball_dead_time = clock_plus(50);
  const int32_t kind = ball().bowler_kind;
  const int32_t variant = ball().delivery_variant;
  const bool pace = kind == BOWL_FAST || kind == BOWL_SUPERFAST;
  const int32_t bowler = sound_id_bowler();
  // ALONE plays the clip by itself, AFTER adds the bowler's name after it and BEFORE before it.
  enum { NONE, ALONE, AFTER, BEFORE } form = NONE;
  switch (primary_comment_specifics[16]) {
  case 128:
    form = ALONE;
    break;
  case 129:
    form = AFTER;
    break;
  case 130:
    form = BEFORE;
    break;
  case 131:
    form = !pace && (variant == 3 || variant == 4) ? ALONE : NONE;
    break;
  case 132:
    form = kind == BOWL_LEG_SPIN && variant == 3 ? AFTER : NONE;
    break;
  case 133:
    form = kind == BOWL_LEG_SPIN && variant == 1 ? ALONE : NONE;
    break;
  case 134:
    form = kind == BOWL_OFF_SPIN && variant == 1 ? ALONE : NONE;
    break;
  case 135:
    form = kind == BOWL_LEG_SPIN && variant == 1 ? ALONE : NONE;
    break;
  case 136:
    // For example BOWL_FAST with variant 3 under slot 16 value 136 gives AFTER: the clip, then the
    // bowler's name.
    form = pace && variant == 3 ? AFTER : NONE;
    break;
  case 137:
    form = kind != BOWL_SWING && g.pitch == 1 ? BEFORE : NONE;
    break;
  case 138:
    form = (kind == BOWL_LEG_SPIN || kind == BOWL_OFF_SPIN) && (g.pitch == 0 || g.pitch == 4) ? BEFORE : NONE;
    break;
  case 139:
    form = pace && g.pitch == 1 ? ALONE : NONE;
    break;
  case 140:
    form = variant == 0 ? ALONE : NONE;
    break;
  case 141:
    form = variant == 0 ? AFTER : NONE;
    break;
  default:
    break;
  }
  if (form == ALONE)
    alone(PRIMARY_WELL_BOWLED);
  else if (form == AFTER)
    then_name(PRIMARY_WELL_BOWLED, bowler);
  else if (form == BEFORE)
    name_then(bowler, PRIMARY_WELL_BOWLED);
}

void play_comment_primary_extras(const int32_t kind) {
  MatchSoundState& s = snd();
  // A wide that hit the bat is left unsaid.
  if (kind == EXTRAS_WIDE && hit_the_bat()) return;
  s.extras_kind = kind;
  const int32_t p19 = primary_comment_specifics[19];
  bool said = true;
  // Variant 155 serves both wides and no balls.
  if (kind == EXTRAS_WIDE && (p19 == 149 || p19 == 155))
    alone(PRIMARY_EXTRAS);
  else if (kind == EXTRAS_WIDE && p19 == 150)
    commentary_list(CommentList()
                        .comment(VOICE_LEAD, PRIMARY_EXTRAS)
                        .team(VOICE_LEAD, team_choice(bowling_side(), true)));
  else if (kind == EXTRAS_BYES && p19 == 151)
    alone(PRIMARY_EXTRAS);
  else if (kind == EXTRAS_LEG_BYES && p19 == 152)
    alone(PRIMARY_EXTRAS);
  else if (kind == EXTRAS_NO_BALL && (p19 == 153 || p19 == 155))
    alone(PRIMARY_EXTRAS);
  else if (kind == EXTRAS_NO_BALL && p19 == 154)
    then_name(PRIMARY_EXTRAS, sound_id_bowler());
  else if (kind == EXTRAS_OUT_NO_BALL && p19 == 157)
    alone(PRIMARY_EXTRAS);
  else
    said = false;
  // Variant 156 is a catch-all for any kind that no other branch took; for example a no ball with
  // 156 falls through to here.
  if (!said && p19 == 156) alone(PRIMARY_EXTRAS);
}

void play_comment_primary_lbw_appeal() {
  if (no_ball_rule()) return;
  alone(PRIMARY_LBW_APPEAL);
}

void play_comment_primary_lbw_decision(const int32_t out) {
  if (no_ball_rule()) return;
  // Out gets its clip and, on the last wicket, the match summary; not out hands on to the second
  // voice.
  if (out != 0) {
    alone(PRIMARY_LBW_OUT);
    if (is_last_wicket_of_match()) play_comment_match_summary();
    return;
  }
  alone(PRIMARY_LBW_NOT_OUT);
  play_comment_secondary_lbw();
}

void play_comment_primary_edge(const int32_t kind) {
  MatchSoundState& s = snd();
  // Set before the other tests, so a no ball or a ball already bowled still uses up the edge line.
  if (s.edge_comment_played == 1) return;
  s.edge_comment_played = 1;
  if (no_ball_rule() || s.secondary_bowled_time != -1) return;
  const int32_t p20 = primary_comment_specifics[20];
  // Kind 3 speaks only with variant 163.
  if (kind == 3) {
    if (p20 == 163) alone(PRIMARY_EDGE);
    return;
  }
  if (kind == 2) {
    if (p20 == 159) {
      const int slot = ball().fielding_player;
      const bool known = slot >= 0 && slot < COMMENTARY_PLACEMENTS;
      const float dx = known ? ball().placement_x[slot] - ball().landing_x : 0.0f;
      const float dz = known ? ball().placement_z[slot] - ball().landing_z : 0.0f;
      // Variant 159 needs a known fielder whose placement is more than 20 from where the ball
      // landed, and no edge to the keeper.
      if (ball().keeper_edge_flag == 0 && known && length_xz(dx, dz) > 20.0f) alone(PRIMARY_EDGE);
    } else if (p20 == 160) {
      alone(PRIMARY_EDGE);
    }
    // An edge that goes for four may be followed by the runs line.
    if (ball().four_flag != 0 && commentary_random() < 1.31f) play_comment_primary_runs();
    return;
  }
  if (kind != 1) return;
  // Kind 1 is a caught edge: the second voice's edge line is timed 100 ticks on.
  s.secondary_edge_time = clock_plus(100);
  const int slot = s.catching_fielder_index;
  const int catcher = slot >= 0 && slot < COMMENTARY_PLACEMENTS ? ball().placement_squad[slot] : -1;
  // The code takes placement slot 9 as the keeper, slots 3 to 5 as slips and 6 to 7 as gully; with
  // no known catcher, catcher is -1.
  const bool keeper = catcher == ball().placement_squad[9];
  const bool slips = slot >= 3 && slot <= 5;
  const bool gully = slot == 6 || slot == 7;
  bool edge = false;
  switch (p20) {
  case 158:
    edge = true;
    break;
  case 161:
    edge = keeper;
    break;
  case 162:
    edge = gully;
    break;
  case 164:
    edge = slips;
    break;
  case 165:
    then_name(PRIMARY_EDGE, sound_id_catching_fielder());
    if (is_last_wicket_of_match()) play_comment_match_summary();
    return;
  default:
    break;
  }
  // When the variant does not fit the catcher, the caught line plays instead, with its own no-ball
  // and bowled checks.
  if (!edge) {
    play_comment_primary_caught();
    return;
  }
  alone(PRIMARY_EDGE);
  if (is_last_wicket_of_match()) play_comment_match_summary();
}

void play_comment_primary_caught() {
  MatchSoundState& s = snd();
  if (no_ball_rule() || s.secondary_bowled_time != -1) return;
  // The dead time is set even when the ball did not come off the bat.
  s.ball_dead_time = clock_plus(100);
  if (!hit_the_bat()) return;
  const int32_t p21 = primary_comment_specifics[21];
  if (p21 == 166)
    alone(PRIMARY_CAUGHT);
  else if (p21 == 167)
    then_name(PRIMARY_CAUGHT, sound_id_fielder());
  // Marked played even when slot 21 matches neither variant.
  s.caught_comment_played = 1;
  if (is_last_wicket_of_match()) play_comment_match_summary();
}

void play_comment_primary_dropped() {
  if (no_ball_rule()) return;
  // The crowd reaction plays before the dropped line.
  play_sfx_crowd_dropped();
  alone(PRIMARY_DROPPED);
}

void play_comment_primary_stumped() {
  MatchSoundState& s = snd();
  const int32_t p23 = primary_comment_specifics[23];
  if (p23 == 171)
    alone(PRIMARY_STUMPED);
  else if (p23 == 172)
    then_name(PRIMARY_STUMPED, sound_id_keeper());
  // Marked played whatever slot 23 holds.
  s.stumped_comment_played = 1;
  if (is_last_wicket_of_match()) play_comment_match_summary();
}

void play_comment_primary_replay() {
  const int32_t p24 = primary_comment_specifics[24];
  // After a wicket the replay line always plays; otherwise variants 174 and 175 keep it silent.
  if (sound_wicket_fell() || (p24 != 174 && p24 != 175)) alone(PRIMARY_REPLAY);
}
