// The lead commentator on the outcome: the result, the winner of a
// competition, and the verdict when the last wicket of the match falls.
#include "commentary/internal/mechanics.h"

namespace {
// Turns the outcome filled in by who_won_the_match into the lead commentator's speech, built as a
// Sentence of clip paths and spoken numbers. play_comment_results first checks whether the
// tournament has reached its deciding match. If it has, it hands over to play_comment_winning;
// otherwise it names the result and the margin. play_comment_winning picks one clip per tournament
// mode, and play_comment_match_summary picks a summary clip by the size of the win. Results and
// winning stay silent when decided() fails, and the summary speaks only on a tie or a win.
constexpr const char* POSTMATC = "\\SOUND\\CORVAN\\POSTMATC\\";
constexpr const char* WIN = "\\SOUND\\LISTS\\TEAMTOT\\WIN\\";

// Winners'-list clip by team index.
const int WIN_FILE[20] = {2, 10, 1, 6, 11, 8, 3, 4, 12, 9, 5, 7, 13, 17, 15, 16, 18, 14, 19, 20};

std::string post(const char* const what) { return std::string(POSTMATC) + what + ".WAV"; }
// Maps a team index through WIN_FILE; an index outside 0..19 uses entry 0. For example, team 3
// gives "...\WIN\6.WAV", and team 25 gives "...\WIN\2.WAV".
std::string winners_clip(const int team) {
  return std::string(WIN) + std::to_string(WIN_FILE[team >= 0 && team < 20 ? team : 0]) + ".WAV";
}
// A drawn or tied match counts as decided; only the three unsettled codes are rejected.
bool decided(const MatchResult& r) {
  return r.match_result != MATCH_ABANDONED && r.match_result != MATCH_NOT_FINISHED &&
         r.match_result != MATCH_UNFIGUREOUTABLE;
}
} // namespace

void play_comment_results() {
  // Decided at stage 7 once a match has been played, if the first two fixtures share a winner
  // other than 255, or the third fixture's entry is other than 255.
  const bool world_series_decided =
      g.tmnt_stage == 7 && g.tmnt_mode == TMNT_WORLDSERIES && g.match > 0 &&
      ((g.fixture_winner[0] == g.fixture_winner[1] && g.fixture_winner[0] != 255) ||
       g.fixture_winner[2] != 255);
  // At each mode's final stage, or after the last test of a series, the tournament-level comment
  // replaces the single-match result; the return keeps both from playing.
  if ((g.tmnt_stage == 2 && g.tmnt_mode == TMNT_KNOCKOUT) ||
      (g.tmnt_stage == 1 && g.tmnt_mode == TMNT_SHARJAH) ||
      (g.tmnt_stage == 3 && g.tmnt_mode == TMNT_WORLDCUP) || world_series_decided ||
      (g.tmnt_mode == TMNT_TESTSERIES && g.match == g.num_tests)) {
    play_comment_winning();
    return;
  }
  MatchResult r{};
  who_won_the_match(&r);
  if (!decided(r)) return;
  Sentence sentence;
  // Every spoken result opens with RESULTS\1, then adds one of the branches below.
  sentence.file(post("RESULTS\\1"));
  if (r.match_result == MATCH_DRAWN) {
    sentence.file(post(commentary_pick(2) == 0 ? "RESULTS\\6" : "RESULTS\\7"));
  } else if (r.match_result == MATCH_TIED) {
    sentence.file(post(commentary_pick(2) == 0 ? "RESULTS\\4" : "RESULTS\\5"));
  } else if (r.match_result == MATCH_WON && r.won_by_innings != 0) {
    // An innings win reads: winner clip, 2A, runs_ahead as a number, 2B.
    sentence.file(winners_clip(r.which_team_won))
        .file(post("RESULTS\\2A"))
        .number(r.runs_ahead)
        .file(post("RESULTS\\2B"));
  } else if (r.how_they_won == WON_BY_MORE_POINTS) {
    // A points win shares the 2B tail but leaves out 2A.
    sentence.file(winners_clip(r.which_team_won)).number(r.runs_ahead).file(post("RESULTS\\2B"));
  } else if (r.how_they_won == WON_BY_BEAT_FIRST_AT_BAT) {
    // A margin outside 1..10 has no clip: nothing is said rather than a missing file.
    if (r.wickets_left < 1 || r.wickets_left > 10) return;
    // The wickets clip name is built from the margin, so 4 wickets left gives "...\WIN\4WICK.WAV".
    sentence.file(winners_clip(r.which_team_won))
        .file(std::string(WIN) + std::to_string(r.wickets_left) + "WICK.WAV");
  } else if (r.how_they_won == WON_BY_EARLY_RUN_RATE) {
    sentence.file(winners_clip(r.which_team_won)).file(post("RESULTS\\8"));
  } else if (r.how_they_won == WON_BY_LOSING_FEWER_WICKETS) {
    sentence.file(winners_clip(r.which_team_won)).file(post("RESULTS\\3"));
  } else {
    // Any other kind of win says nothing, and the opening clip already added is dropped with the
    // unused sentence.
    return;
  }
  commentary_sentence(sentence);
}

