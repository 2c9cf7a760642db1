// The pictures of the competition pages: titles, the event pages' buttons
// with their words, the next-match and results panels, the rows' highlight
// bars, the knockout bracket frame, the fixture list's frame and the five
// full-screen winner pictures with their trophies.
#include "tools/mkdata/art.h"

#include <cstdio>
#include <string>

namespace {

using namespace mkdata;

struct Fonts {
  FontRaster title{FACE_CONDENSED_BOLD, 26};
  FontRaster button{FACE_SANS_BOLD, 14};
  FontRaster small{FACE_SANS_BOLD, 11};
  FontRaster huge{FACE_CONDENSED_BOLD, 44};
  bool ok() const { return title.ok() && button.ok() && small.ok() && huge.ok(); }
};

// A page title: gold words in the header band, clear of the back button.
int title(const Context& ctx, const Fonts& f, const char* const name, const std::string& words, const int w) {
  Canvas c(w, 128);
  outlined_text(c, f.title, words, 30, 6, kBrightGold, rgba(1, 1, 1, 200), 1);
  return save_feg(ctx, name, c);
}

// A 128 x 32 button of an event page: white words on a dark green pill.
int button(const Context& ctx, const Fonts& f, const char* const name, const std::string& words,
           const int w) {
  Canvas c(w, 32);
  rounded_rect(c, 1, 1, static_cast<float>(w) - 2, 19, 8, rgba(16, 62, 38, 235));
  outlined_centred(c, f.button, words, 0, 0, w, 20, kWhite, rgba(1, 1, 1, 160), 1);
  return save_feg(ctx, name, c);
}

// A cream panel with a gold rim and an optional heading.
int framed_panel(const Context& ctx, const Fonts& f, const char* const name, const int w, const int h,
                 const std::string& heading) {
  Canvas c(w, h);
  panel(c, 2, 2, static_cast<float>(w) - 4, static_cast<float>(h) - 4, 10);
  if (!heading.empty()) outlined_centred(c, f.small, heading, 0, 6, w, 16, kDarkGreen, kCream, 0);
  return save_feg(ctx, name, c);
}

// A row's highlight bar: a soft gold band that the page raises under the pointer.
int bar(const Context& ctx, const char* const name) {
  Canvas c(256, 32);
  rounded_rect(c, 2, 6, 252, 20, 9, rgba(248, 212, 96, 150));
  return save_feg(ctx, name, c);
}

// The knockout bracket: eight places joined in pairs towards the final.
int bracket(const Context& ctx) {
  Canvas c(256, 256);
  const Rgba line = rgba(20, 70, 44, 230);
  for (int i = 0; i < 8; ++i) c.line(6, 18 + 28.0f * i, 126, 18 + 28.0f * i, 2, line);
  for (int i = 0; i < 4; ++i) {
    const float top = 18 + 56.0f * i;
    c.line(126, top, 126, top + 28, 2, line);
    c.line(126, top + 14, 250, top + 14, 2, line);
  }
  return save_feg(ctx, "ko_brckt", c);
}

// A trophy: cup, handles, stem and base.
void trophy(Canvas& c, const float cx, const float top, const float scale) {
  const Rgba gold = kGold;
  const Rgba shine = kBrightGold;
  c.fill_ellipse(cx, top + 40 * scale, 52 * scale, 46 * scale, gold);
  c.fill_rect(static_cast<int>(cx - 52 * scale), static_cast<int>(top), static_cast<int>(104 * scale),
              static_cast<int>(40 * scale), gold);
  c.ellipse(cx - 58 * scale, top + 30 * scale, 16 * scale, 22 * scale, 6 * scale, gold);
  c.ellipse(cx + 58 * scale, top + 30 * scale, 16 * scale, 22 * scale, 6 * scale, gold);
  c.fill_rect(static_cast<int>(cx - 8 * scale), static_cast<int>(top + 84 * scale),
              static_cast<int>(16 * scale), static_cast<int>(40 * scale), gold);
  c.fill_rect(static_cast<int>(cx - 40 * scale), static_cast<int>(top + 122 * scale),
              static_cast<int>(80 * scale), static_cast<int>(18 * scale), rgba(120, 80, 30));
  c.fill_ellipse(cx - 20 * scale, top + 30 * scale, 10 * scale, 22 * scale, shine);
}

// A full-screen winner picture: a stadium night sky, the trophy, the words.
int winner(const Context& ctx, const Fonts& f, const char* const name, const std::string& event) {
  Canvas c(640, 480);
  c.vertical_gradient(0, 0, 640, 300, rgba(8, 24, 60), rgba(40, 90, 150));
  c.vertical_gradient(0, 300, 640, 180, rgba(30, 110, 40), rgba(12, 60, 22));
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>((i * 149) % 640);
    const float y = static_cast<float>((i * 71) % 200);
    c.fill_circle(x, y, 1.5f, rgba(255, 255, 230, 200));
  }
  trophy(c, 320, 80, 1.3f);
  outlined_centred(c, f.huge, event, 0, 20, 640, 50, kBrightGold, kInk, 2);
  outlined_centred(c, f.title, "CHAMPIONS", 0, 330, 640, 32, kWhite, kInk, 2);
  return save_feg(ctx, name, c);
}

} // namespace

