// "SQUADSCHOOSETEAM": the twelve national sides in two columns, the
// highlighted side's badge, ranking and ratings, and the two team-table items.
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/screens/squads.h"

#include <array>
#include <iterator>

namespace {

// A side's item on this page: its team, world ranking and three ratings.
// The figures are the page's own, the same as the exhibition page shows.
struct TeamChoice {
  const char* name;
  // The team-table index, which differs from the item order: item 9, Bangladesh, is team 1.
  int team;
  // Shown in the RANKING number by UpdateTeamPanel.
  int ranking;
  // Handed to SetTeamRatings in this order as its three ratings.
  int ratings[3];
};
// Entry k belongs to item k: entries 0..5 fill the left column from the top and 6..11 the right,
// both for the buttons and for the name blocks.
constexpr TeamChoice TEAM_CHOICES[] = {
    {"AUSTRALIA", 0, 1, {4, 4, 4}},   {"ENGLAND", 2, 4, {3, 3, 3}},      {"INDIA", 3, 5, {4, 2, 2}},
    {"NEW ZEALAND", 5, 6, {2, 2, 3}}, {"PAKISTAN", 6, 3, {3, 3, 2}},     {"SOUTH AFRICA", 7, 2, {4, 3, 5}},
    {"SRI LANKA", 9, 7, {2, 1, 2}},   {"WEST INDIES", 10, 8, {2, 1, 2}}, {"ZIMBABWE", 11, 9, {1, 1, 4}},
    {"BANGLADESH", 1, 10, {1, 1, 2}}, {"SCOTLAND", 8, 12, {0, 0, 3}},    {"KENYA", 4, 11, {0, 0, 2}},
};
using C = CMSSquadsChooseTeam;
// Items, team hit rectangles, bars and name blocks are each built for twelve sides, so the table
// must match.
static_assert(std::size(TEAM_CHOICES) == C::TEAMS, "an item for each national side");

constexpr int COLUMN_ROWS = 6;
// Row k of a column sits at y 242 + 22k: item 8 is row 2 of the right column, at x 412 and y 286.
constexpr int ROW_STEP = 22;
// Left-column name rectangles start 180 pixels earlier, at 124, and end here; right-column names
// start at 316, leaving a gap around the middle.
constexpr int LEFT_EDGE = 304;  // the left column's names end here
constexpr int RIGHT_EDGE = 316; // the right column's names start here
// Update raises the highlighted item's bar from z 0 to this z.
constexpr int BAR_LIT_Z = 4;
// First argument to SetTeamRatings while a side is highlighted; TransitionOut passes 1 with zero
// ratings instead.
constexpr int RATINGS_LAYOUT = 5;

// The hit rectangles, each a row's width of the bar behind it.
const RECT HITS[] = {
    FERect(118, 238, 188, 20), FERect(106, 261, 200, 20), FERect(100, 282, 206, 20),
    FERect(100, 303, 206, 22), FERect(105, 326, 187, 21), FERect(115, 348, 190, 21),
    FERect(309, 238, 187, 20), FERect(309, 261, 199, 20), FERect(309, 282, 206, 20),
    FERect(309, 303, 206, 22), FERect(309, 326, 187, 21), FERect(309, 348, 190, 21),
    FERect(144, 391, 161, 20), FERect(309, 391, 161, 20),
};

// Builds a cycle item whose hit area is one of the HITS rectangles; HITS is at namespace scope, so
// the stored pointer stays valid for the program's life.
constexpr MenuItemDef choice(const int x, const int y, const char* const action, const int z,
                             const RECT* const hit, const int role) {
  return MenuItemDef{.options = " |",
                     .x = x,
                     .y = y,
                     .width = 100,
                     .height = 13,
                     .type = ITEM_CYCLE,
                     .font = 4,
                     .labelColour = 3,
                     .action = action,
                     .z = z,
                     .hitRect = hit,
                     .role = role};
}

// The sides in two columns of six, then the team-table items and back.
const auto BUTTONS = [] {
  std::array<MenuItemDef, C::BACK + 1> items{};
  // Team items take HITS[k] and z 0; save and restore take the last two rectangles and z 5.
  for (int k = 0; k < C::TEAMS; ++k)
    items[C::FIRST_TEAM + k] = choice(k < COLUMN_ROWS ? 122 : 412, 242 + ROW_STEP * (k % COLUMN_ROWS),
                                      "GoToSquads", 0, &HITS[k], C::FIRST_TEAM + k);
  items[C::SAVE_TEAMS] = choice(122, 406, "QuerySaveTeams", 5, &HITS[12], C::SAVE_TEAMS);
  items[C::RESTORE_TEAMS] = choice(412, 406, "QueryRestoreTeams", 5, &HITS[13], C::RESTORE_TEAMS);
  items[C::BACK] = fe_back_button(C::BACK);
  return items;
}();

// The bar lit behind an item: picture ko_bar<number>.
constexpr SpriteDef bar(const int number, const int x, const int y, const int item) {
  // The picture number is used directly as the index into this list, so numbers 1..19 pick
  // ko_bar01 to ko_bar19.
  constexpr const char* NAMES[] = {"",
                                   "feg\\ko_bar01.tga",
                                   "feg\\ko_bar02.tga",
                                   "feg\\ko_bar03.tga",
                                   "feg\\ko_bar04.tga",
                                   "feg\\ko_bar05.tga",
                                   "feg\\ko_bar06.tga",
                                   "feg\\ko_bar07.tga",
                                   "feg\\ko_bar08.tga",
                                   "feg\\ko_bar09.tga",
                                   "feg\\ko_bar10.tga",
                                   "feg\\ko_bar11.tga",
                                   "feg\\ko_bar12.tga",
                                   "feg\\ko_bar13.tga",
                                   "feg\\ko_bar14.tga",
                                   "feg\\ko_bar15.tga",
                                   "feg\\ko_bar16.tga",
                                   "feg\\ko_bar17.tga",
                                   "feg\\ko_bar18.tga",
                                   "feg\\ko_bar19.tga"};
  // The role is the item's index offset by ITEM_BAR_1, which lets Update find an item's bar from
  // the item alone; bars start at z 0, unlit.
  return fe_still(NAMES[number], x, y, 256, 64, 0, C::ITEM_BAR_1 + item);
}

// Bar pictures do not follow item order: the right column uses 11..16 and save uses 9. The back
// bar and FOOT_BAR_TOP both use ko_bar19 at the same place, at z 0 and 4.
const SpriteDef SPRITES[] = {
    bar(2, 52, 239, 0),
    bar(3, 52, 261, 1),
    bar(4, 52, 283, 2),
    bar(5, 52, 305, 3),
    bar(6, 52, 327, 4),
    bar(7, 52, 349, 5),
    bar(11, 312, 239, 6),
    bar(12, 312, 261, 7),
    bar(13, 312, 283, 8),
    bar(14, 312, 305, 9),
    bar(15, 312, 327, 10),
    bar(16, 312, 349, 11),
    bar(9, 52, 393, C::SAVE_TEAMS),
    bar(18, 312, 393, C::RESTORE_TEAMS),
    bar(19, 208, 419, C::BACK),
    FE_FRM1,
    FE_FRM2,
    fe_still("feg\\sq_title.tga", 52, 0, 128, 128, 3),
    fe_still("feg\\ko_bg01.tga", 79, 45, 256, 64, 3),
    fe_still("feg\\ko_bg02.tga", 79, 109, 256, 128, 3),
    fe_still("feg\\ko_bg03.tga", 335, 109, 256, 128, 3),
    fe_still("feg\\ko_bg04.tga", 79, 237, 256, 256, 3),
    fe_still("feg\\ko_bg05.tga", 335, 237, 256, 256, 3),
    fe_still("feg\\tb_aus.tga", 394, 31, 128, 128, 4, C::BADGE),
    fe_still("feg\\ko_bar19.tga", 208, 419, 256, 64, 4, C::FOOT_BAR_TOP),
    FE_FRM3,
    FE_FRM3B,
    fe_still("feg\\ko_bg06.tga", 15, 205, 64, 256, 3),
};

// Name roles follow the items, so side k's name is NAME_1 + k, then come the words of the two
// team-table items and the heading.
enum Block { NAME_1, SAVE_WORDS = NAME_1 + C::TEAMS, RESTORE_WORDS, HEADING };
constexpr TextBlockDef name_block(const int column, const int k) {
  // The text comes from the same TEAM_CHOICES entry as the item in that place, so a name always
  // sits beside its own side's item.
  return TextBlockDef{.rect = FERect(column == 0 ? LEFT_EDGE - 180 : RIGHT_EDGE, 242 + ROW_STEP * k, 180, 13),
                      .text = TEAM_CHOICES[column * COLUMN_ROWS + k].name,
                      .font = 4,
                      .colourIndex = 1,
                      .z = 5,
                      .role = NAME_1 + column * COLUMN_ROWS + k};
}

// The heading's rectangle spans 220 to 400 around this x, and Init aligns it here.
constexpr int HEADING_CENTRE = 310;

// Entries stand in Block order, each role equal to its index.
const TextBlockDef TEXT_BLOCKS[] = {
    name_block(0, 0),
    name_block(0, 1),
    name_block(0, 2),
    name_block(0, 3),
    name_block(0, 4),
    name_block(0, 5),
    name_block(1, 0),
    name_block(1, 1),
    name_block(1, 2),
    name_block(1, 3),
    name_block(1, 4),
    name_block(1, 5),
    {.rect = FERect(LEFT_EDGE - 180, 396, 180, 13),
     .text = "SAVE TEAMS",
     .font = 4,
     .colourIndex = 1,
     .z = 5,
     .role = SAVE_WORDS},
    {.rect = FERect(RIGHT_EDGE, 396, 180, 13),
     .text = "RESTORE TEAMS",
     .font = 4,
     .colourIndex = 1,
     .z = 5,
     .role = RESTORE_WORDS},
    {.rect = FERect(HEADING_CENTRE - 90, 195, 180, 13),
     .text = "Select A Team",
     .font = 4,
     .colourIndex = 1,
     .z = 4,
     .role = HEADING},
};

// Starts at 0 and is set from the highlighted side by UpdateTeamPanel.
const NumberDef NUMBERS[] = {
    {.rect = FERect(224, 153, 15, 13), .value = 0, .font = 4, .colourIndex = 7, .z = 5, .role = C::RANKING},
};

} // namespace

