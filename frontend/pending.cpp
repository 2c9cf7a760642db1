// Front-end functions whose work is not built yet: empty bodies returning
// their neutral value.
#include "frontend/frontend.h"

// Option actions.
void ChangeResolution() {}
void ChangeTextureFilterMode() {}
void ChangeGameDetailLevel() {}
void ChangeTextureMode() {}
void ToggleAntialiasing() {}
void ChangeShadowMode() {}
void ToggleRunRadar() {}
void CommentaryVolume() {}
void SoundFXVolume() {}
void MusicVolume() {}
void ToggleFEMusic() {}
void ToggleFECommentary() {}
void ToggleFESFX() {}
void ChangeDifficulty() {}
void ChangeViewCPUMatches() {}
void ChangeViewCoinToss() {}
void ChangePitchVariations() {}
void ShockToggle() {}

// Controller actions.
void SetController1() {}
void SetController2() {}
void ResetController1() {}
void ResetController2() {}
void ChangeButtonPAD_X() {}
void ChangeButtonPAD_T() {}
void ChangeButtonPAD_S() {}
void ChangeButtonPAD_C() {}
void ChangeButtonPAD_START() {}
void ChangeButtonPAD_L1() {}
void ChangeButtonPAD_UP() {}
void ChangeButtonPAD_DOWN() {}
void ChangeButtonPAD_LEFT() {}
void ChangeButtonPAD_RIGHT() {}
void ChangeButtonPAD_X2() {}
void ChangeButtonPAD_T2() {}
void ChangeButtonPAD_S2() {}
void ChangeButtonPAD_C2() {}
void ChangeButtonPAD_START2() {}
void ChangeButtonPAD_L12() {}
void ChangeButtonPAD_UP2() {}
void ChangeButtonPAD_DOWN2() {}
void ChangeButtonPAD_LEFT2() {}
void ChangeButtonPAD_RIGHT2() {}

// Built, but their callers are not yet (the pages still to come): the loading
// picture's GetLoadingImageName, GetOffsetX/Y, GetSpinnerFrame,
// HasLoadingImage and IsProgressShown; the menu manager's GetHistoryEntry,
// GetMessageText, GetScreen, HistoryContains, PollKey and PopScreen; the menu
// item's GetArrow, GetOption and SetButtonText; the elements' CaretLeft,
// CaretRight, SetAlignment, SetShortValue, AbbreviateName, SetGlyphColour,
// SetRectEdges, SerializeFontFile, IsResolutionSupported, GetTextEntry and
// Exists.
