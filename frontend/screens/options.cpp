/*
 * Builds the option hub and its three option pages from constant tables. When the hub is reached
 * with a load pending, it saves the settings. Each list page loads its items from FE_SETTINGS,
 * theGAME() and globals on arrival with a load pending, then calls Update once. Update copies the
 * choices back every frame and lights the bars of the highlighted item's row by raising them from
 * z 0 to z 3. The game and sound pages share one 29-sprite frame of six bar rows. The display page
 * builds 35 sprites with ten bar rows whose file names come from the row number.
 */
#include "frontend/screens/options.h"

#include "app/d3d_device.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "frontend/fe_actions.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/texture_manager.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"

#include <array>
#include <iterator>
#include <span>
#include <string>

namespace {

constexpr int OPTION_ROWS = 6;   // of the game and sound pages
constexpr int DISPLAY_ROWS = 10; // of the display page

constexpr int EMBLEM = OPTION_EMBLEM;
constexpr int ROW_BAR_1 = OPTION_ROW_BAR_1;
// There are two bar roles per row for six rows, so ROW_END_3 is ROW_BAR_1 + 12. The three end
// pieces of rows 3 to 5 follow it.
constexpr int ROW_END_3 = ROW_BAR_1 + 2 * OPTION_ROWS;

constexpr TextBlockDef label(const char* const text, const int x, const int y) {
  return TextBlockDef{.rect = FERect(x, y, 240, 13), .text = text, .font = 4, .colourIndex = 1, .z = 4};
}

// ---- "OPTIONS" ----------------------------------------------------------------------------------

constexpr MenuItemDef hub_button(const char* const texture, const int x, const int y, const int width,
                                 const char* const action, const int role) {
  return MenuItemDef{.texture = texture,
                     .x = x,
                     .y = y,
                     .width = width,
                     .height = 32,
                     .hitWidth = width,
                     .hitHeight = 20,
                     .font = 0,
                     .labelColour = 2,
                     .action = action,
                     .z = 2,
                     .role = role};
}

constexpr MenuItemDef HUB_BUTTONS[] = {
    hub_button("feg\\op_game.tga", 245, 181, 64, "GoToGameOptions", CMSOptions::GAME),
    hub_button("feg\\op_snd.tga", 257, 209, 128, "GoToSoundOptions", CMSOptions::SOUND),
    hub_button("feg\\op_cntrl.tga", 244, 238, 128, "GoToControllerOptions", CMSOptions::CONTROLLERS),
    hub_button("feg\\op_dsply.tga", 254, 265, 128, "GoToDisplayOptions", CMSOptions::DISPLAY),
    fe_back_button(CMSOptions::BACK),
};

const auto HUB_SPRITES =
    fe_rows<SpriteDef>(fe_hub_back(EMBLEM), fe_still("feg\\op_title.tga", 52, 0, 128, 128, 2),
                       fe_still("feg\\ball.tga", 0, 224, 256, 256, 3), FE_FRAME_RIM);

// ---- The two option lists ----------------------------------------------------------------------

// The frame of the game and sound pages: the row bars (z 0, under the page
// until lit), then the frame with the page's title.
std::array<SpriteDef, 29> option_list_sprites(const char* const title) {
  static const char* const BAR_A[OPTION_ROWS] = {"feg\\op_bar1a.tga", "feg\\op_bar2a.tga",
                                                 "feg\\op_bar3a.tga", "feg\\op_bar4a.tga",
                                                 "feg\\op_bar5a.tga", "feg\\op_bar6a.tga"};
  static const char* const BAR_B[OPTION_ROWS] = {"feg\\op_bar1b.tga", "feg\\op_bar2b.tga",
                                                 "feg\\op_bar3b.tga", "feg\\op_bar4b.tga",
                                                 "feg\\op_bar5b.tga", "feg\\op_bar6b.tga"};
  static const char* const BAR_END[3] = {"feg\\op_bar3c.tga", "feg\\op_bar4c.tga", "feg\\op_bar5c.tga"};
  std::array<SpriteDef, 29> sprites{};
  int n = 0;
  for (int r = 0; r < OPTION_ROWS; ++r) {
    // Row r sits at y 184 + 22r; for example, r = 2 gives 228, the y of the first end piece.
    sprites[n++] = fe_still(BAR_A[r], 156, 184 + 22 * r, 256, 64, 0, ROW_BAR_1 + 2 * r);
    sprites[n++] = fe_still(BAR_B[r], 412, 184 + 22 * r, 64, 32, 0, ROW_BAR_1 + 2 * r + 1);
  }
  for (int k = 0; k < 3; ++k)
    sprites[n++] = fe_still(BAR_END[k], 476, 228 + 22 * k, 32, 32, 0, ROW_END_3 + k);
  sprites[n++] = fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 1, EMBLEM);
  sprites[n++] = FE_FRM1;
  sprites[n++] = FE_FRM2;
  sprites[n++] = FE_FRM3;
  sprites[n++] = FE_FRM4;
  sprites[n++] = fe_still(title, 52, 0, 256, 128, 2);
  sprites[n++] = fe_still("feg\\op_incr1.tga", 111, 115, 256, 256, 2);
  sprites[n++] = fe_still("feg\\op_incr2.tga", 367, 115, 128, 256, 2);
  sprites[n++] = fe_still("feg\\op_incr3.tga", 495, 205, 32, 128, 2);
  sprites[n++] = fe_still("feg\\op_incr4.tga", 238, 371, 128, 32, 2);
  sprites[n++] = FE_FRM3B;
  sprites[n++] = FE_FRM4B;
  sprites[n++] = FE_FRM5;
  sprites[n++] = FE_FRM6;
  return sprites;
}

