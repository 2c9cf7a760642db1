// Face of the in-match menus and HUD: the menu widgets, the modal menu loop
// and the openers the match flow runs over the frozen scene, the menu tree
// and its handlers, and the HUD services it calls.
#pragma once

#include "ingame_ui/match_options_record.h"
#include "ingame_ui/menu_record.h"

#include <cstdint>

struct GameObject;

// ---- Menu widgets.  Texts are copied into their fields and cut to fit.
InGameMenu* CreateInGameMenu(const char* title, const char* subtitle); // null when memory runs out
InGameMenuItem* CreateInGameMenuItem(const char* text);                // null when memory runs out
void DestroyInGameMenu(InGameMenu* menu);         // not its items (they may be shared); null is allowed
void DestroyInGameMenuItem(InGameMenuItem* item); // null is allowed
void AddInGameMenuItem(InGameMenu* menu, InGameMenuItem* item); // row = its index; a 61st is ignored
void SetInGameMenuTitle(InGameMenu* menu, const char* text);
void SetInGameMenuSubtitle(InGameMenu* menu, const char* text);
void SetInGameMenuItemText(InGameMenuItem* item, const char* text);
void SetInGameMenuLayout(InGameMenu* menu, const InGameMenuLayout& layout);
void set_menu_style(InGameMenu* menu, uint32_t flags); // InGameMenuFlag bits
void SetInGameMenuCursorX(InGameMenu* menu, int pixels);
void SetInGameMenuItemSubmenu(InGameMenuItem* item, InGameMenu* submenu);
void SetInGameMenuItemSelectable(InGameMenuItem* item);
void SetInGameMenuItemUnselectable(InGameMenuItem* item);
void SetItemColour(InGameMenuItem* item, MenuRgb colour);          // the normal colour
void SetItemHighlightColour(InGameMenuItem* item, MenuRgb colour); // the highlighted colour
void SetInGameMenuItemStyle(InGameMenuItem* item, int style);      // InGameMenuItemStyle bits
void SetInGameMenuItemRow(InGameMenuItem* item, int row);
void set_menu_item_x_offset(InGameMenuItem* item, int pixels);
int IsInGameMenuItemSelectable(const InGameMenuItem* item);
void ClearInGameMenuSelectable(InGameMenu* menu);          // every item unselectable, selected -1
void SetInGameMenuSelection(InGameMenu* menu, int index);  // ignored outside 0..item_count - 1
int FirstSelectableInGameMenuItem(const InGameMenu* menu); // -1 when none
int LastSelectableInGameMenuItem(const InGameMenu* menu);  // -1 when none
// The next selectable index after (before) selected; at the end the first
// (last) one, or selected itself when the menu does not wrap.
int NextSelectableInGameMenuItem(const InGameMenu* menu);
int PreviousSelectableInGameMenuItem(const InGameMenu* menu);
int InGameMenuRowY(const InGameMenu* menu,
                   int row); // y of a row on the page: (row + 2 panel_y + 1) 16 + base
// The item highlighted now, or null (none selected, or not selectable).
InGameMenuItem* HighlightedInGameMenuItem(const InGameMenu* menu);

// Events: a handler is called with the argument it was added with, in the
// order of addition.  A full slot or a bad event number is ignored.
using MenuHandler = void (*)(uintptr_t argument);
void AddInGameMenuCallback(InGameMenu* menu, MenuHandler handler, uintptr_t argument, int event);
void AddInGameMenuItemCallback(InGameMenuItem* item, MenuHandler handler, uintptr_t argument, int event);
void FireInGameMenuFrameEvent(InGameMenu* menu);

// One frame of input on the pad (0, 1, 99 either): the menu to show next
// (itself, a submenu, the menu backed out to), or null to close.
InGameMenu* UpdateInGameMenu(InGameMenu* menu, int pad);
void DrawInGameMenu(InGameMenu* menu); // panel, cursor and rows over the centred page

