/*
 * Drives the player editor page for the squad player picked by g_editorTeam and g_squadsPlayer.
 * Init lays the page out from the static tables below. TransitionIn, only when the menu manager
 * has a load pending, fills the figures, the style texts, the ratings panel, the name box and the
 * 3D viewer. Each frame, Update raises the name plate while the box is being edited, and OnKeyUp
 * sends the arrow keys to its caret. OnSelect ends editing and acts on the first highlighted
 * button; only OK writes back, through StoreName. TransitionOut restores the main music and clears
 * the ratings panel unless the menu manager is fading out.
 */
#include "frontend/screens/player_editor.h"

#include "app/game_object.h"
#include "app/global.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/screens/squads.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sound/sound.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// These are the Windows virtual-key codes for the left and right arrows, compared against the key
// code that OnKeyUp receives.
constexpr int VK_LEFT_ARROW = 37;
constexpr int VK_RIGHT_ARROW = 39;
// This caps the name box at 15 characters. StoreName's buffer is one byte longer to hold the
// terminator.
constexpr int NAME_CHARS = 15;
constexpr int TEXT_X = 404;
constexpr int FIELD_X = 460;
constexpr int RATINGS_LAYOUT = 4;
// The name plate sprite takes this z while the name box is highlighted, and 0 otherwise (see
// Update).
constexpr int NAME_PLATE_EDITING_Z = 2;
constexpr int KIT_TEAMS = 12; // the national sides have a kit of their own

// The hit rects are smaller than the pictures. For example, OK draws 64x32 at (30,400) but reacts
// only inside 60x20 from the same corner.
const RECT OK_HIT = FERect(30, 400, 60, 20);
const RECT CANCEL_HIT = FERect(40, 430, 88, 20);

const MenuItemDef BUTTONS[] = {
    {.texture = "feg\\okay.tga",
     .x = 30,
     .y = 400,
     .width = 64,
     .height = 32,
     .type = ITEM_PICTURE,
     .font = 4,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 2,
     .hitRect = &OK_HIT,
     .role = CMSPlayerEditor::OK},
    {.texture = "feg\\cancel.tga",
     .x = 40,
     .y = 430,
     .width = 128,
     .height = 32,
     .type = ITEM_PICTURE,
     .font = 4,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 2,
     .hitRect = &CANCEL_HIT,
     .role = CMSPlayerEditor::CANCEL},
    fe_back_button(CMSPlayerEditor::BACK),
};

const SpriteDef SPRITES[] = {
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    FE_FRM3B,
    fe_still("feg\\pe_bg1.tga", 71, 97, 256, 256, 1),
    fe_still("feg\\pe_bg2.tga", 327, 97, 256, 256, 1),
    fe_still("feg\\pe_bg3.tga", 71, 353, 256, 128, 1),
    fe_still("feg\\pe_bg4.tga", 327, 353, 256, 128, 1),
    fe_still("feg\\pe_bg5.tga", 91, 481, 256, 32, 1),
    fe_still("feg\\pe_name.tga", 116, 111, 256, 64, 0, CMSPlayerEditor::NAME_PLATE),
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, CMSPlayerEditor::EMBLEM),
    fe_still("feg\\pe_title.tga", 52, 0, 256, 128, 3),
};

const TextEntryDef TEXT_ENTRIES[] = {
    {.rect = FERect(144, 116, 154, 12),
     .maxChars = NAME_CHARS,
     .font = 4,
     .mode = TEXT_ENTRY_TEXT,
     .colourIndex = 1,
     .red = 255,
     .green = 255,
     .blue = 255,
     .transparency = 255,
     .role = CMSPlayerEditor::NAME_BOX},
};

const TextDef TEXTS[] = {
    {.rect = FERect(396, 172, 158, 13),
     .text = " ",
     .font = 4,
     .colourIndex = 1,
     .z = 3,
     .role = CMSPlayerEditor::BATTING},
    {.rect = FERect(396, 278, 158, 13),
     .text = " ",
     .font = 4,
     .colourIndex = 1,
     .z = 3,
     .role = CMSPlayerEditor::BOWLING},
    {.rect = FERect(452, 384, 108, 12),
     .text = " ",
     .font = 4,
     .colourIndex = 1,
     .z = 3,
     .role = CMSPlayerEditor::FIELD},
};

