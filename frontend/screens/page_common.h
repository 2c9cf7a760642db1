// What the pages share: building a page from its layout tables, the frame
// every page wears, the teams' badges, which teams may be picked, and a few
// small element moves that many pages make.
#pragma once

#include "frontend/page_layout.h"
#include "frontend/screens/screens.h" // IsTeamUnlocked
#include "frontend/texture_manager.h"
#include "match/teams.h" // TEAM_COUNT

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

class CMenuScreen;
class CFESprite;

inline constexpr int g_panelTransparency = 232; // the faint emblem behind every page
inline constexpr int FE_HIDE_OFFSET = 512;      // pixels an element is moved to hide it off the page

// Frees the page's elements and builds the tables of the layout, each array
// as large as its table plus the extra rows the page adds itself.
void fe_build_layout(CMenuScreen& page, const FEPageLayout& layout, int extraTexts = 0,
                     int extraTextBlocks = 0);

// One layout table from its parts in order: single rows and the arrays of
// the shared pieces below.
template <class Part> struct FERowsIn : std::integral_constant<std::size_t, 1> {};
template <class Def, std::size_t N>
struct FERowsIn<std::array<Def, N>> : std::integral_constant<std::size_t, N> {};
template <class Def, class... Parts>
constexpr std::array<Def, (FERowsIn<Parts>::value + ...)> fe_rows(const Parts&... parts) {
  std::array<Def, (FERowsIn<Parts>::value + ...)> rows{};
  std::size_t next = 0;
  const auto put = [&rows, &next](const auto& part) {
    if constexpr (FERowsIn<std::remove_cvref_t<decltype(part)>>::value == 1 &&
                  std::is_same_v<std::remove_cvref_t<decltype(part)>, Def>)
      rows[next++] = part;
    else
      for (const Def& row : part) rows[next++] = row;
  };
  (put(parts), ...);
  return rows;
}

// A still sprite of the page frame and its pictures.
constexpr SpriteDef fe_still(const char* const texture, const int x, const int y, const int width,
                             const int height, const int z, const int role = FE_NO_ROLE) {
  return SpriteDef{
      .texture = texture, .rect = FERect(x, y, width, height), .size = width, .z = z, .role = role};
}

// The pieces of the frame every page wears, where most pages put them: the
// top three, frm3b the right edge's lower part, and frm4 to frm6 the bottom
// and sides of the pages framed all round.
inline constexpr SpriteDef FE_FRM1 = fe_still("feg\\frm1.tga", 0, 0, 256, 256, 1);
inline constexpr SpriteDef FE_FRM2 = fe_still("feg\\frm2.tga", 256, 0, 256, 256, 1);
inline constexpr SpriteDef FE_FRM3 = fe_still("feg\\frm3.tga", 512, 0, 128, 256, 1);
inline constexpr SpriteDef FE_FRM3B = fe_still("feg\\frm3b.tga", 608, 224, 32, 128, 2);
inline constexpr SpriteDef FE_FRM4 = fe_still("feg\\frm4.tga", 0, 224, 256, 256, 1);
inline constexpr SpriteDef FE_FRM4B = fe_still("feg\\frm4b.tga", 0, 192, 32, 64, 1);
inline constexpr SpriteDef FE_FRM5 = fe_still("feg\\frm5.tga", 256, 352, 256, 128, 1);
inline constexpr SpriteDef FE_FRM6 = fe_still("feg\\frm6.tga", 512, 224, 128, 256, 1);
// The frame's lower pieces in the order the pages framed all round draw them.
inline constexpr std::array<SpriteDef, 4> FE_FRAME_RIM = {FE_FRM3B, FE_FRM4B, FE_FRM5, FE_FRM6};

// The back button in the top left corner: it goes back one page.
constexpr MenuItemDef fe_back_button(const int role = FE_NO_ROLE) {
  return MenuItemDef{.texture = "feg\\back.tga",
                     .x = 12,
                     .y = 12,
                     .width = 64,
                     .height = 32,
                     .font = 4,
                     .labelColour = 4,
                     .action = "GoBackOne",
                     .z = 4,
                     .role = role};
}

// The help bar: a left cap, a middle piece the page may stretch, a right cap.
inline constexpr int FE_BAR_PIECES = 3;
inline constexpr int FE_BAR_MIDDLE = 1; // the middle piece's role is the bar's role plus this
struct FEHelpBar {
  int x = 0, y = 0;   // the left cap's top left, pixels
  int middle = 0;     // the middle piece's width, pixels
  int right = 0;      // the right cap's x; 0 puts it where the middle ends
  int capHeight = 33; // of both caps; the middle is 32 high
  int z = 0;
  int role = FE_NO_ROLE; // the left cap's; the middle and the right cap take the next two
};
constexpr std::array<SpriteDef, FE_BAR_PIECES> fe_help_bar(const FEHelpBar& bar) {
  const auto next = [&bar](const int piece) {
    return bar.role == FE_NO_ROLE ? FE_NO_ROLE : bar.role + piece;
  };
  const int right = bar.right != 0 ? bar.right : bar.x + 32 + bar.middle;
  return {fe_still("feg\\helpbr_1.tga", bar.x, bar.y, 32, bar.capHeight, bar.z, next(0)),
          fe_still("feg\\helpbr_2.tga", bar.x + 32, bar.y, bar.middle, 32, bar.z, next(FE_BAR_MIDDLE)),
          fe_still("feg\\helpbr_3.tga", right, bar.y, 32, bar.capHeight, bar.z, next(2))};
}