int CMSSquadsChooseTeam::TeamOfItem(const int item) {
  // Item 3 gives New Zealand's team 5; SAVE_TEAMS, item 12, gives -1.
  return item >= FIRST_TEAM && item <= LAST_TEAM ? TEAM_CHOICES[item - FIRST_TEAM].team : -1;
}

void CMSSquadsChooseTeam::Init() {
  fe_build_layout(*this,
                  {.buttons = BUTTONS, .sprites = SPRITES, .numbers = NUMBERS, .textBlocks = TEXT_BLOCKS});
  // Left-column names are aligned at LEFT_EDGE with mode 2 and right-column names at RIGHT_EDGE
  // with mode 0, so the two columns meet across the middle.
  for (int k = 0; k < TEAMS; ++k) {
    const bool left = k < COLUMN_ROWS;
    FindTextBlock(NAME_1 + k)->AlignAt(left ? LEFT_EDGE : RIGHT_EDGE, left ? 2 : 0);
  }
  FindTextBlock(SAVE_WORDS)->AlignAt(LEFT_EDGE, 2);
  FindTextBlock(RESTORE_WORDS)->AlignAt(RIGHT_EDGE, 0);
  FindTextBlock(HEADING)->AlignAt(HEADING_CENTRE, 1);
  // The back bar and the bar over it are coloured once here; Update changes only bars' z.
  FindSprite(ITEM_BAR_1 + static_cast<int>(BACK))->SetColour(255, 255, 255, 0);
  FindSprite(FOOT_BAR_TOP)->SetColour(200, 208, 216, 0);
}

