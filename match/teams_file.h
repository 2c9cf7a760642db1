// The edited teams file and the career statistics.
//
// teams.tem in the user folder holds the twenty team records (the user's
// line-ups, bowlers and squads) followed by 88 zero bytes; it replaces the
// shipped teams at start-up.  The career statistics of every squad player
// (player_stats) travel inside saved games, bit-packed 130 bits a player into
// g.packed_stats, and the line-up bytes of every team go into g beside them.
#pragma once

#include "match/match.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t TEAMS_FILE_SIZE = 28288; // 20 team records and 88 zero bytes
inline constexpr std::size_t TEAMS_FILE_TAIL = 88;

// Loading, saving and restoring teams.tem are in match/match.h.  A missing,
// short, oversized or damaged file (a squad index out of range in any record)
// leaves the table as it is; the previous file survives a failed write.

// The line-up bytes of all twenty teams into g before a save, and back after a load.
void copy_team_headers_to_g();
void copy_team_headers_from_g();

// Mode non-zero packs player_stats into g.packed_stats; 0 unpacks it.  Each
// field keeps only as many low bits as the format gives it.
void pack_player_stats(int mode);
// One value of the bit stream that pack_player_stats starts, most
// significant bit first: writes the low width bits of value (mode non-zero)
// and returns it, or reads width bits (mode 0) and returns them.  Past the end
// of g.packed_stats nothing is written and zeros are read.
uint32_t pack_bits(uint32_t value, int width, int mode);
