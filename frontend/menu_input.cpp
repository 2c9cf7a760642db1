// The input side of the menu manager: the button mask, dispatch by dialog
// mode, the cancel rules, the yes/no dialog, wait and busy modes, timed
// messages, the team-ratings panel and the main menu's idle timer.
#include "frontend/menu_manager.h"

#include "app/game_object.h"
#include "app/input.h"
#include "app/trace.h"
#include "frontend/fe_actions.h"
#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/menu_item.h"
#include "frontend/screens/exhibition_details.h"
#include "frontend/screens/page_common.h"
#include "frontend/screens/screens.h"
#include "match/competition.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/win32.h"
#include "sound/sound.h"

#include <cstring>

namespace {
// Keyboard-mode bits 4 to 0x2000 that a page's Update takes.
constexpr int FE_KEYBOARD_BITS = 0x3FFC;
// Team A's balls run rightwards from ax, and team B's run leftwards from bx, this many pixels
// apart.
constexpr int RATING_BALL_SPACING = 13; // pixels

// A null page never matches, even for a screen with no registered page.
bool IsPage(const CMenuScreen* const page, const FEScreen screen) {
  return page != nullptr && page == fe_registered_page(screen);
}
} // namespace

// Because this returns false, wait mode ends only when HandleWaitInput sees Cancel.
bool CheckWaitCondition() { return false; }

// Sound is dispatched even during a page transition, but all input is dropped until the transition
// ends.
void CMenuManager::HandleInput(const int x, const int y, const int mask) {
  sound_dispatch();
  if (m_bTransitionRunning) return;
  // The idle timer runs only on frames with no buttons on the main menu; any button or any other
  // page restarts it.
  if (mask == 0 && IsPage(m_pActiveScreen, SCREEN_MAINMENU)) {
    m_fIdleSeconds += m_fFrameTime;
    // On reaching the limit, the timer just restarts from zero.
    if (m_fIdleSeconds >= m_fIdleLimit) m_fIdleSeconds = 0.0f;
  } else {
    m_fIdleSeconds = 0.0f;
  }
  // Unknown dialog modes drop the frame's input.
  switch (m_iDialogMode) {
  case FE_DIALOG_NONE:
    HandleNormalInput(x, y, mask);
    break;
  case FE_DIALOG_YESNO:
    HandleDialogInput(x, y, mask);
    break;
  case FE_DIALOG_WAIT:
    HandleWaitInput(x, y, mask);
    break;
  case FE_DIALOG_BUSY:
    HandleBusyInput(x, y, mask);
    break;
  default:
    break;
  }
}

void CMenuManager::HandleNormalInput(const int x, const int y, const int mask) {
  // One held Cancel press could reach OnCancel on many frames. m_bIgnoreNextCancel swallows one
  // such frame, and OnCancel acts only while armed.
  if (mask & FE_BUTTON_CANCEL) {
    if (m_bIgnoreNextCancel)
      m_bIgnoreNextCancel = 0;
    else
      OnCancel();
  } else {
    // Any frame without Cancel re-arms it, so each new press of Cancel counts once.
    m_bCancelArmed = 1;
  }
  CMenuScreen* const page = m_pActiveScreen;
  if (page == nullptr) return;
  // In mouse mode the page gets the full mask with flag 1, and Select is not handled here.
  if (m_bMouseEnabled) {
    page->Update(x, y, mask, 1);
    return;
  }
  // In keyboard mode, a select on a highlighted item runs first. Update then gets the mask only
  // when keyboard bits are set; a frame with Select alone skips Update, and any other frame
  // updates with an empty mask.
  if ((mask & FE_BUTTON_SELECT) && page->HasHighlightedItem()) page->OnSelect(0, 0);
  if (mask & FE_KEYBOARD_BITS)
    page->Update(x, y, mask, 0);
  else if (!(mask & FE_BUTTON_SELECT))
    page->Update(x, y, 0, 0);
}

