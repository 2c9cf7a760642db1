// Front-end functions whose work is not built yet: empty bodies returning
// their neutral value.
#include "frontend/frontend.h"

// Built, but their callers are not yet (the pages still to come): the loading
// picture's GetLoadingImageName, GetOffsetX/Y, GetSpinnerFrame,
// HasLoadingImage and IsProgressShown; the menu manager's GetHistoryEntry,
// GetMessageText, GetScreen, HistoryContains, PollKey and PopScreen; the menu
// item's GetArrow, GetOption and SetButtonText; the elements' CaretLeft,
// CaretRight, SetAlignment, SetShortValue, AbbreviateName, SetGlyphColour,
// SetRectEdges, SerializeFontFile, IsResolutionSupported, GetTextEntry and
// Exists.