// The stack of menus entered, shared by every menu.
void ResetInGameMenuStack();
// Removes `count` entries and returns the menu now on top; null, removing
// nothing, when fewer than `count` are stacked.
InGameMenu* PopInGameMenuStack(int count);

// The fade of MENU_FADE_DRAWS draws; input is ignored while it runs.
void FadeInGameMenuIn();
void FadeInGameMenuOut();
int IsInGameMenuFading();

// The pad driving the open menu: 0, 1, 99 either; MENU_PAD_NONE outside a menu.
extern int32_t menu_pad;
// 1 while the Escape key is down, unless it is down from a press that has
// opened or backed out of a menu already (then 0 until it is let go); at 1 it
// sets menu_pad from the two sides' controllers.  An open menu reads it as
// back once a press.
int CheckPauseKey();
// A menu opening: an Escape still held from the press that opened it counts
// only once let go and pressed again.
void IgnoreHeldPauseKey();

// ---- The modal menu loop (main thread; the match stands still meanwhile).
// Runs the state's menu until it closes: a MenuResult.  timeout_frames > 0
// closes it after that many frames without a menu button; 0 never.
int RunGameMenu(InGameMenuState* state, GameObject* game, int timeout_frames);
// 0 when pad 0 holds START or back, else 1 when pad 1 does, else 99.
int PickMenuPad(GameObject* game);
// One object of the frozen scene: set from the replay while one plays, else
// posed by its own animation; drawn when animated (the stadium always).
void DrawFrozenSceneObject(GameObject* game, int object);
// 1 while GAME PAUSED runs (the settings read it).
extern int32_t paused_menu_open;
// "%s vs %s" on every match menu ("%s vs %s at %s" on the figures).
void SetGameMenuSubtitles();

// ---- Openers: each runs modally and returns the loop's MenuResult.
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

// ---- Handlers: closing, stepping back and match decisions.
void CloseGameMenu(InGameMenuState* state);      // keep_running 0
void BackOneGameMenu(InGameMenuState* state);    // to the menu the prompt was entered from
void ConfirmGameMessage(InGameMenuState* state); // CONTINUE of the message menu
void ReturnToEndOfOvers(InGameMenuState* state); // OK of STATUS: END OF OVERS, empty stack
void ShowEndOfOversMenu(InGameMenuState* state);
void BackToSaveGameMenu(InGameMenuState* state);
void EnforceFollowOnYes(InGameMenuState* state);
void EnforceFollowOnNo(InGameMenuState* state);
void TakeNewBallYes(InGameMenuState* state);
void TakeNewBallNo(InGameMenuState* state);
void DeclareInnings(InGameMenuState* state); // result MENU_RESULT_DECLARED
void QuitMatchYes(InGameMenuState* state);   // by play_mode: abandon, or simulate the rest
void ChooseBowler(InGameMenuState* state);   // the highlighted row bowls the next over
void PlayActionReplay(InGameMenuState* state);
void BowlOtherSide(); // the bowler changes sides of the wicket
void FillChangeBowlerMenu(InGameMenuState* state);
void DisableBowlerRow(InGameMenuItem* item); // unselectable and grey
// ---- Saving in the match.
void ListInGameSaveSlots();              // the twelve SAVE GAME rows from the user folder
void PickSaveSlot(SaveSlotRecord* slot); // to SAVING..., or OVERWRITE SAVED GAME? for a used slot
void RunSavingMenuFrame(InGameMenuState* state);
void SaveGameInMatch(InGameMenuState* state); // saves, then STATUS says how it went

// ---- Handlers: statistics pages, match conditions and graph selection.
void FillScorecardMenu();
void FillBattingStatsMenu();
void FillBowlingStatsMenu();
void FillMatchConditionsMenu();
void FormatLeadText(char* buffer); // at least 100 characters
void ShowWormGraph();
void ShowRunRateGraph();
void ShowManhattanGraph();
void ShowSpiderGraph();
void ShowWagonWheelGraph();
void HideGraph();
void SwitchGraphInnings();
void SwitchGraphTeam();
void ToggleGraphTeamCompare();
void SelectGraphPlayer(int row); // player row 0..10
void EnableTestOnlyItem();
void ResetGraphTeam(); // RunGameMenu, on entry outside practice

