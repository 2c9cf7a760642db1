// The match sound state: everything the sound director and the commentary
// remember between ticks, balls, overs and innings.  It is region `sound` of
// the runtime game object, and a save made during a match stores it byte for
// byte after g, so its layout (padding and unused bytes included) is a file
// format.  Lifetime: the whole run; reset once per game, innings, over and
// ball as the reset functions in match_sound_state.h say.  Times are values of `sound_clock`
// (40 ms ticks since the current ball began; 0 or -1 = none).
#pragma once

#include <cstddef>
#include <cstdint>

// One squad member of the home or the away side, by squad index.
struct SoundPlayerRecord {
  // set for the striker at the end of every sound_new_ball; while it is 0 the first-at-bat bank candidates
  // are added
  uint8_t has_batted;
  uint8_t has_bowled;                // the player has bowled in this innings
  uint8_t pad_2[2];                  // not used
  int32_t fours_at_start_of_over;    // the batsman's fours (batting card) when the over began
  int32_t spare_a;                   // cleared only
  int32_t spare_b;                   // cleared only
  int32_t wickets_in_a_row;          // bowler: consecutive balls of his that took a wicket
  int32_t runs_at_start_of_over;     // the batsman's runs when the over began; 0 when he comes in
  int32_t wickets_at_last_ball;      // bowler: his wickets at his previous ball
  uint8_t expert_early_innings_said; // an early-in-the-innings expert bank was loaded for this batsman
  uint8_t lengthy_spell_said;        // the lengthy-spell candidate was used for this bowler
  // batsman landmark flags by index: 0 first boundary, 1 first runs, 2 double figures, 3 fifty, 4 nineties,
  // 5 hundred, 6 double hundred, 7 twenties, 8 triple hundred, 9 near the record, 10 beyond the record, 11
  // set by the expert four comment, 12 duck
  uint8_t landmarks_said[13];
  uint8_t pad_43[1]; // not used
};
static_assert(sizeof(SoundPlayerRecord) == 44, "SoundPlayerRecord is 44 bytes: resync the layout");
static_assert(offsetof(SoundPlayerRecord, has_batted) == 0 && offsetof(SoundPlayerRecord, has_bowled) == 1 &&
                  offsetof(SoundPlayerRecord, fours_at_start_of_over) == 4,
              "SoundPlayerRecord offsets are a save format: resync the layout");
static_assert(offsetof(SoundPlayerRecord, spare_a) == 8 && offsetof(SoundPlayerRecord, spare_b) == 12 &&
                  offsetof(SoundPlayerRecord, wickets_in_a_row) == 16,
              "SoundPlayerRecord offsets are a save format: resync the layout");
static_assert(offsetof(SoundPlayerRecord, runs_at_start_of_over) == 20 &&
                  offsetof(SoundPlayerRecord, wickets_at_last_ball) == 24 &&
                  offsetof(SoundPlayerRecord, expert_early_innings_said) == 28,
              "SoundPlayerRecord offsets are a save format: resync the layout");
static_assert(offsetof(SoundPlayerRecord, lengthy_spell_said) == 29 &&
                  offsetof(SoundPlayerRecord, landmarks_said) == 30,
              "SoundPlayerRecord offsets are a save format: resync the layout");

