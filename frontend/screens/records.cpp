/*
 * Fills the records page with the ten best players in the category chosen on the CATEGORY item.
 * Rebuild scans every squad player's career statistics, keeps a sorted list of the best ten by
 * insertion, and writes each place's name, team code and value into three columns of text blocks.
 * figure_of, better and empty_place together decide, per category, what is compared and in which
 * direction. TransitionIn, on a pending load, resets the page to MOST_RUNS and rebuilds it.
 * OnSelect only sets a flag, which the next Update turns into a single rebuild.
 */
#include "frontend/screens/records.h"

#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/game_state.h"
#include "match/teams.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr int CAPTION_X = 171;
constexpr int NO_WICKETS_AVERAGE = 65535; // a bowler without wickets has no average
// ValueText clips any highest score above this to 999.
constexpr int SCORE_SHOWN_MAX = 999;

// The order must match the Category enum, because Caption and Rebuild index this array by
// category.
const char* const CAPTIONS[CMSRecords::CATEGORY_COUNT] = {
    "Most runs scored by a batsman",
    "Highest scores by a batsman",
    "Highest batting averages",
    "Most wickets taken by a bowler",
    "Best bowling figures",
    "Best bowling averages",
    "Most catches made",
};

enum Sprite { EMBLEM };

const SpriteDef SPRITES[] = {
    fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    FE_FRM4,
    fe_still("feg\\rc_bg1.tga", 94, 55, 256, 256, 2),
    fe_still("feg\\rc_bg2.tga", 94, 311, 256, 128, 2),
    fe_still("feg\\rc_bg3.tga", 350, 55, 256, 256, 2),
    fe_still("feg\\rc_bg4.tga", 350, 311, 256, 128, 2),
    fe_still("feg\\rc_title.tga", 52, 0, 256, 128, 2),
    FE_FRM3B,
    FE_FRM4B,
    FE_FRM5,
    FE_FRM6,
};

const TextDef TEXTS[] = {
    {.rect = FERect(181, 41, 200, 100),
     .text = " ",
     .font = FONT_TITLE,
     .colourIndex = 2,
     .z = 3,
     .role = CMSRecords::LABEL},
    {.rect = FERect(74, 103, 559 - 74, 100),
     .text = " ",
     .font = FONT_DEFAULT,
     .colourIndex = 1,
     .z = 3,
     .role = CMSRecords::CAPTION},
};

// The names, codes and values in columns, each block at the place of its role.
const auto BLOCKS = [] {
  // Name, code and value columns start at x 226, 344 and 384. Rows are 22 pixels apart from y 139,
  // so the tenth place sits at y 337. Each block's role is its column's first role plus the row;
  // for example, the fourth place's code is CODE_1 + 3 = 13.
  constexpr int COLUMN_X[3] = {226, 344, 384};
  constexpr int COLUMN_FIRST[3] = {CMSRecords::NAME_1, CMSRecords::CODE_1, CMSRecords::VALUE_1};
  std::array<TextBlockDef, CMSRecords::BLOCK_COUNT> blocks{};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < CMSRecords::PLACES; ++row)
      blocks[COLUMN_FIRST[column] + row] =
          TextBlockDef{.rect = FERect(COLUMN_X[column], 139 + 22 * row, 110, 22),
                       .text = " ",
                       .font = FONT_DEFAULT,
                       .colourIndex = 1,
                       .z = 3,
                       .role = COLUMN_FIRST[column] + row};
  return blocks;
}();

const MenuItemDef BUTTONS[] = {
    {.options = "|||||||",
     .x = 202,
     .y = 103,
     .width = 220,
     .height = 20,
     .type = ITEM_CYCLE_ARROWS,
     .font = FONT_14,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 4,
     .arrowRise = -2,
     .role = CMSRecords::CATEGORY},
    fe_back_button(CMSRecords::BACK),
};

// A player's standing in a category: the figure compared, and for best
// bowling the wickets that come first.
struct Figure {
  int64_t value = 0;
  int wickets = 0;
};

Figure figure_of(const int category, const PlayerCareerStats& s) {
  switch (category) {
  case CMSRecords::MOST_RUNS:
    return {s.runs};
  case CMSRecords::HIGHEST_SCORES:
    // The mask keeps the low 15 bits and drops any flag bits above them, so a not-out score ranks
    // by its runs alone.
    return {s.highest_score & 0x7FFF};
  case CMSRecords::BATTING_AVERAGES: {
    // For example, 250 runs from 7 innings with 2 not outs gives 5 completed innings and an
    // average of 50. The division truncates, and a player with no completed innings gets 0.
    const int completed = s.innings - s.not_outs;
    return {completed > 0 ? s.runs / completed : 0};
  }
  case CMSRecords::MOST_WICKETS:
    return {s.wickets};
  case CMSRecords::BEST_BOWLING:
    return {s.best_bowling_runs, s.best_bowling_wickets};
  case CMSRecords::BOWLING_AVERAGES:
    // A bowler without wickets gets 65535, which ranks last because lower averages are better
    // here.
    return {s.wickets > 0 ? s.runs_conceded / s.wickets : NO_WICKETS_AVERAGE};
  // MOST_CATCHES and any out-of-range category both compare catches.
  default:
    return {s.catches};
  }
}

Figure empty_place(const int category) {
  // Empty places start at the figure a player must strictly beat to enter. So a player with 0
  // runs, or a bowler with no wickets, never fills a place, and unfilled places keep team -1 and
  // stay blank.
  return category == CMSRecords::BOWLING_AVERAGES ? Figure{NO_WICKETS_AVERAGE} : Figure{};
}

