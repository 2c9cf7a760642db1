// The broadcast opening before the first ball (a seven-step chain driven by
// prematch_stage) and the lead commentator's idle chat.
#include "app/trace.h"
#include "commentary/internal/mechanics.h"

#include <cstdio>

namespace {
// Plays the opening of a broadcast one step at a time, and the lead commentator's idle chat. Each
// step records the step to run next through next_stage, so the chain moves on even when a step
// says nothing: introduction → 2, weather → 3, link → 4, second greeting → 5, pitch report → 6,
// pitch follow-up → 7, second commentator's extras → 0. The introduction is a sentence built from
// the competition, the ground and the team pieces; the other steps each stream one clip chosen
// from match conditions with commentary_pick.
constexpr double M_PREMATCH = 9847534.0;
constexpr const char* MATCHINT = "\\SOUND\\CORVAN\\MATCHINT\\";
constexpr const char* WEATHER = "\\SOUND\\CORVAN\\WEATHER\\";

// Location clip by ground index 0..21.
const int LOCATION_FILE[22] = {1,  3,  9,  5,  7,  45, 12, 13, 14, 18, 34,
                               31, 40, 24, 36, 20, 22, 38, 26, 28, 39, 11};

// Clears the current stage and names the next; 0 ends the chain.
void next_stage(const int32_t next) {
  snd().prematch_stage = 0;
  snd().prematch_next_stage = next;
}
// Streams folder + n + ".WAV", e.g. 10 gives folder + "10.WAV".
void stream_clip(const char* const folder, const int n) {
  commentary_stream(std::string(folder) + std::to_string(n) + ".WAV");
}
// A ground outside 0..21 reads entry 0 of LOCATION_FILE.
int ground() { return g.ground >= 0 && g.ground < 22 ? g.ground : 0; }

// The introduction sentence for the competition; 0 for a combination no sentence is recorded for.
int introduction_number() {
  // Yields 0 where no sentence exists, and the introduction then says nothing.
  switch (g.tmnt_mode) {
  case TMNT_SINGLE:
    if (!limited_overs()) return 1;
    // Draws in this file often use M_PREMATCH in place of the default multiplier, so the same
    // random value can give a different pick.
    if (g.ground >= 0 && g.ground <= 4) return commentary_pick(2, M_PREMATCH) == 1 ? 7 : 19;
    return 19;
  case TMNT_TESTSERIES:
    // The final test has an even chance of 14; otherwise tests 1..4 give 2..5 and later tests 0.
    if (g.match == g.num_tests && commentary_pick(2, M_PREMATCH) == 1) return 14;
    return g.match <= 4 ? g.match + 1 : 0;
  case TMNT_KNOCKOUT:
    return g.tmnt_stage == 1 ? 23 : g.tmnt_stage == 2 ? 22 : 18;
  case TMNT_WORLDCUP:
    if (g.tmnt_stage == 0) return commentary_pick(2, M_PREMATCH) == 1 ? 15 : 21;
    if (g.tmnt_stage == 1) return commentary_pick(2, M_PREMATCH) == 1 ? 17 : 21;
    return g.tmnt_stage == 2 ? 16 : 21;
  case TMNT_WORLDSERIES:
    if (g.tmnt_stage != 1) return 10;
    // Stage 1 gives 11 + match for matches up to 2; any other stage gives 10.
    return g.match <= 2 ? 11 + g.match : 0;
  case TMNT_SHARJAH:
    return g.tmnt_stage == 1 ? 20 : 19;
  default:
    return 0;
  }
}
} // namespace

void play_comment_match_introduction() {
  MatchSoundState& s = snd();
  if (sound_api_fatal_error != 0) {
    trace("SOUND ERROR:  Cannot play match introduction due to sound engine being in a fatal error state!");
    return;
  }
  // Returns without moving the stage, so the chain waits here.
  if (!commentary_listener() || s.commentary_off != 0) return;
  // Only checked when the engine is present; with the engine but no team names the chain ends at
  // 0.
  if (sound_engine_present() && !sound_team_names_loaded()) {
    trace("SOUND ERROR:  Aborting match intro commentary, the team names are NOT loaded.");
    next_stage(0);
    return;
  }
  const std::string location =
      "\\SOUND\\LISTS\\LOCATION\\" + std::to_string(LOCATION_FILE[ground()]) + ".WAV";
  const int n = introduction_number();
  trace("SOUND:  Playing match introduction sentence #%d with match location %d.", n, g.ground);
  if (n != 0) {
    const std::string num = std::to_string(n);
    Sentence sentence;
    // Sentences 10 and 19 put the location in the middle and end on the away piece; the rest end
    // on the location.
    if (n == 10 || n == 19)
      sentence.clip(MATCHINT, (num + "A").c_str())
          .file(location)
          .clip(MATCHINT, (num + "B").c_str())
          .piece("PHOMESTART")
          .clip(MATCHINT, (num + "C").c_str())
          .piece("PAWAYEND");
    else
      sentence.clip(MATCHINT, (num + "A").c_str())
          .piece("PHOMESTART")
          .clip(MATCHINT, (num + "B").c_str())
          .piece("PAWAYSTART")
          .file(location);
    commentary_sentence(sentence);
  }
  // Moves to step 2 even when n is 0.
  next_stage(2);
}

