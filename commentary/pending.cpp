// Rules whose work is not built yet: each says nothing and returns its neutral value.
#include "commentary/commentary.h"

void play_comment_match_introduction() {}
void play_comment_weather() {}
void play_comment_link() {}
void play_comment_second_greeting() {}
void play_comment_pitch_report() {}
void play_comment_pitch_followup() {}
void play_comment_second_extras() {}
void play_stream_random_chat() {}
void play_comment_primary_second_run() {}
void play_comment_primary_third_run() {}
void play_comment_expert_batsman_leaving() {}
void play_comment_expert_end_of_over() {}
void play_comment_expert_end_of_innings() {}
void play_comment_expert_end_of_innings_2() {}
void play_comment_expert_bowler_milestone() {}
void play_comment_expert_lbw() {}
void play_comment_expert_good_running() {}
void play_comment_expert_advice() {}
int32_t field_setting_word() { return 0; }
void play_comment_access_scorecard() {}
void play_comment_access_bowling_stats() {}
void play_comment_bowling_figures() {}
void play_comment_bowler_change() {}
void play_comment_results() {}
void play_comment_winning() {}
void play_comment_match_summary() {}
void play_comment_end_of_session() {}
void play_comment_end_of_innings() {}
void play_comment_declare() {}
void play_comment_change_of_field() {}
void play_comment_overs_gone() {}
void play_comment_required_run_rate() {}
void play_comment_during_over(int32_t) {}
void play_comment_current_score() {}
int play_comment_match_situation() { return 0; }
void play_comment_fow_batsman_leaving_pitch(int32_t) {}
int play_comment_team_milestone(uint8_t) { return 0; }
void play_comment_general_team_milestone() {}
void play_comment_new_innings() {}
