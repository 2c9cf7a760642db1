/*
 * Gives every page its shared helpers: sizing a page's element arrays from its layout tables and
 * filling them, the team badge paths and the page spellings of the team names, which teams are
 * open, and the pad icons. The spellings are built at compile time from one base table, with a few
 * names replaced by respelt. Whether a team is open rests on the win flags in FE_SETTINGS, and the
 * hint and locked-badge lookups follow the same team ids. The pad helpers all read pad kinds
 * through fe_pad_holder, which works before the engine has opened the pads.
 */
#include "frontend/screens/page_common.h"

#include "app/game_object.h"
#include "app/input.h"
#include "frontend/fe_sprite.h"
#include "frontend/menu_item.h"
#include "frontend/menu_screen.h"
#include "match/fe_settings.h"
#include "match/teams.h"

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

// Indexed by team id, so the order must match the team ids; the static_assert below keeps the
// count equal to TEAM_COUNT.
constexpr const char* BADGES[] = {
    "feg\\tb_aus.tga",   "feg\\tb_ban.tga",   "feg\\tb_eng.tga",   "feg\\tb_ind.tga",   "feg\\tb_ken.tga",
    "feg\\tb_nzl.tga",   "feg\\tb_pak.tga",   "feg\\tb_saf.tga",   "feg\\tb_sco.tga",   "feg\\tb_sri.tga",
    "feg\\tb_win.tga",   "feg\\tb_zim.tga",   "feg\\tb_ass.tga",   "feg\\tb_ate.tga",   "feg\\tb_ata.tga",
    "feg\\tb_atnzl.tga", "feg\\tb_atsaf.tga", "feg\\tb_atwld.tga", "feg\\tb_atwin.tga", "feg\\tb_trb.tga"};
static_assert(std::size(BADGES) == TEAM_COUNT, "a badge for every team");

struct LockedBadge {
  int team;
  const char* badge;
};
// Only these six teams have a locked picture; any other id falls through to the ordinary badge in
// team_locked_badge.
constexpr LockedBadge LOCKED_BADGES[] = {{12, "feg\\ftb_ass.tga"},   {13, "feg\\ftb_ate.tga"},
                                         {15, "feg\\ftb_atnzl.tga"}, {16, "feg\\ftb_atsa.tga"},
                                         {18, "feg\\ftb_atwi.tga"},  {19, "feg\\ftb_trb.tga"}};

} // namespace

void fe_build_layout(CMenuScreen& page, const FEPageLayout& layout, const int extraTexts,
                     const int extraTextBlocks) {
  // BeginInit sizes each array before AddLayout fills it, so this order matters; the extra counts
  // leave room for texts and text blocks the page adds itself after the layout.
  page.BeginInit(static_cast<int>(layout.buttons.size()), static_cast<int>(layout.texts.size()) + extraTexts,
                 static_cast<int>(layout.sprites.size()), static_cast<int>(layout.numbers.size()),
                 static_cast<int>(layout.textBlocks.size()) + extraTextBlocks,
                 static_cast<int>(layout.textEntries.size()));
  page.AddLayout(layout);
}

void fe_colour_emblem(CFESprite* const emblem) {
  // A null emblem is skipped, so a page without one can still call this.
  if (emblem != nullptr) emblem->SetColour(255, 255, 255, g_panelTransparency);
}

namespace {
struct Respelling {
  int team;
  const char* name;
};
// A page's spelling: the names of another page with some teams spelt otherwise.
constexpr FETeamNames respelt(FETeamNames names, const std::initializer_list<Respelling> changes) {
  for (const Respelling& change : changes) names[change.team] = change.name;
  return names;
}
} // namespace

constexpr FETeamNames team_name_dotted = {"AUSTRALIA",
                                          "BANGLADESH",
                                          "ENGLAND",
                                          "INDIA",
                                          "KENYA",
                                          "NEW ZEALAND",
                                          "PAKISTAN",
                                          "SOUTH AFRICA",
                                          "SCOTLAND",
                                          "SRI LANKA",
                                          "WEST INDIES",
                                          "ZIMBABWE",
                                          "ALL STAR SQUAD",
                                          "A.T. ENGLAND",
                                          "A.T. AUSTRALIA",
                                          "A.T. NEW ZEALAND",
                                          "A.T. SOUTH AFRICA",
                                          "A.T. WORLD",
                                          "A.T. WEST INDIES",
                                          "TARROWBY"};
// Same as team_name_dotted except team 12, which reads "ALL STAR" instead of "ALL STAR SQUAD".
constexpr FETeamNames team_name_dotted_star = respelt(team_name_dotted, {{12, "ALL STAR"}});
// Only ids 13 to 18 lose their dots, for example "A.T. WORLD" becomes "AT WORLD"; 12 and 19 keep
// the dotted spelling.
constexpr FETeamNames team_name_at = respelt(team_name_dotted, {{13, "AT ENGLAND"},
                                                                {14, "AT AUSTRALIA"},
                                                                {15, "AT NEW ZEALAND"},
                                                                {16, "AT SOUTH AFRICA"},
                                                                {17, "AT WORLD"},
                                                                {18, "AT WEST INDIES"}});
constexpr FETeamNames team_name_all_time = {"Australia",
                                            "Bangladesh",
                                            "England",
                                            "India",
                                            "Kenya",
                                            "New Zealand",
                                            "Pakistan",
                                            "South Africa",
                                            "Scotland",
                                            "Sri Lanka",
                                            "West Indies",
                                            "Zimbabwe",
                                            "All Star Squad",
                                            "All Time England",
                                            "All Time Australia",
                                            "All Time New Zealand",
                                            "All Time South Africa",
                                            "All Time World",
                                            "All Time West Indies",
                                            "Tarrowby"};

