// hudpage: draws the HUD's fonts and pictures through the game's own 2D
// drawing onto one offscreen page and writes it as a PNG, so a person can
// judge them without playing.
//   hudpage [-d DATA] [-w WIDTH -h HEIGHT] [-m | -g PAGE [-k KIND] | -t] OUT.png
// DATA is the data folder (default: "data" beside the program).  With -m the
// page is the match HUD itself, drawn by DrawHud over a staged delivery.
// With -g it is graph page PAGE (2 worm, 3 run rate, 4 manhattan, 5 spider,
// 6 wagon wheel) in its menu, over a match of KIND ("10", "20" (the
// default), "50" or "test") that the simulation has just played between
// Australia and England; with -t the walk-out's team sheet of that match.
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/hud_panels.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"
#include "tools/offscreen_tool.h"
#include "tools/simulate_match.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr Colour GRASS{30, 70, 36, 128}; // a stand-in for the 3D picture, so the glass shows

// A picture at its own size, or stretched over w x h.
void picture(HudOverlay* hud, const int entry, const int x, const int y, const int w = 0, const int h = 0,
             const int a = 128) {
  const OverlayTexture& t = OVERLAY_TEXTURE[entry];
  DrawOverlaySprite(hud, &t, {x, y, x + (w > 0 ? w : t.width), y + (h > 0 ? h : t.height)},
                    with_alpha(COLOUR_WHITE, a));
}

