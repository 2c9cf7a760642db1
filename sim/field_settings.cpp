// Field settings: positions and their links, the preset table and its files,
// the selection in force, and the field editor's moves and notices.
#include "sim/field_settings.h"

#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "match/game_state.h"
#include "platform/paths.h"
#include "sim/sim.h"
#include "sim/sim_codes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// One block of fielder bytes per preset, folder and kind, stored in the order FieldSettingBlock
// uses: (preset * FIELD_FOLDERS + folder) * FIELD_KINDS + kind.
constexpr int kBlocks = FIELD_PRESETS * FIELD_FOLDERS * FIELD_KINDS;
constexpr int kBowlerMarker = FIELD_POSITION_COUNT; // map-only records after the table
constexpr int kKeeperMarker = FIELD_POSITION_COUNT + 1;
// Custom presets follow the named ones; FillDefaultFieldSettings fills slots from here up to
// FIELD_PRESETS, and GetFieldSetting names them CUSTOM 1 to 3.
constexpr int kCustomFirst = FIELD_NAMED_PRESETS;

// Indexed by position name code; GetFieldPositionName handles codes 30 and above itself as slips
// or gully.
const char* const kPositionNames[] = {
    "STRAIGHT",          "LONG OFF",         "DEEP EXTRA COVER", "DEEP POINT",       "WIDE THIRD MAN",
    "THIRD MAN",         "LONG STOP",        "FINE LEG",         "LONG LEG",         "DEEP SQUARE LEG",
    "DEEP MID WICKET",   "LONG ON",          "MID-OFF",          "EXTRA COVER",      "COVER POINT",
    "BACKWARD POINT",    "SHORT THIRD STOP", "SHORT STOP",       "SHORT FINE LEG",   "BACKWARD SQUARE LEG",
    "SQUARE LEG",        "MID WICKET",       "MID-ON",           "SILLY POINT",      "SHORT LEG",
    "SHORT EXTRA COVER", "SILLY MID-OFF",    "SILLY MID-ON",     "SHORT MID-WICKET", "GULLY"};
static_assert(sizeof kPositionNames / sizeof kPositionNames[0] == 30,
              "names 0..29 are listed; 30 and above are slips");

struct PresetName {
  const char* label;
  const char* file;
};
// [kind][preset]: Test, then one-day.
const PresetName kPresets[FIELD_KINDS][FIELD_NAMED_PRESETS] = {{{"AGGRESSIVE 1", "aggress1.cfg"},
                                                                {"AGGRESSIVE 2", "aggress2.cfg"},
                                                                {"AGGRESSIVE 3", "aggress3.cfg"},
                                                                {"ATTACK 1", "attack1.cfg"},
                                                                {"ATTACK 2", "attack2.cfg"},
                                                                {"ATTACK 3", "attack3.cfg"},
                                                                {"STANDARD 1", "stand1.cfg"},
                                                                {"STANDARD 2", "stand2.cfg"},
                                                                {"STANDARD 3", "stand3.cfg"},
                                                                {"TIGHT 1", "tight1.cfg"},
                                                                {"TIGHT 2", "tight2.cfg"},
                                                                {"DEFEND 1", "defend1.cfg"},
                                                                {"DEFEND 2", "defend2.cfg"},
                                                                {"RETREAT 1", "retreat1.cfg"},
                                                                {"RETREAT 2", "retreat2.cfg"}},
                                                               {{"OPEN 1", "open1.cfg"},
                                                                {"OPEN 2", "open2.cfg"},
                                                                {"OPEN 3", "open3.cfg"},
                                                                {"OPEN 4", "open4.cfg"},
                                                                {"OPEN 5", "open5.cfg"},
                                                                {"NORMAL 1", "normal1.cfg"},
                                                                {"NORMAL 2", "normal2.cfg"},
                                                                {"NORMAL 3", "normal3.cfg"},
                                                                {"NORMAL 4", "normal4.cfg"},
                                                                {"NORMAL 5", "normal5.cfg"},
                                                                {"DEFEND 1", "defend1.cfg"},
                                                                {"DEFEND 2", "defend2.cfg"},
                                                                {"DEFEND 3", "defend3.cfg"},
                                                                {"DEFEND 4", "defend4.cfg"},
                                                                {"DEFEND 5", "defend5.cfg"}}};
