// Laws of the match: the clock of the match day with lunch, tea and close of
// play, new days, the opening bowlers and the computer's bowling changes, the
// follow-on, the computer's declarations, pitch, sky, temperature and rain,
// and the career statistics a finished match adds.
#pragma once

#include "match/match.h"
#include "match/venue_record.h"

#include <cstdint>

struct BowlingCardEntry;

// Clock marks of g.time_of_day (16.16 minutes since midnight).
inline constexpr int32_t TIME_DAY_START = 660 << 16;      // 11:00
inline constexpr int32_t TIME_LUNCH = 780 << 16;          // 13:00
inline constexpr int32_t TIME_AFTER_LUNCH = 820 << 16;    // 13:40
inline constexpr int32_t TIME_SHORT_START = 840 << 16;    // 14:00, 10- and 20-over matches
inline constexpr int32_t TIME_TEA = 940 << 16;            // 15:40
inline constexpr int32_t TIME_AFTER_TEA = 960 << 16;      // 16:00
inline constexpr int32_t TIME_CLOSE_OF_PLAY = 1080 << 16; // 18:00

// Overs a ball lasts in an unlimited match before the fielding side takes a new one.
inline constexpr int NEW_BALL_OVERS = 79;

void start_new_day(); // next day of a match: 11:00, breaks and conditions cleared
void set_match_conditions(int day);
void choose_innings_sky();
void consider_declaration(); // after an over batted by the computer (or simulated)
void cpu_change_bowler();    // the computer's bowling change at the end of an over
// Overs one bowler may bowl in a limited-overs match: a fifth of the match's overs.
int bowler_overs_limit();
// 1 when exactly three of the last six overs by this bowler cost more than 8 runs.
int bowler_expensive(const BowlingCardEntry* bowler);
void set_day_margin();
int ground_has_lights(); // of g.ground
void record_innings_stats();

// The follow-on margin in runs for a match of so many days.
int follow_on_margin(int match_days);
