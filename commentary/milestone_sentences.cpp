// The lead commentator's landmark sentences for a batsman (81 numbered
// BATMILES sentences) and a bowler (25 BOWLMILE sentences), and the second
// commentator's follow-up to a big batsman landmark.
#include "commentary/internal/mechanics.h"

#include <algorithm>
#include <initializer_list>

namespace {
// Turns a batsman or bowler landmark kind into one numbered sentence and speaks it. For a batsman,
// choose_batsman_sentence draws a sentence number from the landmark's pool, and
// play_comment_primary_batsman_milestone lays out the clip, the player's name and any runs or
// balls figure around it. It then hands the result to commentary_say, stores the kind in
// landmark_played and lets the second commentator follow up on big landmarks. For a bowler, the
// landmark kind maps to a sentence number, and only a call made while bowler_milestone_played is 0
// speaks.
constexpr const char* BATMILES = "\\SOUND\\CORVAN\\BATMILES\\";
constexpr const char* BOWLMILE = "\\SOUND\\CORVAN\\BOWLMILE\\";
constexpr const char* MISC = "\\SOUND\\CORVAN\\MISC\\";

// True when n equals a member of set; an empty set gives false.
bool in(const int n, const std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), n) != set.end();
}

// Returns one member of choices, indexed by commentary_pick over the list size; e.g. three choices
// and a pick of 2 give the third. Every caller passes at least one choice.
int pick_from(const std::initializer_list<int> choices) {
  return choices.begin()[commentary_pick(static_cast<int>(choices.size()))];
}

// The clip file of a batsman sentence: 38 and 39 reuse 37 and 40.
int batmiles_file(const int n) { return n == 38 ? 37 : n == 39 ? 40 : n; }

// Chooses a batsman sentence; 0 says nothing.  score_check is set when the number R must be speakable.
int choose_batsman_sentence(const int32_t kind, const int r, const int balls, bool* const score_check) {
  *score_check = false;
  // A kind with no case here yields 0, so nothing is said.
  switch (kind) {
  case SOUND_LANDMARK_HALFCENTURY:
    return pick_from({36, 37, 38, 39, 40, 41, 42, 43, 14});
  case SOUND_LANDMARK_CENTURY:
    return pick_from({30, 31, 32, 33, 34, 35});
  case SOUND_LANDMARK_DOUBLECENTURY:
    return pick_from({24, 25, 26, 27});
  case SOUND_LANDMARK_TRIPLECENTURY:
    return commentary_coin_below() ? 28 : 29;
  case SOUND_LANDMARK_BEATWORLDRECORD:
    return 44;
  case SOUND_LANDMARK_NEARWORLDREC:
    return 45;
  case SOUND_LANDMARK_FIRSTBOUNDARY:
    // Spoken only while the striker's card still shows no fours.
    return striker->fours == 0 ? 1 : 0;
  case SOUND_LANDMARK_FIRSTRUNS:
    // Spoken only while the card's runs are still 0.
    return striker->runs == 0 ? pick_from({2, 3, 4}) : 0;
  case SOUND_LANDMARK_DOUBLEFIGURES:
    return pick_from({5, 6});
  case SOUND_LANDMARK_TWENTIES:
    return pick_from({7, 8});
  case SOUND_LANDMARK_NINETIES:
    return pick_from({9, 10, 11, 20, 21, 22, 23});
  case SOUND_LANDMARK_BATSMANSCORE:
    *score_check = true;
    // 12 + pick(8) gives 12..19, each of which speaks a runs or balls figure in the layout below.
    return 12 + commentary_pick(8);
  case SOUND_LANDMARK_DUCK:
    // balls & 0xF is 0 only for 0, 16, 32 and so on balls, and only then can 66 be drawn; e.g. 16
    // balls allows 66, 17 balls does not.
    return (balls & 0xF) == 0 ? pick_from({64, 65, 66, 67, 68}) : pick_from({64, 65, 67, 68});
  case SOUND_LANDMARK_PARTNERSHIPSCORE: {
    // This branch returns with score_check still false.
    if (commentary_percent(20)) return pick_from({46, 47, 48, 49});
    *score_check = true;
    // The rest of the choice follows the number of wickets down in the current innings.
    switch (wickets_of(innings())) {
    case 0:
      return pick_from({50, 62, 63});
    case 1:
      return 51;
    case 2:
      // At exactly 50, sentence 58 (and 55 below) is said as a single clip with no number, so the
      // check is cleared.
      if (r == 50) *score_check = false;
      return r == 50 ? 58 : pick_from({46, 47, 48, 49});
    case 3:
      if (r == 50) *score_check = false;
      return r == 50 ? 55 : pick_from({46, 47, 48, 49});
    case 4:
      return 56;
    case 5:
      return 57;
    case 6:
      return 52;
    case 7:
      return 53;
    case 8:
      return 54;
    default:
      *score_check = false;
      // 59..61 are single clips with no number, hence no check.
      return pick_from({59, 60, 61});
    }
  }
  default:
    return 0;
  }
}
} // namespace

