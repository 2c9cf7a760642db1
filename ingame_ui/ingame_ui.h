// Face of the in-match menus and HUD: the menu openers the match flow runs
// modally over the frozen scene, and the HUD services it calls.
#pragma once

#include "ingame_ui/match_options_record.h"

#include <cstdint>

struct GameObject;

// ---- In-match menus: each runs modally and returns the loop's code (1 back to
// the match, 2 AUTOPLAY chosen, 3 the match was quit, 4 the batting side declared).
int OpenEndOfOverMenu(InGameMenuState* state, GameObject* game);    // END OF OVERS
int OpenChangeBowlerMenu(InGameMenuState* state, GameObject* game); // the next over's bowler
int OpenEndOfInningsMenu(InGameMenuState* state, GameObject* game, const char* title);
int OpenNewBallMenu(GameObject* game);  // TAKE A NEW BALL ?; YES sets g.ball_age to 0
int OpenFollowOnMenu(GameObject* game); // ENFORCE FOLLOW ON ?; sets g.follow_on
int OpenMatchSummaryMenu(InGameMenuState* state, GameObject* game);
int OpenPauseMenu(InGameMenuState* state, GameObject* game);      // MAIN MENU, while the bowler waits
int OpenGamePausedMenu(InGameMenuState* state, GameObject* game); // GAME PAUSED
int OpenAutoReplayMenu(InGameMenuState* state, GameObject* game); // AUTO ACTION REPLAY
// Non-zero while the Escape key is down (it records which pad owns the pause menu).
int CheckPauseKey();
// An untitled message with one CONTINUE item.
int ShowGameMessageMenu(GameObject* game, const char* title, const char* subtitle, const char* text);

// ---- HUD
void LoadDuckTextures();    // the duck animation of a shown match's dismissal card
void ReleaseDuckTextures(); // at the match's end