const char* const kCustomNames[] = {"CUSTOM 1", "CUSTOM 2", "CUSTOM 3"};
const char* const kKindFolders[FIELD_KINDS] = {"Editor\\Test\\", "Editor\\1day\\"};
const char* const kBowlerFolders[FIELD_FOLDERS] = {"fast/", "off/", "leg/", "swing/"};
// Named presets a Test offers to each folder (bit i = preset i).
constexpr uint32_t kTestOffered[FIELD_FOLDERS] = {0x7FFF, 0x7FF9, 0x7FF9, 0x7E49};

// Built positions occupy the first s_count records, in the order BuildFieldPositions adds them;
// link indices and setting bytes refer to that order.
FieldPositionRecord s_positions[FIELD_POSITION_MAX + 2];
int s_count = 0;
// Each block holds one position index per fielder.
int8_t s_table[kBlocks][FIELD_SETTING_FIELDERS];
// s_active is the preset in force, s_editor the preset the editor works on; s_folder and s_kind
// choose which block of a preset is meant.
int s_active = 0;
int s_editor = 0;
int s_folder = 0;
int s_kind = 0;
// Working copy for the editor; CopyFieldSettingToEditor fills it from a block and
// StoreEditorFieldSetting writes it back.
int8_t s_scratch[FIELD_SETTING_FIELDERS];
// Counts frames down in RestrictionNoticeFrame; s_notice is reported only while this is above
// zero.
int s_notice_timer = 0;
int s_notice = FIELD_NOTICE_NONE;
// Returned by FieldSettingPositions and FieldSettingPositionClasses and overwritten by each call.
D3DXVECTOR4 s_out_positions[FIELD_SETTING_FIELDERS];
int32_t s_out_classes[FIELD_SETTING_FIELDERS];

bool preset_in_range(const int preset) { return preset >= 0 && preset < FIELD_PRESETS; }

// Positions beyond FIELD_POSITION_MAX are dropped without notice. A position is outside the circle
// when its distance from the origin is at least FIELD_CIRCLE_RADIUS, and behind square leg when x
// < -3 and z > 130. A non-candidate still gets its own links, but link_position never links any
// position to it.
void add_position(const float x, const float z, const int name, const float map_scale, const int candidate) {
  if (s_count >= FIELD_POSITION_MAX) return;
  FieldPositionRecord& p = s_positions[s_count++];
  p.position = D3DXVECTOR4(x, 0.0f, z, 1.0f);
  p.map_x = x * map_scale;
  p.map_z = z * map_scale;
  p.name = name;
  p.flags = 0;
  if (std::sqrt(x * x + z * z) >= FIELD_CIRCLE_RADIUS) p.flags |= FIELD_OUTSIDE_CIRCLE;
  if (x < -3.0f && z > 130.0f) p.flags |= FIELD_BEHIND_SQUARE_LEG;
  p.candidate = candidate;
}

// The deep name of the i-th of the 32 directions round the ground.
int deep_name(const int i) {
  // Directions 1 to 31 climb through names 1 to 11 in threes, for example 7 gives 2, 16 alone
  // gives 6, 26 gives 10 and 31 gives 11.
  if (i == 0) return 0;
  if (i <= 6) return (i - 1) / 3 + 1;
  if (i <= 15) return (i - 2) / 3 + 1;
  if (i == 16) return 6;
  if (i <= 25) return (i + 2) / 3 + 1;
  return (i + 1) / 3 + 1;
}