void CMSSquadsChooseTeam::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // m_bSelectLatch is set whenever the select bit is clear in this frame's mask; this page never
  // clears it.
  if (!(mask & FE_BUTTON_SELECT)) m_bSelectLatch = 1;
  // Every bar, back's included, drops to z 0 each frame before the highlighted ones are raised, so
  // a bar goes dark as soon as its item loses the highlight.
  for (int item = FIRST_TEAM; item <= BACK; ++item) FindSprite(ITEM_BAR_1 + item)->SetZ(0);
  // The loop stops before BACK, so the back bar stays at z 0 here.
  for (int item = FIRST_TEAM; item < BACK; ++item)
    if (FindButton(item)->IsHighlighted()) FindSprite(ITEM_BAR_1 + item)->SetZ(BAR_LIT_Z);
  UpdateTeamPanel();
}

void CMSSquadsChooseTeam::UpdateTeamPanel() {
  int highlighted = -1;
  // Scans every button and keeps the role of the last highlighted one.
  for (int i = 0; i < GetButtonCount(); ++i)
    if (GetButton(i)->IsHighlighted()) highlighted = GetButton(i)->GetRole();
  // With no side highlighted (save, restore, back, or nothing) the panel and g_squadsTeam keep the
  // last side shown.
  if (highlighted < FIRST_TEAM || highlighted > LAST_TEAM) return;
  const TeamChoice& choice = TEAM_CHOICES[highlighted - FIRST_TEAM];
  FindNumber(RANKING)->SetValue(choice.ranking);
  MenuMgr()->SetTeamRatings(RATINGS_LAYOUT, choice.ratings[0], choice.ratings[1], choice.ratings[2], 0, 0, 0,
                            1);
  FindSprite(BADGE)->SetName(team_badge(choice.team));
  // The squad page reads this when it loads; highlighting Kenya, item 11, sets team 4 with ranking
  // 11 and ratings 0, 0, 2.
  g_squadsTeam = choice.team;
}

void CMSSquadsChooseTeam::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // The highlight and panel are reset once per load, not on every transition.
  if (!fe->IsLoadPending()) return;
  // Resets the highlight, then fills the panel from it so ranking, ratings, badge and g_squadsTeam
  // match the highlighted side before any input.
  HighlightFirstItem();
  UpdateTeamPanel();
  fe->SetLoadPending(0);
}

void CMSSquadsChooseTeam::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  // While FadeOut reports true the ratings stay; otherwise they are cleared with a first argument
  // of 1 and zero values, and the save bar is lowered.
  if (fe->FadeOut()) return;
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
  FindSprite(ITEM_BAR_1 + static_cast<int>(SAVE_TEAMS))->SetZ(0);
}