// Row r's bars raised to z, or put back under the page.
void set_row_z(CMenuScreen& page, const int row, const bool ends, const int z) {
  // Row is 1-based; for example, row 3 uses roles ROW_BAR_1 + 4 and ROW_BAR_1 + 5, plus ROW_END_3
  // when ends is true.
  page.FindSprite(ROW_BAR_1 + 2 * (row - 1))->SetZ(z);
  page.FindSprite(ROW_BAR_1 + 2 * (row - 1) + 1)->SetZ(z);
  // The display page passes false: its ten rows use roles ROW_BAR_1 to ROW_BAR_1 + 19, so from row
  // 7 on they take the roles starting at ROW_END_3.
  if (ends && row >= 3 && row <= 5) page.FindSprite(ROW_END_3 + row - 3)->SetZ(z);
}

// A list page's bars: those of the row of the highlighted item (items[i] lights row rows[i]) lit.
void light_rows(CMenuScreen& page, const std::span<const int> rows) {
  // Every row goes down first, so only the highlighted item's row stays raised.
  for (int row = 1; row <= OPTION_ROWS; ++row) set_row_z(page, row, true, 0);
  // Only items 0 to rows.size() - 1 are checked, so any later item, such as the sound volumes,
  // never lights a row.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (page.FindButton(static_cast<int>(i))->IsHighlighted()) set_row_z(page, rows[i], true, 3);
}

// ---- "GAMEOPTIONS" ------------------------------------------------------------------------------

constexpr RECT GAME_HITS[] = {FERect(169, 184, 265, 20), FERect(169, 206, 265, 20), FERect(169, 228, 265, 20),
                              FERect(169, 249, 265, 20), FERect(169, 271, 265, 20)};

constexpr MenuItemDef game_option(const int y, const char* const options, const char* const action,
                                  const RECT* const hit, const int role) {
  return MenuItemDef{.options = options,
                     .x = 324,
                     .y = y,
                     .width = 100,
                     .height = 13,
                     .type = ITEM_CYCLE,
                     .font = 4,
                     .labelColour = 3,
                     .action = action,
                     .z = 4,
                     .hitRect = hit,
                     .role = role};
}