// The fielding switch of a set-up page's side, the bar behind it, and how far
// the page stretches the bar's middle.
inline constexpr char FE_FIELDING_OPTIONS[] = "Auto Fielding|Manual Fielding|";
inline constexpr float FE_FIELDING_BAR_SCALE = 2.5625f;
constexpr MenuItemDef fe_fielding_switch(const int x, const int y, const int labelColour,
                                         const char* const action, const int role) {
  return MenuItemDef{.options = FE_FIELDING_OPTIONS,
                     .x = x,
                     .y = y,
                     .width = 99,
                     .height = 15,
                     .type = ITEM_CYCLE_ARROWS,
                     .font = 4,
                     .labelColour = labelColour,
                     .action = action,
                     .z = 4,
                     .arrowRise = -2,
                     .role = role};
}
constexpr std::array<SpriteDef, FE_BAR_PIECES> fe_fielding_bar(const int x, const int y, const int z,
                                                               const int role) {
  return fe_help_bar({.x = x, .y = y, .middle = 82, .z = z, .role = role});
}

// The controller icon of pad 0 or 1 on a set-up page: the arrows step it
// between the sides (SetOffset by the side).
constexpr MenuItemDef fe_pad_icon(const int pad, const int x, const int y, const int z, const int role) {
  return MenuItemDef{.texture = pad == 0 ? "feg\\pn_ctrl1.tga" : "feg\\pn_ctrl2.tga",
                     .x = x,
                     .y = y,
                     .width = 64,
                     .height = 64,
                     .type = ITEM_PICTURE_ARROWS,
                     .hitHeight = 20,
                     .action = "DefaultFunction",
                     .z = z,
                     .role = role};
}

// The spinning ball in the top right corner of the frame.
constexpr SpriteDef fe_spinner(const int z) {
  return SpriteDef{.texture = "feg\\spin_01.tga",
                   .rect = FERect(460, 10, 128, 128),
                   .size = 128,
                   .frames = 12,
                   .mode = SPRITE_ANIMATED,
                   .framesPerSecond = 10,
                   .z = z,
                   .animation = &g_spinnerFrames};
}

// The back of the hub pages (the options, the game modes, inside the game):
// the emblem, the frame's upper pieces and the spinner.
constexpr std::array<SpriteDef, 6> fe_hub_back(const int emblemRole) {
  return {fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, emblemRole),
          FE_FRM1,
          FE_FRM2,
          FE_FRM3,
          FE_FRM4,
          fe_spinner(2)};
}

// The faint emblem at the back of a page: white at the panel transparency.
void fe_colour_emblem(CFESprite* emblem);

// ---- Teams -------------------------------------------------------------------------------------

// The pages' own spellings of the team names, TEAM_COUNT entries by team id;
// the match's are in match/teams.h.  fe_team_text gives outside for an id
// outside 0..19.
using FETeamNames = std::array<const char*, TEAM_COUNT>;
extern const FETeamNames team_name_dotted;      // "A.T. ENGLAND", "ALL STAR SQUAD"
extern const FETeamNames team_name_dotted_star; // "A.T. ENGLAND", "ALL STAR": the coin toss
extern const FETeamNames team_name_at;          // "AT NEW ZEALAND": the Test series headline
extern const FETeamNames team_name_all_time;    // "All Time England": the champions
const char* fe_team_text(const FETeamNames& names, int team, const char* outside);
// A team's name as the team item and the conditions pages print it
// (team_name_dotted); "" outside 0..19.
const char* fe_team_name(int team);
// The badge of a team 0..19 ("feg\tb_aus.tga" ...); the default picture outside.
const char* team_badge(int team);
// The badge of a locked team, or the ordinary badge for a team that has none.
const char* team_locked_badge(int team);
// IsTeamUnlocked is on the screens' face (screens.h).
// The text naming what opens a locked team; null for an open one.
const char* team_unlock_hint(int team);

// ---- Pads -------------------------------------------------------------------------------------

struct PadHolder;
// The pads' holder, the first word of the engine's part of the game object;
// it holds no input manager until the engine opens the pads.
PadHolder* fe_pad_holder();
// A pad's kind: -1 not set up (no pads yet), 0 the keyboard, 1 a controller.
int fe_pad_type(int pad);
// Whether both pads are on the keyboard: then only the first can take part.
bool fe_both_pads_keyboard();
// The pad icons' pictures (found by role): a controller's or the keyboard's, by each pad's kind.
void fe_show_pad_kinds(CMenuScreen& page, int icon1, int icon2);
// The pad icons at their sides' offsets, yellow while highlighted; the second
// greyed and refused while both pads are on the keyboard.
void fe_place_pad_icons(CMenuScreen& page, int icon1, int icon2, int offset1, int offset2);
// Steps the icons by this frame's L and R presses: step(icon, direction 0
// left or 1 right), the second pad's only when the pads are not both on the keyboard.
void fe_step_icons_by_pads(PadHolder* pads, const std::function<void(int icon, int direction)>& step);
