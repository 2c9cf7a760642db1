// The three player cards at the bottom of the match picture (batsman,
// bowler, dismissal) and the duck that walks in front of a dismissal for no
// runs.  Module state, zero at start: each card lives from its Show (alpha 1)
// until its fade-out ends or a Hide; the duck's frames are loaded around each
// shown match.
#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/hud_panels.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "match/teams.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int TEXT_MAX = 100;

// One card's state; s_cards holds three, indexed by CARD_BATSMAN, CARD_BOWLER and CARD_DISMISSAL.
// show fills every field, and after that only fade moves alpha and frame, once per drawn frame.
struct Card {
  const PlayerRecord* player;    // batsman and bowler cards
  const BattingCardEntry* entry; // the dismissal card
  char name[TEXT_MAX];           // upper-cased, at most 99 characters
  char how_out[TEXT_MAX];        // the dismissal card's text, upper-cased
  int32_t alpha;                 // 0 hidden; 1 when shown, then 0..128
  int32_t frame;                 // frames drawn since shown
  int32_t duration;              // frames it stays before it fades out
};

enum { CARD_BATSMAN = 0, CARD_BOWLER = 1, CARD_DISMISSAL = 2 };
// As a namespace-scope object this is zero-initialised, so all three cards start hidden with null
// pointers.
Card s_cards[3];

struct Duck {
  float x, y;
  int frame; // 0..6
};
Duck s_duck;

// Copies at most min(limit, 99) characters, stopping earlier at a terminator, and always
// terminates the output; a null text gives an empty string. Each byte goes through unsigned char
// before toupper, since a negative char is outside toupper's domain.
void copy_upper(char (&out)[TEXT_MAX], const char* text, const size_t limit) {
  const size_t n = text != nullptr ? strnlen(text, std::min(limit, static_cast<size_t>(TEXT_MAX - 1))) : 0;
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  out[n] = '\0';
}

// Restarts the card from scratch: alpha 1 marks it shown and starts the fade-in, frame 0 restarts
// the timing, and entry is cleared.
void show(Card& card, const PlayerRecord* player, const int frames) {
  card.player = player;
  card.entry = nullptr;
  // The record's name field is 16 bytes, terminated or not.
  copy_upper(card.name, player != nullptr ? player->name : nullptr, sizeof(PlayerRecord::name));
  card.how_out[0] = '\0';
  card.alpha = 1;
  card.frame = 0;
  card.duration = frames;
}

// One frame of a card's fade; false when it is hidden.
bool fade(Card& card) {
  if (card.alpha <= 0) return false;
  // Fade-in runs for frames 0 to 12: from alpha 1 the steps give 11, 21 and so on, and the cap of
  // 128 is reached on frame 12.
  if (card.frame < 13) card.alpha = std::min(card.alpha + 10, 128);
  // Fade-out starts once frame exceeds duration + 13. With duration 50, frame 64 takes 128 to 118,
  // and thirteen such steps reach 0; this then returns false and the card is not drawn again.
  if (card.frame - 13 > card.duration) card.alpha = std::max(card.alpha - 10, 0);
  ++card.frame;
  return card.alpha > 0;
}

void frame_and_title(HudOverlay* hud, const int column, const char* title, const int alpha) {
  // caption_frame_mode is raised only for this one panel and set back to 0 straight after, so
  // frames drawn later are unaffected.
  caption_frame_mode = 1;
  DrawPanelFrame(hud, 11, 0, {column, 11, 12, 3}, title, "", alpha);
  caption_frame_mode = 0;
}

// x and y are offsets from the page's left edge and from the bottom offset. The text is right
// aligned on x, in font 1, white at the card's alpha.
void text_at(HudOverlay* hud, const int x, const int y, const int alpha, const char* text) {
  DrawOverlayTextRightAligned(hud, page_x_offset() + x, bottom_y_offset() + y,
                              with_alpha(COLOUR_WHITE, alpha), 1, text);
}

// When the tournament's overs are unlimited the cards read the test_ figures, and otherwise the
// odi_ ones.
bool test_figures() { return static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED; }