void CMenuManager::OnCancel() {
  // Disarming comes before the page checks, so a held Cancel steps back only one page. Branches
  // that must allow another try, such as controller options, re-arm.
  if (!m_bCancelArmed) return;
  CMenuScreen* const page = m_pActiveScreen;
  if (page == nullptr) return;
  m_bCancelArmed = 0;
  // Steps back a page and puts the tournament mode to TMNT_SINGLE.
  const auto back_to_single = [this]() {
    GoBack();
    g.tmnt_mode = TMNT_SINGLE;
  };
  // Abandons the set-up by flagging it and clearing g_waitForContinue, without changing page.
  const auto abandon_setup = [this]() {
    m_bSetupCancelled = 1;
    g_waitForContinue = 0;
  };

  if (g.tmnt_mode == TMNT_SINGLE) {
    // In single mode, Cancel does nothing on the main menu or the coin toss.
    if (IsPage(page, SCREEN_MAINMENU) || IsPage(page, SCREEN_COINTOSS)) return;
    if (IsPage(page, SCREEN_MATCHCONDITIONS) || IsPage(page, SCREEN_MATCHCONDITIONSB)) {
      abandon_setup();
      return;
    }
    if (IsPage(page, SCREEN_EXHIBITIONDETAILS)) {
      const CMenuItem* const ground = page->FindButton(CMSExhibitionDetails::STADIUM);
      // The exhibition page refuses Cancel while its stadium item shows Sharjah and
      // FE_SETTINGS.wonsharjah is zero.
      if (ground != nullptr && ground->GetCyclableTextItem() == GROUND_SHARJAH && FE_SETTINGS.wonsharjah == 0)
        return;
      back_to_single();
      return;
    }
    if (IsPage(page, SCREEN_TEAMLINEUP)) {
      trace("Cancel called on TEAMLINEUP SCREEN\n");
      GoBack();
      return;
    }
    if (IsPage(page, SCREEN_CONTROLLEROPTIONS)) {
      // The page is kept and Cancel is re-armed, so the player can try again after assigning the
      // keys.
      if (fe_controls_unassigned()) {
        ShowMessage(3.0f, "One or more unassigned keys exist.", 0);
        m_bCancelArmed = 1;
        return;
      }
      back_to_single();
      return;
    }
    back_to_single();
    return;
  }

  // Outside single mode, these pages only step back and leave tmnt_mode unchanged.
  static constexpr FEScreen kBackPages[] = {SCREEN_STATISTICS,  SCREEN_SUMMARY,          SCREEN_SCORECARD,
                                            SCREEN_TSSCORECARD, SCREEN_RECORDS,          SCREEN_FIXTURES,
                                            SCREEN_TEAMLINEUP,  SCREEN_MEMORYCARDOPTIONS};
  for (const FEScreen back : kBackPages) {
    if (IsPage(page, back)) {
      GoBack();
      return;
    }
  }
  if (IsPage(page, SCREEN_MAINMENU)) return;
  if (IsPage(page, SCREEN_SAVEGAME)) {
    // IsPage has matched the registered save-game page, which is what the cast relies on. A first
    // Cancel closes name entry, and a second one steps back.
    CMSSaveGame* const save = static_cast<CMSSaveGame*>(page);
    if (save->IsNameEntryOpen())
      save->CancelNameEntry();
    else
      GoBack();
    return;
  }
  if (IsPage(page, SCREEN_COINTOSS) || IsPage(page, SCREEN_MATCHCONDITIONS) ||
      IsPage(page, SCREEN_MATCHCONDITIONSB)) {
    abandon_setup();
    return;
  }
  // Any other page returns to single mode only before the tournament's first stage and outside a
  // match; otherwise the press is used up with no effect.
  if (g.tmnt_stage == 0 && g.match == 0) back_to_single();
}

// Character and key-up events go to the active page, and are dropped when there is none.
void CMenuManager::OnChar(const int character) {
  if (m_pActiveScreen != nullptr) m_pActiveScreen->OnChar(character);
}

void CMenuManager::OnKeyUp(const int virtualKey) {
  if (m_pActiveScreen != nullptr) m_pActiveScreen->OnKeyUp(virtualKey);
}

