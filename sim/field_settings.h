// Field settings: the table of named fielding positions with their links, the
// preset settings (nine position bytes each) by preset, bowler folder and
// match kind with their nine-byte files, which preset is in force, the field
// editor's moves under the fielding restrictions, and the editor's notices.
//
// Lifetime: the positions, links and the loaded table are built once per run
// by InitFieldSettings; the custom presets are refilled from the defaults at
// every new match (FillDefaultFieldSettings, sim.h).  The selection state
// (active and editor preset, folder and kind, the editor's scratch setting and
// the notice) is module state, zero at start-up.
#pragma once

#include "app/draw_types.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

inline constexpr int FIELD_POSITION_MAX = 100;    // room in the table
inline constexpr int FIELD_POSITION_COUNT = 90;   // positions the build makes
inline constexpr int FIELD_SETTING_FIELDERS = 9;  // everyone but the bowler and the keeper
inline constexpr int FIELD_NAMED_PRESETS = 15;    // 0..14, read from files
inline constexpr int FIELD_PRESETS = 18;          // 15..17 the custom ones
inline constexpr int FIELD_FOLDERS = 4;           // fast, off spin, leg spin, swing
inline constexpr int FIELD_KINDS = 2;             // 0 Test, 1 one-day
inline constexpr float FIELD_CIRCLE_RADIUS = 330; // world units: the 30 m circle
inline constexpr int FIELD_NOTICE_FRAMES = 150;   // a restriction notice's life
inline constexpr int FIELD_MOVE_STEP_LIMIT = 11;  // neighbours tried before a move gives up

enum FieldPositionFlag : int32_t {
  FIELD_OUTSIDE_CIRCLE = 1,   // ground distance from the centre at least 330
  FIELD_BEHIND_SQUARE_LEG = 4 // x < -3 and z > 130
};

enum FieldFolder : int32_t {
  FIELD_FOLDER_FAST = 0,
  FIELD_FOLDER_OFF = 1,
  FIELD_FOLDER_LEG = 2,
  FIELD_FOLDER_SWING = 3
};

enum FieldMove : int32_t {
  FIELD_MOVE_UP = 0,
  FIELD_MOVE_DOWN = 1,
  FIELD_MOVE_PLUS_X = 2,
  FIELD_MOVE_MINUS_X = 3
};

enum FieldNotice : int32_t {
  FIELD_NOTICE_NONE = 0,
  FIELD_NOTICE_OUTSIDE = 1,
  FIELD_NOTICE_ODI = 2,
  FIELD_NOTICE_LEG = 3
};

// One fielding position.  Indices into the table are the bytes of the setting files.
struct FieldPositionRecord {
  D3DXVECTOR4 position; // x, 0, z, 1; world units
  float map_x, map_z;   // position times its map scale (the editor map)
  int32_t name;         // 0..36, GetFieldPositionName
  int32_t flags;        // FieldPositionFlag bits
  int32_t candidate;    // 1 when another fielder's move may land here (0 the silly mid positions)
  int32_t link[4];      // neighbour towards +z, -z, +x, -x (indexed by FieldMove)
};

// The table: FIELD_POSITION_COUNT positions, then the bowler's and the keeper's map markers.
const FieldPositionRecord* field_positions();
int field_position_count();
const char* GetFieldPositionName(int name);

// ---- Start-up and files.
void InitFieldSettings(); // build and link the positions, load the files, fill empty custom presets
void BuildFieldPositions();
void LinkAllPositions();
// The nine-byte files under "Editor\Test\" and "Editor\1day\" (RootPath first).
void LoadFieldSettings();
// The path of a named preset's file: "Editor\Test\fast/aggress1.cfg"; null for a bad index.
const char* FieldSettingFilePath(int kind, int folder, int preset, char* out, int size);
// A file's bytes into a preset block: nine signed bytes, missing ones 0, out-of-range ones 0.
void DecodeFieldSettingFile(const uint8_t* data, uint32_t size, int8_t out[FIELD_SETTING_FIELDERS]);
// 1 when the folder offers the named preset in this kind (all in one-day matches).
int FieldPresetOffered(int kind, int folder, int preset);
// The file name of a named preset ("aggress1.cfg"); null for a bad index.
const char* FieldPresetFileName(int kind, int preset);
// A preset block of the table (any folder and kind); null for a bad index.
int8_t* FieldSettingBlock(int preset, int folder, int kind);

// ---- Selection.
int GetActiveFieldSetting();
void SetActiveFieldSetting(int preset);
int GetEditorFieldSetting();
void SetEditorFieldSetting(int preset);
void SetFieldingFolder(); // kind from the match's overs, folder from the bowler's kind
int GetFieldingFolder();
int GetFieldingKind();
void SetFieldingFolderKind(int folder, int kind); // the editor and the tests
// The name of a preset for the current kind; *offered 0 for a Test preset the folder does not offer.
const char* GetFieldSetting(int preset, int* offered);
const int8_t* FieldSettingBytes(int preset);
const int8_t* CurrentFieldSettingBytes();
// Nine positions or nine name indices of a preset, into arrays that the next call overwrites.
const D3DXVECTOR4* FieldSettingPositions(int preset);
const int32_t* FieldSettingPositionClasses(int preset);
void CopyFieldSettingToEditor(int preset);
void StoreEditorFieldSetting(int preset);

// ---- Field editor.
int FieldingRestrictionsApply();
int CountFieldersWithFlag(int bit);
int PositionInCurrentSetting(int position);
int FielderSlotIndex(int slot); // -1 outside 0..10 or for the keeper or this over's bowler
void MoveFielderInEditor(int direction, int slot);
void ShowOutsideCircleNotice();
void ShowOdiCircleNotice();
void ShowLegSideNotice();
void ClearRestrictionNotice();
int RestrictionNoticeTimer();
int RestrictionNoticeKind();
// The notice's three lines (line 0..2) as it would be drawn now; "" with no notice.
const char* RestrictionNoticeLine(int line);
int RestrictionNoticeAlpha(int timer); // for the notice timer, counted down
// One frame of the notice: lowers the timer and returns the alpha to draw it
// with, 0 when there is none (the HUD draws the lines).
int RestrictionNoticeFrame();
// Screen point of a fielder icon at map position (mx, mz).
void FieldIconScreenPoint(float mx, float mz, int* x, int* y);