void draw_page(HudOverlay* hud) {
  DrawOverlayQuad(hud, {0, 0, hud_screen_width(), hud_screen_height()}, GRASS);
  SetOverlayRenderStates();
  DrawOverlayText(hud, 8, 4, COLOUR_WHITE, 0, "Wendmoor overlay page - Title face 0123456789.");
  DrawOverlayText(hud, 8, 30, COLOUR_WHITE, 1, "Font 1: The quick brown fox jumps over the lazy dog, 1234.");
  DrawOverlayText(hud, 8, 44, COLOUR_WHITE, 1, "!\"#$%&'()*-./:;<=>?@[\\]^_`{|}~ \x01 ball");
  DrawOverlayText(hud, 8, 58, COLOUR_WHITE, 2, "ENG 245/7  AUS 12/0  0123456789 ':;-");
  DrawOverlayText(hud, 330, 58, Colour{128, 128, 0, 128}, 1, "Required: 6.5");

  // A framed menu panel with rows and the cursor.
  hud->menu_fade_level = 128;
  DrawPanelFrame(hud, 0, 1, {0, 2, 9, 6}, "MAIN MENU", "Match paused", 128);
  const PanelCells rows{0, 5, 9, 6};
  DrawMenuRow(hud, rows, 0, 64, 0, COLOUR_WHITE, 1, "RETURN TO MATCH");
  DrawMenuRow(hud, rows, 1, 64, 0, COLOUR_WHITE, 0, "FIELD EDITOR");
  DrawMenuRowRightText(hud, rows, 1, 40, 0, COLOUR_WHITE, 0, "AUTO");
  DrawMenuRow(hud, rows, 2, 64, 0, COLOUR_WHITE, 0, "SETTINGS");
  DrawMenuCursor(hud, 40, 192);

  // A player card at the bottom.
  caption_frame_mode = 1;
  DrawPanelFrame(hud, 11, 0, {4, 11, 12, 3}, "J PEMBERTON", "", 128);
  caption_frame_mode = 0;
  DrawOverlayTextRightAligned(hud, page_x_offset() + 484, bottom_y_offset() + 400, COLOUR_WHITE, 1,
                              "RIGHT ARM FAST BOWLER");
  DrawOverlayTextRightAligned(hud, page_x_offset() + 484, bottom_y_offset() + 417, COLOUR_WHITE, 1,
                              "Average: 24");
  DrawOverlayTextRightAligned(hud, page_x_offset() + 304, bottom_y_offset() + 417, COLOUR_WHITE, 1,
                              "Best: 6/42");

  // The score panel with two caption lines.
  const int w = hud_screen_width();
  const OverlayTexture& s1 = OVERLAY_TEXTURE[OVL_SCORE1];
  DrawOverlaySprite(hud, &s1, {w - 160, 16, w - 144 + s1.width, 16 + s1.height / 2}, COLOUR_WHITE,
                    {0.0f, 0.0f, 1.0f, 0.5f});
  const int y = 16 + s1.height / 2;
  const OverlayTexture& s2 = OVERLAY_TEXTURE[OVL_SCORE2];
  const OverlayTexture& s3 = OVERLAY_TEXTURE[OVL_SCORE3];
  const int y2 = y + static_cast<int>(2.0f * static_cast<float>(s2.height) * 0.1f);
  DrawOverlaySprite(hud, &s2, {w - 160, y, w - 144 + s1.width, y2}, COLOUR_WHITE, {0.0f, 0.4f, 1.0f, 0.5f});
  DrawOverlaySprite(hud, &s3, {w - 160, y2, w - 144 + s1.width, y2 + s3.height / 2}, COLOUR_WHITE,
                    {0.0f, 0.0f, 1.0f, 0.5f});
  DrawOverlayTextRightAligned(hud, w - 28, 24, COLOUR_WHITE, 2, "ENG 245/7");
  DrawOverlayTextRightAligned(hud, w - 28, 50, COLOUR_WHITE, 1, "Run Rate");
  DrawOverlayTextRightAligned(hud, w - 28, 64, COLOUR_WHITE, 1, "Req:  6.5");

  // The bowling meter, half full, with its aim dot.
  const int b = bottom_y_offset();
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[OVL_BOWL2], {14, b + 464 - 52, 142, b + 464}, COLOUR_WHITE,
                    {0.0f, 1.0f - 0.5f * 0.8125f, 1.0f, 1.0f});
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[OVL_BOWL1B], {14, b + 338, 142, b + 464}, COLOUR_WHITE);
  DrawOverlayEntry(hud, OVL_FIELD2, 67, b + 424, Colour{0, 0, 128, 128});

  // The fielder map with a few dots.
  const int h = hud_screen_height();
  const OverlayTexture& map = OVERLAY_TEXTURE[OVL_FIELD1];
  DrawOverlaySprite(hud, &map, {w - 128, h - 128, w - 127 + map.width, h - 127 + map.height},
                    Colour{148, 148, 148, 64}, UV_FLIPPED);
  const int dots[][5] = {{58, 50, 255, 25, 25},
                         {58, 64, 80, 100, 255},
                         {30, 30, 100, 150, 250},
                         {90, 40, 100, 150, 250},
                         {75, 95, 100, 150, 250}};
  for (const auto& d : dots)
    DrawOverlayEntry(hud, OVL_FIELD2, w - 128 + d[0], h - 128 + d[1], Colour{d[2], d[3], d[4], 96});

  // Smaller pictures along the middle.
  picture(hud, OVL_REPLAY1, 300, 100, 256, 64);
  picture(hud, OVL_REPLAY2, 556, 100, 64, 64);
  picture(hud, OVL_RUNRADAR1, 300, 180);
  picture(hud, OVL_LSB, 370, 180, 120, 69);
  picture(hud, OVL_LSB + 3, 495, 180, 120, 69);
  picture(hud, OVL_FIELDEDIT, 300, 255, 140, 140);
  picture(hud, OVL_FIELDINSD, 335, 290, 71, 71);
  DrawFieldIcon(365, 300, Colour{128, 128, 0, 128});
  DrawFieldIcon(390, 330, Colour{90, 90, 90, 128});
  picture(hud, OVL_MANHTN10 + 1, 445, 255, 127, 122);
  picture(hud, OVL_WAGON, 250, 100, 48, 48);
  picture(hud, OVL_CONTPREV, 160, 300, 128, 64);
  for (int i = 0; i < DUCK_TEXTURE_COUNT; ++i)
    if (DUCK_TEXTURE[i].texture != nullptr)
      DrawOverlaySprite(hud, &DUCK_TEXTURE[i], {4 + i * 42, 262, 46 + i * 42, 294},
                        with_alpha(COLOUR_WHITE, 200));
}