bool better(const int category, const Figure& a, const Figure& b) {
  switch (category) {
  case CMSRecords::BEST_BOWLING:
    // More wickets always wins, and equal wickets go to fewer runs. For example, 5/40 beats 5/45,
    // and 6 wickets for 80 beats 5 for 10.
    return a.wickets > b.wickets || (a.wickets == b.wickets && a.value < b.value);
  case CMSRecords::BOWLING_AVERAGES:
    return a.value < b.value;
  default:
    return a.value > b.value;
  }
}

// The name field of a squad player, which need not end inside the record.
void player_name(const int team, const int player, char* const out, const std::size_t size) {
  const char* const name = team_table[team].players[player].name;
  // The name may fill the whole field with no NUL. strnlen bounds the length, and "%.*s" prints
  // only that many characters.
  const std::size_t length = ::strnlen(name, sizeof team_table[team].players[player].name);
  std::snprintf(out, size, "%.*s", static_cast<int>(length), name);
}

} // namespace

const char* CMSRecords::Caption(const int category) {
  // An out-of-range category falls back to the first caption.
  return category >= 0 && category < CATEGORY_COUNT ? CAPTIONS[category] : CAPTIONS[0];
}

void CMSRecords::ValueText(const int category, const PlayerCareerStats& stats, char* const buffer,
                           const std::size_t size) {
  const Figure f = figure_of(category, stats);
  switch (category) {
  case HIGHEST_SCORES: {
    const int score =
        static_cast<int>(f.value) > SCORE_SHOWN_MAX ? SCORE_SHOWN_MAX : static_cast<int>(f.value);
    // The not-out flag adds a star, so 120 not out shows as "120*".
    std::snprintf(buffer, size, "%d%s", score, (stats.highest_score & BEST_SCORE_NOT_OUT) ? "*" : "");
    break;
  }
  case BEST_BOWLING:
    // Runs come first, so value 40 with 5 wickets prints "40/5".
    std::snprintf(buffer, size, "%d/%d", static_cast<int>(f.value), f.wickets);
    break;
  default:
    std::snprintf(buffer, size, "%lld", static_cast<long long>(f.value));
    break;
  }
}

void CMSRecords::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES, .textBlocks = BLOCKS});
  fe_colour_emblem(FindSprite(EMBLEM));
  m_bRebuild = 0;
}

void CMSRecords::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // Any select, even on BACK, asks for one rebuild. It happens here, after the base update, so the
  // category item's new option is the one that gets read.
  if (!m_bRebuild) return;
  Rebuild();
  m_bRebuild = 0;
}

void CMSRecords::OnSelect(const int x, const int y) {
  CMenuScreen::OnSelect(x, y);
  m_bRebuild = 1;
}

void CMSRecords::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  if (CFEText* const caption = FindText(CAPTION)) {
    caption->SetText(CAPTION_X, CAPTIONS[MOST_RUNS]);
    caption->Centre();
  }
  fe->SetLoadPending(0);
  if (CMenuItem* const item = FindButton(CATEGORY)) {
    // Each fresh entry to the page starts again at MOST_RUNS.
    item->SetCurrentOption(MOST_RUNS);
    item->Highlight();
  }
  Rebuild();
}

void CMSRecords::Rebuild() {
  // All 30 blocks are blanked first, so places without a player show nothing.
  for (int i = 0; i < GetTextBlockCount(); ++i)
    GetTextBlock(i)->SetText(GetTextBlock(i)->GetHomeRect().left, " ");
  const CMenuItem* const item = FindButton(CATEGORY);
  int category = item != nullptr ? item->GetCyclableTextItem() : MOST_RUNS;
  // An unreadable or out-of-range option falls back to MOST_RUNS.
  if (category < 0 || category >= CATEGORY_COUNT) category = MOST_RUNS;

  struct Place {
    Figure figure;
    int team = -1, player = -1;
  };
  Place places[PLACES];
  for (Place& place : places) place.figure = empty_place(category);
  // Visited in team order, then squad order: a tie stays behind whoever came first.
  for (int team = 0; team < TEAM_COUNT; ++team) {
    for (int player = 0; player < SQUAD_SIZE; ++player) {
      const Figure f = figure_of(category, player_stats[team][player]);
      int at = 0;
      while (at < PLACES && !better(category, f, places[at].figure)) ++at;
      // A figure that beats none of the ten places is skipped.
      if (at == PLACES) continue;
      for (int k = PLACES - 1; k > at; --k) places[k] = places[k - 1];
      places[at] = {f, team, player};
    }
  }
  char text[64];
  for (int r = 0; r < PLACES; ++r) {
    const Place& place = places[r];
    // A place still holding team -1 keeps the blank written above.
    if (place.team < 0) continue;
    const auto set = [this](const int block, const char* const value) {
      if (CFETextBlock* const element = FindTextBlock(block))
        element->SetText(element->GetHomeRect().left, value);
    };
    player_name(place.team, place.player, text, sizeof text);
    set(NAME_1 + r, text);
    set(CODE_1 + r, team_code[place.team]);
    ValueText(category, player_stats[place.team][place.player], text, sizeof text);
    set(VALUE_1 + r, text);
  }
  if (CFEText* const caption = FindText(CAPTION)) {
    caption->SetText(CAPTION_X, CAPTIONS[category]);
    caption->Centre();
  }
}
