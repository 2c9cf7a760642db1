/*
 * Reads the match state the sound rules test: the run count since the last new batsman, whether
 * play is in the first ten overs of innings 0 or 1, and striker figures, which are zero when there
 * is no striker. It also streams effects on channel 0 through a 64-byte path buffer.
 */
#include "sound/internal/sound_rules.h"

#include <cstdio>

namespace sound_rules {

int wickets() { return innings_wickets(innings()); }
int lead() { return runs_in_lead(); }
// The team's runs now minus the score saved when the new batsman came in: for example, 120 now
// with 95 saved gives 25.
int runs_since_new_batsman() { return team_runs(bat_teamnum(innings())) - snd().new_batsman_team_score; }
bool early() { return (innings() == 0 || innings() == 1) && overs() < 10; }
int new_batsman_overs() { return snd().new_batsman_over; }
int striker_runs() { return striker != nullptr ? striker->runs : 0; }
int striker_balls() { return striker != nullptr ? static_cast<uint16_t>(striker->balls_faced) : 0; }
int32_t& applause() { return theGAME()->applause_level; }

void crowd(const char* name) {
  char path[64];
  // The fixed part of the path takes 19 characters, so a name of up to 44 characters fits in the
  // buffer; snprintf cuts off a longer one.
  std::snprintf(path, sizeof path, "\\SOUND\\SFX\\ENG\\%s.WAV", name);
  sound_play_stream(0, path);
}

void stream_effect(const char* path) {
  char copy[64];
  std::snprintf(copy, sizeof copy, "%s", path);
  sound_play_stream(0, copy);
}

} // namespace sound_rules
