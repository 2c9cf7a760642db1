// Rules whose work is not built yet: each says nothing and returns its neutral value.
#include "commentary/commentary.h"

void play_comment_expert_batsman_leaving() {}
void play_comment_expert_end_of_over() {}
void play_comment_expert_end_of_innings() {}
void play_comment_expert_end_of_innings_2() {}
void play_comment_expert_bowler_milestone() {}
void play_comment_expert_lbw() {}
void play_comment_expert_good_running() {}
void play_comment_expert_advice() {}
int32_t field_setting_word() { return 0; }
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