constexpr MenuItemDef GAME_BUTTONS[] = {
    game_option(187, "Easy|*Normal|Hard|", "ChangeDifficulty", &GAME_HITS[0], CMSGameOptions::SKILL),
    game_option(209, "On|Off|", "DefaultFunction", &GAME_HITS[1], CMSGameOptions::WEATHER),
    game_option(231, "Off|On|", "ChangePitchVariations", &GAME_HITS[2], CMSGameOptions::PITCH),
    game_option(252, "Skip|View|", "ChangeViewCPUMatches", &GAME_HITS[3], CMSGameOptions::CPU_MATCHES),
    game_option(274, "Skip|View|", "ChangeViewCoinToss", &GAME_HITS[4], CMSGameOptions::COIN_TOSS),
    fe_back_button(CMSGameOptions::BACK),
};

constexpr TextBlockDef GAME_LABELS[] = {label("SKILL LEVEL", 256, 187), label("WEATHER", 267, 209),
                                        label("PITCH VARIATIONS", 211, 231), label("CPU MATCHES", 237, 252),
                                        label("COIN TOSS", 254, 274)};

// The row each item lights, in the order of Item.
constexpr int GAME_ROWS[] = {1, 2, 3, 4, 5};

// ---- "SOUNDOPTIONS" -----------------------------------------------------------------------------

constexpr RECT SOUND_HITS[] = {FERect(169, 228, 170, 20), FERect(169, 249, 170, 20),
                               FERect(169, 271, 170, 20)};
constexpr char SWITCH_OPTIONS[] = " On | Off |";
constexpr char VOLUME_OPTIONS[] = "Mute|1|2|3|4|Max|";

constexpr MenuItemDef sound_switch(const int y, const char* const action, const RECT* const hit,
                                   const int role) {
  return MenuItemDef{.options = SWITCH_OPTIONS,
                     .x = 274,
                     .y = y,
                     .width = 100,
                     .height = 13,
                     .type = ITEM_CYCLE,
                     .font = 4,
                     .labelColour = 3,
                     .action = action,
                     .z = 4,
                     .hitRect = hit,
                     .role = role};
}

// Volumes cycle with arrows, and each volume is given its own arrowRise.
constexpr MenuItemDef sound_volume(const int y, const char* const action, const int arrowRise,
                                   const int role) {
  return MenuItemDef{.options = VOLUME_OPTIONS,
                     .x = 374,
                     .y = y,
                     .width = 35,
                     .height = 13,
                     .type = ITEM_CYCLE_ARROWS,
                     .font = 4,
                     .labelColour = 3,
                     .action = action,
                     .z = 4,
                     .arrowRise = arrowRise,
                     .role = role};
}

constexpr MenuItemDef SOUND_BUTTONS[] = {
    sound_switch(231, "ToggleFECommentary", &SOUND_HITS[0], CMSSoundOptions::COMMENTARY),
    sound_switch(252, "ToggleFESFX", &SOUND_HITS[1], CMSSoundOptions::EFFECTS),
    sound_switch(274, "ToggleFEMusic", &SOUND_HITS[2], CMSSoundOptions::MUSIC),
    sound_volume(231, "CommentaryVolume", -3, CMSSoundOptions::COMMENTARY_VOLUME),
    sound_volume(252, "SoundFXVolume", -2, CMSSoundOptions::EFFECTS_VOLUME),
    fe_back_button(CMSSoundOptions::BACK),
};

constexpr TextBlockDef SOUND_LABELS[] = {label("COMMENTARY", 211, 231), label("SOUND", 255, 252),
                                         label("MUSIC", 260, 274)};

// The switches light rows 3 to 5; the volumes light no row.
constexpr int SOUND_ROWS[] = {3, 4, 5};

// ---- "DISPLAYOPTIONS" ---------------------------------------------------------------------------