// For each move direction this keeps the candidate with the lowest score, length times (1 - f),
// where f grows as the offset lines up with that axis. A neighbour 100 straight along x gives f
// 0.75 and score 25; one at dx = dz = 100 gives f 0.5 and score about 70.7, so aligned neighbours
// win even when farther away.
void link_position(const int p) {
  float best[4] = {1e7f, 1e7f, 1e7f, 1e7f};
  FieldPositionRecord& from = s_positions[p];
  for (int d = 0; d < 4; ++d) from.link[d] = -1;
  for (int q = 0; q < s_count; ++q) {
    if (q == p || !s_positions[q].candidate) continue;
    const float dx = from.position.x - s_positions[q].position.x;
    const float dz = from.position.z - s_positions[q].position.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (dx != 0.0f) {
      const float f = (std::fabs(dx) - std::fabs(dz)) * 0.25f / std::fabs(dx) + 0.5f;
      const float score = length - length * f;
      // dx is this position minus the other, so a negative dx means the other lies at larger x.
      const int d = dx < 0.0f ? FIELD_MOVE_PLUS_X : FIELD_MOVE_MINUS_X;
      if (score < best[d]) {
        best[d] = score;
        from.link[d] = q;
      }
    }
    if (dz != 0.0f) {
      const float g = (std::fabs(dz) - std::fabs(dx)) * 0.25f / std::fabs(dz) + 0.5f;
      const float score = length - length * g;
      const int d = dz < 0.0f ? FIELD_MOVE_UP : FIELD_MOVE_DOWN;
      if (score < best[d]) {
        best[d] = score;
        from.link[d] = q;
      }
    }
  }
  // A direction with no candidate links back to the position itself, so a move that way stays put.
  for (int d = 0; d < 4; ++d) {
    if (from.link[d] == -1) from.link[d] = p;
    if (from.link[d] < 0) from.link[d] = s_count - 1;
    if (from.link[d] >= s_count) from.link[d] = 0;
  }
}

// Indices outside the built range carry no flags.
int position_flags(const int position) {
  return position >= 0 && position < s_count ? s_positions[position].flags : 0;
}

// Null when the editor preset, folder or kind is out of range.
int8_t* editor_block() { return FieldSettingBlock(s_editor, s_folder, s_kind); }

void show_notice(const int notice) {
  s_notice = notice;
  s_notice_timer = FIELD_NOTICE_FRAMES;
}

} // namespace

const FieldPositionRecord* field_positions() { return s_positions; }
int field_position_count() { return s_count; }

// Codes 33 and 34 are gully, every other code from 30 up is a slip, and negative codes give an
// empty name.
const char* GetFieldPositionName(const int name) {
  if (name >= 0 && name < 30) return kPositionNames[name];
  if (name == 33 || name == 34) return "GULLY";
  if (name >= 30) return "SLIP";
  return "";
}

// Rebuilds every position from scratch, so LinkAllPositions must run again afterwards for the
// links to match.
void BuildFieldPositions() {
  std::memset(s_positions, 0, sizeof s_positions);
  s_count = 0;
  // Only map_z is set on the two marker records after the table.
  s_positions[kBowlerMarker].map_z = -200.0f;
  s_positions[kKeeperMarker].map_z = 210.0f;
  // 2π / 32.
  constexpr float kStep = 0.19634953f; // a 32nd of a turn
  for (int i = 0; i < 32; ++i) {
    const float a = static_cast<float>(i) * kStep;
    const int n = deep_name(i);
    // The angle runs from the negative z axis, so direction 0 lies at z = -750 and direction 16 at
    // z = +750.
    add_position(750.0f * std::sin(a), -750.0f * std::cos(a), n, 1.0f, 1);
    // Ring names are the deep name plus 11; names 13 and 21 stand at 260 instead of 300.
    const int ring = n + 11;
    if (i >= 2 && i <= 30) {
      const float r = ring == 13 || ring == 21 ? 260.0f : 300.0f;
      add_position(r * std::sin(a), -r * std::cos(a), ring, 1.2f, 1);
    } else if (i == 1 || i == 31) {
      // Directions 1 and 31 put their ring position half a step nearer direction 0, which gets no
      // ring position of its own.
      const float b = i == 1 ? a - kStep * 0.5f : a + kStep * 0.5f;
      add_position(300.0f * std::sin(b), -300.0f * std::cos(b), ring, 1.2f, 1);
    }
    // These seven directions also get a position at 200 and one at 525, both with the ring name.
    if (i == 2 || i == 6 || i == 9 || i == 21 || i == 23 || i == 26 || i == 30) {
      add_position(200.0f * std::sin(a), -200.0f * std::cos(a), ring, 1.0f, 1);
      add_position(525.0f * std::sin(a), -525.0f * std::cos(a), ring, 1.1f, 1);
    }
  }
  struct Close {
    float x, z;
    int name;
  };
  // Added as non-candidates, so no move from another position can land on them.
  add_position(35.0f, -30.0f, 26, 1.0f, 0);
  add_position(-35.0f, -30.0f, 27, 1.0f, 0);
  // Close fielders: names 30 to 32 and 35 to 36 read as slip, 33 and 34 as gully.
  constexpr Close kClose[] = {{35, 90, 23},    {-35, 90, 24},  {80, 0, 25},    {-80, 0, 28},
                              {50, 220, 30},   {85, 212, 31},  {110, 195, 32}, {-50, 220, 35},
                              {-120, 195, 36}, {135, 175, 33}, {160, 140, 34}};
  for (const Close& c : kClose) add_position(c.x, c.z, c.name, 1.0f, 1);
}