// ---- Handlers: in-match settings, camera choice and autoplay.
void FillSettingsMenu(GameObject* game);
void UpdateSoundLevelTexts(GameObject* game);
void SoundLevelUp(GameObject* game);
void SoundLevelDown(GameObject* game);
void CommentaryLevelUp(GameObject* game);
void CommentaryLevelDown(GameObject* game);
void ToggleFieldingScanner(GameObject* game);
void ToggleRunAssist(GameObject* game);
void SetRunAssist(int level); // the per-delivery running reset, with skill_level
void ToggleBallMarker(GameObject* game);
void ToggleFieldingMode(GameObject* game);
void ToggleBallSpeedDisplay();
void PickBattingCamera();
void PickFieldingCamera();
void FillAutoplayMenu();
void AutoplayOversUp();
void AutoplayOversDown();
void generate_till_x_overs(InGameMenuState* state);
void generate_till_fall_wicket(InGameMenuState* state);
void generate_till_end_of_session(InGameMenuState* state);
void generate_till_end_of_innings(InGameMenuState* state);
// The X OVERS count (5 at start; in unlimited-overs matches 5, 10, 25, 50 or
// 100) and the skill level SetRunAssist last applied (-1 at start); both
// kept for the program run.
extern int32_t autoplay_overs;
extern int32_t last_run_assist_level;

// ---- Handlers: the practice nets' menu.
void ShowPracticeMenu(InGameMenuState* state);
void ShowPracticeCameraMenu(InGameMenuState* state);
void PickPracticeBattingCamera(int variant); // 0 default, 2 aerial
void FillPracticeSettings(GameObject* game);
void PracticeSoundLevelUp(GameObject* game);
void PracticeSoundLevelDown(GameObject* game);
// Hand 0 right, 1 left: batting-card entry `hand` bats, with that hand.
void SetPracticeBatsmanHand(int hand);
// Type 9 fast, 7 medium fast, 1 swing, 5 leg spin, 3 off spin: the type's
// bowler of the current bowler's arm bowls.
void SetPracticeBowlerType(int type);
// Left 1 or 0: the bowler of the current bowler's type with that arm bowls.
void SetPracticeBowlerArm(int left);
void SwitchPracticeRoles(); // bat or bowl, or the two people change places
// Marks the batsman's hand, the bowler's type and arm as chosen when the menu opens.
void RefreshPracticeMenuColours();
void DrawPracticeBanner(); // the role banner, one step of its fade
// The role banner of the practice menu: shown from a switch, its alpha
// (128 at the switch, one less each menu frame) and PracticeBanner.
enum PracticeBanner : int32_t {
  PRACTICE_BANNER_SWITCH = -1, // "BOWLING/BATTING SWITCH"
  PRACTICE_BANNER_BOWLING = 0,
  PRACTICE_BANNER_BATTING = 1,
};
extern int32_t practice_banner_shown;
extern int32_t practice_banner_alpha;
extern int32_t practice_banner_mode;

// ---- Handlers: the field editor.
void FillFieldEditorMenu();
void DrawFieldEditorPage();
void PickFieldSetting(InGameMenuState* state);
void EditCustomField();
void CancelFieldEditor(InGameMenuState* state);
void DrawCustomFieldEditorPage();
void ToggleFielderPick();
void MoveFielderUp();
void MoveFielderDown();
void MoveFielderLeft();
void MoveFielderRight();
void AcceptCustomField(InGameMenuState* state);
void CancelCustomField(InGameMenuState* state);
void PrintBowler(const char* name, int x, int y); // "BOWLER: " and the name, centred on x
// 1 while a fielder is picked up in the custom-field editor.
extern int32_t fielder_picked;

// ---- HUD
void LoadDuckTextures();    // the duck animation of a shown match's dismissal card
void ReleaseDuckTextures(); // at the match's end