const char* fe_team_text(const FETeamNames& names, const int team, const char* const outside) {
  // Any id below 0 or from TEAM_COUNT up returns outside, for example fe_team_text(names, 20, "")
  // gives "".
  return team >= 0 && team < TEAM_COUNT ? names[team] : outside;
}

const char* fe_team_name(const int team) { return fe_team_text(team_name_dotted, team, ""); }

const char* team_badge(const int team) {
  // An id out of range gives FE_DEFAULT_TEXTURE instead of indexing past the table.
  return team >= 0 && team < TEAM_COUNT ? BADGES[team] : FE_DEFAULT_TEXTURE;
}

const char* team_locked_badge(const int team) {
  // A linear search of the six entries: team 16 gives "feg\ftb_atsa.tga", while team 3 finds
  // nothing and gets "feg\tb_ind.tga".
  for (const LockedBadge& locked : LOCKED_BADGES)
    if (locked.team == team) return locked.badge;
  return team_badge(team);
}

bool IsTeamUnlocked(const int team) {
  // Teams 0 to 11 are always open. The others each depend on one win flag, and ids 14 and 17 and
  // any out-of-range id reach the default and return false.
  if (team >= 0 && team <= 11) return true;
  switch (team) {
  case 12:
  case 18:
    return FE_SETTINGS.wonknockout != 0;
  case 13:
    return FE_SETTINGS.wonsharjah != 0;
  case 15:
  case 16:
    return FE_SETTINGS.wonworldseries != 0;
  case 19:
    return FE_SETTINGS.beataustralia != 0;
  default:
    return false;
  }
}

const char* team_unlock_hint(const int team) {
  // Open teams return null first, so the cases below only name what still has to be won; they pair
  // with the same flags as IsTeamUnlocked.
  if (IsTeamUnlocked(team)) return nullptr;
  switch (team) {
  case 12:
  case 18:
    return "Open by winning Knockout on Normal or Hard";
  case 13:
    return "Open by winning Sharjah on Normal or Hard";
  case 15:
  case 16:
    return "Open by winning World Series on Normal or Hard";
  case 19:
    return "Beat AUS in a Hard 3 or 5 game Test Series";
  default:
    return nullptr;
  }
}

PadHolder* fe_pad_holder() {
  // The engine's holder once the engine has made it; an empty one before.
  if (PadHolder* const engine = theGAME()->engine.pads) return engine;
  // A function-local static with no manager, so callers always get a non-null holder; fe_pad_type
  // then reports the pads as unset.
  static PadHolder holder{nullptr};
  return &holder;
}

int fe_pad_type(const int pad) {
  PadHolder* const holder = fe_pad_holder();
  // Without a manager the answer is PAD_TYPE_UNSET rather than a call through null.
  return holder->m_pManager != nullptr ? holder->m_pManager->GetPadType(pad) : PAD_TYPE_UNSET;
}

bool fe_both_pads_keyboard() {
  return fe_pad_type(0) == PAD_TYPE_KEYBOARD && fe_pad_type(1) == PAD_TYPE_KEYBOARD;
}

void fe_show_pad_kinds(CMenuScreen& page, const int icon1, const int icon2) {
  // Every kind other than a controller, the unset kind included, shows the keyboard picture.
  page.FindButton(icon1)->SetTextureName(fe_pad_type(0) == PAD_TYPE_CONTROLLER ? "feg\\pn_ctrl1.tga"
                                                                               : "feg\\pn_keyb1.tga");
  page.FindButton(icon2)->SetTextureName(fe_pad_type(1) == PAD_TYPE_CONTROLLER ? "feg\\pn_ctrl2.tga"
                                                                               : "feg\\pn_keyb2.tga");
}

void fe_place_pad_icons(CMenuScreen& page, const int icon1, const int icon2, const int offset1,
                        const int offset2) {
  // Both icons get the same treatment: moved to their side's offset, yellow while highlighted and
  // white otherwise.
  for (const auto& [role, offset] : {std::pair{icon1, offset1}, std::pair{icon2, offset2}}) {
    CMenuItem* const item = page.FindButton(role);
    item->SetOffset(offset, 0);
    if (item->IsHighlighted())
      item->SetColour(255, 252, 0, 0);
    else
      item->SetColour(255, 255, 255, 0);
  }
  CMenuItem* const second = page.FindButton(icon2);
  // Both pads on the keyboard means only pad 0 can play, so the second icon is greyed and refuses
  // input until the pads differ again.
  if (fe_both_pads_keyboard()) {
    second->Disable();
    second->SetColour(128, 128, 128, 3);
  } else {
    second->Enable();
  }
}

void fe_step_icons_by_pads(PadHolder* const pads, const std::function<void(int icon, int direction)>& step) {
  const bool second_pad_moves = !fe_both_pads_keyboard();
  // Direction 0 checks PAD_L and direction 1 checks PAD_R. Within a frame, left presses are
  // stepped before right ones and pad 0 before pad 1, so a frame with both presses calls step
  // twice.
  for (const int direction : {0, 1}) {
    const int button = direction == 0 ? PAD_L : PAD_R;
    if (pad_button_pressed(pads, 0, button)) step(0, direction);
    if (second_pad_moves && pad_button_pressed(pads, 1, button)) step(1, direction);
  }
}