void LinkAllPositions() {
  for (int p = 0; p < s_count; ++p) link_position(p);
}

// Only named presets have files; custom presets and bad arguments give null.
const char* FieldPresetFileName(const int kind, const int preset) {
  if (kind < 0 || kind >= FIELD_KINDS || preset < 0 || preset >= FIELD_NAMED_PRESETS) return nullptr;
  return kPresets[kind][preset].file;
}

// Out-of-range preset or folder gives 0; every one-day and custom preset in range gives 1; Test
// named presets follow kTestOffered.
int FieldPresetOffered(const int kind, const int folder, const int preset) {
  if (preset < 0 || preset >= FIELD_PRESETS || folder < 0 || folder >= FIELD_FOLDERS) return 0;
  if (kind != 0 || preset >= FIELD_NAMED_PRESETS) return 1;
  return (kTestOffered[folder] >> preset) & 1u ? 1 : 0;
}

// Joins the kind folder, bowler folder and file, for example kind 0, folder 0, preset 6 gives
// Editor\Test\fast/stand1.cfg. Null for custom presets, bad arguments or a path that does not fit
// in size.
const char* FieldSettingFilePath(const int kind, const int folder, const int preset, char* const out,
                                 const int size) {
  const char* const file = FieldPresetFileName(kind, preset);
  if (file == nullptr || folder < 0 || folder >= FIELD_FOLDERS || out == nullptr || size <= 0) return nullptr;
  const int n = std::snprintf(out, static_cast<size_t>(size), "%s%s%s", kKindFolders[kind],
                              kBowlerFolders[folder], file);
  return n > 0 && n < size ? out : nullptr;
}

int8_t* FieldSettingBlock(const int preset, const int folder, const int kind) {
  if (!preset_in_range(preset) || folder < 0 || folder >= FIELD_FOLDERS || kind < 0 || kind >= FIELD_KINDS)
    return nullptr;
  return s_table[(preset * FIELD_FOLDERS + folder) * FIELD_KINDS + kind];
}

void DecodeFieldSettingFile(const uint8_t* const data, const uint32_t size,
                            int8_t out[FIELD_SETTING_FIELDERS]) {
  // Each byte is a position index; negative or unbuilt ones become 0, so this must run after
  // BuildFieldPositions, or every byte decodes to 0.
  for (uint32_t i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
    // A short file reads as zeros beyond its end rather than past its buffer.
    const int8_t byte = data != nullptr && i < size ? static_cast<int8_t>(data[i]) : 0;
    out[i] = byte < 0 || byte >= s_count ? 0 : byte;
  }
}

// Goes through folder, then kind, then named preset. A preset not offered is skipped, but a
// missing file or a failed path ends that folder and kind, leaving its later presets as they were.
void LoadFieldSettings() {
  char name[64];
  char path[ROOT_PATH_MAX + 64];
  for (int folder = 0; folder < FIELD_FOLDERS; ++folder) {
    for (int kind = 0; kind < FIELD_KINDS; ++kind) {
      for (int preset = 0; preset < FIELD_NAMED_PRESETS; ++preset) {
        if (!FieldPresetOffered(kind, folder, preset)) continue;
        if (FieldSettingFilePath(kind, folder, preset, name, sizeof name) == nullptr) break;
        LoadedFile* const file = file_load(name);
        if (file == nullptr) {
          std::snprintf(path, sizeof path, "%s%s", RootPath, name);
          std::printf("Cannot open file %s, try and create... \n", path);
          // Created empty only when there is nothing there: an unreadable
          // file of the player's is never truncated.
          if (FILE* const created = path_fopen(path, "wbx")) std::fclose(created);
          break;
        }
        // The block is never null here, since the path step already rejected out-of-range
        // arguments.
        DecodeFieldSettingFile(file->data, file->size, FieldSettingBlock(preset, folder, kind));
        file_close(file);
      }
    }
  }
}