// ---- Dialogs ------------------------------------------------------------------------------------

void CMenuManager::ShowDialog(const char* const text, const int kind, const char* const action) {
  // No starts highlighted, so a stray select declines. The click is disarmed, so the select that
  // opened the dialog cannot also answer it.
  CMenuItem* const yes = GetDialogButton(0);
  CMenuItem* const no = GetDialogButton(1);
  if (no != nullptr) no->Highlight();
  if (yes != nullptr) yes->Unhighlight();
  m_bDialogClickArmed = 0;
  m_iDialogMode = FE_DIALOG_YESNO;
  switch (kind) {
  case FE_DIALOG_KIND_ITEM: {
    if (no != nullptr) no->SetTextureName("feg\\quit_n.tga");
    m_iDialogKind = FE_DIALOG_KIND_ITEM;
    // Without a highlighted item there is nothing for Yes to run.
    const CMenuItem* const item =
        m_pActiveScreen != nullptr ? m_pActiveScreen->GetHighlightedItem() : nullptr;
    // Yes will run the highlighted item's own action, or DefaultFunction when there is no item or
    // it has no callback.
    m_pYesAction = item != nullptr && item->GetCallback() != nullptr ? item->GetCallback() : DefaultFunction;
    g_dialogText[0] = '\0';
    do_sound_next_menu();
    break;
  }
  case FE_DIALOG_KIND_ACTION:
    if (no != nullptr) no->SetTextureName("feg\\quit_n.tga");
    // Yes will run the named action. The text goes both to the dialog's text block and, clipped,
    // into g_dialogText.
    m_pYesAction = FindFECallback(action).handler;
    if (m_pDialogText != nullptr) m_pDialogText->SetText(234, text != nullptr ? text : "");
    fe_copy_clipped(g_dialogText, sizeof(g_dialogText), text);
    m_iDialogKind = FE_DIALOG_KIND_ACTION;
    break;
  default:
    // Other kinds only record the kind; for FE_DIALOG_KIND_CAPTURE, DrawDialog shows just the
    // select picture.
    m_iDialogKind = kind;
    g_dialogText[0] = '\0';
    break;
  }
}

void CMenuManager::HandleDialogInput(const int x, const int y, const int mask) {
  m_fIdleSeconds = 0.0f;
  CMenuItem* const yes = GetDialogButton(0);
  CMenuItem* const no = GetDialogButton(1);
  // Without both buttons, the dialog cannot be answered by pointer at all.
  if (yes == nullptr || no == nullptr) return;
  // Highlight only on entering a button, so the cursor sound plays once.
  if (PointInRect(yes->GetHitRect(), x, y)) {
    if (!yes->IsHighlighted()) yes->Highlight();
    no->Unhighlight();
  } else if (PointInRect(no->GetHitRect(), x, y)) {
    if (!no->IsHighlighted()) no->Highlight();
    yes->Unhighlight();
  } else {
    yes->Unhighlight();
    no->Unhighlight();
  }
  // Select acts only if a frame without Select came before it; holding Select then disarms, so one
  // press answers once. With the pointer over neither button, nothing is highlighted and Select
  // does nothing.
  if (mask & FE_BUTTON_SELECT) {
    if (m_bDialogClickArmed &&
        (m_iDialogKind == FE_DIALOG_KIND_ITEM || m_iDialogKind == FE_DIALOG_KIND_ACTION)) {
      if (yes->IsHighlighted())
        AnswerYes();
      else if (no->IsHighlighted())
        CloseDialog();
    }
    m_bDialogClickArmed = 0;
  } else {
    m_bDialogClickArmed = 1;
  }
}

void CMenuManager::AnswerYes() {
  // The mode is cleared before the action runs, so the action can open another dialog. The select
  // latch is cleared again afterwards because the action may have changed the active page.
  m_iDialogMode = FE_DIALOG_NONE;
  if (m_pActiveScreen != nullptr) m_pActiveScreen->m_bSelectLatch = 0;
  trace("mmgr mode : %d\n", m_iDialogMode);
  if (m_pYesAction != nullptr) m_pYesAction();
  if (m_pActiveScreen != nullptr) m_pActiveScreen->m_bSelectLatch = 0;
}

