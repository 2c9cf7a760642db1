/*
 * Runs the coin toss as a state machine kept in m_iState. A person calling goes from WAIT_FOR_CALL
 * to SPINNING; a computer caller passes through SHOW_COMPUTER_CALL first. After SPINNING comes
 * WAIT_FOR_CHOICE, then FINISHED, with SHOW_COMPUTER_CHOICE in between when the computer chooses.
 * Update advances the states each frame, runs the computer's timed decisions and hands a select
 * press to OnSelect, which takes a person's call or choice. Toss draws the result and names the
 * winner; Choose writes the batting order, controllers and cards into the match globals.
 * TransitionIn resets the page only while the manager has a load pending. Coin, panels, selection
 * frame and choice buttons are shown and hidden by moving them with offsets, never by removing
 * them.
 */
#include "frontend/screens/coin_toss.h"

#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/texture_manager.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// The stretch FitPromptBar gives the middle piece at the bar's narrowest width: (234 - 2 * 32 +
// 22) / 32 = 192 / 32 = 6.
constexpr float BAR_MIDDLE_SCALE = 6.0f;
constexpr int TAILS_OFFSET = 149; // the selection frame over the tails coin
// The index of the last of the coin's 12 frames, counted from 0.
constexpr int COIN_LAST_FRAME = 11;
// SPINNING ends after the coin has arrived on its last frame this many times.
constexpr int SPINS = 2;

// Roles, not table places: FindSprite and FindText look rows up by these values, so the order of
// the enumerators need not follow the tables.
enum Sprite { EMBLEM, BAR_LEFT, BAR_MIDDLE, BAR_RIGHT, SELECTION, BADGE_1, BADGE_2, COIN, PANEL_1, PANEL_2 };
enum Text { NAME_1, NAME_2, CALL_PROMPT, CHOICE_PROMPT };

// The coin and its two panels are laid out to the right of the page. ShowCoin brings them onto the
// page with a negative FE_HIDE_OFFSET.
const SpriteDef SPRITES[] = {
    fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    FE_FRM4,
    fe_still("feg\\zcttitle.tga", 52, 0, 256, 128, 2),
    fe_still("feg\\coins.tga", 208, 119, 256, 128, 2),
    fe_still("feg\\bar14_01.tga", 199, 247, 32, 33, 2, BAR_LEFT),
    fe_still("feg\\bar14_02.tga", 231, 247, 170, 32, 2, BAR_MIDDLE),
    fe_still("feg\\bar14_03.tga", 401, 247, 32, 33, 2, BAR_RIGHT),
    fe_still("feg\\vs_2.tga", 304, 344, 32, 32, 2),
    fe_still("feg\\coinslct.tga", 203, 100, 128, 128, 2, SELECTION),
    fe_still("feg\\tb_aus.tga", 136, 287, 128, 128, 2, BADGE_1),
    fe_still("feg\\tb_aus.tga", 351, 287, 128, 128, 2, BADGE_2),
    {.texture = "feg\\coin_01.tga",
     .rect = FERect(802, 220, 64, 64),
     .size = 64,
     .frames = 12,
     .mode = SPRITE_ANIMATED,
     .framesPerSecond = 10,
     .z = 5,
     .animation = &g_coinFrames,
     .role = COIN},
    fe_still("feg\\dialogu1.tga", 672, 123, 256, 256, 4, PANEL_1),
    fe_still("feg\\dialogu2.tga", 928, 123, 64, 256, 4, PANEL_2),
    FE_FRM3B,
    FE_FRM4B,
    FE_FRM5,
    FE_FRM6,
};

// All four texts start blank and are filled in by TransitionIn and Toss. SetText is always passed
// the x of the text's own rectangle (121, 332, 216 or 249).
const TextDef TEXTS[] = {
    {.rect = FERect(121, 413, 177, 26), .text = " ", .font = 9, .colourIndex = 2, .z = 2, .role = NAME_1},
    {.rect = FERect(332, 413, 177, 26), .text = " ", .font = 9, .colourIndex = 2, .z = 2, .role = NAME_2},
    {.rect = FERect(216, 254, 203, 18),
     .text = " ",
     .font = 8,
     .colourIndex = 1,
     .z = 3,
     .role = CALL_PROMPT},
    {.rect = FERect(249, 220, 124, 15),
     .text = " ",
     .font = 4,
     .colourIndex = 1,
     .z = 4,
     .role = CHOICE_PROMPT},
};

