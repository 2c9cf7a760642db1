// The heads-up display's record, region 3 of the game object.
//
// Lifetime: zero at program start; InitHud prepares it when the match assets
// load and ReleaseHud ends it when they are unloaded.  Every panel keeps a
// fade pair (a step and a level): each drawn frame adds the step to the level
// and holds the level within the panel's range, so other subsystems show and
// hide panels only by setting steps.  Alphas run 0..128, where 128 is full
// intensity.
#pragma once

#include <cstdint>

inline constexpr int HUD_CAPTION_CHARS = 30; // a caption line; no terminator when full

// The graph pages (HudOverlay::graph_page): the STATISTICS menus choose 2..6.
enum GraphPageNumber : int32_t {
  GRAPH_PAGE_TEAM_NAME = 1,   // the shown team's name alone
  GRAPH_PAGE_WORM = 2,        // runs so far, over by over
  GRAPH_PAGE_RUN_RATE = 3,    // runs per over so far
  GRAPH_PAGE_MANHATTAN = 4,   // runs of each over as bars
  GRAPH_PAGE_SPIDER = 5,      // a line to every scoring shot of a player
  GRAPH_PAGE_WAGON_WHEEL = 6, // a player's shots counted in eight sectors
};

// What the HUD draws (HudOverlay::mode).
enum HudMode : int32_t {
  HUD_MODE_REPLAY = 0, // the action replay's panel and camera label
  HUD_MODE_MATCH = 1,  // the captions, the score panel, the meter, the fielder map and the cards
  HUD_MODE_SCENE = 2,  // an in-game menu or a scene: the team sheet
  HUD_MODE_NETS = 3,   // the practice nets' meter, bar and bowler picture
};

// Region 3 of the game object: the HUD.  Zero at start-up.
struct HudOverlay {
  int32_t caption_panel_step;  // added to caption_panel_alpha each drawn frame (-10 fades out)
  int32_t caption_panel_alpha; // 0..128: the bowler-to-batsman caption panel; 0 hidden
  int32_t meter_alpha_step;    // added to meter_alpha each drawn frame (6 when a human delivery starts)
  int32_t meter_alpha;         // 0..64: the bowling meter
  int32_t practice_bar_alpha;  // the practice time bar (128 at load)
  int32_t replay_panel_step;   // added to replay_panel_alpha each drawn frame (10 when a replay starts)
  int32_t replay_panel_alpha;  // 0..128: the replay panel
  int32_t menu_fade_step;      // added to menu_fade_level by every menu-panel draw
  int32_t menu_fade_level;     // 0..128: in-match menus, the menu cursor and the team sheet
  int32_t fielder_map_step;    // added to fielder_map_alpha each drawn frame
  int32_t fielder_map_alpha;   // 0..64: the fielder map and the run radar
  int32_t fielder_map_enabled; // 1 at load; 0: the fielder map is not drawn
  int32_t score_panel_step;    // added to score_panel_alpha each drawn frame
  int32_t score_panel_alpha;   // 0..128: the score panel, the run call and the caption lines
  float meter_value;           // bowling meter fill 0..1 (the human bowler's power; clamped when drawn)
  float practice_bar_value;    // practice time bar fill 0..1 (clamped when drawn)
  int32_t meter_style;         // bowling meter frame: 0 leg spin, 1 off spin, 2 pace or swing
  int32_t enabled;             // 1: DrawHud draws; set at load
  int32_t mode;                // HudMode
  int32_t practice_picture;    // bowler-type picture of the nets, 6..11
  int32_t caption_hold;        // frames the caption panel stays at full alpha; 100 at load
  int32_t graph_shown;         // 1: a graph page is shown
  int32_t graph_page;          // GraphPageNumber 1..6
  int32_t graph_team;          // team index 0..19 whose graph is shown
  int32_t graph_innings;       // that team's innings the graphs show (0 first, 1 second)
  int32_t graph_both_teams;    // 1: worm, run-rate and manhattan graphs show both teams
  int32_t wagon_point_x;       // sideways landing point of the last shot, field units x 0.13333334
  int32_t wagon_point_z;       // lengthwise landing point of the last shot, same scale
  int32_t graph_player;        // player row 0..10 whose shots the spider and wagon wheel show
  int32_t partnership;         // the current partnership 0..9
  char caption_line1[HUD_CAPTION_CHARS]; // not terminated when it holds 30 characters
  char caption_line2[HUD_CAPTION_CHARS];
  float score_panel_extent; // depth of the score panel's extension 0..0.6; 1.0 at load
  float score_panel_target; // 0.6 two caption lines, 0.4 one, 0.0 none
};
