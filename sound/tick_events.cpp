// What the tick's events tell the sound: each event the simulation, the
// lead-in and the match raised goes, as the flow drains them, to the effect
// pickers, the crowd, the commentary or the match sound state, as the steps
// used to do it themselves at that moment.
#include "app/game_object.h"
#include "app/trace.h"
#include "commentary/commentary.h"
#include "sim/batsman.h"
#include "sim/sim_codes.h"
#include "sound/sound.h"

namespace {

// The clap heard as the fielders walk out.
constexpr const char* WALK_OUT_APPLAUSE = "\\SOUND\\SFX\\ENG\\AWAYBAT\\CLAP9.WAV";

// The striker missed the ball: the crowd when it was close, then the commentary.
void ball_missed(const MatchSoundState& s) {
  if (s.ball_beat_outside_off || s.ball_passed_over_stumps) play_sfx_crowd_near();
  play_commentary_ball_missed();
}

// The live ball meets the ground: a skier nobody caught, an edge that fell
// safe, and the bounce when the ball came down from high enough.
void ball_touchdown(GameObject* const game, const bool in_pitch_strip) {
  MatchSoundState& s = game->sound;
  if (s.hit_is_skier && !s.skier_comment_played && game->fielding.six == 0 && game->fielding.catchable == 0 &&
      !s.stumps_bowled)
    play_comment_secondary_skier(0);
  if (s.hit_is_edge && s.edge_result_time < 0 && game->keeper.edge_pitches_first) {
    trace("SOUND:  Batsman edged the ball but it's safe!  Calling "
          "play_comment_primary_edge(SOUND_EDGE_SAFE).\n");
    s.edge_result_time = static_cast<int32_t>(s.sound_clock) + 3;
  }
  if (s.bounce_peak_height >= (in_pitch_strip ? 0.1f : 0.2f)) {
    play_sfx_ball_bounce();
    s.bounce_peak_height = 0.0f;
  }
}

} // namespace

