// The lead commentator while a dismissed batsman walks off and the next one
// walks in: four parts called at fixed steps of the fall-of-wicket scene.
#include "commentary/internal/mechanics.h"

namespace {
constexpr const char* FWICKET = "\\SOUND\\CORVAN\\FWICKET\\";

// Repeat guard, kept for the whole run of the program.
int32_t fow_last_part = 0;
// With fow_last_part, skips a part repeated while the facing batsman's id matches the last stored
// id.
int32_t fow_last_out_id = 0;

void stream(const int n) { commentary_stream(std::string(FWICKET) + std::to_string(n) + ".WAV"); }
std::string wickets_list(const int w) {
  return "\\SOUND\\LISTS\\WICKETS\\" + std::to_string(14 + w) + ".WAV";
}

// Long matches only: 1 down for 20 or less, 2 or 3 for 50, 5 or 6 for 100, 7 or 8 for 150; 4 and 9
// down never count.
bool collapse(const int w, const int s) {
  if (limited_overs()) return false;
  return (w == 1 && s <= 20) || ((w == 2 || w == 3) && s <= 50) || ((w == 5 || w == 6) && s <= 100) ||
         ((w == 7 || w == 8) && s <= 150);
}
} // namespace

void play_comment_fow_batsman_leaving_pitch(const int32_t part) {
  if (part < 1 || part > 4) return;
  MatchSoundState& s = snd();
  if (part == fow_last_part && sound_id_facing_batsman() == fow_last_out_id) return;
  // The part is stored before the null card check, so a part with no card entry still counts for
  // the repeat test.
  fow_last_part = part;
  const int32_t how = ball().run_out_batsman;
  const BattingCardEntry* const out = how == 2 ? non_striker : striker;
  if (out == nullptr) return;
  const int32_t id = how == 2 ? sound_id_non_facing_batsman() : sound_id_facing_batsman();
  // When the striker is run out (1), runs completed on this ball are added to the card's runs.
  const int runs = out->runs + (how == 1 ? ball().runs_completed : 0);
  const int balls = static_cast<uint16_t>(out->balls_faced);
  fow_last_out_id = id;
  const int inn = innings();
  const int w = wickets_of(inn);
  const int score = score_of(inn);
  const int bat = batting_side();
  const int32_t next = s.next_batsman_id;
  Sentence sentence;
  if (part == 1) {
    play_sfx_crowd_batsman_leaving();
    // Part 1 starts the crowd sound, then tries in order: a duck, w of 9 (clip 8 alone), 30 or
    // more balls, 6 or fewer balls under 40 runs, else a random choice.
    if (runs == 0) {
      if (commentary_coin_below())
        sentence.clip(FWICKET, 1).player_end(id);
      else
        sentence.player_start(id).clip(FWICKET, 7);
    } else if (w == 9) {
      stream(8);
    } else if (balls >= 30) {
      sentence.player_start(id).clip(FWICKET, commentary_coin_below() ? 5 : 6).number(runs);
    } else if (balls <= 6 && runs < 40) {
      sentence.player_start(id).clip(FWICKET, 2).number(runs);
    } else {
      switch (commentary_pick(5)) {
      case 0:
        sentence.clip(FWICKET, 1).player_end(id);
        break;
      case 1:
        sentence.player_start(id).clip(FWICKET, 3).number(runs);
        break;
      case 2:
        sentence.player_start(id).clip(FWICKET, 4).number(runs);
        break;
      case 3:
        sentence.player_start(id).clip(FWICKET, 7);
        break;
      default:
        sentence.player_start(id).clip(FWICKET, 9);
        break;
      }
    }
  } else if (part == 4) {
    // Part 4 speaks only at 40 runs or more; for 80..99, k 0..3 picks from the table and k 4
    // streams clip 19.
    if (runs >= 40 && runs <= 79) {
      sentence.clip(FWICKET, commentary_coin_below() ? 13 : 14).player_end(id);
    } else if (runs >= 80 && runs <= 99) {
      static const int clips[4] = {10, 11, 12, 15};
      const int k = commentary_pick(5);
      if (k == 4)
        stream(19);
      else
        sentence.clip(FWICKET, clips[k]).player_end(id);
    } else if (runs >= 100) {
      switch (commentary_pick(4)) {
      case 0:
        stream(16);
        break;
      case 1:
        sentence.player_start(id).clip(FWICKET, 17);
        break;
      case 2:
        sentence.clip(FWICKET, 18).player_end(id);
        break;
      default:
        stream(20);
        break;
      }
    }
  } else if (part == 2) {
    play_sfx_crowd_new_batsman();
    bool said = false;
    // With two or more down a coin may name the incoming batsman: if found on the card by sound id
    // (squad_index % 20), a second coin picks clip 27 or 28 by handedness; else at most 6 down
    // says clip 29+w, so 3 down gives 32. Seven or more down stays silent on this path.
    if (commentary_coin_below() && w >= 2) {
      const BattingCardEntry* found = nullptr;
      if (current_batting_card != nullptr)
        for (int i = 0; i < CARD_ROWS && found == nullptr; ++i)
          if (player_sound_id(bat, current_batting_card[i].squad_index % 20) == next)
            found = &current_batting_card[i];
      if (commentary_coin_below() && found != nullptr) {
        sentence.clip(FWICKET, card_player(*found)->left_handed != 0 ? 27 : 28).player_end(next);
      } else if (w <= 6) {
        sentence.player_start(next).clip(FWICKET, 29 + w);
      }
      said = true;
    }
    if (!said) {
      switch (commentary_pick(6)) {
      case 0:
        sentence.player_start(next).clip(FWICKET, 21).piece(lead_team_end(bat));
        break;
      case 1:
        sentence.player_start(next).clip(FWICKET, 22);
        break;
      case 2:
        sentence.clip(FWICKET, 23).player_end(next);
        break;
      case 3:
        sentence.player_start(next).clip(FWICKET, 24);
        break;
      case 4:
        sentence.player_start(next).clip(FWICKET, 25);
        break;
      default:
        sentence.clip(FWICKET, 26).player_end(next);
        break;
      }
    }
  } else {
    const bool c = collapse(w, score);
    // The collapse stage walks 1, 2, 3, 255: stage 1 says clip 44, stages 2 and 3 clip 45, and 255
    // ends the run; otherwise 1..8 down says clip 35+w.
    if (c && (s.collapse_stage == 1 || s.collapse_stage == 2 || s.collapse_stage == 3)) {
      sentence.piece(lead_team_start(bat))
          .clip(FWICKET, s.collapse_stage == 1 ? 44 : 45)
          .number(score)
          .file(wickets_list(w));
      s.collapse_stage = s.collapse_stage == 1 ? 2 : s.collapse_stage == 2 ? 3 : 255;
    } else if (w >= 1 && w <= 8) {
      sentence.piece(lead_team_start(bat)).clip(FWICKET, 35 + w).number(score);
    }
  }
  // Paths that stream directly leave the sentence empty, so nothing more is sent.
  if (sentence.count() > 0) commentary_sentence(sentence);
}