struct MatchSoundState {
  // highest ball height since the ball last touched the ground; the ball step plays the bounce sound at a
  // ground contact when it is at least 0.1 (ball within 1.3 of the pitch centre line lengthwise) or 0.2
  // (elsewhere), then sets it to 0
  float bounce_peak_height;
  // crowd region of the ground: 0 English, 1 subcontinent, 2 Caribbean (set at match start)
  uint8_t sound_region;
  // session whose crowd loop is playing: 0 morning, 1 after lunch, 2 after tea; -1 none yet
  int8_t crowd_loop_session;
  uint8_t pad_6[2];     // not used
  int32_t home_team_id; // team index (0..19) of the home side
  int32_t away_team_id; // team index (0..19) of the away side
  // the innings over count (g.game_overs of the current innings) at the previous ball; a different value
  // means a new over
  int32_t last_over_number;
  SoundPlayerRecord home_players[20]; // one record per squad index of the home side
  SoundPlayerRecord away_players[20]; // one record per squad index of the away side
  int32_t previous_striker_id; // player sound id (low 16 bits) of the striker at the previous ball; -1 none
  int32_t previous_non_striker_id; // player sound id of the non-striker at the previous ball; -1 none
  // player sound id of the next batsman in the order at the previous ball; -1 none. A striker or
  // non-striker whose id equals it has just come in
  int32_t previous_next_batsman_id;
  int32_t last_day;                // g.day at the previous ball; -1 at a new game
  int32_t partnership_start_score; // batting side total when the current partnership began
  int32_t last_new_over_bowler;    // squad index of the bowler of the last over start; -1 none
  // ticks to wait between crowd ambience streams: 450 + pick of 300, drawn again after each stream
  int32_t crowd_ambience_interval;
  int32_t new_batsman_over;         // innings over count when the newest batsman came in; -1 none
  int32_t new_batsman_team_score;   // batting side total when the newest batsman came in
  int32_t score_at_start_of_over;   // batting side total when the over began
  int32_t wickets_at_start_of_over; // wickets of the innings when the over began
  int32_t spare_minus_one;          // set to -1 at a new game; not read
  // ticks (40 ms) since the current ball began: +1 per sound_update; 0 at a new game and a new ball. Every
  // time stamp below is a value of this clock
  uint32_t sound_clock;
  uint32_t idle_ticks;            // ticks without pad input
  uint32_t crowd_after_hit_time;  // clock value at which the crowd after-hit reaction plays; 0 none
  uint32_t ball_hit_comment_time; // clock value at which play_commentary_ball_hit runs; 0 none
  int32_t away_score_fifties;     // team-score landmarks (fifties) of the away side applauded so far
  int32_t home_score_fifties;     // team-score landmarks (fifties) of the home side applauded so far
  // clock value at which do_sound_ball_dead runs (set by fielding, catch, stumps and boundary events); -1
  // none
  int32_t ball_dead_time;
  float ball_pass_x;             // ball x x 100 where the ball passed the batsman; 99999.0 none
  float ball_pass_height;        // ball height x 100 where the ball passed the batsman; 99999.0 none
  uint32_t keeper_take_time;     // clock value when the keeper began his take; 0 none
  int32_t sixes_this_over;       // sixes hit in the over, counted by play_commentary_ball_hit
  int32_t secondary_bowled_time; // clock value for the second commentator's bowled follow-up; -1 none
  int32_t extras_kind;           // extras of this ball as told: 0 none, 1 wide, 2 bye, 3 leg bye, 4 no ball
  // field-placement index (0..8 fielders, 9 the keeper) of the player who took or missed the catch, written
  // by the keeper update
  int32_t catching_fielder_index;
  int32_t secondary_edge_time; // clock value for the second commentator's edge follow-up; -1 none
  // run-out comment told on this ball: 0 none, 1 going to be out, 2 might be out, 3 going to be safe
  int32_t run_out_call;
  // clock value for the second commentator's run-out-chance follow-up; -1 none
  int32_t secondary_run_out_time;
  int8_t last_bowler_squad_index; // squad index of the bowler of the previous ball; -1 none
  uint8_t pad_1897[3];            // not used
  int32_t edge_result_time;       // clock value at which an edge is told as dropped or caught; -1 none
  // pre-match commentary step to play: 0 none, 1 introduction, 2 weather, 3 link, 4 second greeting, 5
  // pitch report, 6 follow-up, 7 second extras
  int32_t prematch_stage;
  // step to start next; copied into prematch_stage at clock values that are multiples of 10; 0 none
  int32_t prematch_next_stage;
  int32_t last_over_ball_count; // balls since a last over before a break was recognised, 1..6; -1 none
  char chat_stream_name[64];    // file name of the idle chat stream playing; empty when none
  // runs the batsman milestone check adds to the card figures for the ball being judged (6, 4 or the runs
  // run)
  int32_t milestone_runs_adjust;
  int32_t landmark_played;     // landmark of the primary batsman milestone comment made on this ball; 0 none
  float striker_z_previous;    // striker z at the previous tick; 117.0 at rest
  float striker_z;             // striker z at this tick; 117.0 at rest
  int32_t secondary_runs_time; // clock value for the second commentator's runs follow-up; -1 none
  int32_t about_to_bowl_bowler_id; // player sound id of the bowler, stored by the about-to-bowl comment
  int32_t master_volume;           // copy of the front-end setting of that name
  int32_t commentary_volume;       // copy of the front-end setting (0..5)
  int32_t sfx_volume;              // copy of the front-end setting (0..5)
  int32_t music_volume;            // copy of the front-end setting (0..5)
  int32_t balls_this_over;  // balls bowled in this over, counted by sound_new_ball (1 at the first ball)
  char crowd_loop_name[64]; // file name of the crowd loop last asked for (sound_play_crowd_loop)
  int32_t next_batsman_id;  // player sound id (low 16 bits) of the next batsman in the order
  // required run rate last told by the required run rate comment; at each innings switch of a limited-overs
  // match set to the batting side total / g.tmnt_overs
  float required_rate_said;
  // fours told by the primary four comment in this over; the during-over comment sets it to -2 after
  // telling them
  int32_t fours_this_over;
  // sixes told by the primary six comment in this over; the during-over comment sets it to -4 after telling
  // them
  int32_t sixes_this_over_b;
  // runs of the batting side in this over: set by sound_new_ball from the total, raised by the between-ball
  // commentary
  int32_t runs_this_over;
  int32_t score_said;           // batting total last told by the current score comment
  uint8_t match_situation_said; // last match-situation code told this innings (10, 20, ... 80); 0 none
  uint8_t pad_2113[3];          // not used
  int32_t spare_ball_word_a;    // cleared per ball; not read
  int32_t spare_ball_word_b;    // cleared per ball; not read
  // bit mask: 0x08 set by the stumps sweep test, 0x10 when the LBW judgement was close; read by the expert
  // LBW comment
  uint8_t lbw_decision;
  uint8_t pad_2125[3]; // not used
  // frames the match loop has waited before a ball while the new-ball banks load (limit 1000); 0 per ball
  int32_t new_ball_wait_frames;
  uint8_t banks_requested; // the three commentary banks have been requested and are loading
  uint8_t pad_2133[3];     // not used
  // squad index of the bowler, stored by the about-to-bowl comment; sound_new_ball uses it to end his run
  // of wickets
  int32_t about_to_bowl_bowler;
  // walk-off reason given to the match action dispatcher (end of innings, match, day, declaration, lunch,
  // tea)
  int32_t why_are_the_players_walking_off;
  float distance_between_fielder_and_ball_at_boundary; // distance measured by the boundary fielding routine
  uint8_t spare_game_byte;                             // cleared per game; not read
  // match sounds were set up (start of game or reload); sound_update does nothing while 0
  uint8_t sound_started;
  uint8_t new_innings; // set at an innings switch; consumed by the next sound_new_ball; cleared per ball
  uint8_t second_innings_candidates_added; // the first-over-of-the-new-innings candidates were added
  uint8_t first_ball_of_day;               // the ball about to be bowled is the first of a day
  // sound_new_ball works only while set; set by the match start, the reload and
  // sound_commentary_banks_ready, cleared at the end of the match
  uint8_t new_ball_sounds_enabled;
  // the three banks requested for this ball are loaded and their possibility values copied
  uint8_t commentary_banks_loaded;
  // the ball passed the batsman at an x greater than the stumps x - 20 and at most 90 high (coordinates x
  // 100); set every tick by sound_update
  uint8_t ball_beat_outside_off;
  // the ball passed within 7 of the stumps x, at most 90 high; set every tick by sound_update
  uint8_t ball_passed_over_stumps;
  // the ball crossed the boundary (ball step); do_sound_boundary_cross runs at the next tick
  uint8_t boundary_crossed;
  uint8_t ball_stopped; // the ball has been hit and now rolls slower than 3.0, lower than 0.05, not held
  uint8_t crowd_chase_reaction_played; // crowd reaction to the chase played (effects)
  uint8_t bat_sound_kind;              // set by the bat sound picker for the two hook shots
  uint8_t crowd_four_reaction_played;  // crowd build-up for a four played
  uint8_t hit_is_skier;                // sound_classify_hit: the hit is a skier
  uint8_t hit_is_edge;                 // the shot was an edge or bat-pad (bat sound picker)
  // set by the new-batsman scene: the director then stops the pre-match commentary; cleared by
  // sound_stop_commentary
  uint8_t new_batsman_scene;
  uint8_t front_end_music_playing; // front-end music is playing
  uint8_t commentary_off;         // commentary switched off: copy of the front-end setting disable_commentary
  uint8_t effects_off;            // sound effects switched off: copy of disable_sfx
  uint8_t music_off;              // front-end music switched off: copy of disable_music
  uint8_t sound_paused;           // sounds are paused; cleared by sound_unpause
  uint8_t spare_retry_byte;       // cleared by sound_new_ball; never set
  uint8_t fielding_flag_a;        // written by the fielding update, read by the batsmen reset after the ball
  uint8_t fielding_flag_b;        // written by the fielding update, read by the batsmen reset after the ball
  uint8_t stumps_bowled;          // the delivered ball broke the stumps on a legal ball
  uint8_t wait_call_played;       // a batsman wait call was played
  uint8_t stumps_hit;             // set by the ball-stumps test
  uint8_t crowd_runin_played;     // crowd run-in build-up played
  uint8_t boundary_cross_handled; // do_sound_boundary_cross ran for this ball
  uint8_t crowd_runs_played;      // crowd runs applause played
  uint8_t bounce_sound_played;    // bounce sound played
  uint8_t bounce_reaction_state;  // bounce and wicket reaction state
  uint8_t hit_in_air;             // sound_classify_hit: the hit went in the air
  uint8_t wicket_reaction_played; // crowd wicket reaction played
  uint8_t no_call_played;         // a batsman no call was played
  uint8_t stumps_sound_end1;      // stumps sound played at the first end
  uint8_t stumps_sound_end2;      // stumps sound played at the second end
  uint8_t fe_sound_flag_a;        // front-end sound bookkeeping
  uint8_t fe_transition_sound_played; // front-end sound bookkeeping
  uint8_t fe_sound_flag_c;            // front-end sound bookkeeping
  uint8_t fe_sound_flag_d;            // front-end sound bookkeeping
  uint8_t in_front_end;            // front-end sounds are loaded (between entering and leaving the front end)
  uint8_t practice_mode;           // practice-nets sounds are running
  uint8_t practice_stream_allowed; // one practice stream may play
  uint8_t yes_call_played;         // a batsman yes call was played
  uint8_t partnership_fifties[10]; // per wickets down (0..9): partnership runs / 50 at the last check
  uint8_t good_partnership_said;   // the general good-partnership candidates were used
  uint8_t about_to_bowl_played;    // the about-to-bowl comment was made for this ball
  uint8_t pitched_short; // the delivery pitched short (set by the delivery code); read by the four comments
  uint8_t overpitched;   // the delivery was overpitched (set by the delivery code); read by the four comments
  uint8_t wide_ball;     // the ball is a wide
  uint8_t run_out_trouble_played; // the run-out comment for a batsman in trouble was made
  uint8_t ball_hit_batsman_zone;  // the ball hit the batsman's body on this ball
  // cleared per ball and at a new game, never set otherwise; the expert dropped comment tests it
  uint8_t dropped_in_slips;
  uint8_t keeper_dive_take; // the keeper's take is a dive
  uint8_t no_shot_played;   // the batsman played no shot (1 until a shot starts)
  // the expert early-wicket comment was made in this innings (set by play_commentary_ball_dead)
  uint8_t early_wicket_said;
  uint8_t first_four_said;         // the match-specific first-four comment was made
  uint8_t first_six_said;          // the match-specific first-six comment was made
  uint8_t ball_event_flag;         // ball step event flag read by the keeper update
  uint8_t spare_ball_flags[3];     // cleared per ball; not read
  uint8_t striker_motion_b_seen;   // the striker played running motion 0x1a8
  uint8_t striker_motion_a_seen;   // the striker played running motion 0x1a7
  uint8_t direct_hit_or_stumping;  // the stumps were broken by a throw or by the keeper
  uint8_t stumped_comment_played;  // the primary stumped comment was made
  uint8_t run_out_chance_played;   // the secondary run-out-chance comment was made
  uint8_t caught_comment_played;   // a caught comment was made
  uint8_t expert_bank_group_a;     // the general expert bank loaded is EX10-EX13 or EX31-EX34
  uint8_t expert_bank_group_b;     // the general expert bank loaded is EX1, EX22 or EX43
  uint8_t expert_four_played;      // the expert four comment was made this game
  uint8_t expert_six_played;       // the expert six comment was made this game
  uint8_t expert_spoken_this_ball; // an expert bank comment was made on this ball
  uint8_t edge_comment_played;     // the primary edge comment was made
  // the primary bank loaded is LASTMORN, LBINNING, NEWBAT5, NEAR33, CENTURY5, PARTNER4, GDPAIR3, PRI18,
  // PRI24, PRI30, PRI35 or PRI36
  uint8_t primary_bank_group_a;
  uint8_t skier_comment_played; // the secondary skier comment was made
  // the primary bank loaded is ANOTHF5, DOUBLEH1, CENTURY4, FIFTY7, 6THPAIR, 9THPAIR, PRI1, PRI6, PRI8,
  // PRI9, PRI10, PRI11, PRI22, PRI24, PRI28, PRI29, PRI34 or PRI37
  uint8_t primary_bank_group_b;
  uint8_t new_spell;                    // the bowler of this ball bowled before, but not the previous ball
  uint8_t bouncer_comment_played;       // the primary bouncer comment was made
  uint8_t no_ball_called;               // the umpire signalled a no ball on this ball (the no-ball rule of)
  uint8_t last_over_before_lunch;       // the current over is the last before lunch
  uint8_t last_over_before_tea;         // the current over is the last before tea
  uint8_t last_over_of_day;             // the current over is the last of the day
  uint8_t new_over;                     // the ball about to be bowled starts an over
  uint8_t ball_hit_batsman_played;      // a ball-hits-batsman sound was played
  uint8_t third_umpire_called;          // the umpire signalled for the third umpire
  uint8_t runs_match_specific_played;   // the primary runs match-specific comment was made
  uint8_t first_bowler_change_said;     // the first bowler change of the match was told
  uint8_t spare_bowler_change_byte;     // only ever cleared
  uint8_t close_said;                   // the end-of-day session sentence was made
  uint8_t lunch_said;                   // the lunch session sentence was made
  uint8_t tea_said;                     // the tea session sentence was made
  uint8_t lbw_appeal_made;              // an LBW appeal was made on this ball
  uint8_t lbw_close_call;               // the LBW judgement was close
  uint8_t first_idle_pending;           // 1 until the first idle event of the game
  uint8_t lbw_decision_played;          // the LBW decision comment was made
  uint8_t wide_called;                  // the umpire signalled a wide
  uint8_t fielder_stops_comment_played; // the fielder-stops-ball comment was made
  uint8_t field_change_code;            // field-change code for the change-of-field sentence; 254 none
  // fall-of-wicket collapse sentence stage: 1 at a new game and innings, then 2, 3, 255
  uint8_t collapse_stage;
  uint8_t expert_batsman_leaving_played; // the expert batsman-leaving sentence was made
  uint8_t third_umpire_comment_played;   // the primary third umpire comment was made
  uint8_t new_batsman_is_striker;        // the new batsman of this ball is the striker
  uint8_t bowler_milestone_played;       // the bowler milestone comment was made
  uint8_t milling_comments_played[4];    // between-ball comments made in this over, one byte per kind
  uint8_t new_batsman;                   // a new batsman is in for this ball
  // team milestone sentences already made this innings; element 20 is the new-ball request byte, which
  // nothing sets
  uint8_t team_milestones_said[23];
  uint8_t required_rate_played;      // the required run rate sentence was made
  uint8_t second_run_comment_played; // the second-run comment was made
  uint8_t third_run_comment_played;  // the third-run comment was made
  uint8_t keeper_catch_after_runs;   // a keeper catch followed three or more completed runs
  // set by the ball-result recorder when the batsmen changed ends on the ball; read and cleared by the
  // about-to-bowl comment
  uint8_t ball_result_flag;
  uint8_t fielder_chasing_played; // the fielder-chasing comment was made
  // the match loop is in its ball-in-play phase (written every frame before sound_update)
  uint8_t ball_in_play_phase;
  uint8_t milestones_after_ball_checked; // batsman milestones were checked once runs were completed
  // a catch was dropped on this ball (set by the fielding animation when the chance goes down); read by the
  // fielder-stops, run-out and expert dropped comments and the edge result of the director
  uint8_t catch_dropped;
  uint8_t primary_bank_is_start3;           // the primary bank loaded is START3
  uint8_t primary_bank_is_start6_or_start7; // the primary bank loaded is START6 or START7
  uint8_t bowler_introduced;                // the bowler change was told
  uint8_t six_comment_played;               // the primary six comment was made
  uint8_t batsman_flag;                     // batsman state machine flag
  // 0 when the expert bank loaded is EXEOL4, EX8 or EX31, else 1; the expert run-out comment speaks only
  // when it is 0
  uint8_t expert_bank_lacks_run_out;
  // written and read by the ball-result recorder; the hat-trick variants of the about-to-bowl comment need
  // it to be 2
  uint8_t ball_result_mark;
  uint8_t pad_2307[1]; // not used
};
static_assert(sizeof(MatchSoundState) == 2308, "MatchSoundState is 2,308 bytes of a save: resync the layout");
static_assert(offsetof(MatchSoundState, bounce_peak_height) == 0 &&
                  offsetof(MatchSoundState, sound_region) == 4 &&
                  offsetof(MatchSoundState, crowd_loop_session) == 5,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, home_team_id) == 8 && offsetof(MatchSoundState, away_team_id) == 12 &&
                  offsetof(MatchSoundState, last_over_number) == 16,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, home_players) == 20 &&
                  offsetof(MatchSoundState, away_players) == 900 &&
                  offsetof(MatchSoundState, previous_striker_id) == 1780,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, previous_non_striker_id) == 1784 &&
                  offsetof(MatchSoundState, previous_next_batsman_id) == 1788 &&
                  offsetof(MatchSoundState, last_day) == 1792,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, partnership_start_score) == 1796 &&
                  offsetof(MatchSoundState, last_new_over_bowler) == 1800 &&
                  offsetof(MatchSoundState, crowd_ambience_interval) == 1804,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, new_batsman_over) == 1808 &&
                  offsetof(MatchSoundState, new_batsman_team_score) == 1812 &&
                  offsetof(MatchSoundState, score_at_start_of_over) == 1816,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, wickets_at_start_of_over) == 1820 &&
                  offsetof(MatchSoundState, spare_minus_one) == 1824 &&
                  offsetof(MatchSoundState, sound_clock) == 1828,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, idle_ticks) == 1832 &&
                  offsetof(MatchSoundState, crowd_after_hit_time) == 1836 &&
                  offsetof(MatchSoundState, ball_hit_comment_time) == 1840,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, away_score_fifties) == 1844 &&
                  offsetof(MatchSoundState, home_score_fifties) == 1848 &&
                  offsetof(MatchSoundState, ball_dead_time) == 1852,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, ball_pass_x) == 1856 &&
                  offsetof(MatchSoundState, ball_pass_height) == 1860 &&
                  offsetof(MatchSoundState, keeper_take_time) == 1864,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, sixes_this_over) == 1868 &&
                  offsetof(MatchSoundState, secondary_bowled_time) == 1872 &&
                  offsetof(MatchSoundState, extras_kind) == 1876,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, catching_fielder_index) == 1880 &&
                  offsetof(MatchSoundState, secondary_edge_time) == 1884 &&
                  offsetof(MatchSoundState, run_out_call) == 1888,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, secondary_run_out_time) == 1892 &&
                  offsetof(MatchSoundState, last_bowler_squad_index) == 1896 &&
                  offsetof(MatchSoundState, edge_result_time) == 1900,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, prematch_stage) == 1904 &&
                  offsetof(MatchSoundState, prematch_next_stage) == 1908 &&
                  offsetof(MatchSoundState, last_over_ball_count) == 1912,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, chat_stream_name) == 1916 &&
                  offsetof(MatchSoundState, milestone_runs_adjust) == 1980 &&
                  offsetof(MatchSoundState, landmark_played) == 1984,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, striker_z_previous) == 1988 &&
                  offsetof(MatchSoundState, striker_z) == 1992 &&
                  offsetof(MatchSoundState, secondary_runs_time) == 1996,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, about_to_bowl_bowler_id) == 2000 &&
                  offsetof(MatchSoundState, master_volume) == 2004 &&
                  offsetof(MatchSoundState, commentary_volume) == 2008,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, sfx_volume) == 2012 &&
                  offsetof(MatchSoundState, music_volume) == 2016 &&
                  offsetof(MatchSoundState, balls_this_over) == 2020,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, crowd_loop_name) == 2024 &&
                  offsetof(MatchSoundState, next_batsman_id) == 2088 &&
                  offsetof(MatchSoundState, required_rate_said) == 2092,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, fours_this_over) == 2096 &&
                  offsetof(MatchSoundState, sixes_this_over_b) == 2100 &&
                  offsetof(MatchSoundState, runs_this_over) == 2104,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, score_said) == 2108 &&
                  offsetof(MatchSoundState, match_situation_said) == 2112 &&
                  offsetof(MatchSoundState, spare_ball_word_a) == 2116,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, spare_ball_word_b) == 2120 &&
                  offsetof(MatchSoundState, lbw_decision) == 2124 &&
                  offsetof(MatchSoundState, new_ball_wait_frames) == 2128,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, banks_requested) == 2132 &&
                  offsetof(MatchSoundState, about_to_bowl_bowler) == 2136 &&
                  offsetof(MatchSoundState, why_are_the_players_walking_off) == 2140,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, distance_between_fielder_and_ball_at_boundary) == 2144 &&
                  offsetof(MatchSoundState, spare_game_byte) == 2148 &&
                  offsetof(MatchSoundState, sound_started) == 2149,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, new_innings) == 2150 &&
                  offsetof(MatchSoundState, second_innings_candidates_added) == 2151 &&
                  offsetof(MatchSoundState, first_ball_of_day) == 2152,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, new_ball_sounds_enabled) == 2153 &&
                  offsetof(MatchSoundState, commentary_banks_loaded) == 2154 &&
                  offsetof(MatchSoundState, ball_beat_outside_off) == 2155,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, ball_passed_over_stumps) == 2156 &&
                  offsetof(MatchSoundState, boundary_crossed) == 2157 &&
                  offsetof(MatchSoundState, ball_stopped) == 2158,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, crowd_chase_reaction_played) == 2159 &&
                  offsetof(MatchSoundState, bat_sound_kind) == 2160 &&
                  offsetof(MatchSoundState, crowd_four_reaction_played) == 2161,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, hit_is_skier) == 2162 &&
                  offsetof(MatchSoundState, hit_is_edge) == 2163 &&
                  offsetof(MatchSoundState, new_batsman_scene) == 2164,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, front_end_music_playing) == 2165 &&
                  offsetof(MatchSoundState, commentary_off) == 2166 &&
                  offsetof(MatchSoundState, effects_off) == 2167,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, music_off) == 2168 &&
                  offsetof(MatchSoundState, sound_paused) == 2169 &&
                  offsetof(MatchSoundState, spare_retry_byte) == 2170,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, fielding_flag_a) == 2171 &&
                  offsetof(MatchSoundState, fielding_flag_b) == 2172 &&
                  offsetof(MatchSoundState, stumps_bowled) == 2173,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, wait_call_played) == 2174 &&
                  offsetof(MatchSoundState, stumps_hit) == 2175 &&
                  offsetof(MatchSoundState, crowd_runin_played) == 2176,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, boundary_cross_handled) == 2177 &&
                  offsetof(MatchSoundState, crowd_runs_played) == 2178 &&
                  offsetof(MatchSoundState, bounce_sound_played) == 2179,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, bounce_reaction_state) == 2180 &&
                  offsetof(MatchSoundState, hit_in_air) == 2181 &&
                  offsetof(MatchSoundState, wicket_reaction_played) == 2182,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, no_call_played) == 2183 &&
                  offsetof(MatchSoundState, stumps_sound_end1) == 2184 &&
                  offsetof(MatchSoundState, stumps_sound_end2) == 2185,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, fe_sound_flag_a) == 2186 &&
                  offsetof(MatchSoundState, fe_transition_sound_played) == 2187 &&
                  offsetof(MatchSoundState, fe_sound_flag_c) == 2188,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, fe_sound_flag_d) == 2189 &&
                  offsetof(MatchSoundState, in_front_end) == 2190 &&
                  offsetof(MatchSoundState, practice_mode) == 2191,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, practice_stream_allowed) == 2192 &&
                  offsetof(MatchSoundState, yes_call_played) == 2193 &&
                  offsetof(MatchSoundState, partnership_fifties) == 2194,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, good_partnership_said) == 2204 &&
                  offsetof(MatchSoundState, about_to_bowl_played) == 2205 &&
                  offsetof(MatchSoundState, pitched_short) == 2206,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, overpitched) == 2207 &&
                  offsetof(MatchSoundState, wide_ball) == 2208 &&
                  offsetof(MatchSoundState, run_out_trouble_played) == 2209,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, ball_hit_batsman_zone) == 2210 &&
                  offsetof(MatchSoundState, dropped_in_slips) == 2211 &&
                  offsetof(MatchSoundState, keeper_dive_take) == 2212,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, no_shot_played) == 2213 &&
                  offsetof(MatchSoundState, early_wicket_said) == 2214 &&
                  offsetof(MatchSoundState, first_four_said) == 2215,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, first_six_said) == 2216 &&
                  offsetof(MatchSoundState, ball_event_flag) == 2217 &&
                  offsetof(MatchSoundState, spare_ball_flags) == 2218,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, striker_motion_b_seen) == 2221 &&
                  offsetof(MatchSoundState, striker_motion_a_seen) == 2222 &&
                  offsetof(MatchSoundState, direct_hit_or_stumping) == 2223,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, stumped_comment_played) == 2224 &&
                  offsetof(MatchSoundState, run_out_chance_played) == 2225 &&
                  offsetof(MatchSoundState, caught_comment_played) == 2226,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, expert_bank_group_a) == 2227 &&
                  offsetof(MatchSoundState, expert_bank_group_b) == 2228 &&
                  offsetof(MatchSoundState, expert_four_played) == 2229,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, expert_six_played) == 2230 &&
                  offsetof(MatchSoundState, expert_spoken_this_ball) == 2231 &&
                  offsetof(MatchSoundState, edge_comment_played) == 2232,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, primary_bank_group_a) == 2233 &&
                  offsetof(MatchSoundState, skier_comment_played) == 2234 &&
                  offsetof(MatchSoundState, primary_bank_group_b) == 2235,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, new_spell) == 2236 &&
                  offsetof(MatchSoundState, bouncer_comment_played) == 2237 &&
                  offsetof(MatchSoundState, no_ball_called) == 2238,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, last_over_before_lunch) == 2239 &&
                  offsetof(MatchSoundState, last_over_before_tea) == 2240 &&
                  offsetof(MatchSoundState, last_over_of_day) == 2241,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, new_over) == 2242 &&
                  offsetof(MatchSoundState, ball_hit_batsman_played) == 2243 &&
                  offsetof(MatchSoundState, third_umpire_called) == 2244,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, runs_match_specific_played) == 2245 &&
                  offsetof(MatchSoundState, first_bowler_change_said) == 2246 &&
                  offsetof(MatchSoundState, spare_bowler_change_byte) == 2247,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, close_said) == 2248 &&
                  offsetof(MatchSoundState, lunch_said) == 2249 &&
                  offsetof(MatchSoundState, tea_said) == 2250,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, lbw_appeal_made) == 2251 &&
                  offsetof(MatchSoundState, lbw_close_call) == 2252 &&
                  offsetof(MatchSoundState, first_idle_pending) == 2253,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, lbw_decision_played) == 2254 &&
                  offsetof(MatchSoundState, wide_called) == 2255 &&
                  offsetof(MatchSoundState, fielder_stops_comment_played) == 2256,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, field_change_code) == 2257 &&
                  offsetof(MatchSoundState, collapse_stage) == 2258 &&
                  offsetof(MatchSoundState, expert_batsman_leaving_played) == 2259,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, third_umpire_comment_played) == 2260 &&
                  offsetof(MatchSoundState, new_batsman_is_striker) == 2261 &&
                  offsetof(MatchSoundState, bowler_milestone_played) == 2262,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, milling_comments_played) == 2263 &&
                  offsetof(MatchSoundState, new_batsman) == 2267 &&
                  offsetof(MatchSoundState, team_milestones_said) == 2268,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, required_rate_played) == 2291 &&
                  offsetof(MatchSoundState, second_run_comment_played) == 2292 &&
                  offsetof(MatchSoundState, third_run_comment_played) == 2293,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, keeper_catch_after_runs) == 2294 &&
                  offsetof(MatchSoundState, ball_result_flag) == 2295 &&
                  offsetof(MatchSoundState, fielder_chasing_played) == 2296,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, ball_in_play_phase) == 2297 &&
                  offsetof(MatchSoundState, milestones_after_ball_checked) == 2298 &&
                  offsetof(MatchSoundState, catch_dropped) == 2299,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, primary_bank_is_start3) == 2300 &&
                  offsetof(MatchSoundState, primary_bank_is_start6_or_start7) == 2301 &&
                  offsetof(MatchSoundState, bowler_introduced) == 2302,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, six_comment_played) == 2303 &&
                  offsetof(MatchSoundState, batsman_flag) == 2304 &&
                  offsetof(MatchSoundState, expert_bank_lacks_run_out) == 2305,
              "MatchSoundState offsets are a save format: resync the layout");
static_assert(offsetof(MatchSoundState, ball_result_mark) == 2306,
              "MatchSoundState offsets are a save format: resync the layout");

inline constexpr float SOUND_NO_BALL_PASS = 99999.0f;  // ball_pass_x and ball_pass_height: none
inline constexpr float SOUND_STRIKER_AT_REST = 117.0f; // striker_z at rest
inline constexpr uint8_t SOUND_NO_FIELD_CHANGE = 254;  // field_change_code: none