using P = CMSPlayerEditor;
// Every figure shares the same 58x18 size, font, colour and z, and starts with the value -1; only
// its position and role differ. Best figures sit in the column at x 436 and averages at x 497;
// batting rows are at y 203 and 224, bowling rows at 309 and 330.
constexpr NumberDef figure(const int x, const int y, const P::Number role) {
  return NumberDef{
      .rect = FERect(x, y, 58, 18), .value = -1, .font = 4, .colourIndex = 7, .z = 3, .role = role};
}
const NumberDef NUMBERS[] = {
    figure(436, 203, P::BAT_BEST_1),  figure(497, 203, P::BAT_AVG_1),   figure(436, 224, P::BAT_BEST_2),
    figure(497, 224, P::BAT_AVG_2),   figure(436, 309, P::BOWL_BEST_1), figure(497, 309, P::BOWL_AVG_1),
    figure(436, 330, P::BOWL_BEST_2), figure(497, 330, P::BOWL_AVG_2),
};

// Both globals are set by the squads page. Callers treat a null result as no player to show or
// change.
PlayerRecord* edited_player() { return squad_player(g_editorTeam, g_squadsPlayer); }

} // namespace

// This does nothing when there is no box or the box is not highlighted, so arrow keys pressed
// while browsing the buttons leave the caret where it is.
void fe_name_box_key(CFETextEntry* const box, const int virtualKey) {
  if (box == nullptr || !box->IsHighlighted()) return;
  if (virtualKey == VK_LEFT_ARROW) box->CaretLeft();
  if (virtualKey == VK_RIGHT_ARROW) box->CaretRight();
}

void CMSPlayerEditor::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS,
                          .texts = TEXTS,
                          .sprites = SPRITES,
                          .numbers = NUMBERS,
                          .textEntries = TEXT_ENTRIES});
  // This must follow fe_build_layout, because the EMBLEM sprite it colours is created there.
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSPlayerEditor::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // This runs after the base update so the plate's z follows whatever highlight change that update
  // made in the same frame.
  FindSprite(NAME_PLATE)->SetZ(FindTextEntry(NAME_BOX)->IsHighlighted() ? NAME_PLATE_EDITING_Z : 0);
}

void CMSPlayerEditor::OnKeyUp(const int virtualKey) { fe_name_box_key(FindTextEntry(NAME_BOX), virtualKey); }

void CMSPlayerEditor::OnSelect(int, int) {
  // The latch lets a press act once. It is cleared at the end, so a held select does nothing more
  // until the latch is set again.
  if (!m_bSelectLatch) return;
  CFETextEntry* const box = FindTextEntry(NAME_BOX);
  // Any select ends editing the name, whichever button was hit.
  if (box->IsHighlighted()) box->Unhighlight();
  for (int i = 0; i < GetButtonCount(); ++i) {
    CMenuItem* const item = GetButton(i);
    if (!item->IsHighlighted()) continue;
    if (item->GetRole() == OK) {
      // The name is stored before GoBack, while this page's box still holds the typed text. CANCEL
      // goes back without storing.
      StoreName();
      MenuMgr()->GoBack();
    } else if (item->GetRole() == CANCEL) {
      MenuMgr()->GoBack();
    } else {
      // BACK and any other item run their own action. The loop stops after the first highlighted
      // item.
      item->Activate();
    }
    break;
  }
  m_bSelectLatch = 0;
}