void CMenuManager::CloseDialog() {
  m_iDialogMode = FE_DIALOG_NONE;
  if (m_pActiveScreen != nullptr) m_pActiveScreen->m_bSelectLatch = 0;
  // Closing the dialog on the save-game page refreshes the list of saves.
  if (IsPage(m_pActiveScreen, SCREEN_SAVEGAME)) static_cast<CMSSaveGame*>(m_pActiveScreen)->ListSaveGames();
}

void CMenuManager::DrawDialog() {
  if (m_pDialogSprites == nullptr || m_pDialogButtons == nullptr) return;
  // The item kind adds the quit pictures to the common frame and buttons, and the action kind adds
  // the text block instead.
  switch (m_iDialogKind) {
  case FE_DIALOG_KIND_ITEM:
    m_pDialogSprites[DLG_DIALOGU1].Draw();
    m_pDialogSprites[DLG_DIALOGU2].Draw();
    m_pDialogSprites[DLG_QUIT_01].Draw();
    m_pDialogSprites[DLG_QUIT_02].Draw();
    m_pDialogButtons[0].Draw();
    m_pDialogButtons[1].Draw();
    break;
  case FE_DIALOG_KIND_ACTION:
    m_pDialogSprites[DLG_DIALOGU1].Draw();
    m_pDialogSprites[DLG_DIALOGU2].Draw();
    m_pDialogButtons[0].Draw();
    m_pDialogButtons[1].Draw();
    if (m_pDialogText != nullptr) m_pDialogText->Draw();
    break;
  case FE_DIALOG_KIND_CAPTURE:
    m_pDialogSprites[DLG_SELECT].Draw();
    break;
  default:
    break;
  }
}

void CMenuManager::DrawDialogFrame() {
  Draw();
  if (m_pDialogSprites == nullptr) return;
  m_pDialogSprites[DLG_DIALOGUE].Draw();
  m_pDialogSprites[DLG_DIALOGUE].Draw();
}

void CMenuManager::HandleWaitInput(int, int, const int mask) {
  m_fIdleSeconds = 0.0f;
  // Cancel leaves wait mode without running OnCancel.
  if (CheckWaitCondition() || (mask & FE_BUTTON_CANCEL)) m_iDialogMode = FE_DIALOG_NONE;
}

// Busy mode ignores every button; only the idle timer is held at zero.
void CMenuManager::HandleBusyInput(int, int, int) { m_fIdleSeconds = 0.0f; }

// ---- Timed messages -----------------------------------------------------------------------------

void CMenuManager::ShowMessage(const float seconds, const char* const text, const int type) {
  m_fMessageSeconds = seconds;
  m_fMessageElapsed = 0.0f;
  m_iMessageType = type;
  if (m_pMessageText != nullptr) {
    m_pMessageText->SetText(10, text != nullptr ? text : " ");
    m_pMessageText->Centre();
  }
  // Type 2 also blocks input in busy mode and stretches the time to 1000 seconds, so the message
  // outlasts any normal display time.
  if (type == 2) {
    m_iDialogMode = FE_DIALOG_BUSY;
    m_fMessageSeconds = 1000.0f;
  }
}

void CMenuManager::SetMessageText(const char* const text) {
  // A single space is the "no message" text, and UpdateMessage compares against it.
  m_iMessageType = 0;
  if (m_pMessageText == nullptr) return;
  m_pMessageText->SetText(10, text != nullptr ? text : " ");
  m_pMessageText->Centre();
}

const char* CMenuManager::GetMessageText() const {
  return m_pMessageText != nullptr ? m_pMessageText->GetString() : " ";
}

