// The face of the commentary: the rules that choose what the lead commentator,
// the second commentator and the expert summariser say, event by event.  Every
// rule looks at the match state (g, the cards, the ball facts below and the
// match sound state) and hands at most one request to the sound layer: a bank
// comment, a command list, a single stream or a sentence string.  Main thread
// only; nothing here blocks, reads files or reports an error.
#pragma once

#include "commentary/ball_facts.h"

#include <cstdint>

// ---- Possibility values of the banks loaded for the ball in play -----------------------------------
// Copied by sound_commentary_banks_ready when the ball's three banks are ready; all 0 with commentary off.
extern int32_t primary_comment_specifics[26];
extern int32_t secondary_comment_specifics[11];
extern int32_t expert_comment_specifics[9];

// ---- Event entry points (the simulation, the scenes and the sound director call these) -----------
void play_commentary_ball_hit();          // shortly after the batsman hit the ball
void play_commentary_ball_missed();       // the batsman missed: the bouncer comment when it fits
void play_commentary_ball_caught();       // a catch was taken: crowd, then caught, edge or skier comment
void play_commentary_boundary_followup(); // the ball crossed the rope: the second commentator's turn
void play_commentary_ball_dead();         // the ball is dead: the expert summariser's turn
void play_commentary_keeper_catch();      // the keeper took the return after runs
void play_commentary_lbw_appeal();        // an LBW appeal starts: crowd and the lead's appeal comment
void play_commentary_stumps_broken();     // a run-out scene starts
bool is_last_wicket_of_match();           // the next wicket ends the match

// ---- Pre-match chain and idle chat (driven by prematch_stage) ------------------------------------
void play_comment_match_introduction(); // step 1: the match, the sides and the ground
void play_comment_weather();            // step 2
void play_comment_link();               // step 3: the lead hands over
void play_comment_second_greeting();    // step 4
void play_comment_pitch_report();       // step 5
void play_comment_pitch_followup();     // step 6
void play_comment_second_extras();      // step 7, ends the chain
void play_stream_random_chat();         // the game was left idle during play

// ---- Landmarks ----------------------------------------------------------------------------------------
int32_t check_for_batsman_milestones(int32_t speak); // speak 0 only marks; 1 when a landmark was reached
int32_t check_for_bowler_milestones();               // at the wicket celebration; 1 when a sentence was made
void check_for_milestones_after_ball();              // once per ball, when runs have been completed
void play_comment_primary_batsman_milestone(int32_t kind); // SOUND_LANDMARK_* sentence, then the follow-up
void play_comment_primary_bowler_milestone(int32_t kind);  // bowler landmark kinds 18..43
void play_comment_secondary_batsman_milestones();          // the second commentator on a big landmark

// ---- Lead commentator on the ball ----------------------------------------------------------------------
void play_comment_primary_about_to_bowl(); // as the bowler runs in
void play_comment_primary_four();
void play_comment_primary_six();
void play_comment_primary_runs();
void play_comment_primary_runs_match_specific(
    int32_t kind); // 1 first runs, 2 first four, 3 first six of the day
void play_comment_primary_bowled();
void play_comment_primary_skier();
void play_comment_primary_fielder_stops_ball();
void play_comment_primary_fielder_chasing();
void play_comment_primary_keeper_dive();
void play_comment_primary_run_out(int32_t kind); // 1 going to be out, 2 might be out, 3 going to be safe
void play_comment_primary_bouncer();
void play_comment_primary_third_umpire();
void play_comment_primary_well_bowled();
void play_comment_primary_extras(int32_t kind); // 1 wide, 2 byes, 3 leg byes, 4 no ball, 5 out off a no ball
void play_comment_primary_lbw_appeal();
void play_comment_primary_lbw_decision(int32_t out); // nonzero: given out
void play_comment_primary_edge(int32_t kind);        // 1 caught, 2 safe, 3 dropped
void play_comment_primary_caught();
void play_comment_primary_dropped();
void play_comment_primary_stumped();
void play_comment_primary_replay();
void play_comment_primary_second_run();
void play_comment_primary_third_run();

// ---- Second commentator's follow-ups --------------------------------------------------------------------
void play_comment_secondary_four();
void play_comment_secondary_six();
void play_comment_secondary_runs();
void play_comment_secondary_run_out_chance();
void play_comment_secondary_lbw();
void play_comment_secondary_edge();
void play_comment_secondary_skier(int32_t caught); // nonzero: the skier was caught
void play_comment_secondary_bowled();

// ---- Expert summariser ------------------------------------------------------------------------------------
void play_comment_expert_four();
void play_comment_expert_six();
void play_comment_expert_batsman_milestones(int32_t kind);
void play_comment_expert_run_out();
void play_comment_expert_well_bowled();
void play_comment_expert_bouncer();
void play_comment_expert_extras(int32_t kind); // 1 wide, 2 byes, 3 leg byes, 4 no ball
void play_comment_expert_caught();
void play_comment_expert_dropped();
void play_comment_expert_bowled();
void play_comment_expert_stumped();
void play_comment_expert_early_wicket();
void play_comment_expert_batsman_leaving(); // a dismissed batsman walks off
void play_comment_expert_end_of_over();
void play_comment_expert_end_of_innings();   // first of the two walk-off sentences
void play_comment_expert_end_of_innings_2(); // second
void play_comment_expert_bowler_milestone(); // between balls, after a bowler landmark
void play_comment_expert_lbw();              // the ball is dead after an LBW turned down
void play_comment_expert_good_running();
void play_comment_expert_advice(); // end of an over: advice to the side a user plays
int32_t field_setting_word();      // fielding situation word with the variant bits cleared

// ---- Menus, bowling changes, sessions and results -----------------------------------------------------
void play_comment_access_scorecard();     // SCORECARD menu entry
void play_comment_access_bowling_stats(); // BOWLING STATS menu entry, then the figures
void play_comment_bowling_figures();      // overs, maidens, wickets and runs of the bowler in action
void play_comment_bowler_change();        // a new bowler comes on
void play_comment_results();              // the match summary menu opens
void play_comment_winning();              // the winner of a competition
void play_comment_match_summary();        // the last wicket of the match fell
void play_comment_end_of_session();       // lunch, tea or close of play (unlimited overs)
void play_comment_end_of_innings();       // an innings that is not the last ends
void play_comment_declare();              // a declaration

// ---- Between balls and between overs ---------------------------------------------------------------------
void play_comment_change_of_field();   // in place of the about-to-bowl comment
void play_comment_overs_gone();        // end of an over, limited overs
void play_comment_required_run_rate(); // first ball of an over of a one-day chase
void play_comment_during_over(
    int32_t kind); // 1 boundaries, 2 runs of the over, 3 and 4 follow-ups, 5 last over
void play_comment_current_score();
int play_comment_match_situation();                        // 1 when the milling commentary should stop
void play_comment_fow_batsman_leaving_pitch(int32_t part); // 1 leaving, 4 his innings, 2 new batsman, 3 score
int play_comment_team_milestone(uint8_t say);              // say 0 only marks; 1 when a milestone applied
void play_comment_general_team_milestone();                // the arithmetic of a chase
void play_comment_new_innings();                           // the end-of-innings menu closes