void CMSPlayerEditor::Refresh() {
  const PlayerRecord* const p = edited_player();
  if (p == nullptr) return;
  char text[16];
  // Figures ending in _1 come from the Test career fields and those ending in _2 from the ODI
  // fields. The same text buffer is formatted twice, once for each best-bowling string.
  FindNumber(BAT_BEST_1)->SetValue(shown_best(p->test_high_score));
  FindNumber(BAT_AVG_1)->SetShortValue(p->test_bat_average);
  FindNumber(BAT_BEST_2)->SetValue(shown_best(p->odi_high_score));
  FindNumber(BAT_AVG_2)->SetShortValue(p->odi_bat_average);
  best_bowling_text(text, sizeof text, p->test_best_wickets, p->test_best_runs);
  FindNumber(BOWL_BEST_1)->SetText(text);
  FindNumber(BOWL_AVG_1)->SetShortValue(p->test_bowl_average);
  best_bowling_text(text, sizeof text, p->odi_best_wickets, p->odi_best_runs);
  FindNumber(BOWL_BEST_2)->SetText(text);
  FindNumber(BOWL_AVG_2)->SetShortValue(p->odi_bowl_average);
  FindText(BATTING)->SetText(TEXT_X, player_batting_words(*p));
  FindText(BOWLING)->SetText(TEXT_X, player_bowling_words(*p));
  // A null result leaves the FIELD text as it was.
  if (const char* const field = player_field_words(*p)) FindText(FIELD)->SetText(FIELD_X, field);
  // Each rating is shown as 4 minus the stored value. For example, agility 1 shows as 3 and
  // agility 4 shows as 0.
  MenuMgr()->SetTeamRatings(RATINGS_LAYOUT, 4 - p->agility, 4 - p->throwing, 4 - p->catching, 0, 0, 0, 1);
}

void CMSPlayerEditor::StoreName() {
  PlayerRecord* const p = edited_player();
  if (p == nullptr) return;
  char typed[NAME_CHARS + 1];
  FindTextEntry(NAME_BOX)->GetText(typed, sizeof typed);
  // An emptied box reads as one blank: the player keeps his name rather than losing it.
  if (std::strspn(typed, " ") == std::strlen(typed)) return;
  // The comparison stops at the size of the field, so a name that fills the field without a
  // terminator still compares. An unchanged name leaves name_edited as it was.
  if (std::strncmp(typed, p->name, sizeof p->name) == 0) return;
  // Zeroing the whole field first pads everything after the copied characters, so the copy needs
  // no terminator of its own.
  std::memset(p->name, 0, sizeof p->name);
  std::memcpy(p->name, typed, std::strlen(typed));
  p->name_edited = 1;
}

void CMSPlayerEditor::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // Only a transition with a load pending rebuilds the page. Later transitions just run the base
  // transition and keep what is already shown.
  if (!fe->IsLoadPending()) return;
  sound_front_end_music_mellow();
  Refresh();
  fe->SetLoadPending(0);
  const PlayerRecord* const p = edited_player();
  // The buffer is one byte longer than the record's name field. "%.*s" stops at the field size or
  // at a NUL, so a name filling the whole field still prints in full. With no player, the box gets
  // an empty string.
  char name[sizeof(PlayerRecord::name) + 1] = "";
  if (p != nullptr) std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof p->name), p->name);
  FindTextEntry(NAME_BOX)->SetText(name);
  g.kit_style = KIT_COLOURED;
  // The viewer is set up only when it is switched on, has loaded, and a player exists.
  if (fe->IsPlayerViewerOn() && GetViewerState()->loaded != 0 && p != nullptr) {
    // Only team indexes 0 to 11 load a batting kit texture; other teams skip the kit load.
    if (g_editorTeam >= 0 && g_editorTeam < KIT_TEAMS)
      LoadBattingKitTexture(theGAME(), g_editorTeam, KIT_UNIFORMS);
    player_viewer_set_face(0, g_editorTeam, g_squadsPlayer, 0, p->skin_tone);
    player_viewer_set_idle(1);
  }
}

void CMSPlayerEditor::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  // When FadeOut returns true, the music and the ratings panel are left as they are.
  if (fe->FadeOut()) return;
  sound_front_end_music_main();
  // This clears the ratings panel that Refresh filled: layout 1 with all zero values.
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
}

void CMSPlayerEditor::OnSetActive() {
  engine_recreate_vertex_shaders();
  CMenuScreen::OnSetActive();
}
