// The lead commentator on the over in progress: a run of boundaries, a big
// over, follow-ups to either, and the last over's runs at the end-of-over menu.
#include "commentary/internal/mechanics.h"

namespace {
// The trailing backslash lets a clip number and ".WAV" be appended directly, both here and in
// Sentence::clip calls.
constexpr const char* DUROVER = "\\SOUND\\CORVAN\\DURINGPL\\DUROVER\\";
// For example, stream(22) plays DUROVER + "22.WAV" on its own, outside any sentence.
void stream(const int n) { commentary_stream(std::string(DUROVER) + std::to_string(n) + ".WAV"); }
} // namespace

// runs is the batting side's score gained since the over began. Each kind either streams one clip
// at once or fills the sentence, which is played at the end only if it holds pieces. An unknown
// kind says nothing.
void play_comment_during_over(const int32_t kind) {
  MatchSoundState& s = snd();
  const int runs = current_score(batting_side()) - s.score_at_start_of_over;
  const int32_t bowler = sound_id_bowler();
  const int32_t batsman = sound_id_facing_batsman();
  Sentence sentence;
  switch (kind) {
  case 1:
    if (s.fours_this_over == 3 && ball().four_flag != 0) {
      // Moving the count off 3 keeps this test from holding again on the next call.
      s.fours_this_over = -2;
      // For k of 0 or 2, a clip is streamed alone (1 or 3). For k of 1, clip 2 is followed by the
      // batsman's name.
      const int k = commentary_pick(3);
      if (k == 1)
        sentence.clip(DUROVER, 2).player_end(batsman);
      else
        stream(k == 0 ? 1 : 3);
    } else if (ball().six_flag != 0) {
      // As with the fours count, this moves the six counter away from its current value once the
      // six comment has been chosen.
      s.sixes_this_over_b = -4;
      const int k = commentary_pick(3);
      if (k == 1)
        sentence.clip(DUROVER, 6).player_end(batsman);
      else
        stream(k == 0 ? 4 : 5);
    }
    break;
  case 2:
    // Example: 12 runs so far builds "19A", the number twelve, then "19B". 15 or more uses the
    // 20A/20B pair instead, and fewer than 9 says nothing.
    if (runs >= 9 && runs <= 14)
      sentence.clip(DUROVER, "19A").number(runs).clip(DUROVER, "19B");
    else if (runs >= 15)
      sentence.clip(DUROVER, "20A").number(runs).clip(DUROVER, "20B");
    break;
  case 3:
    switch (commentary_pick(6)) {
    case 0:
      sentence.clip(DUROVER, 7).player_end(batsman);
      break;
    case 1:
      sentence.player_start(batsman).clip(DUROVER, 8);
      break;
    case 2:
      sentence.clip(DUROVER, 9).piece(lead_team_end(batting_side()));
      break;
    case 3:
      sentence.player_start(batsman).clip(DUROVER, 10);
      break;
    case 4:
      sentence.clip(DUROVER, 11).piece(lead_team_end(batting_side()));
      break;
    default:
      sentence.player_start(batsman).clip(DUROVER, 12);
      break;
    }
    break;
  case 4: {
    const int k = commentary_pick(6);
    // k 0 gives clip 13 with the bowling side. k of 1 to 3 streams clips 14 to 16. k of 4 or 5
    // gives the bowler's name before clip 17 or 18.
    if (k == 0)
      sentence.clip(DUROVER, 13).piece(lead_team_end(bowling_side()));
    else if (k <= 3)
      stream(13 + k);
    else
      sentence.player_start(bowler).clip(DUROVER, k == 4 ? 17 : 18);
    break;
  }
  case 5:
    // For the last over, 1 or 2 runs each have their own clip. 0 runs, 3 to 7 runs and more than
    // 36 runs say nothing.
    if (runs == 1)
      stream(22);
    else if (runs == 2)
      stream(23);
    else if (runs >= 8 && runs <= 36) {
      switch (commentary_pick(8)) {
      case 0:
        sentence.clip(DUROVER, "21A").number(runs).clip(DUROVER, "21B");
        break;
      case 1:
        sentence.clip(DUROVER, "24A").number(runs).clip(DUROVER, "24B");
        break;
      case 2:
        sentence.number(runs).clip(DUROVER, 25).player_end(bowler);
        break;
      case 3:
        sentence.number(runs).clip(DUROVER, 26);
        break;
      case 4:
        sentence.number(runs).clip(DUROVER, 27).piece(lead_team_end(batting_side()));
        break;
      case 5:
        sentence.number(runs).clip(DUROVER, 28).player_end(bowler);
        break;
      case 6:
        stream(29);
        break;
      default:
        stream(30);
        break;
      }
    }
    break;
  default:
    break;
  }
  // An empty sentence means the case streamed a clip or found nothing to say.
  if (sentence.count() > 0) commentary_sentence(sentence);
}