void play_comment_weather() {
  // The stage moves first, so each early return below still advances the chain.
  next_stage(3);
  const int t = g.temperature;
  const bool outside_england = !(g.ground >= 6 && g.ground <= 9);
  // Sky 4 or 10- and 20-over matches get no weather comment.
  if (g.sky == 4 || g.tmnt_overs == 10 || g.tmnt_overs == 20) {
    trace("SOUND:  NOT playing Corvan weather comment because it's a night match.");
    return;
  }
  if (g.rain == 3) {
    trace("SOUND:  High likelihood of rain, so playing the 10.VAG for weather report.");
    stream_clip(WEATHER, 10);
    return;
  }
  // Temperatures 0 and 1 take a heat comment 25% of the time (picks 0..24).
  if ((t == 0 || t == 1) && commentary_pick(100, M_PREMATCH) < 25) {
    if (t == 0 && outside_england) {
      trace("SOUND:  Playing 29 or 30 from hot weather comments.");
      stream_clip(WEATHER, commentary_pick(2, M_PREMATCH) == 1 ? 29 : 30);
    } else {
      trace("SOUND:  Playing 31, 32, or 33 of the hot and humid weather comments.");
      stream_clip(WEATHER, 31 + commentary_pick(3, M_PREMATCH));
    }
    return;
  }
  switch (g.sky) {
  case 0:
    if (t == 0 && outside_england) {
      // The pick indexes this table, so clips 25..28 come out in this order.
      static const int hot[4] = {27, 26, 25, 28};
      trace("SOUND:  Playing one of 25 -> 28 for sunny and hot weather comments.");
      stream_clip(WEATHER, hot[commentary_pick(4)]);
    } else {
      trace("SOUND:  Playing one of 21 -> 24 for weather comment (Sunny - General).");
      stream_clip(WEATHER, 21 + commentary_pick(4));
    }
    break;
  case 1:
    trace("SOUND:  Playing 18, 19 or 20 for cloudy weather comment.");
    stream_clip(WEATHER, 18 + commentary_pick(3, M_PREMATCH));
    break;
  case 2:
    if (t == 2) {
      trace("SOUND:  Playing one of 14 -> 17 for weather comment.  (Overcast - warm).");
      stream_clip(WEATHER, 14 + commentary_pick(4, M_PREMATCH));
    } else {
      trace("SOUND:  Playing 11, 12, or 13 for weather comment. (Overcast - General).");
      stream_clip(WEATHER, 11 + commentary_pick(3, M_PREMATCH));
    }
    break;
  case 3:
    // A pitch of 0 or 8 decides the grey-sky clip before temperature is looked at.
    if (g.pitch == 0 || g.pitch == 8) {
      trace("SOUND:  Playing 1, 2 or 3 for weather comment.  (Grey / WET or DAMP).");
      stream_clip(WEATHER, 1 + commentary_pick(3, M_PREMATCH));
    } else if (t == 4) {
      trace("SOUND:  Playing 7, 8 or 9 for weather comment. (Grey / Mild).");
      stream_clip(WEATHER, 7 + commentary_pick(3, M_PREMATCH));
    } else {
      trace("SOUND:  Playing 4, 5, or 6 for weather comment. (Grey / Other).");
      stream_clip(WEATHER, 4 + commentary_pick(3, M_PREMATCH));
    }
    break;
  default:
    break;
  }
}

void play_comment_link() {
  next_stage(4);
  // 2 + 2 × pick(3) gives 2, 4 or 6.
  stream_clip("\\SOUND\\CORVAN\\LINK\\", 2 + 2 * commentary_pick(3));
}