// A delivery in a one-day match: the score panel with two lines, the
// meter half full, the fielder map, the bowler's card, the run call and radar.
void draw_match_hud(HudOverlay* hud) {
  DrawOverlayQuad(hud, {0, 0, hud_screen_width(), hud_screen_height()}, GRASS);
  g.team1 = 0;
  g.team2 = 1;
  g.ground = 3;
  g.tmnt_overs = 50;
  g.game_inning = 0;
  g.game_score[0] = 187;
  g.game_wickets[0] = 4;
  hud->mode = HUD_MODE_MATCH;
  hud->score_panel_alpha = 128;
  hud->score_panel_extent = 0.6f;
  SetCaption(hud, "Run Rate", "Required: 12.5");
  hud->meter_alpha = 64;
  hud->meter_value = 0.55f;
  hud->meter_style = 2;
  hud->fielder_map_alpha = 64;
  static PlayerRecord bowler{};
  std::strcpy(bowler.name, "R.Hollingworth");
  bowler.bowling_style = STYLE_RIGHT_ARM_FAST;
  bowler.odi_bowl_average = 27;
  bowler.odi_best_wickets = 5;
  bowler.odi_best_runs = 31;
  ShowBowlerCard(hud, &bowler, 100);
  for (int frame = 0; frame < 13; ++frame) DrawBowlerCard(hud); // up to full alpha
  StartMatchTitleBanner(hud, 120);
  for (int frame = 0; frame < 12; ++frame) DrawMatchTitleBanner(hud);
  theGAME()->running.fielding_view = 1;
  theGAME()->running.run_assist_signal = 2;
  theGAME()->display.run_radar = 1;
  DrawOverlayQuad(hud, {0, 0, hud_screen_width(), hud_screen_height()}, GRASS);
  DrawHud(hud, nullptr);
}

// A match the simulation plays between Australia and England, so the graphs
// and the team sheet show real innings; false when the team files are missing.
bool play_staged_match(const simulate::Kind kind) {
  if (!simulate::load_shipped_teams(".")) return false;
  const int team1 = simulate::team_by_code("AUS");
  const int team2 = simulate::team_by_code("ENG");
  simulate::QuietStdout quiet;
  for (const int team : {team1, team2}) load_team_file(team);
  crt_srand(7);
  simulate::setup_match(kind, team1, team2);
  play_game();
  return true;
}

// The player row of the side whose shots the spider and wagon wheel show: the one with the most.
int busiest_row(const int team) {
  int best = 0;
  uint32_t most = 0;
  const int slot = team == g.team1 ? 0 : 1;
  for (int row = 0; row < CARD_ROWS; ++row)
    if (g.wagon_wheel[slot][0][row].count > most) {
      most = g.wagon_wheel[slot][0][row].count;
      best = row;
    }
  return best;
}

// A graph page in its menu, chosen through the STATISTICS handlers as a
// player chooses it: the side that batted first, compared with the other on
// the over-by-over graphs, its busiest batsman on the spider and wagon wheel.
void draw_graph_page(HudOverlay* hud, const int page) {
  static constexpr GameMenuId kMenus[] = {GM_WORM_GRAPH, GM_RUN_RATE, GM_MANHATTAN, GM_SPIDER_GRAPH,
                                          GM_WAGON_WHEEL};
  static constexpr void (*kShow[])() = {ShowWormGraph, ShowRunRateGraph, ShowManhattanGraph, ShowSpiderGraph,
                                        ShowWagonWheelGraph};
  DrawOverlayQuad(hud, {0, 0, hud_screen_width(), hud_screen_height()}, GRASS);
  SetOverlayRenderStates();
  ResetGraphTeam();
  kShow[page - GRAPH_PAGE_WORM]();
  if (hud->graph_team != bat_teamnum(0)) SwitchGraphTeam();
  hud->graph_both_teams = 0;
  ToggleGraphTeamCompare(); // both teams, on the pages that compare them
  SelectGraphPlayer(busiest_row(hud->graph_team));
  hud->menu_fade_level = 128;
  hud->menu_fade_step = 0;
  InGameMenu* const menu = game_menu(kMenus[page - GRAPH_PAGE_WORM]);
  // The subtitles the menu loop and the graph page give, before the menu is drawn.
  SetGameMenuSubtitles();
  if (page >= GRAPH_PAGE_SPIDER)
    SetGraphMenuSubtitle(page == GRAPH_PAGE_SPIDER ? GRAPH_MENU_SPIDER : GRAPH_MENU_WAGON_WHEEL, 1);
  if (menu != nullptr) {
    DrawInGameMenu(menu);
    const InGameMenuLayout& l = menu->layout;
    const int x0 = l.panel_x * 32 + l.panel_width * 32 / 2 - 111 + page_x_offset();
    const int y0 = (l.panel_y + l.panel_height) * 32 - 32 + page_y_offset();
    DrawContinuePrompt({x0, y0, x0 + 256, y0 + 24}, COLOUR_WHITE);
  }
  DrawGraphPage(page);
}

