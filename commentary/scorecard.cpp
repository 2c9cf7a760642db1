// The lead commentator on the in-match statistics pages and the bowling
// figures, and as the batsmen turn for a second or a third run.
#include "commentary/internal/mechanics.h"

namespace {
// Speaks the lead commentator's lines when the scorecard or bowling pages are opened, reads the
// current bowler's figures, and marks a second or third run. Opening the bowling page plays its
// intro and then reads the figures. wickets_clip maps a wickets count to a list clip and is shared
// with the other commentary files.
constexpr const char* SCORECRD = "\\SOUND\\CORVAN\\DURINGPL\\SCORECRD\\";
constexpr const char* BOWLFIGS = "\\SOUND\\CORVAN\\BOWLFIGS\\";
constexpr const char* MISC = "\\SOUND\\CORVAN\\MISC\\";
} // namespace

// The wickets list clip: 0 wickets "1.WAV", n wickets the file n + 2.
std::string wickets_clip(const int wickets) {
  // Clamps the count to 0..10 before mapping: 0 gives 1.WAV, 3 gives 5.WAV and 12 gives 12.WAV.
  const int w = wickets < 0 ? 0 : wickets > 10 ? 10 : wickets;
  return "\\SOUND\\LISTS\\WICKETS\\" + std::to_string(w == 0 ? 1 : w + 2) + ".WAV";
}

void play_comment_access_scorecard() {
  commentary_stream(std::string(SCORECRD) + (commentary_coin_below() ? "1" : "2") + ".WAV");
}

void play_comment_access_bowling_stats() {
  if (commentary_coin_below())
    commentary_sentence(Sentence().clip(SCORECRD, 3).piece(lead_team_end(bowling_side())));
  else
    commentary_stream(std::string(SCORECRD) + "4.WAV");
  play_comment_bowling_figures();
}

void play_comment_bowling_figures() {
  const BowlingCardEntry* const b = bowler_entry();
  if (b == nullptr) return;
  // The overs count comes from the bits above the low four of balls_overs.
  const int overs = b->balls_overs >> 4;
  const int maidens = static_cast<uint16_t>(b->maidens);
  const int wickets = static_cast<uint16_t>(b->wickets);
  const int runs = static_cast<uint16_t>(b->runs);
  const int32_t id = sound_id_bowler();
  Sentence sentence;
  // In limited overs, a bowler on exactly a fifth of the quota (10 of 50) gets clip 4 or 5.
  if (limited_overs() && overs == g.tmnt_overs / 5) {
    sentence.player_start(id).clip(BOWLFIGS, commentary_coin_below() ? 4 : 5);
  } else {
    const int k = commentary_pick(3);
    if (k == 2)
      sentence.clip(BOWLFIGS, 3).player_start(id).clip(MISC, "ARE");
    else
      sentence.player_start(id).clip(BOWLFIGS, k + 1);
  }
  sentence.number(overs).clip(MISC, "OVERS");
  // Maidens are voiced only when there are some; wickets and runs are always read.
  if (maidens != 0) sentence.number(maidens).clip(MISC, "MAIDENS");
  sentence.file(wickets_clip(wickets)).number(runs);
  commentary_sentence(sentence);
}

namespace {
void run_comment(uint8_t& played, const int32_t code) {
  // Balls that went for four or six are skipped.
  if (ball().four_flag != 0 || ball().six_flag != 0) return;
  if (played == 1) return;
  // The flag is set before the specifics check, so each run comment is tried at most once per
  // flag, even when the lead bank does not play.
  played = 1;
  if (primary_comment_specifics[6] == code) commentary_bank(VOICE_LEAD, PRIMARY_RUNS_MATCH_SPECIFIC);
}
} // namespace

void play_comment_primary_second_run() { run_comment(snd().second_run_comment_played, 32); }
void play_comment_primary_third_run() { run_comment(snd().third_run_comment_played, 33); }