// Each folder's custom presets get a copy of STANDARD 1 (preset 6) in Test and OPEN 1 (preset 0)
// in one-day.
void FillDefaultFieldSettings() {
  for (int folder = 0; folder < FIELD_FOLDERS; ++folder) {
    for (int kind = 0; kind < FIELD_KINDS; ++kind) {
      const int8_t* const from = FieldSettingBlock(kind == 0 ? 6 : 0, folder, kind);
      for (int preset = kCustomFirst; preset < FIELD_PRESETS; ++preset)
        std::memcpy(FieldSettingBlock(preset, folder, kind), from, FIELD_SETTING_FIELDERS);
    }
  }
}

// Order matters: positions must exist before linking, and decoding clamps against s_count. Custom
// blocks are not loaded from files, so when more than 4 bytes of the first Test fast custom block
// are 0, every custom block in all folders and kinds is refilled from the defaults.
void InitFieldSettings() {
  s_active = 0;
  BuildFieldPositions();
  LinkAllPositions();
  LoadFieldSettings();
  const int8_t* const custom = FieldSettingBlock(kCustomFirst, FIELD_FOLDER_FAST, 0);
  int zeros = 0;
  for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) zeros += custom[i] == 0;
  if (zeros > 4) FillDefaultFieldSettings();
}

int GetActiveFieldSetting() { return s_active; }
void SetActiveFieldSetting(const int preset) { s_active = preset; }
int GetEditorFieldSetting() { return s_editor; }
void SetEditorFieldSetting(const int preset) { s_editor = preset; }
int GetFieldingFolder() { return s_folder; }
int GetFieldingKind() { return s_kind; }

void SetFieldingFolderKind(const int folder, const int kind) {
  if (folder >= 0 && folder < FIELD_FOLDERS) s_folder = folder;
  if (kind >= 0 && kind < FIELD_KINDS) s_kind = kind;
}

void SetFieldingFolder() {
  // One-day kind when tournament overs, read as 16 bits, are below OVERS_UNLIMITED; a bowler kind
  // not listed keeps the previous folder.
  s_kind = static_cast<uint16_t>(g.tmnt_overs) < OVERS_UNLIMITED ? 1 : 0;
  switch (theGAME()->bowler.kind) {
  case BOWL_FAST:
  case BOWL_SUPERFAST:
    s_folder = FIELD_FOLDER_FAST;
    break;
  case BOWL_OFF_SPIN:
    s_folder = FIELD_FOLDER_OFF;
    break;
  case BOWL_LEG_SPIN:
    s_folder = FIELD_FOLDER_LEG;
    break;
  case BOWL_SWING:
    s_folder = FIELD_FOLDER_SWING;
    break;
  default:
    break;
  }
}

// The offered flag and the label both follow the current kind and folder; presets outside every
// range give an empty label.
const char* GetFieldSetting(const int preset, int* const offered) {
  const int ok = FieldPresetOffered(s_kind, s_folder, preset);
  if (offered != nullptr) *offered = ok;
  if (preset >= 0 && preset < FIELD_NAMED_PRESETS) return kPresets[s_kind][preset].label;
  if (preset >= kCustomFirst && preset < FIELD_PRESETS) return kCustomNames[preset - kCustomFirst];
  return "";
}

// An out-of-range preset reads as all zeros, so callers always get a full array.
const int8_t* FieldSettingBytes(const int preset) {
  static const int8_t kNone[FIELD_SETTING_FIELDERS] = {};
  const int8_t* const block = FieldSettingBlock(preset, s_folder, s_kind);
  return block != nullptr ? block : kNone;
}

const int8_t* CurrentFieldSettingBytes() { return FieldSettingBytes(s_editor); }

