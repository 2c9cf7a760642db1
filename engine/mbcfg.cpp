/*
 * Reads motion-blend records from a token stream into a fixed table and finds the record for a
 * pair of motions. Entry 0 is a null entry, records fill entries 1 onward, and MBCFG_END marks the
 * entry after the last record. LoadMBCFG opens the pack entry, hands the reader to mbcfg_parse and
 * closes it. If the open fails, entry 0's index is -1 and entry 1 holds the end marker. mbcfg_find
 * scans from entry 1 and returns entry 0 when nothing matches.
 */
#include "engine/mbcfg.h"
#include "engine/engine.h"

#include "app/tokens.h"
#include "app/trace.h"
#include "engine/motion_names.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRecordTokens = 10; // "Capture" and nine more

const MBCFG kNullEntry = {0, -1, -1, 0, 0, 0.0f, 0.0f};

} // namespace

int mbcfg_parse(MBCFG* const table, TokenReader* const reader) {
  table[0] = kNullEntry;
  int records = 0;
  char token[TOKEN_MAX + 1];
  while (token_next(token, reader) != TOKEN_END) {
    if (std::strcmp(token, "Capture") != 0) continue;
    // A record is "Capture" followed by nine tokens. Fields 0 and 1 name the two motions, 3 is the
    // mode, 5 the frame count, and 7 and 8 the yaws; fields 2, 4 and 6 are read but not stored.
    char fields[kRecordTokens - 1][TOKEN_MAX + 1];
    int got = 0;
    while (got < kRecordTokens - 1 && token_next(fields[got], reader) != TOKEN_END) ++got;
    if (got < kRecordTokens - 1) {
      trace("LoadMBCFG: a record is cut short by the end of the file");
      break;
    }
    // This is checked after the fields are read, so the record that finds the table full is
    // consumed first. With 998 stored, the next one stops the parse and the end marker goes in
    // entry 999.
    if (records == MBCFG_MAX_RECORDS) {
      trace("LoadMBCFG: more than %d records; the rest are dropped", MBCFG_MAX_RECORDS);
      break;
    }
    MBCFG& entry = table[++records];
    entry.index = records;
    entry.from = GetMotionIndex(fields[0]);
    entry.to = GetMotionIndex(fields[1]);
    entry.mode = std::atoi(fields[3]);
    entry.frames = std::atoi(fields[5]);
    entry.yaw_from = std::strtof(fields[7], nullptr);
    entry.yaw_to = std::strtof(fields[8], nullptr);
  }
  // With no records the end marker lands in entry 1, straight after the null entry.
  table[records + 1].index = MBCFG_END;
  return records;
}

int LoadMBCFG(MBCFG* const table) {
  if (table == nullptr) return -1;
  TokenReader reader;
  const int opened = token_open_pack(&reader, MBCFG_PACK, MBCFG_ENTRY);
  if (opened != 0) {
    table[0] = kNullEntry;
    table[0].index = -1;
    table[1].index = MBCFG_END;
    return opened;
  }
  const int records = mbcfg_parse(table, &reader);
  token_close(&reader);
  return records;
}

const MBCFG* mbcfg_find(const MBCFG* const table, const int from, const int to) {
  if (table == nullptr) return nullptr;
  // The scan stops at the end marker or at any index below 1. A miss returns entry 0, whose from
  // is -1, or whose index is -1 after a failed open.
  for (int k = 1; k < MBCFG_TABLE_SIZE && table[k].index >= 1; ++k)
    if (table[k].from == from && table[k].to == to) return &table[k];
  return &table[0];
}