void CMenuManager::UpdateMessage() {
  // ShowMessage(3.0f, ...) with 0.5-second frames reaches 3.0 on the sixth update, so the message
  // shows for five frames.
  m_fMessageElapsed += m_fFrameTime;
  const bool showing = m_fMessageElapsed < m_fMessageSeconds;
  if (!showing) {
    m_fMessageElapsed = 0.0f;
    m_fMessageSeconds = 0.0f;
    // The strcmp makes the clearing happen once, instead of resetting the text every frame after
    // it expires.
    if (m_pMessageText != nullptr && std::strcmp(m_pMessageText->GetString(), " ") != 0) SetMessageText(" ");
  }
  if (m_pMessageBar != nullptr) {
    // Off the page the bar still asks for its pictures, keeping them cached.
    for (int i = 0; i < 3; ++i) {
      // Offset 512 moves the bar off the visible page instead of skipping its draw.
      m_pMessageBar[i].SetOffset(0, showing ? 0 : 512);
      m_pMessageBar[i].Draw();
    }
  }
  if (showing && m_pMessageText != nullptr) m_pMessageText->Draw();
}

// ---- Team ratings -------------------------------------------------------------------------------

void CMenuManager::SetTeamRatings(const int layout, const int a1, const int a2, const int a3, const int b1,
                                  const int b2, const int b3, const uint8_t show) {
  // Ratings 0 to 2 are team A's three rows and 3 to 5 are team B's; the layout chooses where
  // DrawTeamRatings puts them.
  m_iRatings[0] = a1;
  m_iRatings[1] = a2;
  m_iRatings[2] = a3;
  m_iRatings[3] = b1;
  m_iRatings[4] = b2;
  m_iRatings[5] = b3;
  m_bShowRatings = show;
  m_iRatingsLayout = layout;
  m_pRatingsPage = m_pActiveScreen;
}

// Each rating is drawn as that many balls. For example, layout 1 with a1 = 3 draws at x 177, 190
// and 203 on y 241, and team B's balls step leftwards from x 452. Layouts 4 to 6 show team A only,
// and an unlisted layout draws nothing.
void CMenuManager::DrawTeamRatings() {
  struct Layout {
    int layout;
    int ax, ay[3];
    bool hasB;
    int bx, by[3];
  };
  static const Layout kLayouts[] = {
      {1, 177, {241, 263, 285}, true, 452, {241, 263, 285}},
      {2, 177, {293, 315, 337}, true, 452, {293, 315, 337}},
      {4, 458, {401, 419, 437}, false, 0, {0, 0, 0}},
      {5, 192, {87, 109, 131}, false, 0, {0, 0, 0}},
      {6, 464, {352, 366, 380}, false, 0, {0, 0, 0}},
  };
  if (m_pRatingBall == nullptr) return;
  for (const Layout& l : kLayouts) {
    if (l.layout != m_iRatingsLayout) continue;
    for (int row = 0; row < 3; ++row) {
      for (int k = 0; k < m_iRatings[row]; ++k) {
        m_pRatingBall->SetOffset(l.ax + k * RATING_BALL_SPACING, l.ay[row]);
        m_pRatingBall->Draw();
      }
      if (!l.hasB) continue;
      for (int k = 0; k < m_iRatings[3 + row]; ++k) {
        m_pRatingBall->SetOffset(l.bx - k * RATING_BALL_SPACING, l.by[row]);
        m_pRatingBall->Draw();
      }
    }
  }
}

void CMenuManager::SetMouseEnabled(const int mode) {
  // Mode 0 turns the mouse on, 1 turns it off, 2 toggles it, and any other mode is ignored.
  if (mode == 0)
    m_bMouseEnabled = 1;
  else if (mode == 1)
    m_bMouseEnabled = 0;
  else if (mode == 2)
    m_bMouseEnabled = !m_bMouseEnabled;
}

bool fe_controls_unassigned() {
  CInputManager* const manager = fe_pad_holder()->m_pManager;
  // Without an input manager, no keys count as unassigned. A keyboard on pad 0 has only pad 0's
  // buttons checked.
  if (manager == nullptr) return false;
  if (manager->GetPadType(0) == PAD_TYPE_KEYBOARD) return manager->AnyPad0ButtonUnassigned();
  return manager->AnyButtonUnassigned();
}