void play_comment_winning() {
  MatchResult r{};
  who_won_the_match(&r);
  if (!decided(r)) return;
  const MatchSoundState& s = snd();
  const bool away_won = r.which_team_won == s.away_team_id;
  int clip = 0;
  bool away = away_won;
  switch (g.tmnt_mode) {
  case TMNT_TESTSERIES:
    // In a test series between teams 0 and 2, in either order, clip 1 plays if team 0 won this
    // match and clip 2 otherwise.
    if ((g.team1 == 0 && g.team2 == 2) || (g.team1 == 2 && g.team2 == 0)) {
      clip = r.which_team_won == 0 ? 1 : 2;
    } else {
      int away_wins = 0;
      int home_wins = 0;
      // Counts series wins from fixture_winner for the matches played so far, reading at most 32
      // entries.
      for (int m = 0; m < g.match && m < 32; ++m) {
        if (g.fixture_winner[m] == s.away_team_id)
          ++away_wins;
        else if (g.fixture_winner[m] == s.home_team_id)
          ++home_wins;
      }
      // A level series after four matches, such as 2-2, gets clip 3.
      if (away_wins == home_wins && g.match == 4)
        clip = 3;
      else {
        clip = 6;
        // From here the spoken side is the series leader rather than this match's winner; equal
        // counts choose the home side.
        away = away_wins > home_wins;
      }
    }
    break;
  case TMNT_KNOCKOUT:
    clip = 7;
    break;
  case TMNT_WORLDCUP:
    clip = 4;
    break;
  case TMNT_WORLDSERIES:
    clip = 5;
    break;
  case TMNT_SHARJAH:
    clip = 8;
    break;
  default:
    return;
  }
  const std::string path = post(("WINNING\\" + std::to_string(clip)).c_str());
  // Clips 1 to 3 stream whole with no team piece; clips 4 and above are opened with the home or
  // away start piece.
  if (clip <= 3) {
    commentary_stream(path);
    return;
  }
  commentary_sentence(Sentence().piece(away ? "PAWAYSTART" : "PHOMESTART").file(path));
}

void play_comment_match_summary() {
  MatchResult r{};
  who_won_the_match(&r);
  const MatchSoundState& s = snd();
  int clip;
  bool winner_away;
  if (r.match_result == MATCH_TIED) {
    // A tie names the side batting at the end as the team for the start piece.
    clip = commentary_coin_below() ? 9 : 10;
    winner_away = is_away(batting_side());
  } else if (r.match_result == MATCH_WON) {
    winner_away = r.which_team_won == s.away_team_id;
    // In a 20-over match a 60-run win is large (at least 50 runs at 20 overs or fewer), but in a
    // 50-over match it needs 100 runs or 7 wickets left.
    const bool large =
        limited_overs()
            ? (r.wickets_left >= 7 || r.runs_ahead >= 100 || (r.runs_ahead >= 50 && g.tmnt_overs <= 20))
            : (r.wickets_left >= 8 || r.runs_ahead >= 200 || r.won_by_innings != 0);
    if (large) {
      clip = commentary_coin_below() ? 11 : 13;
    } else if (r.how_they_won == WON_BY_BEAT_FIRST_AT_BAT) {
      // A narrow win while chasing draws one of four clips; other narrow wins draw from five.
      static const int close[4] = {6, 7, 12, 14};
      clip = close[commentary_pick(4)];
    } else {
      static const int other[5] = {4, 5, 8, 12, 14};
      clip = other[commentary_pick(5)];
    }
  } else {
    return;
  }
  const std::string path = post(("SUMMARY\\" + std::to_string(clip)).c_str());
  Sentence sentence;
  sentence.piece(winner_away ? "PAWAYSTART" : "PHOMESTART").file(path);
  // Clips 8, 11 and 12 end with the other side's end piece, so an away winner closes with
  // PHOMEEND.
  if (clip == 8 || clip == 11 || clip == 12) sentence.piece(winner_away ? "PHOMEEND" : "PAWAYEND");
  commentary_sentence(sentence);
}