// The choice buttons keep the address of their hit rectangle, so these rectangles are
// namespace-scope constants that outlive the button table.
constexpr RECT BAT_HIT = FERect(224, 251, 96, 20);
constexpr RECT BOWL_HIT = FERect(325, 251, 96, 20);
// The coins answer over their pictures; the choice buttons over their words.
constexpr MenuItemDef coin(const int x, const CMSCoinToss::Item role) {
  return MenuItemDef{.options = " |",
                     .x = x,
                     .y = 119,
                     .width = 128,
                     .height = 128,
                     .type = ITEM_TEXT_LEFT,
                     .font = 0,
                     .labelColour = 0,
                     .action = "DefaultFunction",
                     .z = 0,
                     .role = role};
}
// The RECT is taken by reference, and its address is stored in the definition, so the argument
// must have static storage, as BAT_HIT and BOWL_HIT do.
constexpr MenuItemDef choice(const char* const texture, const int x, const RECT& hit,
                             const CMSCoinToss::Item role) {
  return MenuItemDef{.texture = texture,
                     .x = x,
                     .y = 251,
                     .width = 128,
                     .height = 32,
                     .font = 0,
                     .labelColour = 0,
                     .action = "DefaultFunction",
                     .z = 5,
                     .hitRect = &hit,
                     .role = role};
}
// The roles of the four buttons are HEADS, TAILS, BAT and BOWL; FindButton uses these roles.
const MenuItemDef BUTTONS[] = {coin(208, CMSCoinToss::HEADS), coin(336, CMSCoinToss::TAILS),
                               choice("feg\\st_bat.tga", 224, BAT_HIT, CMSCoinToss::BAT),
                               choice("feg\\st_bowl.tga", 325, BOWL_HIT, CMSCoinToss::BOWL)};

// Blinks: the mark is on in the fifths 0.2..0.4 and 0.6..0.8 of a second.
bool blink_on(const float seconds) {
  // Example: at 0.3 s this is true, so BlinkSelection sets the frame's alpha to 0; at 0.5 s it is
  // false and the alpha is 255. Two blinks fit inside BLINK_SECONDS.
  return (seconds >= 0.2f && seconds < 0.4f) || (seconds >= 0.6f && seconds < 0.8f);
}

} // namespace

// The emblem's colour and the middle bar's default stretch are set after the layout is built,
// because FindSprite only works once the sprites exist.
void CMSCoinToss::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES});
  fe_colour_emblem(FindSprite(EMBLEM));
  FindSprite(BAR_MIDDLE)->SetScale(BAR_MIDDLE_SCALE, 1.0f);
}

// A negative controller marks a computer side. Any team that is neither team1 nor team2 counts as
// a computer.
bool CMSCoinToss::IsComputer(const int team) const {
  if (team == g.team1) return g.team_controller[0] < 0;
  if (team == g.team2) return g.team_controller[1] < 0;
  return true;
}

// Our prompt font is wider than the one the bar was laid out for: the bar
// grows about its centre to hold the prompt, and is never narrower than laid out.
void CMSCoinToss::FitPromptBar(const int textWidth) {
  constexpr int LEFT = 199, TOP = 247, WIDTH = 234, CAP = 32, MARGIN = 14;
  constexpr int OVERSHOOT = 22; // the stretched middle reaches under the right cap
  // Example: a 250-pixel prompt gives width = max(234, 278) = 278 and left = 199 + 117 - 139 =
  // 177. The middle piece is then placed at 209, 214 pixels wide, and stretched by (214 + 22) / 32
  // = 7.375. A prompt of 206 pixels or less keeps the laid-out 234.
  const int width = std::max(WIDTH, textWidth + 2 * MARGIN);
  const int left = LEFT + WIDTH / 2 - width / 2;
  // The three pieces are recreated at the new place each time, so the bar's geometry depends only
  // on the last prompt width passed in.
  FindSprite(BAR_LEFT)->Create(fe_still("feg\\bar14_01.tga", left, TOP, CAP, 33, 2));
  FindSprite(BAR_MIDDLE)->Create(fe_still("feg\\bar14_02.tga", left + CAP, TOP, width - 2 * CAP, 32, 2));
  FindSprite(BAR_RIGHT)->Create(fe_still("feg\\bar14_03.tga", left + width - CAP, TOP, CAP, 33, 2));
  FindSprite(BAR_MIDDLE)->SetScale(static_cast<float>(width - 2 * CAP + OVERSHOOT) / CAP, 1.0f);
}

