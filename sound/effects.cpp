// The in-game effect pickers: which sample of the effects bank answers a
// physical event (bat on ball, run-up, pads, stumps, catches, bounces and
// the batsmen's calls).  They never load; some mark one-shot bytes of the
// match sound state, set clock stamps or hand over to the crowd.
#include "app/trace.h"
#include "commentary/commentary.h"
#include "sim/batsman.h"
#include "sound/internal/sound_engine.h"
#include "sound/internal/sound_rules.h"
#include "sound/player_sound_ids.h"

#include <initializer_list>

using namespace sound_rules;

namespace {
// The last frames sounded, so a frame held for several ticks sounds once.
int32_t last_bowler_frame = 0;
int32_t last_batsman_frame = 0;

// Returns first when coin_first() is true, otherwise second.
int coin(const int first, const int second) { return coin_first() ? first : second; }
// Indexes the list with pick(size).
int pick_from(const std::initializer_list<int> ids) {
  return ids.begin()[pick(static_cast<int>(ids.size()))];
}
int pick_range(const int first, const int count) { return first + pick(count); }

bool is_one_of(const int v, const std::initializer_list<int> set) {
  for (const int x : set)
    if (x == v) return true;
  return false;
}

// The stumps at the end the ball is at sound once per ball; false when already sounded.
bool stumps_end_fresh() {
  MatchSoundState& s = snd();
  // Negative z selects the second end's flag. Zero or positive z selects the first end's flag.
  uint8_t& end = theGAME()->ball.pos.z < 0.0f ? s.stumps_sound_end2 : s.stumps_sound_end1;
  if (end != 0) {
    trace("SOUND:  NOT playing sound of stumps smashing because already played it this ball on this stumps.");
    return false;
  }
  // The flag stays set, so later calls for this end return false until the flag is cleared
  // elsewhere.
  end = 1;
  return true;
}

// t is the timing, s the shot, b the six button and k the bowler kind, as passed at the call site.
// The checks run in order, so an edge is chosen before timing is looked at. Example: with t = 2, s
// = SHOT_COVER and b nonzero, the result is coin(0, 1). The function returns -1 only for the two
// steer shots.
int bat_effect(const int t, const int s, const int b, const int k) {
  if (s == SHOT_LATECUT || s == SHOT_BSTEER) return -1; // the steer: its own sound, no crowd
  if (s == SHOT_SWPADDLE) return coin(15, 19);
  if (s == SHOT_EDGE) return pick_range(32, 6);
  if (is_one_of(s, {SHOT_BDEF, SHOT_BDEFHIGH, SHOT_BDEFSPIN, SHOT_FDEF}))
    return k == BOWL_LEG_SPIN || k == BOWL_OFF_SPIN ? coin(15, 19) : pick_from({16, 17, 18, 20});
  if (t == 0 || t == 4) return pick_range(26, 5);
  if (t == 2) {
    if (s == SHOT_HOOK || s == SHOT_HOOK6) return 4;
    if (s == SHOT_SQCUT) return coin(8, 10);
    if (b != 0) {
      if (is_one_of(s, {SHOT_BCOVER, SHOT_COVER, SHOT_ONDRIVE6, SHOT_SDRIVE6, SHOT_SQDRIVE}))
        return coin(0, 1);
      return s == SHOT_LEG6 ? 2 : 3;
    }
    if (is_one_of(s, {SHOT_BLEG, SHOT_LEG, SHOT_SWEEP})) return 5;
    if (is_one_of(s, {SHOT_BONDRIVE, SHOT_BSDRIVE, SHOT_ONDRIVE, SHOT_SDRIVE})) return coin(6, 11);
    return coin(7, 9);
  }
  if ((s == SHOT_LEG || s == SHOT_BLEG) && b == 0) return 14;
  if (is_one_of(s, {SHOT_HOOK, SHOT_HOOK6, SHOT_LEG6, SHOT_PULL, SHOT_SWEEP})) return coin(23, 24);
  return pick_from({21, 22, 25});
}
} // namespace

void play_sfx_ball_on_bat(const int32_t timing, const int32_t shot, const int32_t six_button,
                          const int32_t bowler_kind) {
  MatchSoundState& s = snd();
  // These flags are only ever set here. An edge flag still set from earlier also brings the crowd
  // in below.
  if (shot == SHOT_EDGE || shot == SHOT_BAT_PAD) s.hit_is_edge = 1;
  if (shot == SHOT_HOOK || shot == SHOT_HOOK6) s.bat_sound_kind = 1;
  const int id = bat_effect(timing, shot, six_button, bowler_kind);
  // A steer plays sample 13 and returns before the crowd check.
  if (id < 0) {
    sound_play_sfx_ingame(13);
    return;
  }
  sound_play_sfx_ingame(id);
  if (s.hit_is_edge) play_sfx_crowd_near();
}