// The team sheet of the side playing at home, as the walk-out shows it.
void draw_team_sheet(HudOverlay* hud) {
  DrawOverlayQuad(hud, {0, 0, hud_screen_width(), hud_screen_height()}, GRASS);
  teamsheet_fade_in();
  teamsheet_fill();
  hud->menu_fade_level = 128;
  hud->menu_fade_step = 0;
  DrawHud(hud, nullptr);
}

enum class Page { Overlays, MatchHud, Graph, TeamSheet };

} // namespace

int main(int argc, char** argv) {
  std::string data = (std::filesystem::path(argv[0]).parent_path() / "data").string();
  UINT width = 640, height = 480;
  Page page = Page::Overlays;
  int graph = 0;
  simulate::Kind kind = simulate::Kind::Twenty;
  bool usage = false;
  while (argc >= 3 && argv[1][0] == '-') {
    const char* const option = argv[1];
    if (std::strcmp(option, "-m") == 0 || std::strcmp(option, "-t") == 0) {
      page = option[1] == 'm' ? Page::MatchHud : Page::TeamSheet;
      --argc;
      ++argv;
      continue;
    }
    if (argc < 4) break;
    if (std::strcmp(option, "-d") == 0) {
      data = argv[2];
    } else if (std::strcmp(option, "-w") == 0) {
      width = static_cast<UINT>(std::atoi(argv[2]));
    } else if (std::strcmp(option, "-h") == 0) {
      height = static_cast<UINT>(std::atoi(argv[2]));
    } else if (std::strcmp(option, "-g") == 0) {
      page = Page::Graph;
      graph = std::atoi(argv[2]);
      usage = usage || graph < GRAPH_PAGE_WORM || graph > GRAPH_PAGE_WAGON_WHEEL;
    } else if (std::strcmp(option, "-k") == 0) {
      usage = usage || !simulate::parse_kind(argv[2], &kind);
    } else {
      break;
    }
    argc -= 2;
    argv += 2;
  }
  if (usage || argc != 2 || width < 640 || height < 480) {
    std::fprintf(stderr,
                 "usage: hudpage [-d DATA] [-w WIDTH -h HEIGHT] [-m | -g PAGE [-k KIND] | -t] OUT.png "
                 "(at least 640 x 480; PAGE 2 to 6; KIND 10, 20, 50 or test)\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code error;
  std::filesystem::current_path(data, error);
  if (error) {
    std::fprintf(stderr, "hudpage: no data folder %s\n", data.c_str());
    return 1;
  }
  std::strcpy(RootPath, ".\\");
  if ((page == Page::Graph || page == Page::TeamSheet) && !play_staged_match(kind)) {
    std::fprintf(stderr, "hudpage: the team files are missing from %s\n", data.c_str());
    return 1;
  }
  IDirect3D8* d3d = nullptr;
  D3DPRESENT_PARAMETERS params = {};
  IDirect3DDevice8* const device =
      offscreen_tool::open_device("WendmoorHudPage", width, height, &d3d, &params);
  if (device == nullptr) {
    std::fprintf(stderr, "hudpage: no Direct3D device\n");
    return 1;
  }
  FE_SETTINGS.reswidth = static_cast<int16_t>(width);
  FE_SETTINGS.resheight = static_cast<int16_t>(height);

  HudOverlay* const hud = &theGAME()->hud;
  engine_default_states();
  InGameMenuState* const menus = page == Page::Graph ? CreateGameMenus(theGAME()) : nullptr;
  InitHud(hud);
  for (OverlayTexture& duck : DUCK_TEXTURE) LoadOverlayTexture(hud, &duck);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  device->BeginScene();
  switch (page) {
  case Page::Overlays:
    draw_page(hud);
    break;
  case Page::MatchHud:
    draw_match_hud(hud);
    break;
  case Page::Graph:
    draw_graph_page(hud, graph);
    break;
  case Page::TeamSheet:
    draw_team_sheet(hud);
    break;
  }
  device->EndScene();

  std::vector<uint32_t> pixels;
  UINT w = 0, h = 0;
  int result = d3d8_read_render_target(device, pixels, w, h);
  if (result == 0) result = offscreen_tool::write_png(out.c_str(), pixels, w, h);
  if (result != 0) std::fprintf(stderr, "hudpage: cannot write %s\n", out.c_str());
  for (OverlayTexture& duck : DUCK_TEXTURE) ReleaseOverlayTexture(&duck);
  ReleaseHud(hud);
  DestroyGameMenus(menus);
  *Global::GetDevicePtr() = nullptr;
  device->Release();
  d3d->Release();
  return result == 0 ? 0 : 1;
}