void CMSCoinToss::ShowCoin(const bool shown) {
  // Shown means the negative offset; an offset of 0 leaves the pieces where the table put them,
  // off the page.
  const int dx = shown ? -FE_HIDE_OFFSET : 0; // they stand off the page by construction
  for (const int sprite : {COIN, PANEL_1, PANEL_2}) FindSprite(sprite)->SetOffset(dx, 0);
}

void CMSCoinToss::ShowChoiceButtons(const bool shown) {
  for (const int item : {BAT, BOWL}) FindButton(item)->SetOffset(shown ? 0 : FE_HIDE_OFFSET, 0);
}

// The first of the pair whose hit rectangle holds the pointer wins, and the other is
// unhighlighted.
void CMSCoinToss::HighlightByPointer(const Item first, const Item second, const int x, const int y) {
  CMenuItem* const pair[2] = {FindButton(first), FindButton(second)};
  for (int i = 0; i < 2; ++i) {
    if (PointInRect(pair[i]->GetHitRect(), x, y)) {
      pair[i]->Highlight();
      pair[1 - i]->Unhighlight();
      return;
    }
  }
  pair[0]->Unhighlight();
  pair[1]->Unhighlight();
}

void CMSCoinToss::Toss(const bool headsCalled) {
  // The toss is heads when the drawn number is even. Example: r = 482 gives heads; if the caller
  // called tails, team1 wins the toss.
  const int r = crt_rand() % 1000;
  const bool heads = r % 2 == 0;
  // This provisional batting order is overwritten by Choose.
  g.bat_first = heads ? 0 : -1;
  m_bHeadsCalled = headsCalled ? 1 : 0;
  m_iWinner = headsCalled == heads ? m_iCaller : g.team1;
  char prompt[64];
  // team_code is indexed only below TEAM_COUNT; any other winner gets an empty team code.
  std::snprintf(prompt, sizeof prompt, "%s choose to bat or bowl",
                m_iWinner < TEAM_COUNT ? team_code[m_iWinner] : "");
  // The choice prompt is filled now but kept off the page at z 0; WAIT_FOR_CHOICE brings it in at
  // z 5.
  CFEText* const choice = FindText(CHOICE_PROMPT);
  choice->SetText(249, prompt);
  choice->Centre();
  choice->SetZ(0);
  choice->SetOffset(FE_HIDE_OFFSET, 0);
}

void CMSCoinToss::Choose(const bool bat) {
  m_bBatChosen = bat ? 1 : 0;
  // Team 2 bats when it won and chose to bat, or when it lost and the winner chose to bowl.
  // Example: team2 wins and chooses bowl, so the value is false: bat_first is 0 and pad 0's
  // controller bats.
  const bool team2_bats = (m_iWinner == g.team2) == bat;
  if (team2_bats) {
    g.bat_first = -1;
    batting_controller = g.team_controller[1];
    bowling_controller = g.team_controller[0];
  } else {
    g.bat_first = 0;
    batting_controller = g.team_controller[0];
    bowling_controller = g.team_controller[1];
  }
  // Both branches take the first batting and bowling cards.
  current_batting_card = g.batting_card[0];
  current_bowling_card = g.bowling_card[0];
}

void CMSCoinToss::BlinkSelection() {
  // Alpha 0 during blink_on's windows and 255 outside them.
  FindSprite(SELECTION)->SetColour(255, 255, 255, blink_on(m_fBlinkTimer) ? 0 : 255);
}

void CMSCoinToss::BlinkChoice() {
  // The chosen button alternates between white and yellow, both at half alpha.
  CMenuItem* const chosen = FindButton(m_bBatChosen ? BAT : BOWL);
  if (blink_on(m_fBlinkTimer))
    chosen->SetColour(255, 255, 255, 128);
  else
    chosen->SetColour(255, 255, 0, 128);
}

