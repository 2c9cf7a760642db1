/*
 * Builds the main menu page from the constant tables below: five buttons, the frame and picture
 * sprites, and one number item whose text is set to a single space. Everything in TransitionIn
 * past the base call runs only while the manager has a load pending. It then renames the three
 * picture sprites to g_playerViewerTeam's set when that team has one, builds a face when the
 * player viewer is on, unhighlights every button, resets the tournament mode to single and clears
 * the pending load. Update forces the fade alpha to zero after each base update.
 */
#include "frontend/screens/main_menu.h"

#include "engine/engine.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/texture_manager.h"
#include "match/game_state.h"

namespace {

// TOP_PICTURE, LOWER_PICTURE and SMALL_PICTURE must stay consecutive and in this order, because
// TransitionIn picks each sprite's name by picture - TOP_PICTURE.
enum Sprite { EMBLEM, TOP_PICTURE, LOWER_PICTURE, SMALL_PICTURE };
enum Number { COUNTER };

struct TeamPictureSet {
  int team;
  const char* pictures[3];
};
// Only teams 0, 2, 5 and 7 have a set; for any other team TeamPictures returns null and the
// picture sprites keep the names they already have.
constexpr TeamPictureSet TEAM_PICTURES[] = {
    {0, {"feg\\aus01.tga", "feg\\aus02.tga", "feg\\aus03.tga"}},
    {2, {"feg\\eng01.tga", "feg\\eng02.tga", "feg\\eng03.tga"}},
    {5, {"feg\\nzl01.tga", "feg\\nzl02.tga", "feg\\nzl03.tga"}},
    {7, {"feg\\saf01.tga", "feg\\saf02.tga", "feg\\saf03.tga"}},
};

const MenuItemDef BUTTONS[] = {
    {.texture = "feg\\m_play.tga",
     .options = " ",
     .x = 364,
     .y = 256,
     .width = 128,
     .height = 32,
     .hitWidth = 103,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 2,
     .action = "PlayNow",
     .z = 2},
    {.texture = "feg\\m_game.tga",
     .options = " ",
     .x = 380,
     .y = 287,
     .width = 128,
     .height = 32,
     .hitWidth = 123,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 2,
     .action = "MainMenuToGameModes",
     .z = 2},
    {.texture = "feg\\m_optns.tga",
     .options = " ",
     .x = 371,
     .y = 317,
     .width = 128,
     .height = 32,
     .hitWidth = 92,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 2,
     .action = "GoToOptions",
     .z = 2},
    {.texture = "feg\\m_insdcn.tga",
     .options = " ",
     .x = 393,
     .y = 348,
     .width = 256,
     .height = 64,
     .hitWidth = 145,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 2,
     .action = "GoToInsideCN",
     .z = 2},
    {.texture = "feg\\sq_quit.tga",
     .x = 380,
     .y = 379,
     .width = 64,
     .height = 32,
     .hitWidth = 64,
     .hitHeight = 20,
     .font = 4,
     .labelColour = 2,
     .action = "QuitGame",
     .z = 3},
};

// Only the emblem and the three pictures get roles; the three pictures start with team 0's names.
const SpriteDef SPRITES[] = {
    fe_still("feg\\cn_bg.tga", 192, 112, 256, 256, 0, EMBLEM),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    fe_still("feg\\frm4.tga", 0, 224, 256, 256, 2),
    fe_spinner(2),
    fe_still("feg\\ball.tga", 0, 224, 256, 256, 3),
    fe_still("feg\\main_til.tga", 52, 0, 256, 128, 2),
    FE_FRM3B,
    fe_still("feg\\frm4b.tga", 0, 192, 32, 64, 2),
    fe_still("feg\\frm5.tga", 256, 352, 256, 128, 2),
    fe_still("feg\\frm6.tga", 512, 224, 128, 256, 2),
    fe_still("feg\\aus01.tga", 138, 0, 256, 256, 3, TOP_PICTURE),
    fe_still("feg\\aus02.tga", 138, 256, 256, 256, 1, LOWER_PICTURE),
    fe_still("feg\\aus03.tga", 10, 148, 128, 128, 1, SMALL_PICTURE),
    fe_still("feg\\demottl.tga", 640, 352, 128, 64, 0),
};

const NumberDef NUMBERS[] = {
    {.rect = FERect(600, 0, 20, 20), .value = 0, .font = 4, .colourIndex = 2, .z = 4, .role = COUNTER}};

} // namespace

const char* const* CMSMainMenu::TeamPictures(const int team) {
  // Linear search; the first set whose team matches wins.
  for (const TeamPictureSet& set : TEAM_PICTURES)
    if (set.team == team) return set.pictures;
  return nullptr;
}

void CMSMainMenu::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES, .numbers = NUMBERS});
  FindNumber(COUNTER)->SetText(" ");
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSMainMenu::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // Arriving without a pending load keeps the pictures and the current highlight as they were.
  if (!fe->IsLoadPending()) return;
  const char* const* const pictures = TeamPictures(g_playerViewerTeam);
  if (pictures != nullptr) {
    if (fe->IsPlayerViewerOn()) BuildPlayerFace(3, g_playerViewerTeam, 0, 0, 0);
    for (const Sprite picture : {TOP_PICTURE, LOWER_PICTURE, SMALL_PICTURE})
      FindSprite(picture)->SetName(pictures[picture - TOP_PICTURE]);
  }
  UnhighlightAll();
  g.tmnt_mode = TMNT_SINGLE;
  fe->SetLoadPending(0);
}

void CMSMainMenu::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // This runs after the base update, so the fade alpha is zero at the end of every frame this page
  // runs.
  MenuMgr()->SetFadeAlpha(0);
}
