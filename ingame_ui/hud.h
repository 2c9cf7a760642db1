// The HUD services the match, the scenes, the simulation and the renderer
// call, over the HUD record (hud_record.h).
#pragma once

#include "app/draw_types.h"
#include "ingame_ui/hud_record.h"

#include <cstdint>

// ---- Lifecycle (the match-asset loader, the match flow).
int InitHud(HudOverlay* hud);                       // prepares the record and the textures; 0
void ReleaseHud(HudOverlay* hud);                   // releases every overlay texture and the vertex buffer
void ResetHudState(HudOverlay* hud);                // clears the caption and meter fades; hold 100
int LoadOverlayTextures(HudOverlay* hud, int mode); // loads what is not loaded yet, then sets the HudMode; 0
int RefreshOverlayTextures(HudOverlay* hud);        // in HUD_MODE_MATCH, LoadOverlayTextures again; 0
void SetCaption(HudOverlay* hud, const char* line1, const char* line2); // the score panel's lines
struct TickEvent;
// What a HUD event of the tick tells it (captions, the bowling meter, the run radar); speed units 1: mph.
void HudTickEvent(HudOverlay* hud, const TickEvent& event, int32_t speed_units);

// ---- Drawing (screen pixels).
// Draws a text left to right in font 0, 1 or 2 (any other number is font 2); the width drawn.
int DrawOverlayText(HudOverlay* hud, int x, int y, Colour colour, int font, const char* text);
int DrawOverlayTextFont1(HudOverlay* hud, int x, int y, Colour colour, const char* text); // 0
// Width as drawn: glyph widths plus 1 per character (6 + 1 for a character without a glyph).
int MeasureOverlayText(HudOverlay* hud, int font, const char* text);

// ---- The HUD's frame (the match, practice and replay renderers).
// A view of the ground in a screen rectangle, drawn between the HUD's own
// panels: the match frame's overhead inset of the fielding view.
using HudInset = void (*)(int x0, int y0, int x1, int y1);
// Draws the overlays when the HUD is enabled; -1 when it is not.  The
// fielding view without the run radar shows the inset; null: none.
int DrawHud(HudOverlay* hud, HudInset inset);

// ---- The match flow's cards and banner.
struct PlayerRecord;
struct BattingCardEntry;
// The batsman card (the between-balls scene, 125 frames) and the bowler card
// (the camera director, 100 frames): the player's name and figures; fade in
// over 13 frames, stay `frames`, fade out.
void ShowBatsmanCard(HudOverlay* hud, const PlayerRecord* player, int frames);
void ShowBowlerCard(HudOverlay* hud, const PlayerRecord* player, int frames);
// The dismissal card with the how-out text; a duck walks when the batsman made none.
void ShowDismissalCard(HudOverlay* hud, const BattingCardEntry* entry, const char* how_out, int frames);
void HideBatsmanCard(); // the card disappears at once
void HideBowlerCard();
void HideDismissalCard();
// The "%s v %s" / "at %s" banner for the given frames; the new-innings scene gives 120.
void StartMatchTitleBanner(HudOverlay* hud, int frames);
void StopMatchTitleBanner();

// ---- Pictures drawn over the match by other screens.
// The field editor's ground picture; with the flag (limited-overs matches) also the inner ring.
void DrawFieldEditorOverlay(uint8_t inner_ring);
// The fielder icon with its top left at (x, y).
void DrawFieldIcon(int x, int y, Colour colour);
// The 2D frame of the third-umpire picture-in-picture: 30 lamps off, 31 red, 32 green.
void DrawThirdUmpirePip(int state);

// ---- The field editor's map (over the in-match field editor page), from the simulation's field settings.
struct InGameMenu;
// One frame of the restriction notice: lowers its timer and draws its three lines.
void DrawRestrictionNotice();
// The fielder icon of a position of the table (or the bowler's or keeper's marker after it).
void DrawFieldIconAtPosition(int position, Colour colour);
// The field picture, the notice, the nine fielders of the preset, the picked
// fielder's position name and the bowler's and keeper's markers.
void DrawFieldEditor(InGameMenu* menu, int slot, int preset);

// The team sheet of the walk-out: an in-match menu of the eleven of a side,
// the side playing at home (else team1) first, then the other; fading in puts
// the HUD in its scene mode.  Made with the HUD and destroyed with it; drawn
// by the HUD while it is in its menu or scene mode.
void teamsheet_create(); // the untitled menu of eleven blank rows, none selectable
void teamsheet_free();
void teamsheet_fill();       // the home side (else team1): its name and first-innings order
void teamsheet_fill_other(); // the other side
void teamsheet_fade_in();
void teamsheet_fade_out();
void teamsheet_draw();
const InGameMenu* teamsheet_menu(); // null outside the HUD's life
