// The lead commentator on where the match stands: the current score, and the
// first of eight match situations that holds.
#include "commentary/internal/mechanics.h"

namespace {
// Speaks the lead commentator's reading of the scoreboard. play_comment_current_score gives the
// batting side's wickets and score in one of seven phrasings, at most once per score value,
// through score_said. play_comment_match_situation tests situations in a fixed order and speaks
// the first that applies. It stores a code in match_situation_said so that the same situation is
// not repeated back to back. It returns 1 only for the two streamed situations (codes 10 and 50),
// and returns 0 in every other case, including when it has spoken through start_then.
constexpr const char* SCORECOM = "\\SOUND\\CORVAN\\DURINGPL\\SCORECOM\\";
constexpr const char* MATCHSIT = "\\SOUND\\CORVAN\\DURINGPL\\MATCHSIT\\";
constexpr int32_t LUNCH_START = 780 * 65536; // 13:00

void stream(const int n) { commentary_stream(std::string(MATCHSIT) + std::to_string(n) + ".WAV"); }
// Opens with the team's start piece, then adds MATCHSIT clip n.
void start_then(const int team, const int n) {
  commentary_sentence(Sentence().piece(lead_team_start(team)).clip(MATCHSIT, n));
}
// The bowling side heading for victory: five sentences.
void bowling_side_well_on_top() {
  // Picks 0 to 2 give clips 5 to 7 after the bowling side's start piece, pick 3 gives clip 8
  // followed by its end piece, and pick 4 gives the start piece with clip 9.
  const int team = bowling_side();
  const int k = commentary_pick(5);
  if (k <= 2)
    start_then(team, 5 + k);
  else if (k == 3)
    commentary_sentence(Sentence().clip(MATCHSIT, 8).piece(lead_team_end(team)));
  else
    start_then(team, 9);
}
} // namespace

void play_comment_current_score() {
  MatchSoundState& s = snd();
  const int inn = innings();
  const int score = score_of(inn);
  const int w = wickets_of(inn);
  // An unchanged score stays silent. The score is recorded before the phrasing is picked, so a
  // phrasing that returns silently still counts as said.
  if (score == s.score_said) return;
  s.score_said = score;
  const std::string k = wickets_clip(w);
  const char* const bat = lead_team_start(batting_side());
  Sentence sentence;
  switch (commentary_pick(7)) {
  case 0:
    sentence.piece(bat).clip(SCORECOM, 1).file(k).number(score);
    break;
  case 1:
    sentence.piece(bat).clip(SCORECOM, 2).file(k).number(score);
    break;
  case 2:
    // This phrasing speaks the wicket count, so it is skipped at 0 wickets, and that score will
    // not be offered again.
    if (w == 0) return;
    sentence.number(w).clip(SCORECOM, 3).number(score);
    break;
  case 3:
    sentence.file(k).number(score);
    break;
  case 4:
    sentence.piece(bat).clip(SCORECOM, 5).number(score);
    break;
  case 5:
    sentence.clip(SCORECOM, 6).file(k).number(score);
    break;
  default:
    sentence.clip(SCORECOM, 7).file(k).number(score);
    break;
  }
  commentary_sentence(sentence);
}

int play_comment_match_situation() {
  MatchSoundState& s = snd();
  const int inn = innings();
  // Nothing is assessed while game_inning is 0.
  if (g.game_inning == 0) return 0;
  const int bat = current_score(batting_side());
  const int bowl = current_score(bowling_side());
  const int score = score_of(inn);
  const int w = wickets_of(inn);
  // Only the most recent code is compared, so another situation in between lets an earlier one be
  // said again.
  const auto told = [&s](const uint8_t code) { return s.match_situation_said == code; };
  if (!limited_overs()) {
    if (inn == 3) {
      const bool last_day = g.day == g.match_days - 1;
      // On the last day, the trigger is a deficit of 300, or of 200 after 13:00. For example, bowl
      // 450 and bat 230 give 220, which qualifies only after lunch.
      if (last_day && (bowl - bat >= 300 || (g.time_of_day > LUNCH_START && bowl - bat >= 200))) {
        if (told(10)) return 0;
        s.match_situation_said = 10;
        stream(commentary_coin_below() ? 38 : 39);
        return 1;
      }
    } else if (inn == 1) {
      // In the second innings of a long match, a lead of 200 to 300 inclusive brings one of clips
      // 1 to 4.
      if (bat - bowl >= 200 && bat - bowl <= 300) {
        if (told(20)) return 0;
        s.match_situation_said = 20;
        start_then(batting_side(), 1 + commentary_pick(4));
        return 0;
      }
      // The side batting second in a long match, 150 behind with at least 7 of its wickets down,
      // has the bowlers on top.
      if (bowl - bat >= 150 && wickets_of(1) >= 7) {
        if (told(30)) return 0;
        s.match_situation_said = 30;
        bowling_side_well_on_top();
        return 0;
      }
    }
  } else if (inn == 1) {
    const int o = overs_of(1);
    const double r = sound_calculate_required_run_rate();
    // In a limited-overs chase, a required rate of 7 or more after 10 overs counts as the bowling
    // side on top.
    if (o >= 10 && r >= 7.0) {
      if (told(40)) return 0;
      s.match_situation_said = 40;
      bowling_side_well_on_top();
      return 0;
    }
    // 3 * (tmnt_overs / 4) uses integer division: 50 overs gives 36 and 20 overs gives 15. The o
    // >= 1 test keeps quotas under 4 from matching at over 0. Unlike the other situations, an
    // already-told code 50 falls through to the later tests.
    if (o >= 1 && o >= 3 * (g.tmnt_overs / 4) && r >= 6.0 && r <= 8.0 && w < 7 && !told(50)) {
      s.match_situation_said = 50;
      stream(28 + commentary_pick(10));
      return 1;
    }
  }
  if ((w == 6 && score < 150) || (inn == 1 && w == 6 && bowl - bat >= 150)) {
    if (told(60)) return 0;
    s.match_situation_said = 60;
    // The code is stored even when a near-level score silences the comment, so this collapse is
    // treated as said.
    if (bowl - bat < 20) return 0;
    start_then(batting_side(), 10 + commentary_pick(10));
    return 0;
  }
  if (score < 100 && w >= 7) {
    if (told(70)) return 0;
    s.match_situation_said = 70;
    if (bowl - bat < 20) return 0;
    const int team = batting_side();
    // Picks 0 to 2 and 5 to 6 give clips 20 + k after the start piece, pick 3 gives clip 23 then
    // the end piece, pick 4 wraps the start piece in clips 24A and 24B, and pick 7 streams clip
    // 27.
    const int k = commentary_pick(8);
    if (k <= 2)
      start_then(team, 20 + k);
    else if (k == 3)
      commentary_sentence(Sentence().clip(MATCHSIT, 23).piece(lead_team_end(team)));
    else if (k == 4)
      commentary_sentence(
          Sentence().clip(MATCHSIT, "24A").piece(lead_team_start(team)).clip(MATCHSIT, "24B"));
    else if (k <= 6)
      start_then(team, 20 + k);
    else
      stream(27);
    return 0;
  }
  // A fast start in the chase: 50 to 100 runs for fewer than 2 wickets inside 5 overs.
  if (inn == 1 && score >= 50 && score <= 100 && w < 2 && overs_of(inn) < 5) {
    if (told(80)) return 0;
    s.match_situation_said = 80;
    start_then(batting_side(), 40 + commentary_pick(3));
  }
  return 0;
}