// Every kind has its case, so a new kind without a handler does not compile quietly.
void sound_tick_event(GameObject* const game, const TickEvent& e) {
  MatchSoundState& s = game->sound;
  switch (e.kind) {
  case TICK_BALL_HEIGHT:
    if (e.height > s.bounce_peak_height) s.bounce_peak_height = e.height;
    break;
  case TICK_BALL_TOUCHDOWN:
    ball_touchdown(game, e.in_pitch_strip != 0);
    break;
  case TICK_BALL_HITS_BATSMAN:
    do_sound_ball_hits_batsman(e.zone);
    break;
  case TICK_BALL_HITS_STANDS:
    if (e.hoardings)
      play_sfx_ball_hoardings();
    else
      play_sfx_ball_stands();
    break;
  case TICK_BOUNDARY_CROSSED:
    s.boundary_crossed = 1;
    break;
  case TICK_STUMPS_NEAR_MISS:
    s.stumps_hit = 1;
    break;
  case TICK_STUMPS_SWEEP_BITS:
    s.lbw_decision = static_cast<uint8_t>(s.lbw_decision | e.bits);
    break;
  case TICK_SHOT_PLAYED:
    s.no_shot_played = 0;
    break;
  case TICK_BALL_LENGTH:
    (e.length == 0 ? s.pitched_short : s.overpitched) = 1;
    break;
  case TICK_HIT_SPEEDS:
    sound_classify_hit(e.hit.speed, e.hit.ground_speed);
    break;
  case TICK_BAT_ON_BALL:
    play_sfx_ball_on_bat(e.bat.timing, e.bat.shot, e.bat.six_button, e.bat.bowler_kind);
    break;
  case TICK_BALL_PASSED:
    s.ball_pass_x = e.pass.x;
    s.ball_pass_height = e.pass.height;
    break;
  case TICK_BALL_MISSED:
    ball_missed(s);
    break;
  case TICK_BATSMAN_PAT:
    play_sfx_batsman_pat(e.frame);
    break;
  case TICK_BATSMAN_WAIT:
    play_sfx_batsman_wait();
    break;
  case TICK_BATSMAN_YES:
    play_sfx_batsman_yes();
    break;
  case TICK_BATSMAN_NO:
    play_sfx_batsman_no();
    break;
  case TICK_BOWLER_RUN_IN:
    play_sfx_crowd_runin(e.bowler_kind);
    break;
  case TICK_BOWLER_STRIDE:
    play_sfx_bowler_shuffle(e.stride.bowler_kind, e.stride.frame);
    break;
  case TICK_WIDE_JUDGED:
    s.wide_ball = static_cast<uint8_t>(e.wide);
    break;
  case TICK_BOWLER_CHANGE:
    play_comment_bowler_change();
    break;
  case TICK_LBW_JUDGED:
    s.lbw_appeal_made = 1;
    s.lbw_decision = static_cast<uint8_t>(s.lbw_decision | e.lbw.bits);
    if (e.lbw.close) s.lbw_close_call = 1;
    break;
  case TICK_STUMPS_BROKEN_BY_RETURN:
    s.direct_hit_or_stumping = 1;
    if (e.direct_throw)
      play_sfx_stumps_direct_throw();
    else
      play_sfx_stumps_keeper();
    break;
  case TICK_KEEPER_GATHERS:
    play_sfx_ball_keeper_catch();
    break;
  case TICK_BOWLER_GATHERS:
    play_sfx_ball_caught();
    break;
  case TICK_BALL_FIELDED:
    if (!e.fielded.catch_held && e.fielded.dived) play_sfx_crowd_good_fielding();
    if (e.fielded.catch_held) {
      play_sfx_ball_caught();
      play_commentary_ball_caught();
    }
    break;
  case TICK_CATCH_DROPPED:
    s.catch_dropped = 1;
    break;
  case TICK_FIELDER_CHOSEN:
    s.fielding_flag_a = 1;
    break;
  case TICK_BOUNDARY_DISTANCE:
    s.distance_between_fielder_and_ball_at_boundary = e.distance;
    break;
  case TICK_EDGE_CATCHER:
    s.catching_fielder_index = e.placement;
    break;
  case TICK_EDGE_HELD:
    if (s.edge_result_time < 0) {
      play_sfx_fall_of_wicket(e.keeper_took ? 3 : 2);
      play_comment_primary_edge(1);
    }
    break;
  case TICK_KEEPER_TAKE:
    s.keeper_take_time = s.sound_clock;
    break;
  case TICK_LBW_APPEAL:
    play_commentary_lbw_appeal();
    break;
  case TICK_STUMPS_BOWLED:
    if (!s.stumps_sound_end1 && !s.stumps_sound_end2) do_sound_stumps_bowled();
    break;
  case TICK_MILLING_COMMENTARY:
    do_sound_milling_commentary();
    break;
  case TICK_WALK_OUT_APPLAUSE:
    sound_play_stream(0, WALK_OUT_APPLAUSE);
    break;
  case TICK_THIRD_UMPIRE_CROWD:
    play_sfx_crowd_third_umpire();
    break;
  case TICK_END_OF_MATCH_CROWD:
    play_sfx_crowd_end_of_match();
    break;
  case TICK_RUN_ASSIST_LEVEL: // the in-match settings' and the HUD's: the flow routes them
  case TICK_SPEED_CAPTION:
  case TICK_RUN_RATE_CAPTION:
  case TICK_METER_SHOWN:
  case TICK_METER_VALUE:
  case TICK_METER_FADES:
  case TICK_METER_STYLE:
  case TICK_RUN_RADAR_FADES:
  case TICK_BOWLER_CARD:
  case TICK_TITLE_BANNER:
  case TICK_DISMISSAL_CARD:
  case TICK_BATSMAN_CARD:
    break;
  }
}