MKDATA_WRITER(competition_pictures, STAGE_FILES) {
  const Fonts f;
  if (!f.ok()) return 1;
  int failed = 0;
  struct Title {
    const char* name;
    const char* words;
    int width;
  };
  const Title titles[] = {
      {"ko_title", "KNOCKOUT", 256},
      {"ko_titl1", "KNOCKOUT SET-UP", 256},
      {"sh_title", "SHARJAH", 256},
      {"ts_title", "TEST SERIES", 256},
      {"ts_titl1", "TEST SERIES SET-UP", 256},
      {"wc_title", "WORLD CUP", 256},
      {"ws_title", "WORLD SERIES", 256},
      {"ws_til_1", "WORLD SERIES", 256},
      {"super_6", "SUPER SIX", 256},
      {"wcs_til1", "SEMI-FINALS", 256},
      {"wcf_til1", "WORLD CUP FINAL", 256},
      {"wsf_t1", "WORLD SERIES FINALS", 256},
      {"shf_til1", "SHARJAH FINAL", 256},
      {"fix_titl", "FIXTURES", 256},
  };
  for (const Title& t : titles) failed |= title(ctx, f, t.name, t.words, t.width);
  struct Button {
    const char* name;
    const char* words;
  };
  const Button buttons[] = {
      {"ts_nxtmh", "NEXT MATCH"}, {"ts_scrcd", "SCORECARD"}, {"ts_stats", "STATISTICS"},
      {"gm_recrd", "RECORDS"},    {"ts_savgm", "SAVE GAME"}, {"zfixtres", "FIXTURES"},
      {"wc_cont", "CONTINUE"},
  };
  for (const Button& b : buttons) failed |= button(ctx, f, b.name, b.words, 128);
  failed |= button(ctx, f, "next", "NEXT", 64);
  failed |= framed_panel(ctx, f, "nextmtc1", 256, 128, "NEXT MATCH");
  failed |= framed_panel(ctx, f, "nextmtc2", 64, 128, "");
  failed |= framed_panel(ctx, f, "ts_scr1", 256, 256, "THE SERIES");
  failed |= framed_panel(ctx, f, "ts_scr2", 128, 256, "");
  failed |= framed_panel(ctx, f, "fixtur_5", 256, 256, "");
  failed |= framed_panel(ctx, f, "fixtur_6", 256, 256, "");
  failed |= framed_panel(ctx, f, "fixtur_7", 256, 64, "FIXTURES AND RESULTS");
  failed |= framed_panel(ctx, f, "fixtur_8", 256, 64, "");
  failed |= framed_panel(ctx, f, "ko_bg01", 256, 64, "");
  for (int i = 1; i <= 19; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "ko_bar%02d", i);
    failed |= bar(ctx, name);
  }
  failed |= bracket(ctx);
  failed |= winner(ctx, f, "final_ko", "KNOCKOUT WINNERS");
  failed |= winner(ctx, f, "final_sj", "SHARJAH WINNERS");
  failed |= winner(ctx, f, "final_ts", "TEST SERIES WINNERS");
  failed |= winner(ctx, f, "final_wc", "WORLD CUP WINNERS");
  failed |= winner(ctx, f, "final_ws", "WORLD SERIES WINNERS");
  return failed != 0 ? 1 : 0;
}