// A bad index maps to position 0; with no positions built, each fielder sits at the origin with w
// 1.
const D3DXVECTOR4* FieldSettingPositions(const int preset) {
  const int8_t* const bytes = FieldSettingBytes(preset);
  for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
    const int p = bytes[i] >= 0 && bytes[i] < s_count ? bytes[i] : 0;
    s_out_positions[i] = s_count > 0 ? s_positions[p].position : D3DXVECTOR4(0, 0, 0, 1);
  }
  return s_out_positions;
}

// The class given is the position's name code.
const int32_t* FieldSettingPositionClasses(const int preset) {
  const int8_t* const bytes = FieldSettingBytes(preset);
  for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
    const int p = bytes[i] >= 0 && bytes[i] < s_count ? bytes[i] : 0;
    s_out_classes[i] = s_count > 0 ? s_positions[p].name : 0;
  }
  return s_out_classes;
}

// An out-of-range preset leaves the scratch copy unchanged.
void CopyFieldSettingToEditor(const int preset) {
  if (const int8_t* const block = FieldSettingBlock(preset, s_folder, s_kind))
    std::memcpy(s_scratch, block, sizeof s_scratch);
}

// An out-of-range preset leaves every block unchanged.
void StoreEditorFieldSetting(const int preset) {
  if (int8_t* const block = FieldSettingBlock(preset, s_folder, s_kind))
    std::memcpy(block, s_scratch, sizeof s_scratch);
}

// Restrictions hold for the first 2 overs of a 10-over game, 4 of 20 and 15 of 50, and never in
// other formats. In a 20-over game at over 3 this gives 1, at over 4 it gives 0; an innings
// outside 0 to 3 reads innings 0.
int FieldingRestrictionsApply() {
  int overs = 0;
  switch (g.tmnt_overs) {
  case 10:
    overs = 2;
    break;
  case 20:
    overs = 4;
    break;
  case 50:
    overs = 15;
    break;
  default:
    return 0;
  }
  const int innings = g.game_inning >= 0 && g.game_inning < 4 ? g.game_inning : 0;
  return g.game_overs[innings] < overs ? 1 : 0;
}

// Counts over the editor preset in the current folder and kind, the moving fielder included.
int CountFieldersWithFlag(const int bit) {
  const int8_t* const bytes = CurrentFieldSettingBytes();
  int count = 0;
  for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) count += (position_flags(bytes[i]) & bit) != 0;
  return count;
}

int PositionInCurrentSetting(const int position) {
  const int8_t* const bytes = CurrentFieldSettingBytes();
  for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i)
    if (bytes[i] == position) return 1;
  return 0;
}

// Slots are bowling card entries 0 to 10; the bowler at this end and the keeper have no fielder
// byte. The index counts fielders before the slot, so with the keeper at 0 and the bowler at 3,
// slot 5 gives 3.
int FielderSlotIndex(const int slot) {
  if (slot < 0 || slot > 10) return -1;
  const int innings = g.game_inning >= 0 && g.game_inning < 4 ? g.game_inning : 0;
  const BowlingCardEntry* const card = g.bowling_card[innings];
  const auto fielder = [](const BowlingCardEntry& e) {
    return e.role != BOWL_THIS_END && e.role != BOWL_KEEPER;
  };
  if (!fielder(card[slot])) return -1;
  int index = 0;
  for (int i = 0; i < slot; ++i) index += fielder(card[i]);
  return index < FIELD_SETTING_FIELDERS ? index : -1;
}

