// The in-match menus' handlers, private to the in-match menus: the modal
// loop's own pieces, and what the menu tree wires to its items and events
// (closing, stepping back, match decisions, saving, the statistics pages, the
// settings, the practice nets and the field editor).
#pragma once

#include "ingame_ui/menu_record.h"

#include <cstdint>

struct GameObject;

// ---- The modal menu loop.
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
void HideGraph();
void SwitchGraphInnings();
void EnableTestOnlyItem();

// ---- Handlers: in-match settings, camera choice and autoplay.
void FillSettingsMenu(GameObject* game);
void UpdateSoundLevelTexts(GameObject* game);
void SoundLevelUp(GameObject* game);
void SoundLevelDown(GameObject* game);
void CommentaryLevelUp(GameObject* game);
void CommentaryLevelDown(GameObject* game);
void ToggleFieldingScanner(GameObject* game);
void ToggleRunAssist(GameObject* game);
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