const char* bowling_style_text(const int style) {
  static const char* const kStyles[STYLE_COUNT] = {"LEG SPIN BOWLER",
                                                   "OFF SPIN BOWLER",
                                                   "SLOW LEFT ARM BOWLER",
                                                   "SLOW LEFT CHINAMAN BOWLER",
                                                   "LEFT ARM SWING BOWLER",
                                                   "RIGHT ARM SWING BOWLER",
                                                   "LEFT ARM MEDIUM FAST BOWLER",
                                                   "RIGHT ARM MEDIUM FAST BOWLER",
                                                   "LEFT ARM FAST BOWLER",
                                                   "RIGHT ARM FAST BOWLER"};
  // An out-of-range style gives null, and DrawBowlerCard then leaves the style line out.
  return style >= 0 && style < STYLE_COUNT ? kStyles[style] : nullptr;
}

} // namespace

void ShowBatsmanCard(HudOverlay*, const PlayerRecord* player, const int frames) {
  show(s_cards[CARD_BATSMAN], player, frames);
}

void ShowBowlerCard(HudOverlay*, const PlayerRecord* player, const int frames) {
  show(s_cards[CARD_BOWLER], player, frames);
}

void ShowDismissalCard(HudOverlay*, const BattingCardEntry* entry, const char* how_out, const int frames) {
  Card& card = s_cards[CARD_DISMISSAL];
  // show clears entry, so the entry is stored only after this call. The player is taken from
  // card_player of the entry.
  show(card, entry != nullptr ? card_player(*entry) : nullptr, frames);
  card.entry = entry;
  copy_upper(card.how_out, how_out, TEXT_MAX - 1);
  // The duck starts 10 pixels beyond the right edge and 256 above the bottom; DrawDuck's negative
  // speed walks it left into view.
  SetDuckPosition(hud_screen_width() + 10, hud_screen_height() - 256);
}

void HideBatsmanCard() { s_cards[CARD_BATSMAN].alpha = 0; }
void HideBowlerCard() { s_cards[CARD_BOWLER].alpha = 0; }
void HideDismissalCard() { s_cards[CARD_DISMISSAL].alpha = 0; }

int CardAlpha(const int card) { return card >= 0 && card < 3 ? s_cards[card].alpha : 0; }
float DuckX() { return s_duck.x; }

void DrawBatsmanCard(HudOverlay* const hud) {
  Card& card = s_cards[CARD_BATSMAN];
  if (!fade(card)) return;
  const int a = card.alpha;
  frame_and_title(hud, 2, card.name, a);
  const PlayerRecord* const p = card.player;
  if (p == nullptr) return;
  text_at(hud, 420, 400, a, p->left_handed ? "LEFT HAND BATSMAN" : "RIGHT HAND BATSMAN");
  // The chosen high score keeps a not-out flag in bit 15. For example, 0x8039 prints as "Highest
  // Score: 57 *" and 0x0039 as "Highest Score: 57".
  const unsigned high = test_figures() ? p->test_high_score : p->odi_high_score;
  char text[TEXT_MAX];
  // The not-out mark is the top bit.
  if (high & 0x8000u)
    std::snprintf(text, sizeof text, "Highest Score: %u *", high & 0x7FFFu);
  else
    std::snprintf(text, sizeof text, "Highest Score: %u", high);
  text_at(hud, 240, 417, a, text);
  std::snprintf(text, sizeof text, "Average: %u",
                static_cast<unsigned>(test_figures() ? p->test_bat_average : p->odi_bat_average));
  text_at(hud, 420, 417, a, text);
}

