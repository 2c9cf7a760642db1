// Motion-blend configuration: how the animation controller blends one capture
// into the next, read once at engine start-up into the engine's MBCFG table.
#pragma once

#include <cstdint>

struct TokenReader;

inline constexpr int MBCFG_TABLE_SIZE = 1000;
inline constexpr int MBCFG_MAX_RECORDS = MBCFG_TABLE_SIZE - 2; // entry 0 and the end marker
inline constexpr int MBCFG_END = -9999;
inline constexpr char MBCFG_PACK[] = "captures\\mbc.dat";
inline constexpr char MBCFG_ENTRY[] = "mbc\\MBCFG_PC.mbc";

inline constexpr int BLEND_INTERPOLATE = 0;  // n frames carried on by velocity
inline constexpr int BLEND_OVERLAP = 1;      // n frames cross-faded
inline constexpr int BLEND_SLOW_OVERLAP = 2; // n frames cross-faded at half speed (2n made)

struct MBCFG {
  int32_t index;  // 1-based record number; 0 the null entry; MBCFG_END after the last; -1 in entry 0 when
                  // unreadable
  int32_t from;   // motion index played before; -1 in the null entry
  int32_t to;     // motion index played after
  int32_t mode;   // BLEND_*
  int32_t frames; // n; 0: no generated item
  float yaw_from; // degrees; the following motion turns by yaw_to - yaw_from
  float yaw_to;
};

// Reads "mbc\MBCFG_PC.mbc" of "captures\mbc.dat" into a table of
// MBCFG_TABLE_SIZE entries: the number of records, or the reader's negative
// result (entry 0 then marks the failure).  Records past the table's room and
// a record cut short by the end of the file are dropped with a trace.
int LoadMBCFG(MBCFG* table);
// The same over an open token reader.
int mbcfg_parse(MBCFG* table, TokenReader* reader);