constexpr int ROW_A_X[DISPLAY_ROWS] = {145, 123, 108, 102, 101, 103, 112, 126, 150, 185};
constexpr int ROW_B_X[DISPLAY_ROWS] = {401, 379, 364, 358, 356, 359, 368, 382, 406, 441};

std::array<SpriteDef, 35> display_sprites() {
  // The names are built once and kept static, because fe_still is given c_str() pointers that must
  // outlive the returned definitions. For example, r = 0 gives "feg\\10sl_01a.tga" and r = 9 gives
  // "feg\\10sl_10b.tga".
  static const std::array<std::array<std::string, 2>, DISPLAY_ROWS> names = [] {
    std::array<std::array<std::string, 2>, DISPLAY_ROWS> out{};
    for (int r = 0; r < DISPLAY_ROWS; ++r) {
      const std::string row = (r + 1 < 10 ? "0" : "") + std::to_string(r + 1);
      out[r] = {"feg\\10sl_" + row + "a.tga", "feg\\10sl_" + row + "b.tga"};
    }
    return out;
  }();
  // The array is filled exactly: 15 fixed sprites plus two bars for each of the ten rows make 35.
  std::array<SpriteDef, 35> sprites{};
  int n = 0;
  sprites[n++] = fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 1, EMBLEM);
  sprites[n++] = FE_FRM1;
  sprites[n++] = FE_FRM2;
  sprites[n++] = FE_FRM3;
  sprites[n++] = FE_FRM4;
  sprites[n++] = fe_still("feg\\do_title.tga", 52, 0, 256, 128, 2);
  sprites[n++] = FE_FRM3B;
  sprites[n++] = FE_FRM4B;
  sprites[n++] = FE_FRM5;
  sprites[n++] = FE_FRM6;
  sprites[n++] = fe_still("feg\\10slot_1.tga", 45, 60, 256, 256, 2);
  sprites[n++] = fe_still("feg\\10slot_2.tga", 301, 60, 256, 256, 2);
  sprites[n++] = fe_still("feg\\10slot_3.tga", 557, 92, 64, 256, 2);
  sprites[n++] = fe_still("feg\\10slot_4.tga", 45, 316, 256, 128, 2);
  sprites[n++] = fe_still("feg\\10slot_5.tga", 301, 316, 256, 128, 2);
  for (int r = 0; r < DISPLAY_ROWS; ++r) {
    const int y = 124 + 22 * r;
    sprites[n++] = fe_still(names[r][0].c_str(), ROW_A_X[r], y, 256, 64, 0, ROW_BAR_1 + 2 * r);
    // The second bar of rows 1, 2 and 9 is 128 by 32, that of row 10 is 64 by 32, and every other
    // row's is 256 by 64.
    const bool narrow = r == 0 || r == 1 || r == 8;
    const int w = r == 9 ? 64 : (narrow ? 128 : 256);
    const int h = r == 9 || narrow ? 32 : 64;
    sprites[n++] = fe_still(names[r][1].c_str(), ROW_B_X[r], y, w, h, 0, ROW_BAR_1 + 2 * r + 1);
  }
  return sprites;
}

// Rect i belongs to the item with role i. The rects are not in y order: rect 4 sits at y 277, next
// to item 4's option at 280.
constexpr RECT DISPLAY_HITS[] = {
    FERect(145, 124, 300, 20), FERect(123, 146, 375, 20), FERect(108, 168, 405, 20),
    FERect(102, 189, 435, 20), FERect(127, 277, 445, 20), FERect(103, 233, 435, 20),
    FERect(112, 255, 425, 20), FERect(101, 211, 405, 20), FERect(150, 299, 375, 20)};