void CMSCoinToss::Update(const int x, const int y, const int mask, uint8_t) {
  CMenuManager* const fe = MenuMgr();
  const float frame_time = fe->GetFrameTime();
  // Both sides are classified once per frame, before the states move on.
  const bool computer_caller = IsComputer(m_iCaller);
  const bool computer_winner = IsComputer(m_iWinner);
  CFESprite* const selection = FindSprite(SELECTION);
  CFEText* const choice = FindText(CHOICE_PROMPT);
  switch (m_iState) {
  case WAIT_FOR_CALL: {
    if (!computer_caller) HighlightByPointer(HEADS, TAILS, x, y);
    // The selection frame follows whichever coin is highlighted: offset 0 over heads, TAILS_OFFSET
    // over tails, and moved down off the page when neither is highlighted.
    if (FindButton(HEADS)->IsHighlighted())
      selection->SetOffset(0, 0);
    else if (FindButton(TAILS)->IsHighlighted())
      selection->SetOffset(TAILS_OFFSET, 0);
    else
      selection->SetOffset(0, FE_HIDE_OFFSET);
    ShowCoin(false);
    ShowChoiceButtons(false);
    break;
  }
  case SHOW_COMPUTER_CALL:
    // The computer's call is shown blinking for BLINK_SECONDS before the coin spins; a person's
    // call goes straight to SPINNING from OnSelect.
    m_fBlinkTimer += frame_time;
    selection->SetOffset(m_bHeadsCalled ? 0 : TAILS_OFFSET, 0);
    BlinkSelection();
    if (m_fBlinkTimer > BLINK_SECONDS) {
      m_fBlinkTimer = 0.0f;
      selection->SetColour(255, 255, 255, 0);
      m_iState = SPINNING;
    }
    break;
  case SPINNING: {
    choice->SetOffset(FE_HIDE_OFFSET, 0);
    // Counts arrivals on the last frame, not frames spent there. m_bNotLastFrame records that the
    // previous frame was another one, so a coin resting on frame 11 for several updates still adds
    // only one.
    const bool on_last = FindSprite(COIN)->GetShownFrame() == COIN_LAST_FRAME;
    if (on_last && m_bNotLastFrame) ++m_iSpinCount;
    m_bNotLastFrame = on_last ? 0 : 1;
    ShowCoin(true);
    // After two arrivals the coin goes off the page, the coins are unhighlighted and the choice
    // buttons come in.
    if (m_iSpinCount >= SPINS) {
      m_iState = WAIT_FOR_CHOICE;
      FindButton(HEADS)->Unhighlight();
      FindButton(TAILS)->Unhighlight();
      ShowCoin(false);
      ShowChoiceButtons(true);
      // The buttons stand on the call prompt's bar: the prompt goes, or they are drawn over it.
      FindText(CALL_PROMPT)->SetText(216, " ");
    }
    break;
  }
  case WAIT_FOR_CHOICE:
    // Drawn above the page for a person's choice as for the computer's.
    choice->SetZ(5);
    choice->SetOffset(0, 0);
    if (!computer_winner) HighlightByPointer(BAT, BOWL, x, y);
    ShowCoin(false);
    break;
  case SHOW_COMPUTER_CHOICE:
    m_fBlinkTimer += frame_time;
    BlinkChoice();
    if (m_fBlinkTimer > BLINK_SECONDS) {
      m_iState = FINISHED;
      m_fBlinkTimer = 0.0f;
      FindButton(BAT)->SetColour(255, 255, 255, 0);
      FindButton(BOWL)->SetColour(255, 255, 255, 0);
    }
    break;
  // FINISHED and any other state clear g_waitForContinue every frame.
  default:
    g_waitForContinue = 0;
    break;
  }

  // Decisions wait while a page transition runs, so a computer's two seconds count only on a
  // settled page.
  if (!fe->IsTransitionRunning()) {
    if (m_iState == WAIT_FOR_CALL && computer_caller) {
      m_fDecisionTimer += frame_time;
      if (m_fDecisionTimer > DECISION_SECONDS) {
        // Same even-or-odd draw as the toss: even calls heads.
        const bool heads = crt_rand() % 1000 % 2 == 0;
        FindButton(heads ? HEADS : TAILS)->Highlight();
        FindButton(heads ? TAILS : HEADS)->Unhighlight();
        Toss(heads);
        m_iState = SHOW_COMPUTER_CALL;
        FindSprite(COIN)->SetName("feg\\coin_01.tga");
        m_fDecisionTimer = 0.0f;
      }
    } else if (m_iState == WAIT_FOR_CHOICE && computer_winner) {
      choice->SetZ(5);
      m_fDecisionTimer += frame_time;
      if (m_fDecisionTimer > DECISION_SECONDS) {
        const int r = crt_rand() % 1000;
        bool bat = true;
        // Outside unlimited matches the computer picks bat or bowl by an even-or-odd draw. In
        // unlimited matches it always bowls on PITCH_GREEN, draws on damp or wet pitches, and bats
        // on any other pitch. Example: r = 537 on a damp pitch gives bowl.
        if (!match_is_unlimited()) {
          bat = r % 2 == 0;
        } else if (g.pitch == PITCH_GREEN) {
          bat = false;
        } else if (g.pitch == PITCH_DAMP || g.pitch == PITCH_WET) {
          bat = r % 2 == 0;
        }
        FindButton(bat ? BAT : BOWL)->Highlight();
        FindButton(bat ? BOWL : BAT)->Unhighlight();
        Choose(bat);
        m_iState = SHOW_COMPUTER_CHOICE;
        m_fDecisionTimer = 0.0f;
      }
    } else if (m_iState == WAIT_FOR_CALL || m_iState == WAIT_FOR_CHOICE) {
      m_fDecisionTimer += frame_time;
    }
  }

  // The latch makes one press act once. It is re-armed only on a frame without FE_BUTTON_SELECT,
  // and OnSelect clears it.
  if (mask & FE_BUTTON_SELECT)
    OnSelect(x, y);
  else
    m_bSelectLatch = 1;
}