// Walks the link chain in one direction, passing positions another fielder already holds, and
// places the fielder on the first free one. Limits are checked at every position passed, occupied
// or not; a broken limit shows its notice and moves nothing, as does running past
// FIELD_MOVE_STEP_LIMIT.
void MoveFielderInEditor(const int direction, const int slot) {
  const int k = FielderSlotIndex(slot);
  int8_t* const block = editor_block();
  if (k < 0 || direction < 0 || direction > 3 || block == nullptr || s_count == 0) return;
  const int p0 = block[k] >= 0 && block[k] < s_count ? block[k] : 0;
  const int outside = CountFieldersWithFlag(FIELD_OUTSIDE_CIRCLE);
  const int behind = CountFieldersWithFlag(FIELD_BEHIND_SQUARE_LEG);
  const bool p0_outside = (position_flags(p0) & FIELD_OUTSIDE_CIRCLE) != 0;
  const bool p0_behind = (position_flags(p0) & FIELD_BEHIND_SQUARE_LEG) != 0;
  int p = p0;
  int steps = 0;
  for (;;) {
    p = s_positions[p].link[direction];
    if (p < 0 || p >= s_count) return;
    const int flags = position_flags(p);
    // Only one-day games limit fielders leaving the circle, and only for a fielder who starts
    // inside it: at most 2 outside while restrictions apply, else at most 5.
    if (s_kind == 1 && (flags & FIELD_OUTSIDE_CIRCLE) && !p0_outside) {
      if (FieldingRestrictionsApply()) {
        if (outside >= 2) return ShowOutsideCircleNotice();
      } else if (outside >= 5) {
        return ShowOdiCircleNotice();
      }
    }
    // Applies to every kind; a fielder already behind square leg may move among such positions
    // freely.
    if ((flags & FIELD_BEHIND_SQUARE_LEG) && !p0_behind && behind >= 2) return ShowLegSideNotice();
    if (++steps > FIELD_MOVE_STEP_LIMIT) return;
    if (!PositionInCurrentSetting(p)) break;
  }
  block[k] = static_cast<int8_t>(p);
}

// Each notice restarts the timer at FIELD_NOTICE_FRAMES, replacing any notice still showing.
void ShowOutsideCircleNotice() { show_notice(FIELD_NOTICE_OUTSIDE); }
void ShowOdiCircleNotice() { show_notice(FIELD_NOTICE_ODI); }
void ShowLegSideNotice() { show_notice(FIELD_NOTICE_LEG); }

void ClearRestrictionNotice() { s_notice_timer = 0; }
int RestrictionNoticeTimer() { return s_notice_timer; }
int RestrictionNoticeKind() { return s_notice_timer > 0 ? s_notice : FIELD_NOTICE_NONE; }

const char* RestrictionNoticeLine(const int line) {
  if (line < 0 || line > 2) return "";
  switch (RestrictionNoticeKind()) {
  case FIELD_NOTICE_OUTSIDE: {
    if (line == 0) return "FIELDING RESTRICTIONS IN PLACE";
    if (line == 1) return "Max 2 fielders outside";
    if (g.tmnt_overs == 20) return "the 30m circle for 4 overs.";
    if (g.tmnt_overs == 50) return "the 30m circle for 15 overs.";
    return "the 30m circle for 2 overs.";
  }
  case FIELD_NOTICE_ODI: {
    static const char* const kLines[] = {"ODI FIELDING RESTRICTIONS", "4 fielders must remain inside",
                                         "30m circle at all times."};
    return kLines[line];
  }
  case FIELD_NOTICE_LEG: {
    static const char* const kLines[] = {"A RULE OF CRICKET", "Max 2 fielders behind square",
                                         "on the leg side at any time."};
    return kLines[line];
  }
  default:
    return "";
  }
}

// Fades in over the top frames and out over the last ten: timer 150 gives 8, 141 gives 116, 140 to
// 10 give 128, and 9 down to 0 give 108 down to 0.
int RestrictionNoticeAlpha(const int timer) {
  if (timer >= 141) return 1808 - 12 * timer;
  if (timer < 10) return 12 * timer;
  return 128;
}

// The timer is decremented before the alpha is taken, so the last shown frame uses 0 and is fully
// faded.
int RestrictionNoticeFrame() {
  if (s_notice_timer <= 0) return 0;
  return RestrictionNoticeAlpha(--s_notice_timer);
}

// Map units scale by 0.165 about a 640 by 480 layout, which is shifted to the centre of larger
// screens; the map origin on 800 by 600 lands at 289, 278.
void FieldIconScreenPoint(const float mx, const float mz, int* const x, int* const y) {
  *x = static_cast<int>(212.0f - 0.165f * mx - 3.0f) + (g_iScreenWidth - 640) / 2;
  *y = static_cast<int>(230.0f - 0.165f * mz - 12.0f) + (g_iScreenHeight - 480) / 2;
}