void play_comment_second_greeting() {
  next_stage(5);
  trace("SOUND:  Playing Tallisk greeting.");
  // One of clips 1..6.
  stream_clip("\\SOUND\\TALLISK\\EXTRAS\\", 1 + commentary_pick(6));
}

namespace {
void pitch_error() {
  trace("SOUND ERROR:  g.pitch is NOT set to one of Orrin's defines!!!!!!!!!!!!  It's %d", g.pitch);
}
} // namespace

void play_comment_pitch_report() {
  next_stage(6);
  constexpr const char* PITCH = "\\SOUND\\TALLISK\\PITCH\\";
  // Pitch values pair off: 0 → 1/2, 8 → 3/4, 1 → 5..7, 2 or 9 → 8..11, 3 or 5 → 12..15, 6 or 7 →
  // 16/17, 4 → 18..21; any other value only traces.
  switch (g.pitch) {
  case 0:
    trace("SOUND:  Pitch is DAMP, playing either 1 or 2 for Tallisk pitch reports.");
    stream_clip(PITCH, commentary_pick(2) == 0 ? 2 : 1);
    break;
  case 8:
    trace("SOUND:  Pitch is WET, playing either 3 or 4 for Tallisk pitch reports.");
    stream_clip(PITCH, commentary_pick(2) == 0 ? 4 : 3);
    break;
  case 1:
    trace("SOUND:  Pitch is GREEN, playing one of 5, 6, or 7 for Tallisk pitch reports.");
    stream_clip(PITCH, 5 + commentary_pick(3));
    break;
  case 2:
  case 9:
    trace("SOUND:  Pitch is NORMAL, playing one of 8 -> 11 for Tallisk pitch reports.");
    stream_clip(PITCH, 8 + commentary_pick(4));
    break;
  case 3:
  case 5:
    trace("SOUND:  Pitch is HARD, playing one of 12 -> 15 for Tallisk pitch reports.");
    stream_clip(PITCH, 12 + commentary_pick(4));
    break;
  case 4:
    trace("SOUND:  Pitch is DUSTY, playing one of 18 -> 21 for Tallisk pitch reports.");
    stream_clip(PITCH, 18 + commentary_pick(4));
    break;
  case 6:
  case 7:
    trace("SOUND:  Pitch is DRY, playing either 16 or 17 for Tallisk pitch reports.");
    stream_clip(PITCH, commentary_pick(2) == 0 ? 17 : 16);
    break;
  default:
    pitch_error();
    break;
  }
}

void play_comment_pitch_followup() {
  next_stage(7);
  constexpr const char* FOLLOWUP = "\\SOUND\\TALLISK\\FOLLOWUP\\";
  const int p = g.pitch;
  // 0, 2, 8 and 9 share clip 9; 1 draws 5..8; 3..7 draw 1..4.
  if (p == 0 || p == 2 || p == 8 || p == 9)
    stream_clip(FOLLOWUP, 9);
  else if (p == 1)
    stream_clip(FOLLOWUP, 5 + commentary_pick(4));
  else if (p >= 3 && p <= 7)
    stream_clip(FOLLOWUP, 1 + commentary_pick(4));
  else
    pitch_error();
}

void play_comment_second_extras() {
  // The last step returns the chain to 0.
  next_stage(0);
  stream_clip("\\SOUND\\TALLISK\\EXTRAS\\", 7 + commentary_pick(3));
}

void play_stream_random_chat() {
  MatchSoundState& s = snd();
  // Play mode 2 gets no idle chat.
  if (play_mode == 2) {
    trace("SOUND:  NOT playing idle stream comment because it's a CPU vs. CPU match.");
    return;
  }
  // Both flags must be 1.
  if (!(s.about_to_bowl_played == 1 && s.ball_in_play_phase == 1)) {
    trace("SOUND:  NOT playing idle stream comment because not right in the action section yet.");
    return;
  }
  trace(
      "SOUND:  User has left the action section idle for more than 30 seconds, playing random chat comment.");
  // k is 0..29: 0 plays "1", 1 plays "2A", and the rest play k + 1, i.e. 3..30.
  const int k = commentary_pick(30);
  const std::string name = std::string("\\SOUND\\CORVAN\\CHAT\\") +
                           (k == 0   ? "1"
                            : k == 1 ? "2A"
                                     : std::to_string(k + 1)) +
                           ".WAV";
  // The name is kept in chat_stream_name, cut to that buffer's size.
  std::snprintf(s.chat_stream_name, sizeof(s.chat_stream_name), "%s", name.c_str());
  commentary_stream(name);
}
