// Empty bodies of in-match menu and HUD services whose behaviour is not built yet.
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/hud_panels.h"

void DrawGraphPage(int) {}
void DrawContinuePrompt(Rect, Colour) {}

// Statistics pages, match conditions and graph selection.
void FillScorecardMenu() {}
void FillBattingStatsMenu() {}
void FillBowlingStatsMenu() {}
void FillMatchConditionsMenu() {}
void FormatLeadText(char* buffer) { buffer[0] = '\0'; }
void ShowWormGraph() {}
void ShowRunRateGraph() {}
void ShowManhattanGraph() {}
void ShowSpiderGraph() {}
void ShowWagonWheelGraph() {}
void HideGraph() {}
void SwitchGraphInnings() {}
void SwitchGraphTeam() {}
void ToggleGraphTeamCompare() {}
void SelectGraphPlayer(int) {}
void EnableTestOnlyItem() {}
void ResetGraphTeam() {}

// In-match settings, camera choice and autoplay.
void FillSettingsMenu(GameObject*) {}
void UpdateSoundLevelTexts(GameObject*) {}
void SoundLevelUp(GameObject*) {}
void SoundLevelDown(GameObject*) {}
void CommentaryLevelUp(GameObject*) {}
void CommentaryLevelDown(GameObject*) {}
void ToggleFieldingScanner(GameObject*) {}
void ToggleRunAssist(GameObject*) {}
void SetRunAssist(int) {}
void ToggleBallMarker(GameObject*) {}
void ToggleFieldingMode(GameObject*) {}
void ToggleBallSpeedDisplay() {}
void PickBattingCamera() {}
void PickFieldingCamera() {}
void FillAutoplayMenu() {}
void AutoplayOversUp() {}
void AutoplayOversDown() {}
void generate_till_x_overs(InGameMenuState*) {}
void generate_till_fall_wicket(InGameMenuState*) {}
void generate_till_end_of_session(InGameMenuState*) {}
void generate_till_end_of_innings(InGameMenuState*) {}

// The field editor's menus.
void FillFieldEditorMenu() {}
void DrawFieldEditorPage() {}
void PickFieldSetting(InGameMenuState*) {}
void EditCustomField() {}
void CancelFieldEditor(InGameMenuState*) {}
void DrawCustomFieldEditorPage() {}
void ToggleFielderPick() {}
void MoveFielderUp() {}
void MoveFielderDown() {}
void MoveFielderLeft() {}
void MoveFielderRight() {}
void AcceptCustomField(InGameMenuState*) {}
void CancelCustomField(InGameMenuState*) {}
void PrintBowler(const char*, int, int) {}
