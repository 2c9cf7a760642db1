// The lead commentator on the state of an innings: a change of field, overs
// gone in a one-day match, and the rate a chasing side needs.
#include "commentary/internal/mechanics.h"

namespace {
constexpr const char* CHFIELD = "\\SOUND\\CORVAN\\CHFIELD\\";
constexpr const char* OVERSGON = "\\SOUND\\CORVAN\\DURINGPL\\OVERSGON\\";
constexpr const char* RUNRATE = "\\SOUND\\CORVAN\\DURINGPL\\RUNRATE\\";
constexpr const char* MISC = "\\SOUND\\CORVAN\\MISC\\";

void stream(const char* const folder, const int n) {
  commentary_stream(std::string(folder) + std::to_string(n) + ".WAV");
}
void captain_clip(const int n) {
  commentary_sentence(Sentence().player_start(sound_id_captain()).clip(CHFIELD, n));
}
} // namespace

void play_comment_change_of_field() {
  MatchSoundState& s = snd();
  // The code is read as a signed byte and cleared before the switch, so each change is told once.
  const int8_t code = static_cast<int8_t>(s.field_change_code);
  s.field_change_code = SOUND_NO_FIELD_CHANGE;
  switch (code) {
  case 0:
  case 8:
  case 56:
    captain_clip(6);
    break;
  case 40:
  case 48:
  case 64:
    captain_clip(commentary_coin_below() ? 8 : 10);
    break;
  case 16:
  case 72:
    if (commentary_coin_below())
      captain_clip(7);
    else
      stream(CHFIELD, 9);
    break;
  default: {
    // k 0 and 1 give the bowling side's name then clip 1 or 2; k 2..4 the captain with clip k+1; k
    // 5 the captain with clip 11.
    const int k = commentary_pick(6);
    if (k <= 1)
      commentary_sentence(Sentence().piece(lead_team_start(bowling_side())).clip(CHFIELD, k + 1));
    else
      captain_clip(k == 5 ? 11 : k + 1);
    break;
  }
  }
}

void play_comment_overs_gone() {
  if (!limited_overs()) return;
  const int n = overs_of(innings());
  // Every fifth over from 5 to 45 has its own clip: 5 gives clip 5, 45 clip 13, and over 25 of a
  // 50-over match clip 14.
  if (n >= 5 && n <= 45 && n % 5 == 0) {
    static const int clips[10] = {0, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    stream(OVERSGON, n == 25 && g.tmnt_overs == 50 ? 14 : clips[n / 5]);
    return;
  }
  // Otherwise the overs left, 2..49, are said: 50 overs with 37 gone says 13.
  const int r = g.tmnt_overs - n;
  if (r < 2 || r > 49) return;
  if (commentary_coin_below())
    commentary_sentence(Sentence().number(r).clip(OVERSGON, 2));
  else
    commentary_sentence(Sentence().number(r).clip(OVERSGON, 3).piece(lead_team_end(batting_side())));
}

// The rate clip name in half-run steps: 1, 1HALF, 2 ... 15; empty for 15.5 or more.
std::string rate_clip_name(const double rate) {
  if (rate < 1.5) return "1";
  if (rate >= 15.5) return "";
  // The rate is truncated to the half below: 7.3 gives k 14 and "7", 7.6 gives k 15 and "7HALF",
  // 15.4 gives "15".
  const int k = static_cast<int>(2.0 * rate);
  return k % 2 == 0 ? std::to_string(k / 2) : std::to_string((k - 1) / 2) + "HALF";
}

void play_comment_required_run_rate() {
  MatchSoundState& s = snd();
  // Speaks from the second innings on, with a nonnegative rate, and only while
  // required_rate_played is clear.
  if (g.game_inning == 0) return;
  const double rate = sound_calculate_required_run_rate();
  if (rate < 0.0) return;
  if (s.required_rate_played != 0) return;
  s.required_rate_played = 1;
  // The first ball of a limited-overs chase gives the team milestone instead, still marking the
  // rate as played.
  if (over_delivery == 0 && g.game_inning == 1 && g.game_overs[1] == 0 && limited_overs()) {
    play_comment_general_team_milestone();
    return;
  }
  const std::string name = rate_clip_name(rate);
  const auto rate_sentence = [&name](const int first) {
    // Without a rate clip the sentence cannot be said.
    if (name.empty()) return;
    commentary_sentence(Sentence().clip(RUNRATE, first).clip(MISC, name.c_str()).clip(MISC, "ANOVER"));
  };
  // A rate above the last one said, or 15.5 or more: at 10 or more only clip 2, below that clip 2
  // or the rate sentence opened by clip 6.
  if (rate > s.required_rate_said || rate >= 15.5) {
    if (rate < 10.0) {
      if (commentary_coin_below())
        stream(RUNRATE, 2);
      else
        rate_sentence(6);
    } else {
      stream(RUNRATE, 2);
    }
  } else if (rate > 2.5) {
    static const int first[3] = {1, 4, 5};
    rate_sentence(first[commentary_pick(3)]);
  } else {
    rate_sentence(7);
  }
  // Stored for the next comparison even when an empty clip name left the sentence unsaid.
  s.required_rate_said = static_cast<float>(rate);
}