// The role equals the item's index, and items 0 to 2 start out highlighted.
constexpr MenuItemDef display_option(const int item, const int y, const char* const options,
                                     const char* const action) {
  return MenuItemDef{.options = options,
                     .x = 324,
                     .y = y,
                     .width = 100,
                     .height = 13,
                     .type = ITEM_CYCLE,
                     .state = item <= 2 ? ITEM_STATE_HIGHLIGHTED : ITEM_STATE_NORMAL,
                     .font = 4,
                     .labelColour = 3,
                     .action = action,
                     .z = 4,
                     .hitRect = &DISPLAY_HITS[item],
                     .role = item};
}

// Option index 1 means 32-bit; Update stores 16 for anything else.
constexpr char DEPTH_OPTIONS[] = "16|32|";
constexpr char LOW_MEMORY_DEPTH_OPTIONS[] = "16|";

constexpr MenuItemDef DISPLAY_BUTTONS[] = {
    display_option(0, 127, "640 x 480|800 x 600|1024 x 768|1280 x 1024|1600 x 1200|", "ChangeResolution"),
    display_option(1, 149, "Low|Medium|High|", "ChangeGameDetailLevel"),
    display_option(2, 171, DEPTH_OPTIONS, "DefaultFunction"),
    display_option(3, 192, "Point|Bilinear|Trilinear|Anisotropic|", "ChangeTextureFilterMode"),
    display_option(4, 280, "Off|On|", "DefaultFunction"),
    display_option(5, 236, "Off|Simple|Detailed|", "ChangeShadowMode"),
    display_option(6, 258, "Compressed|16|32|", "ChangeTextureMode"),
    display_option(7, 214, "Off|2x|Quincunx|4x|", "ToggleAntialiasing"),
    display_option(8, 302, "Simple|Detailed|", "ToggleRunRadar"),
    fe_back_button(CMSDisplayOptions::BACK),
};

constexpr TextBlockDef DISPLAY_LABELS[] = {
    label("RESOLUTION", 206, 127),
    label("MODEL DETAIL", 194, 149),
    label("COLOUR DEPTH", 188, 171),
    label("FILTER MODE", 205, 192),
    label("FULL SCREEN ANTIALIASING", 118, 214),
    label("SHADOWS", 216, 236),
    label("TEXTURE MODE", 191, 258),
    label("VIDEO SCREENS", 186, 280),
    label("RUN RADAR", 210, 302),
    label(" ", 216, 324),
};

struct ScreenMode {
  int16_t width, height;
};
// Indexed by the resolution item's option index, in the same order as its option text.
constexpr ScreenMode SCREEN_MODES[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
constexpr int SCREEN_MODE_COUNT = static_cast<int>(std::size(SCREEN_MODES));

// The display mode an item option stands for, from a stored width.
int mode_of_width(const int width) {
  for (int mode = SCREEN_MODE_COUNT - 1; mode > 0; --mode)
    if (SCREEN_MODES[mode].width == width) return mode;
  return 0;
}

// The first mode the device offers from the given one on; the mode itself when it offers none.
int offered_mode_from(const int mode) {
  for (int step = 0; step < SCREEN_MODE_COUNT; ++step) {
    const int candidate = (mode + step) % SCREEN_MODE_COUNT;
    if (IsResolutionSupported(candidate)) return candidate;
  }
  return mode;
}

} // namespace

// ---- "OPTIONS" ----------------------------------------------------------------------------------

void CMSOptions::Init() {
  fe_build_layout(*this, {.buttons = HUB_BUTTONS, .sprites = HUB_SPRITES});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSOptions::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  // Whatever changed on the option pages is kept from here on.
  save_settings_from_fe();
  fe->SetLoadPending(0);
  UnhighlightAll();
}

// ---- "GAMEOPTIONS" ------------------------------------------------------------------------------