void CMSCoinToss::OnSelect(int, int) {
  if (!m_bSelectLatch) return;
  m_bSelectLatch = 0;
  if (m_iState == WAIT_FOR_CALL) {
    const bool heads = FindButton(HEADS)->IsHighlighted();
    // Nothing happens unless a coin is highlighted, and a person cannot call for a computer side.
    if ((!heads && !FindButton(TAILS)->IsHighlighted()) || IsComputer(m_iCaller)) return;
    Toss(heads);
    // A person's call skips SHOW_COMPUTER_CALL.
    m_iState = SPINNING;
    FindSprite(COIN)->SetName("feg\\coin_01.tga");
    m_fDecisionTimer = 0.0f;
  } else if (m_iState == WAIT_FOR_CHOICE) {
    const bool bat = FindButton(BAT)->IsHighlighted();
    // A person's choice needs BAT or BOWL highlighted and a human winner; it then ends the page at
    // once, without the blink.
    if ((!bat && !FindButton(BOWL)->IsHighlighted()) || IsComputer(m_iWinner)) return;
    Choose(bat);
    m_iState = FINISHED;
  }
}

void CMSCoinToss::TransitionIn() {
  // The decision timer restarts on every entry, but the rest of the reset below happens only while
  // a load is pending.
  m_fDecisionTimer = 0.0f;
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  // The latch starts cleared, so a select still held from the previous page is not taken as a
  // call.
  m_bSelectLatch = 0;
  m_bNotLastFrame = 1;
  m_iState = WAIT_FOR_CALL;
  m_iSpinCount = 0;
  // The pending flag is cleared here, so a later TransitionIn keeps the toss where it stands.
  fe->SetLoadPending(0);
  const int teams[2] = {g.team1, g.team2};
  for (int side = 0; side < 2; ++side) {
    FindSprite(side == 0 ? BADGE_1 : BADGE_2)->SetName(team_badge(teams[side]));
    CFEText* const name = FindText(side == 0 ? NAME_1 : NAME_2);
    name->SetText(side == 0 ? 121 : 332, fe_team_text(team_name_dotted_star, teams[side], ""));
    name->Centre();
  }
  // An offset of 0 sends the coin and panels off the page, as ShowCoin(false) would.
  for (const int sprite : {COIN, PANEL_1, PANEL_2}) FindSprite(sprite)->SetOffset(0, 0);
  ShowChoiceButtons(false);
  UnhighlightAll();
  FindSprite(SELECTION)->SetOffset(0, FE_HIDE_OFFSET);
  FindSprite(SELECTION)->SetColour(255, 255, 255, 0);
  CFEText* const choice = FindText(CHOICE_PROMPT);
  choice->SetText(249, " ");
  choice->SetOffset(FE_HIDE_OFFSET, 0);
  m_fDecisionTimer = m_fBlinkTimer = 0.0f;
  // Team 2 always calls, and it stands as winner until Toss decides.
  m_iCaller = g.team2;
  m_iWinner = g.team2;
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "%s to call HEADS or TAILS",
                m_iCaller < TEAM_COUNT ? team_code[m_iCaller] : "");
  CFEText* const call = FindText(CALL_PROMPT);
  call->SetText(216, prompt);
  call->Centre();
  // The bar is fitted after the prompt is set, because its width comes from the prompt's measured
  // text width.
  FitPromptBar(call->GetTextWidth());
}