void play_comment_primary_batsman_milestone(const int32_t kind) {
  MatchSoundState& s = snd();
  if (striker == nullptr) return;
  // Balls faced are read as a 16-bit unsigned count.
  const int balls = static_cast<uint16_t>(striker->balls_faced);
  int r = striker->runs + s.milestone_runs_adjust;
  if (kind == SOUND_LANDMARK_PARTNERSHIPSCORE)
    r = current_score(batting_side()) + s.milestone_runs_adjust - s.partnership_start_score;
  bool score_check = false;
  const int n = choose_batsman_sentence(kind, r, balls, &score_check);
  if (n == 0) return;
  // A sentence that must speak r is dropped when r is beyond the 0..650 number pack or the ball's
  // adjustment is over 6.
  if (score_check && (r > 650 || s.milestone_runs_adjust > 6)) return;

  const int32_t id = sound_id_facing_batsman();
  Sentence sentence;
  const auto clip = [&sentence, n] { sentence.clip(BATMILES, batmiles_file(n)); };
  // These sentences put the batsman's name after the clip.
  if (in(n, {1, 2, 3, 24, 26, 32, 33, 42, 65, 69, 71, 73})) {
    clip();
    sentence.player_end(id);
  } else if (in(n, {6, 7, 8, 10, 11, 21, 22, 64, 66, 67, 76})) {
    sentence.player_start(id);
    clip();
  } else if (n == 12) {
    clip();
    sentence.player_start(id).clip(MISC, "TO").number(r);
  } else if (n == 13) {
    sentence.player_start(id);
    clip();
    sentence.number(r).clip(MISC, "RUNSFROM").number(balls).clip(MISC, "BALLS");
  } else if (n == 14 || n == 35 || n == 36) {
    sentence.player_start(id);
    clip();
    sentence.number(balls).clip(MISC, n == 14 ? "BALLS2" : n == 35 ? "BALLS4" : "BALLS5");
  } else if (n == 15 || n == 16) {
    sentence.player_start(id);
    clip();
    sentence.number(r);
  } else if (in(n, {17, 18, 19, 46, 47, 48, 49, 50, 51, 52, 53, 54, 56, 57})) {
    clip();
    sentence.number(r);
  } else if (n == 34 || n == 41 || n == 43) {
    clip();
    sentence.number(balls).clip(MISC, n == 34 ? "BALLS3" : n == 41 ? "BALLS6" : "BALLS");
  } else if (n == 63) {
    clip();
    // Sentence 63 closes with the batting side's team piece.
    sentence.piece(lead_team_end(batting_side()));
  } else {
    // A one-piece sentence goes out as a stream through commentary_say.
    clip(); // a single stream
  }
  commentary_say(sentence);
  // Stored whether or not the sentence went out; the secondary rule reads it next.
  s.landmark_played = kind;
  play_comment_secondary_batsman_milestones();
}

void play_comment_primary_bowler_milestone(const int32_t kind) {
  MatchSoundState& s = snd();
  // The flag is set even when kind maps to no sentence, so the first call while it is 0 uses it
  // up.
  if (s.bowler_milestone_played == 1) return;
  s.bowler_milestone_played = 1;
  int n = 0;
  // Kinds 23..29 give either kind − 16 (7..13) or kind − 5 (18..24); e.g. kind 25 gives 9 or 20. A
  // kind not listed leaves n at 0.
  if (kind == 18)
    n = 1;
  else if (kind == 19)
    n = 3;
  else if (kind == 20)
    n = 4;
  else if (kind == 21)
    n = 5;
  else if (kind == 22)
    n = 6;
  else if (kind >= 23 && kind <= 29)
    n = commentary_coin_below() ? kind - 16 : kind - 5;
  else if (kind == 30)
    n = pick_from({14, 15, 25});
  else if (kind == 42)
    n = 16;
  else if (kind == 43)
    n = 17;
  if (n == 0) return;
  const int32_t id = sound_id_bowler();
  Sentence sentence;
  // Sentence 15 is two clips with the bowler's name between them.
  if (n == 15) {
    sentence.clip(BOWLMILE, "15A").player_start(id).clip(BOWLMILE, "15B");
  } else if (in(n, {6, 7, 9, 11, 13, 14})) {
    sentence.clip(BOWLMILE, n).player_end(id);
  } else {
    sentence.player_start(id).clip(BOWLMILE, n);
  }
  // Every layout has at least two pieces, so the sentence form is used directly.
  commentary_sentence(sentence);
}

void play_comment_secondary_batsman_milestones() {
  const int32_t l = snd().landmark_played;
  // Only the big landmarks get a second-commentator follow-up.
  if (!(l == SOUND_LANDMARK_HALFCENTURY || l == SOUND_LANDMARK_CENTURY || l == SOUND_LANDMARK_DOUBLECENTURY ||
        l == SOUND_LANDMARK_TRIPLECENTURY || l == SOUND_LANDMARK_BEATWORLDRECORD ||
        l == SOUND_LANDMARK_NEARWORLDREC))
    return;
  const int32_t id = sound_id_facing_batsman();
  // secondary_comment_specifics[5] decides the form: 44 the bank comment alone, 45 the comment
  // then the name, 46 the name then the comment; any other value says nothing.
  switch (secondary_comment_specifics[5]) {
  case 44:
    commentary_bank(VOICE_SECOND, SECONDARY_BATSMAN_MILESTONES);
    break;
  case 45:
    commentary_list(CommentList().comment(VOICE_SECOND, SECONDARY_BATSMAN_MILESTONES).name(id, NAME_END));
    break;
  case 46:
    commentary_list(CommentList().name(id, NAME_START).comment(VOICE_SECOND, SECONDARY_BATSMAN_MILESTONES));
    break;
  default:
    break;
  }
}
