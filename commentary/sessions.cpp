// The lead commentator as the players leave the field: lunch, tea or close of
// play, the end of an innings, and a declaration, each with the score.
#include "commentary/internal/mechanics.h"
#include "match/flow_record.h"

namespace {
// Speaks the lead commentator's line when the players leave the field in a long match, when an
// innings ends, and on a declaration, with most lines ending in the wickets clip and the score.
// play_comment_end_of_session works out the break from the walk-off flags, and its said-flags make
// each break speak once until the next break in turn re-arms it. play_comment_end_of_innings
// compares the total with a par band for the match length. play_comment_declare either streams a
// fixed clip or names the side with its wickets and score. All three queue speech through
// commentary_say or commentary_stream.
constexpr const char* POSTMATC = "\\SOUND\\CORVAN\\POSTMATC\\";

// Team-total clip by team index.
const int TOTAL_FILE[20] = {1, 12, 2, 5, 11, 8, 4, 6, 10, 9, 3, 7, 14, 17, 15, 16, 18, 13, 19, 20};

std::string post(const std::string& what) { return std::string(POSTMATC) + what + ".WAV"; }
// Maps a team index through TOTAL_FILE; an index outside 0..19 uses entry 0, giving TOTAL\1.WAV.
std::string team_total_clip(const int team) {
  return "\\SOUND\\LISTS\\TEAMTOT\\TOTAL\\" + std::to_string(TOTAL_FILE[team >= 0 && team < 20 ? team : 0]) +
         ".WAV";
}
int score() { return score_of(innings()); }
std::string wickets() { return wickets_clip(wickets_of(innings())); }
} // namespace

void play_comment_end_of_session() {
  // Limited-overs matches return before the crowd effect, so they get neither sound.
  if (limited_overs()) return;
  MatchSoundState& s = snd();
  play_sfx_crowd_end_of_session();
  enum { NONE, CLOSE, TEA, LUNCH } brk = NONE;
  const int32_t why = s.why_are_the_players_walking_off;
  // Close is tested before tea, and tea before lunch. Each break clears the flag of the one that
  // comes after it (close clears tea, tea clears lunch, lunch clears close), so the cycle can
  // repeat day after day.
  if ((why & WALK_OFF_END_OF_DAY) != 0 && s.close_said == 0) {
    s.close_said = 1;
    s.tea_said = 0;
    brk = CLOSE;
  } else if ((why & WALK_OFF_TEA) != 0 && s.tea_said == 0) {
    s.tea_said = 1;
    s.lunch_said = 0;
    brk = TEA;
  } else if ((why & WALK_OFF_LUNCH) != 0 && s.lunch_said == 0) {
    s.lunch_said = 1;
    s.close_said = 0;
    brk = LUNCH;
  }
  if (brk == NONE) return;
  const int bat = batting_side();
  Sentence sentence;
  // One break in five gets the generic 8 or 9 line, whichever break it is.
  if (commentary_percent(20)) {
    const bool eight = commentary_coin_below();
    sentence.file(post(eight ? "ENDSESS\\8A" : "ENDSESS\\9A"))
        .piece(lead_team_start(bat))
        .file(post(eight ? "ENDSESS\\8B" : "ENDSESS\\9B"))
        .file(wickets())
        .number(score());
    commentary_say(sentence);
    return;
  }
  if (brk == CLOSE) {
    // At close, pick 2 streams SCORES\3 with no score. Picks 3 to 5 use SCORES\4 to 6 with the
    // team-total clip, and picks 0 and 1 use ENDSESS\10 and 11.
    const int k = commentary_pick(6);
    if (k == 0)
      sentence.file(post("ENDSESS\\10"));
    else if (k == 1)
      sentence.file(post("ENDSESS\\11")).file(team_total_clip(bat));
    else if (k == 2) {
      commentary_stream(post("SCORES\\3"));
      return;
    } else
      sentence.file(post("SCORES\\" + std::to_string(k + 1))).file(team_total_clip(bat));
  } else if (brk == TEA) {
    const int k = commentary_pick(3);
    if (k == 0)
      sentence.file(post("ENDSESS\\5")).file(team_total_clip(bat));
    else
      sentence.file(post("ENDSESS\\" + std::to_string(k + 5)));
  } else {
    const int k = commentary_pick(3);
    if (k == 0)
      sentence.file(post("ENDSESS\\1"));
    else if (k == 1)
      sentence.file(post("ENDSESS\\2A")).piece(lead_team_start(bat)).file(post("ENDSESS\\2B"));
    else
      sentence.file(post("ENDSESS\\4"));
  }
  sentence.file(wickets()).number(score());
  commentary_say(sentence);
}

void play_comment_end_of_innings() {
  const int inn = innings();
  // Skipped after a limited-overs chase and after a long match's fourth innings. It is also
  // skipped after the third innings under the follow-on while the side following on has not passed
  // the other side's total.
  if (limited_overs() ? inn == 1
                      : (inn == 3 || (inn == 2 && g.follow_on != 0 &&
                                      current_score(bat_teamnum(2)) <= current_score(bowl_teamnum(2)))))
    return;
  const int total = score();
  const int bat = batting_side();
  int par_low = -1, par_high = -1, low_mark = -1;
  // Par bands by overs: 10 overs 60 to 75, 20 overs 80 to 100, 50 overs 170 to 190, and a long
  // match 190 to 230. Other limited-overs lengths keep -1 and skip both band tests.
  switch (g.tmnt_overs) {
  case 10:
    par_low = 60, par_high = 75, low_mark = 50;
    break;
  case 20:
    par_low = 80, par_high = 100, low_mark = 50;
    break;
  case 50:
    par_low = 170, par_high = 190, low_mark = 150;
    break;
  default:
    if (!limited_overs()) par_low = 190, par_high = 230, low_mark = 150;
    break;
  }
  // A 50-over total of 180 falls in the band and streams SCORES\10.
  if (par_low >= 0 && total >= par_low && total <= par_high) {
    commentary_stream(post("SCORES\\10"));
    return;
  }
  // A total under the low mark, such as 140 in 50 overs, gets SCORES\11 to 13 with the side's end
  // piece.
  if (low_mark >= 0 && total < low_mark) {
    commentary_say(Sentence()
                       .file(post("SCORES\\" + std::to_string(11 + commentary_pick(3))))
                       .piece(lead_team_end(bat)));
    return;
  }
  Sentence sentence;
  // An all-out innings names the side first and reads the total without a wickets clip.
  if (wickets_of(inn) == 10) {
    sentence.piece(lead_team_start(bat))
        .file(post(commentary_coin_below() ? "SCORES\\14" : "SCORES\\15"))
        .number(total);
  } else {
    const int k = commentary_pick(3);
    if (k == 0)
      sentence.file(post("SCORES\\1")).number(total);
    else if (k == 1)
      sentence.file(post("SCORES\\2")).number(total);
    else
      sentence.file(post("SCORES\\9A"))
          .piece(lead_team_start(bat))
          .file(post("SCORES\\9B"))
          .file(wickets())
          .number(total);
  }
  commentary_say(sentence);
}

void play_comment_declare() {
  if (commentary_coin_below()) {
    commentary_stream(post("DECLARE\\2"));
    return;
  }
  commentary_say(Sentence()
                     .piece(lead_team_start(batting_side()))
                     .file(post("DECLARE\\1"))
                     .file(wickets())
                     .number(score()));
}
