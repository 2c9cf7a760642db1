// Match scene scripts: their shared start flag and the replay-shown word.
#pragma once

// The next call of any scene restarts that scene at its first step.
void cutscene_begin();
// 1 while a scene's decision camera or dismissal replay is on the screen.
int cutscene_state();