void play_sfx_bowler_shuffle(const int32_t bowler_kind, const int32_t frame) {
  if (frame == last_bowler_frame) return;
  last_bowler_frame = frame;
  // Only fast or superfast bowlers at frame 115, or swing bowlers at frame 124, make a sound. Any
  // other frame is still recorded above.
  const bool fast = (bowler_kind == BOWL_FAST || bowler_kind == BOWL_SUPERFAST) && frame == 115;
  const bool swing = bowler_kind == BOWL_SWING && frame == 124;
  if (fast || swing) sound_play_sfx_ingame(pick_range(38, 3));
}

void play_sfx_batsman_pat(const int32_t frame) {
  if (frame == last_batsman_frame) return;
  last_batsman_frame = frame;
  if (frame == 46 || frame == 70) sound_play_sfx_ingame(coin(42, 43));
}

void play_sfx_stumps_bowler() {
  MatchSoundState& s = snd();
  // The dead time is set only when the stumps sound. The throw and keeper variants set it before
  // the check.
  if (!stumps_end_fresh()) return;
  sound_play_sfx_ingame(pick_from({44, 46, 47}));
  s.ball_dead_time = static_cast<int32_t>(s.sound_clock) + 150;
}

void play_sfx_stumps_direct_throw() {
  MatchSoundState& s = snd();
  s.ball_dead_time = static_cast<int32_t>(s.sound_clock) + 100;
  if (!stumps_end_fresh()) return;
  sound_play_sfx_ingame(45);
  // The appeal, the flag and the stamp all depend on striker_motion_b_seen.
  if (s.striker_motion_b_seen == 0) return;
  play_sfx_crowd_appeal();
  s.direct_hit_or_stumping = 1;
  s.secondary_run_out_time = static_cast<int32_t>(s.sound_clock) + 180;
}

void play_sfx_stumps_keeper() {
  MatchSoundState& s = snd();
  s.ball_dead_time = static_cast<int32_t>(s.sound_clock) + 100;
  if (!stumps_end_fresh()) return;
  sound_play_sfx_ingame(48);
  if (s.striker_motion_b_seen != 0) play_sfx_crowd_appeal();
  // Unlike the direct throw, this flag is set even when the appeal is skipped.
  s.direct_hit_or_stumping = 1;
  s.secondary_run_out_time = static_cast<int32_t>(s.sound_clock) + 380;
}

void play_sfx_ball_hits_batsman(const int32_t zone) {
  // Zones 1, 2, 5 and 6 also mark the hit. Zone 10 plays a one-off file by path, and other zones
  // sound nothing.
  if (is_one_of(zone, {1, 2, 5, 6})) {
    snd().ball_hit_batsman_played = 1;
    sound_play_sfx_ingame(coin(51, 52));
  } else if (is_one_of(zone, {3, 4, 7, 8, 9})) {
    sound_play_sfx_ingame(50);
  } else if (zone == 10) {
    play_one_off(0, "\\SOUND\\SFX\\ENG\\HELMET.WAV");
  }
}

void play_sfx_ball_caught() { sound_play_sfx_ingame(53); }

void play_sfx_ball_keeper_catch() {
  MatchSoundState& s = snd();
  s.ball_dead_time = static_cast<int32_t>(s.sound_clock) + 100;
  sound_play_sfx_ingame(pick_range(54, 3));
  // pick(100) below 10 adds the crowd's fielding reaction only some of the time.
  if (pick(100) < 10) play_sfx_crowd_fielding();
  play_commentary_keeper_catch();
  s.secondary_run_out_time = static_cast<int32_t>(s.sound_clock) + 80;
}

void play_sfx_ball_hoardings() {} // the hoardings make no sound
void play_sfx_ball_stands() { sound_play_sfx_ingame(58); }
void play_sfx_umpire_noball() { sound_play_sfx_ingame(59); }

void play_sfx_ball_bounce() {
  // A bounce is skipped while the catch flag is set and the fielding phase is in the field.
  if (commentary_ball.catch_flag != 0 && theGAME()->fielding.phase == FIELDING_PHASE_IN_FIELD)
    return; // held on the full
  sound_play_sfx_ingame(60);
  MatchSoundState& s = snd();
  // This only ever clears hit_in_air. It stays set while the ball is outside the infield.
  if (s.hit_in_air) s.hit_in_air = sound_ball_in_infield() ? 0 : 1;
}

void play_sfx_batsman_wait() {
  MatchSoundState& s = snd();
  // The wait call is also skipped once the yes call has sounded.
  if (s.wait_call_played || s.yes_call_played) return;
  if (pick(100) > 65) return; // stays unmarked: a later call may still sound
  sound_play_sfx_ingame(pick_range(61, 5));
  s.wait_call_played = 1;
}

void play_sfx_batsman_yes() {
  MatchSoundState& s = snd();
  if (s.yes_call_played) return;
  sound_play_sfx_ingame(pick_range(66, 15));
  s.yes_call_played = 1;
  // Every yes call that sounds also starts the crowd's running reaction.
  play_sfx_crowd_runs();
}

void play_sfx_batsman_no() {
  // The no call has no guard, so it sounds on every call.
  sound_play_sfx_ingame(pick_range(81, 7));
  snd().no_call_played = 1;
}
