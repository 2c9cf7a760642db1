// The four resets of the match sound state (match_sound_record.h): game,
// innings, over and ball.
#pragma once

#include "sound/match_sound_record.h"

// Everything back to the start of a game (new match, and once per run).
void sound_reset_variables_new_game();
// The per-ball values, run by sound_new_ball before each ball.
void sound_reset_variables_new_ball();
// The per-over values, run by the over driver at the start of each over.
void sound_reset_variables_new_over();
// The per-innings values, run at each innings switch.
void sound_reset_variables_new_innings();