void CMSGameOptions::Init() {
  const auto sprites = option_list_sprites("feg\\go_title.tga");
  fe_build_layout(*this, {.buttons = GAME_BUTTONS, .sprites = sprites, .textBlocks = GAME_LABELS});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSGameOptions::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  light_rows(*this, GAME_ROWS);
  // Option 0 ("On") stores 1; any other option stores 0.
  FE_SETTINGS.weather = FindButton(WEATHER)->GetCyclableTextItem() == 0 ? 1 : 0;
  const int skill = FindButton(SKILL)->GetCyclableTextItem();
  // Options 0 and 1 map to themselves; any other value, including -1, becomes 2.
  skill_level = skill == 0 ? 0 : (skill == 1 ? 1 : 2);
  FE_SETTINGS.skilllevel = static_cast<uint8_t>(skill_level);
}

void CMSGameOptions::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  m_bSelectLatch = 0;
  // A stored skill above 2 keeps the current skill_level, and the item is set only when
  // skill_level is in 0 to 2.
  if (FE_SETTINGS.skilllevel <= 2) skill_level = FE_SETTINGS.skilllevel;
  if (skill_level >= 0 && skill_level <= 2) FindButton(SKILL)->SetCurrentOption(skill_level);
  // This is the inverse of Update's mapping, so a non-zero weather setting shows option 0.
  FindButton(WEATHER)->SetCurrentOption(FE_SETTINGS.weather != 0 ? 0 : 1);
  FindButton(PITCH)->SetCurrentOption(FE_SETTINGS.pitchvariations != 0 ? 1 : 0);
  FindButton(CPU_MATCHES)->SetCurrentOption(g.view_cpu_matches != 0 ? 1 : 0);
  FindButton(COIN_TOSS)->SetCurrentOption(FE_SETTINGS.viewcointoss != 0 ? 1 : 0);
  UnhighlightAll();
  fe->SetLoadPending(0);
  // Update runs once the load is done, so the loaded options are written back to the settings at
  // once.
  Update(0, 0, 0, 0);
}

// ---- "SOUNDOPTIONS" -----------------------------------------------------------------------------

void CMSSoundOptions::Init() {
  const auto sprites = option_list_sprites("feg\\so_title.tga");
  fe_build_layout(*this, {.buttons = SOUND_BUTTONS, .sprites = sprites, .textBlocks = SOUND_LABELS});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSSoundOptions::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  light_rows(*this, SOUND_ROWS);
}

void CMSSoundOptions::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  m_bSelectLatch = 0;
  const MatchSoundState& sound = theGAME()->sound;
  FindButton(COMMENTARY)->SetCurrentOption(sound.commentary_off != 0 ? 1 : 0);
  FindButton(EFFECTS)->SetCurrentOption(sound.effects_off != 0 ? 1 : 0);
  FindButton(MUSIC)->SetCurrentOption(sound.music_off != 0 ? 1 : 0);
  FindButton(COMMENTARY_VOLUME)->SetCurrentOption(FE_SETTINGS.commentary_volume);
  FindButton(EFFECTS_VOLUME)->SetCurrentOption(FE_SETTINGS.sfx_volume);
  UnhighlightAll();
  fe->SetLoadPending(0);
  Update(0, 0, 0, 0);
}

// ---- "DISPLAYOPTIONS" ---------------------------------------------------------------------------

int CMSDisplayOptions::RowOfItem(const int item) {
  // The Back button and any unknown item give 0, meaning no row.
  switch (item) {
  case RESOLUTION:
    return 1;
  case DETAIL:
    return 2;
  case DEPTH:
    return 3;
  case FILTER:
    return 4;
  case ANTIALIASING:
    return 5;
  case SHADOWS:
    return 6;
  case TEXTURES:
    return 7;
  case VIDEO_SCREENS:
    return 8;
  case RUN_RADAR:
    return 9;
  default:
    return 0;
  }
}

