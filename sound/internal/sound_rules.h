// Private to the game side of sound: the random conventions, the side that
// bats and the match quantities the effect and crowd pickers weigh.
#pragma once

#include "app/game_object.h"
#include "app/services.h"
#include "match/game_state.h"
#include "match/results.h"
#include "sound/sound.h"

#include <cstdint>

namespace sound_rules {

inline MatchSoundState& snd() { return theGAME()->sound; }

// vu0_random gives [1, 2]: a coin toss takes the first choice below 1.5.
inline bool coin_first() { return vu0_random() < 1.5f; }
// A pick of count: (int)(value x 1,000,000) mod count.
inline int pick(const int count) {
  return count <= 0 ? 0 : static_cast<int>(static_cast<double>(vu0_random()) * 1000000.0) % count;
}

inline int innings() { return g.game_inning < 0 || g.game_inning > 3 ? 0 : g.game_inning; }
inline bool unlimited() { return static_cast<uint16_t>(g.tmnt_overs) == 65535; }
inline bool away_batting() { return bat_teamnum(innings()) == snd().away_team_id; }
inline bool region_known() { return snd().sound_region <= 2; }
inline int overs() { return g.game_overs[innings()]; }
int wickets();                // of this innings, read as a count
int lead();                   // runs_in_lead
int runs_since_new_batsman(); // batting side total minus the total when the newest batsman came in
bool early();                 // innings 0 or 1 with fewer than 10 overs
int new_batsman_overs();      // new_batsman_over
int striker_runs();           // 0 without a striker
int striker_balls();          // balls faced, the whole 16-bit count
int32_t& applause();          // the crowd's excitement value the renderer reads

// Streams a crowd file "\SOUND\SFX\ENG\" + name + ".WAV" on the effects stream.
void crowd(const char* name);
// Streams a full path on the effects stream.
void stream_effect(const char* path);

// The sound clock when the last crowd or nets ambience started.  The game
// never resets it: it runs on across balls and matches (the director's).
extern uint32_t last_ambience_clock;

} // namespace sound_rules
