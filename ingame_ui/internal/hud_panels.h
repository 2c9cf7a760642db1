// The HUD's panels, private to the in-match menus and HUD: what DrawHud
// draws each frame by the HUD's mode, and the player cards with the duck.
// Each panel moves its own fade pair every drawn frame and stops drawing when
// its alpha reaches 0.
#pragma once

#include "ingame_ui/hud.h"

int DrawOverlays(HudOverlay* hud, HudInset inset); // 0
int DrawBowlerToBatsmanCaption(HudOverlay* hud);
int DrawScorePanel(HudOverlay* hud);
// Shortens a caption line (NUL-terminated, modified in place) whose width in
// font 1 is given, keeping its figure: "Required: 6.5" becomes "Req:  6.5".
void ShortenCaptionLine(char* text, int width);
int DrawBowlingMeter(HudOverlay* hud);
int DrawPracticeBar(HudOverlay* hud);
int DrawPracticeBowlerPicture(HudOverlay* hud); // 1
int FielderMapX(int object);
int FielderMapY(int object);
int DrawFielderMap(HudOverlay* hud); // 0; 1 when the map is switched off
void DrawReplayCameraLabel(HudOverlay* hud);
void DrawMatchTitleBanner(HudOverlay* hud);
void DrawRunRadar(int x, int y);
void DrawRunRadarBackground(int x, int y);
void DrawRunRadarPlayers(int object, int x, int y);
void RunRadarPosition(int x, int y, int* px, int* py, int object);
void DrawRunRadarDot(int px, int py, Colour colour);
// Where the replay panel takes the camera's name: the replay control's
// get_replay_camera_label unless a test puts another source in.
using CameraLabelSource = const char* (*)();
void set_camera_label_source(CameraLabelSource source); // null: the replay control's
// The module state of the banner and the replay label, back to program start.
void ResetHudPanelState();

// ---- Player cards.
void DrawBatsmanCard(HudOverlay* hud);
void DrawBowlerCard(HudOverlay* hud);
void DrawDismissalCard(HudOverlay* hud);
struct OverlayTexture;
int LoadDuckFrameTexture(OverlayTexture* entry);
void SetDuckPosition(int x, int y);
void DrawDuck(float speed);
// What a card shows now, for tests and diagnostics: its alpha (0 hidden) and frame.
int CardAlpha(int card); // 0 batsman, 1 bowler, 2 dismissal
float DuckX();

// ---- Graph pages over g's graph data, for the shown team (graph_team), its
// innings (graph_innings) and player row (graph_player).
// Draws page 1..6 (GraphPageNumber; others nothing), then graph_shown 1.
void DrawGraphPage(int page);
void DrawManhattanGraph(Colour colour); // runs of each over as bars, a "*" per wicket
void DrawWormGraph(Colour colour);      // runs so far; shows the current innings pair
void DrawRunRateGraph(Colour colour);   // runs per over so far
void DrawSpiderGraph();                 // a line to each of the player's scoring shots
void DrawWagonWheel();                  // the player's shots counted in eight sectors
// The wagon wheel's sector 1..8 of a point `right` to the right and `up` up
// the picture (0 on the horizontal axis); sector 1 is right of the upper diagonal.
int WagonWheelSector(int right, int up);
enum GraphMenu : int { GRAPH_MENU_SPIDER = 1, GRAPH_MENU_WAGON_WHEEL = 2 };
// The graph menu's subtitle: the shown team's name, or "%s vs %s" of both teams.
void SetGraphMenuSubtitle(int graph, int one_team);
// The continue prompt under a menu: the top of its picture.
void DrawContinuePrompt(Rect rect, Colour colour);