void DrawBowlerCard(HudOverlay* const hud) {
  Card& card = s_cards[CARD_BOWLER];
  if (!fade(card)) return;
  const int a = card.alpha;
  frame_and_title(hud, 4, card.name, a);
  const PlayerRecord* const p = card.player;
  if (p == nullptr) return;
  if (const char* const style = bowling_style_text(p->bowling_style)) text_at(hud, 484, 400, a, style);
  char text[TEXT_MAX];
  std::snprintf(text, sizeof text, "Average: %u",
                static_cast<unsigned>(test_figures() ? p->test_bowl_average : p->odi_bowl_average));
  text_at(hud, 484, 417, a, text);
  // Best figures print wickets first, then runs, as in "Best: 5/32".
  std::snprintf(text, sizeof text, "Best: %u/%u",
                static_cast<unsigned>(test_figures() ? p->test_best_wickets : p->odi_best_wickets),
                static_cast<unsigned>(test_figures() ? p->test_best_runs : p->odi_best_runs));
  text_at(hud, 304, 417, a, text);
}

void DrawDismissalCard(HudOverlay* const hud) {
  Card& card = s_cards[CARD_DISMISSAL];
  if (!fade(card)) return;
  const int a = card.alpha;
  const BattingCardEntry* const e = card.entry;
  // The dismissal ball counts on top of the card's figures, for the batsman
  // who faced it: a non-striker run out neither faced it nor scored off it.
  const bool faced = ball_who_out != 2;
  // Suppose the card holds 10 balls and 12 runs, and the batsman was out to a ball off the bat
  // with ball_runs 4 and ball_boundary 4. This gives 11 balls, 16 runs and one more four. A
  // non-striker run out leaves 10 balls and 12 runs.
  int balls = faced ? 1 : 0, runs = 0, fours = 0, sixes = 0;
  if (e != nullptr) {
    balls += e->balls_faced;
    runs = e->runs;
    fours = e->fours;
    sixes = e->sixes;
  }
  if (faced && ball_off_bat) {
    runs += ball_runs;
    if (ball_boundary == 4) ++fours;
    if (ball_boundary == 6) ++sixes;
  }
  char title[TEXT_MAX + 16];
  // The running total follows five spaces in the title, and the same runs value decides whether
  // the duck is drawn.
  std::snprintf(title, sizeof title, "%s     %d", card.name, runs);
  frame_and_title(hud, 4, title, a);
  text_at(hud, 484, 400, a, card.how_out);
  char figures[TEXT_MAX];
  std::snprintf(figures, sizeof figures, "Balls: %d Fours: %d Sixes: %d Runs: %d", balls, fours, sixes, runs);
  text_at(hud, 484, 417, a, figures);
  // The duck moves only while this card is drawn, and fade limits that to the card's lifetime.
  if (runs == 0) DrawDuck(-2.3f);
}

// ---- The duck.

int LoadDuckFrameTexture(OverlayTexture* const entry) { return LoadOverlayTexture(nullptr, entry); }

void LoadDuckTextures() {
  for (OverlayTexture& frame : DUCK_TEXTURE) LoadDuckFrameTexture(&frame);
}

void ReleaseDuckTextures() {
  for (OverlayTexture& frame : DUCK_TEXTURE) ReleaseOverlayTexture(&frame);
}

void SetDuckPosition(const int x, const int y) {
  s_duck.x = static_cast<float>(x);
  s_duck.y = static_cast<float>(y);
}

void DrawDuck(const float speed) {
  // Frames cycle from 0 to 6 and wrap, one step per call.
  s_duck.frame = s_duck.frame >= 6 ? 0 : s_duck.frame + 1;
  // The step scales with whole multiples of a 640-pixel width. At 1280 wide and speed -2.3, the
  // duck moves 2 x 2 x -2.3 = -9.2 pixels per call; at 800 wide the multiple is 1.
  s_duck.x += 2.0f * static_cast<float>(hud_screen_width() / 640) * speed;
  const int x = static_cast<int>(s_duck.x);
  const int y = static_cast<int>(s_duck.y);
  // The duck is drawn as a 128 x 96 box at alpha 200. Its position is truncated to whole pixels
  // here, while s_duck.x keeps its fraction.
  DrawOverlaySprite(nullptr, &DUCK_TEXTURE[s_duck.frame], {x, y, x + 128, y + 96},
                    with_alpha(COLOUR_WHITE, 200));
}