void CMSDisplayOptions::Init() {
  const auto sprites = display_sprites();
  fe_build_layout(*this, {.buttons = DISPLAY_BUTTONS, .sprites = sprites, .textBlocks = DISPLAY_LABELS});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSDisplayOptions::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // All ten rows go down first. RowOfItem never returns 10, so row 10 stays down.
  for (int row = 1; row <= DISPLAY_ROWS; ++row) set_row_z(*this, row, false, 0);
  for (int item = RESOLUTION; item < BACK; ++item) {
    const int row = RowOfItem(item);
    if (row != 0 && FindButton(item)->IsHighlighted()) set_row_z(*this, row, false, 3);
  }
  const int mode = FindButton(RESOLUTION)->GetCyclableTextItem();
  // An option index out of range falls back to 640 by 480.
  const ScreenMode& size = SCREEN_MODES[mode >= 0 && mode < SCREEN_MODE_COUNT ? mode : 0];
  FE_SETTINGS.reswidth = size.width;
  FE_SETTINGS.resheight = size.height;
  // The detail option index itself is stored, not the reversed level TransitionIn reads from
  // display.detail_level.
  FE_SETTINGS.resdetail = static_cast<uint8_t>(FindButton(DETAIL)->GetCyclableTextItem());
  FE_SETTINGS.resdepth = FindButton(DEPTH)->GetCyclableTextItem() == 1 ? 32 : 16;
  const int screens = FindButton(VIDEO_SCREENS)->GetCyclableTextItem() != 0 ? 1 : 0;
  theGAME()->display.video_screens = screens;
  FE_SETTINGS.videoscreens = static_cast<uint8_t>(screens);
}

void CMSDisplayOptions::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuItem* const depth = FindButton(DEPTH);
  // This check runs on every arrival, before the pending-load test. The depth options are replaced
  // only when their count no longer matches the memory case.
  const bool low_memory = Global::GetVideoMemory() < LOW_VIDEO_MEMORY_MB;
  if (depth->GetOptionCount() != (low_memory ? 1 : 2))
    depth->SetOptions(low_memory ? LOW_MEMORY_DEPTH_OPTIONS : DEPTH_OPTIONS);
  if (low_memory) FE_SETTINGS.resdepth = 16;

  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  m_bSelectLatch = 0;
  fe->SetLoadPending(0);
  const DisplayOptions& display = theGAME()->display;
  // A stored mode the device does not offer (settings from another machine) shows the next one it does.
  FindButton(RESOLUTION)->SetCurrentOption(offered_mode_from(mode_of_width(FE_SETTINGS.reswidth)));
  // The order is reversed: detail level 0 shows option 2, level 2 shows option 0, and any other
  // level shows option 1.
  FindButton(DETAIL)->SetCurrentOption(display.detail_level == 0 ? 2 : (display.detail_level == 2 ? 0 : 1));
  depth->SetCurrentOption(FE_SETTINGS.resdepth != 16 ? 1 : 0);
  const int filter = display.filter_mode;
  // Filter modes 0, 2 and 3 show as themselves; any other value, including 1, shows option 1.
  FindButton(FILTER)->SetCurrentOption(filter == 0 || filter == 2 || filter == 3 ? filter : 1);
  FindButton(VIDEO_SCREENS)->SetCurrentOption(display.video_screens != 0 ? 1 : 0);
  FindButton(SHADOWS)->SetCurrentOption(
      display.shadow_mode == 0 || display.shadow_mode == 2 ? display.shadow_mode : 1);
  const int textures = texture_get_format_mode();
  FindButton(TEXTURES)->SetCurrentOption(textures == 0 || textures == 2 ? textures : 1);
  const int aa = FE_SETTINGS.antialiasing;
  // Antialiasing 2, 3 and 4 show options 1, 2 and 3; any other value shows option 0 ("Off").
  FindButton(ANTIALIASING)->SetCurrentOption(aa == 2 ? 1 : (aa == 3 ? 2 : (aa == 4 ? 3 : 0)));
  // A run_radar of 0 shows option 1 ("Detailed"); any other value shows option 0.
  FindButton(RUN_RADAR)->SetCurrentOption(display.run_radar == 0 ? 1 : 0);
  UnhighlightAll();
}
