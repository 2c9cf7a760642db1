// Face of the in-match menus and HUD: the openers the match flow runs over
// the frozen scene, the menu tree built with the match assets, the graph
// pages a tool draws, and the HUD services the flow calls.
#pragma once

#include "ingame_ui/menu_record.h"

struct GameObject;

// 1 while the Escape key is down, unless it is down from a press that has
// opened or backed out of a menu already (then 0 until it is let go); at 1 it
// sets menu_pad from the two sides' controllers.  An open menu reads it as
// back once a press.
int CheckPauseKey();
void DrawInGameMenu(InGameMenu* menu); // panel, cursor and rows over the centred page
// "%s vs %s" on every match menu ("%s vs %s at %s" on the figures).
void SetGameMenuSubtitles();

// ---- Openers: each runs modally (main thread; the match stands still
// meanwhile) and returns the loop's MenuResult.
int OpenPauseMenu(InGameMenuState* state, GameObject* game);        // MAIN MENU, while the bowler waits
int OpenGamePausedMenu(InGameMenuState* state, GameObject* game);   // GAME PAUSED
int OpenAutoReplayMenu(InGameMenuState* state, GameObject* game);   // AUTO ACTION REPLAY
int OpenEndOfOverMenu(InGameMenuState* state, GameObject* game);    // END OF OVERS
int OpenChangeBowlerMenu(InGameMenuState* state, GameObject* game); // the next over's bowler
int OpenEndOfInningsMenu(InGameMenuState* state, GameObject* game, const char* title);
int OpenMatchSummaryMenu(InGameMenuState* state, GameObject* game);
int OpenNewBallMenu(GameObject* game);  // TAKE A NEW BALL ?; YES (or a time-out) sets g.ball_age to 0
int OpenFollowOnMenu(GameObject* game); // ENFORCE FOLLOW ON ?; sets g.follow_on (a time-out enforces)
// An untitled message with one CONTINUE item; a time-out of 253 frames closes it.
int ShowGameMessageMenu(GameObject* game, const char* title, const char* subtitle, const char* text);
// PRACTICE MENU over the frozen nets: MENU_RESULT_QUIT leaves the nets; the HUD is in nets mode afterwards.
int OpenPracticeMenu(InGameMenuState* state, GameObject* game);

// ---- The menu tree: built once with the match assets, destroyed with them.
InGameMenuState* CreateGameMenus(GameObject* game); // null when memory runs out
// Both trees' menus, items and handles, and the match state; null is allowed.
void DestroyGameMenus(InGameMenuState* state);
// The practice tree and its own state (PRACTICE MENU), after the match tree;
// null when memory runs out or the match tree is not built.  The state is
// freed with std::free by its owner; the menus go with DestroyGameMenus.
InGameMenuState* CreatePracticeMenu(GameObject* game);

// ---- The graph pages of the statistics menu.
void ShowWormGraph();
void ShowRunRateGraph();
void ShowManhattanGraph();
void ShowSpiderGraph();
void ShowWagonWheelGraph();
void SwitchGraphTeam();
void ToggleGraphTeamCompare();
void SelectGraphPlayer(int row); // player row 0..10
void ResetGraphTeam();           // RunGameMenu, on entry outside practice

// ---- Settings.
void SetRunAssist(int level); // the per-delivery running reset, with skill_level

// ---- HUD
void LoadDuckTextures();    // the duck animation of a shown match's dismissal card
void ReleaseDuckTextures(); // at the match's end
