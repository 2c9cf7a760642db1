// Before every ball: the three commentary banks that fit the moment, the
// fourteen names the commentary may need, the crowd loop of the session and
// the per-ball bookkeeping; at the first ball of a match (or after a saved
// match is loaded) the region, the sides, the effects bank and the crowd.
// Everything here only queues loads; sound_commentary_banks_ready tells when
// they are in.
#include "app/trace.h"
#include "commentary/commentary.h"
#include "match/teams.h"
#include "sound/internal/sound_rules.h"
#include "sound/player_sound_ids.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

using namespace sound_rules;

namespace {
// The effects bank loads at game start and after a load. LOOP1 plays in session 0, and LOOP2 in
// sessions 1 and 2.
constexpr const char* EFFECTS_BANK = "\\SOUND\\BANKS\\INGAME\\PCM.BNK";
constexpr const char* LOOP1 = "\\SOUND\\SFX\\ENG\\LOOP1.SGT";
constexpr const char* LOOP2 = "\\SOUND\\SFX\\ENG\\LOOP2.SGT";

// Situation banks by situation number.
enum Situation : uint16_t {
  // Each enumerator indexes SITUATION_NAMES, so both lists must keep the same order. PAIR5TH to
  // PAIR9TH must also stay consecutive, because the pair rule adds an offset to PAIR5TH.
  PAIR1ST,
  PAIR2ND,
  PAIR3RD,
  PAIR4TH,
  PAIR5TH,
  PAIR6TH,
  PAIR7TH,
  PAIR8TH,
  PAIR9TH,
  LASTAOV2,
  LASTMORN,
  LBINNING,
  LOLUNCH,
  LOSESS,
  LOTEA,
  MORN1,
  MORN2,
  NEWDAY,
  NEWOVER,
  NEWOVERL,
  START1,
  START10,
  START2,
  START3,
  START4,
  START5,
  START6,
  START7,
  START8,
  START9,
  ANOTHF1,
  ANOTHF2,
  ANOTHF3,
  ANOTHF4,
  ANOTHF5,
  ANOTHF6,
  CENTURY1,
  CENTURY2,
  CENTURY3,
  CENTURY4,
  CENTURY5,
  CENTURY6,
  DBLFIG1,
  DBLFIG2,
  DBLFIG3,
  DBLFIG4,
  FIFTY1,
  FIFTY2,
  FIFTY3,
  FIFTY4,
  FIFTY5,
  FIFTY6,
  FIFTY7,
  FIFTY8,
  GDPAIR1,
  GDPAIR2,
  GDPAIR3,
  HATTRIK1,
  HATTRIK2,
  LASTAOV,
  LEGSPIN,
  LODAY,
  LPAIR1,
  LPAIR2,
  LPAIR3,
  NEAR31,
  NEAR32,
  NEAR33,
  NEARREC,
  NEWBAT1,
  NEWBAT2,
  NEWBAT3,
  NEWBAT4,
  NEWBAT5,
  NEWBAT6,
  NEWBAT7,
  NINETY1,
  NINETY2,
  NINETY3,
  NINETY4,
  OFFSPIN,
  PARTNER1,
  PARTNER2,
  PARTNER3,
  PARTNER4,
  SPINOVR,
  TRIPLEH1,
  TRIPLEH2,
  WORLDREC,
  WRSPIN,
  DOUBLEH1,
  DOUBLEH2,
  DOUBLEH3,
  DOUBLEH4,
  SITUATION_COUNT
};
const char* const SITUATION_NAMES[SITUATION_COUNT] = {
    "1STPAIR",  "2NDPAIR",  "3RDPAIR",  "4THPAIR",  "5THPAIR",  "6THPAIR",  "7THPAIR",  "8THPAIR",  "9THPAIR",
    "LASTAOV2", "LASTMORN", "LBINNING", "LOLUNCH",  "LOSESS",   "LOTEA",    "MORN1",    "MORN2",    "NEWDAY",
    "NEWOVER",  "NEWOVERL", "START1",   "START10",  "START2",   "START3",   "START4",   "START5",   "START6",
    "START7",   "START8",   "START9",   "ANOTHF1",  "ANOTHF2",  "ANOTHF3",  "ANOTHF4",  "ANOTHF5",  "ANOTHF6",
    "CENTURY1", "CENTURY2", "CENTURY3", "CENTURY4", "CENTURY5", "CENTURY6", "DBLFIG1",  "DBLFIG2",  "DBLFIG3",
    "DBLFIG4",  "FIFTY1",   "FIFTY2",   "FIFTY3",   "FIFTY4",   "FIFTY5",   "FIFTY6",   "FIFTY7",   "FIFTY8",
    "GDPAIR1",  "GDPAIR2",  "GDPAIR3",  "HATTRIK1", "HATTRIK2", "LASTAOV",  "LEGSPIN",  "LODAY",    "LPAIR1",
    "LPAIR2",   "LPAIR3",   "NEAR31",   "NEAR32",   "NEAR33",   "NEARREC",  "NEWBAT1",  "NEWBAT2",  "NEWBAT3",
    "NEWBAT4",  "NEWBAT5",  "NEWBAT6",  "NEWBAT7",  "NINETY1",  "NINETY2",  "NINETY3",  "NINETY4",  "OFFSPIN",
    "PARTNER1", "PARTNER2", "PARTNER3", "PARTNER4", "SPINOVR",  "TRIPLEH1", "TRIPLEH2", "WORLDREC", "WRSPIN",
    "DOUBLEH1", "DOUBLEH2", "DOUBLEH3", "DOUBLEH4"};

// The candidates of one ball; repeats weigh the pick.
struct Candidates {
  // At most 64 entries are held, and add drops any beyond that. On the first ball of a day, START6
  // holds three of the 22 slots.
  uint16_t list[64];
  int count = 0;
  void add(const std::initializer_list<uint16_t> run) {
    for (const uint16_t s : run)
      if (count < 64) list[count++] = s;
  }
};

bool name_in(const std::string& name, const std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// The top 16 bits of time_of_day are read as minutes, which the sessions split at 780 and 940.
int time_minutes() { return g.time_of_day >> 16; }

void sides_and_team_names() {
  int home = g.team1, away = g.team2;
  // Team 1 is home unless team 2 is g.country and team 1 is not. Team ids are doubled for loading,
  // and team 19 takes team 2's expert names.
  if (g.team2 == g.country && g.team1 != g.country) home = g.team2, away = g.team1;
  sound_load_team_names(2 * home, 2 * away);
  sound_load_expert_team_names(2 * (home == 19 ? 2 : home), 2 * (away == 19 ? 2 : away));
  snd().home_team_id = home;
  snd().away_team_id = away;
}

// Any team id other than away_team_id maps to the home players.
SoundPlayerRecord* side_players(const int team) {
  return team == snd().away_team_id ? snd().away_players : snd().home_players;
}

// The name word of a card entry: the id, with the role in the high bits for a player the user edited.
int32_t name_word(const int team, const uint32_t player_ref, const int squad, const int role) {
  // For example, sound id 37 for an edited bowler with role 3 gives 3 << 16 | 37 = 196645, and
  // masking with 0xFFFF recovers 37.
  int32_t word = player_sound_id(team, squad % 20);
  const PlayerRecord* const p = resolve_player_ref(player_ref);
  if (p != nullptr && p->name_edited != 0) word |= ((p->captaincy & PLAYER_CAPTAIN) ? 5 : role) << 16;
  return word;
}

// Slot 0 is the striker, 1 the non-striker, 2 the bowler, 3 the keeper at placement 9, 4 to 12 the
// fielders at placements 0 to 8, and 13 the next batsman. An absent player gets 1000, 1001, 1003
// or 1004, and both batsmen get 1000 if either is missing.
void load_names(const int bat, const int bowl, int32_t (&words)[14]) {
  const GameObject& game = *theGAME();
  if (striker == nullptr || non_striker == nullptr) {
    words[0] = words[1] = 1000;
  } else {
    words[0] = name_word(bat, striker->player_ref, striker->squad_index, 1);
    words[1] = name_word(bat, non_striker->player_ref, non_striker->squad_index, 1);
  }
  words[2] = current_bowler != nullptr
                 ? name_word(bowl, current_bowler->player_ref, current_bowler->squad_index, 3)
                 : 1001;
  const BowlingCardEntry* const keeper = game.placements[9].card;
  words[3] = keeper != nullptr ? name_word(bowl, keeper->player_ref, keeper->squad_index, 4) : 1003;
  for (int f = 0; f < 9; ++f) {
    const BowlingCardEntry* const fielder = game.placements[f].card;
    words[4 + f] = fielder != nullptr ? name_word(bowl, fielder->player_ref, fielder->squad_index, 2) : 1004;
  }
  const BattingCardEntry* const next = current_batting_card != nullptr ? find_batting_entry(0) : nullptr;
  words[13] = next != nullptr ? name_word(bat, next->player_ref, next->squad_index, 1) : 1000;
  snd().next_batsman_id = words[13] & 0xFFFF;
  sound_load_player_names(words);
}

// The loop changes only when the session differs from the stored one. Returning to session 0
// clears the close, lunch and tea flags.
void switch_crowd_loop() {
  MatchSoundState& s = snd();
  const int m = time_minutes();
  const int session = m < 780 ? 0 : m < 940 ? 1 : 2;
  if (s.crowd_loop_session == session) return;
  if (session == 0) s.close_said = s.lunch_said = s.tea_said = 0;
  s.crowd_loop_session = static_cast<int8_t>(session);
  sound_stop_crowd_loop();
  sound_play_crowd_loop(session == 0 ? LOOP1 : LOOP2);
}

// The primary candidates of a ball that is not the first of a day.
void other_ball_candidates(Candidates& c, int* preselect, const int limit_overs) {
  MatchSoundState& s = snd();
  const int inn = innings();
  const int bat = bat_teamnum(inn), bowl = bowl_teamnum(inn);
  SoundPlayerRecord* const batting = side_players(bat);
  SoundPlayerRecord* const bowling = side_players(bowl);
  const int total = team_runs(bat);
  const int p = total - s.partnership_start_score;
  const int r = striker_runs();
  const int w = wickets();
  const int o = overs();
  const int striker_squad = striker != nullptr ? striker->squad_index % 20 : 0;

  // A new over is spotted when overs() changes. The fours snapshot lets later balls notice another
  // four, which adds ANOTHF names for pick values 0 to 60.
  if (o != s.last_over_number) {
    s.new_over = 1;
    s.last_over_number = o;
    if (current_batting_card != nullptr)
      for (int i = 0; i < 11; ++i)
        batting[current_batting_card[i].squad_index % 20].fours_at_start_of_over =
            current_batting_card[i].fours;
  } else {
    s.new_over = 0;
    if (striker != nullptr && striker->fours > batting[striker_squad].fours_at_start_of_over &&
        pick(100) <= 60)
      c.add({ANOTHF2, ANOTHF3, ANOTHF1, ANOTHF4, ANOTHF5, ANOTHF6});
  }

  // A batsman is new when his sound id equals the next-batsman id saved on the previous ball.
  // balls_this_over is already incremented, so at 9 wickets this holds only on an over's first
  // ball.
  const auto came_in = [&](const BattingCardEntry* e) {
    return e != nullptr && player_sound_id(bat, e->squad_index % 20) == s.previous_next_batsman_id &&
           (w != 9 || s.balls_this_over <= 1);
  };
  const auto new_batsman = [&](const BattingCardEntry* e, const int is_striker) {
    s.partnership_start_score = s.new_batsman_team_score = total;
    s.new_batsman_over = o;
    s.new_batsman_is_striker = static_cast<uint8_t>(is_striker);
    s.new_batsman = 1;
    batting[e->squad_index % 20].runs_at_start_of_over = 0;
  };
  if (came_in(striker)) {
    c.add({NEWBAT1, NEWBAT2, NEWBAT3, NEWBAT4});
    new_batsman(striker, 1);
  } else if (came_in(non_striker)) {
    c.add({NEWBAT5, NEWBAT6, NEWBAT7});
    new_batsman(non_striker, 0);
  } else {
    s.new_batsman = 0;
    if (s.about_to_bowl_bowler >= 0 && s.about_to_bowl_bowler < 20)
      bowling[s.about_to_bowl_bowler].wickets_in_a_row = 0;
  }

  // has_batted is set only at the end of sound_new_ball, so a striker's first ball still adds
  // these names.
  if (striker != nullptr && batting[striker_squad].has_batted == 0)
    c.add({NEWBAT1, NEWBAT2, NEWBAT3, NEWBAT4, NEWBAT6, NEWBAT7});

  // Only the first matching band adds names. For example, 47 runs adds the FIFTY band, while 371
  // to 374 forces WORLDREC through *preselect.
  if (r >= 4 && r <= 9)
    c.add({MORN1, DBLFIG1, DBLFIG2, DBLFIG3, DBLFIG4});
  else if (r >= 44 && r <= 49)
    c.add({FIFTY2, FIFTY3, FIFTY5, FIFTY4, FIFTY6, FIFTY8, FIFTY7, ANOTHF3, HATTRIK2});
  else if (r >= 70 && r <= 83)
    c.add({NEAR31, NEAR32, NEAR33});
  else if (r >= 84 && r <= 89)
    c.add({NINETY1, NINETY4, NINETY2, NINETY3});
  else if (r >= 94 && r <= 99)
    c.add({CENTURY1, CENTURY2, CENTURY3, CENTURY4, CENTURY5, CENTURY6, FIFTY1});
  else if (r >= 194 && r <= 199)
    c.add({DOUBLEH2, DOUBLEH4, DOUBLEH1, DOUBLEH3});
  else if (r >= 294 && r <= 299)
    c.add({TRIPLEH1, TRIPLEH2});
  else if (r >= 360 && r <= 370)
    c.add({NEARREC});
  else if (r >= 371 && r <= 374)
    *preselect = WORLDREC;

  // This is skipped once partnership_fifties[w] is set. For example, 5 wickets down and 50
  // partnership runs give PAIR5TH + 1, which is PAIR6TH.
  if (w >= 0 && w <= 9 && s.partnership_fifties[w] == 0) {
    if (w == 1 && p >= 44)
      c.add({PAIR2ND});
    else if ((w == 2 || w == 3) && p >= 44 && p <= 49)
      c.add({w == 2 ? PAIR3RD : PAIR4TH});
    else if (w >= 4 && w <= 8 && p >= 44)
      c.add({static_cast<uint16_t>(PAIR5TH + (w - 4))});
    else if (w == 9 && p >= 25)
      c.add({LPAIR1, LPAIR2, LPAIR3});
  }
  if (p >= 75 && s.good_partnership_said == 0) c.add({LPAIR1, LPAIR2, GDPAIR1, GDPAIR2, LPAIR3});

  const BowlingCardEntry* const bowler = current_bowler;
  const int bowler_squad = bowler != nullptr ? bowler->squad_index % 20 : 0;
  if (s.new_over) {
    c.add({NEWOVER});
    // The start names join only the first time both flags allow it.
    if (s.new_innings && s.second_innings_candidates_added == 0) {
      s.second_innings_candidates_added = 1;
      c.add({START1, START4, NEWDAY, START8, START9, START10});
    }
    // The spell is balls_overs >> 4. With tmnt_overs 50, spell 9 adds LASTAOV, and reaching
    // limit_overs adds NEWOVERL once per bowler.
    if (bowler != nullptr && bowler_squad != s.last_new_over_bowler) {
      s.last_new_over_bowler = bowler_squad;
      const PlayerRecord* const player = card_player(*bowler);
      const int style = player != nullptr ? player->bowling_style : -1;
      if (style == STYLE_LEG_SPIN || style == STYLE_LEFT_ARM_CHINAMAN)
        c.add({SPINOVR, LEGSPIN, WRSPIN});
      else if (style == STYLE_OFF_SPIN)
        c.add({SPINOVR, OFFSPIN});
      const int spell = bowler->balls_overs >> 4;
      if (spell == 0) c.add({MORN1});
      if (spell >= limit_overs && bowling[bowler_squad].lengthy_spell_said == 0) {
        c.add({NEWOVERL});
        bowling[bowler_squad].lengthy_spell_said = 1;
      }
      if (!unlimited() && spell == g.tmnt_overs / 5 - 1) c.add({LASTAOV});
    }
  } else if (!unlimited() && o == g.tmnt_overs && over_delivery == 5) {
    c.add({LASTAOV2, LBINNING});
  }

  if (bowler != nullptr) {
    SoundPlayerRecord& rec = bowling[bowler_squad];
    // wickets_in_a_row grows on each ball where the bowler's wicket count has changed and returns
    // to 0 when it has not. At 2 it adds HATTRIK names, and sound_new_ball then forces one of
    // them.
    if (rec.wickets_at_last_ball == bowler->wickets) {
      rec.wickets_in_a_row = 0;
    } else {
      rec.wickets_at_last_ball = bowler->wickets;
      if (++rec.wickets_in_a_row == 2) c.add({HATTRIK1, HATTRIK2});
    }
  }
}
} // namespace

void sound_start_of_game() {
  MatchSoundState& s = snd();
  // The reset must come first, since it zeroes anything set before it that is not kept. The
  // enabled flag must be set before sound_new_ball, which otherwise returns at once.
  sound_reset_variables_new_game();
  s.crowd_loop_session = 0;
  const int ground = g.ground;
  s.sound_region =
      (ground == 5 || ground == 10 || ground == 11 || ground == 14 || ground == 17 || ground == 21) ? 1
      : (ground == 18 || ground == 19)                                                              ? 2
                                                                                                    : 0;
  sound_load_ingame_bank(EFFECTS_BANK);
  sound_play_crowd_loop(LOOP1);
  sides_and_team_names();
  s.new_ball_sounds_enabled = 1;
  sound_new_ball();
  s.sound_started = 1;
}

// Unlike sound_start_of_game, this resets nothing and queues no ball banks. The session is set
// from the clock, so switch_crowd_loop keeps the loop started here.
void sound_reinit_after_load() {
  MatchSoundState& s = snd();
  sound_load_ingame_bank(EFFECTS_BANK);
  sides_and_team_names();
  const int m = time_minutes();
  s.crowd_loop_session = static_cast<int8_t>(m < 780 ? 0 : m < 940 ? 1 : 2);
  sound_play_crowd_loop(m < 780 ? LOOP1 : LOOP2);
  s.new_ball_sounds_enabled = 1;
  s.sound_started = 1;
}

void sound_new_ball() {
  MatchSoundState& s = snd();
  if (!s.new_ball_sounds_enabled) return;
  s.new_ball_wait_frames = 0;
  s.banks_requested = 0;
  s.commentary_banks_loaded = 0;
  play_comment_team_milestone(0);

  const int inn = innings();
  const int bat = bat_teamnum(inn), bowl = bowl_teamnum(inn);
  // On an over's first ball, runs_this_over keeps its over-reset value. Later balls take the team
  // total minus the over's opening score.
  if (++s.balls_this_over != 1) s.runs_this_over = team_runs(bat) - s.score_at_start_of_over;
  SoundPlayerRecord* const batting = side_players(bat);
  SoundPlayerRecord* const bowling = side_players(bowl);

  // A bowler's first ball only sets has_bowled; a later ball by a bowler other than the last one
  // marks a new spell.
  if (current_bowler != nullptr) {
    const int b = current_bowler->squad_index % 20;
    if (bowling[b].has_bowled == 0)
      bowling[b].has_bowled = 1;
    else if (b != s.last_bowler_squad_index)
      s.new_spell = 1;
    s.last_bowler_squad_index = static_cast<int8_t>(b);
  }
  // For pick values 0 to 5, the lengthy-spell threshold runs from 9 to 14.
  const int lengthy_limit = 9 + pick(6);
  sound_unpause();
  switch_crowd_loop();
  int32_t words[14];
  load_names(bat, bowl, words);

  if (g.day != s.last_day) {
    s.last_day = g.day;
    s.first_ball_of_day = 1;
  } else {
    s.first_ball_of_day = 0;
  }

  Candidates c;
  int preselect = -1;
  // The fixed list replaces every situational rule on the first ball of a day. Recording the
  // bowler keeps the next new over from repeating his spin or spell names.
  if (s.first_ball_of_day) {
    c.add({NEWDAY, START6,  START7,  START8,  START9,  START10, START2, START2, START3, START5,  START6,
           START9, NEWBAT1, NEWBAT2, NEWBAT3, NEWBAT4, NEWDAY,  MORN1,  START1, START4, START10, START6});
    if (current_bowler != nullptr) s.last_new_over_bowler = current_bowler->squad_index % 20;
  } else {
    other_ball_candidates(c, &preselect, lengthy_limit);
  }
  if (current_bowler != nullptr && bowling[current_bowler->squad_index % 20].wickets_in_a_row == 2)
    preselect = coin_first() ? HATTRIK1 : HATTRIK2;

  char primary[64];
  // The order is a preselected situation, then a random candidate, then PRI1 to PRI40.
  if (preselect >= 0)
    std::snprintf(primary, sizeof primary, "\\SOUND\\BANKS\\PRI\\%s", SITUATION_NAMES[preselect]);
  else if (c.count > 0)
    std::snprintf(primary, sizeof primary, "\\SOUND\\BANKS\\PRI\\%s", SITUATION_NAMES[c.list[pick(c.count)]]);
  else
    std::snprintf(primary, sizeof primary, "\\SOUND\\BANKS\\PRI\\PRI%d", 1 + pick(40));
  sound_load_primary_bank(primary);

  char secondary[64];
  // For pick values 0 to 43, this gives SEC44 down to SEC1.
  std::snprintf(secondary, sizeof secondary, "\\SOUND\\BANKS\\SEC\\SEC%d", 91 - (47 + pick(44)));
  sound_load_secondary_bank(secondary);

  char expert[64] = {};
  int general = -1;
  // An EXEOL bank may come early in an unlimited first innings or in the outer quarters of a
  // limited game; with 40 overs, q is 10. EXEB overrides it, and only without either is general
  // set.
  if (unlimited()) {
    if (inn == 0 && g.game_overs[0] < 5 && pick(100) < 40)
      std::snprintf(expert, sizeof expert, "\\SOUND\\BANKS\\EXP\\EXEOL%d", 1 + pick(4));
  } else {
    const int q = g.tmnt_overs / 4;
    if ((overs() < q || overs() > g.tmnt_overs - q) && pick(100) < 20)
      std::snprintf(expert, sizeof expert, "\\SOUND\\BANKS\\EXP\\EXEOL%d", 1 + pick(4));
  }
  if (striker != nullptr) {
    SoundPlayerRecord& rec = batting[striker->squad_index % 20];
    if (rec.expert_early_innings_said == 0 && striker_balls() < 36 && pick(100) < 20) {
      rec.expert_early_innings_said = 1;
      static const int EARLY[5] = {1, 2, 4, 5, 6};
      std::snprintf(expert, sizeof expert, "\\SOUND\\BANKS\\EXP\\EXEB%d", EARLY[pick(5)]);
    }
  }
  if (expert[0] == '\0') {
    general = pick(47);
    std::snprintf(expert, sizeof expert, "\\SOUND\\BANKS\\EXP\\EX%d", general + 1);
  }
  sound_load_expert_bank(expert);

  // These are saved before the reset, so the next ball's came_in compares against this ball's next
  // batsman.
  s.previous_striker_id = words[0] & 0xFFFF;
  s.previous_non_striker_id = words[1] & 0xFFFF;
  s.previous_next_batsman_id = s.next_batsman_id;
  // This must run before the bank flags below, because it clears primary_bank_is_start3 and
  // primary_bank_is_start6_or_start7.
  sound_reset_variables_new_ball();

  s.expert_bank_group_a = s.expert_bank_group_b = s.primary_bank_group_a = s.primary_bank_group_b = 0;
  // general is the 0-based EX index, so 21 means EX22. It stays -1 when EXEOL or EXEB was chosen,
  // which leaves both groups unset.
  if (general == 0 || general == 21 || general == 42) s.expert_bank_group_b = 1;
  if ((general >= 9 && general <= 12) || (general >= 30 && general <= 33)) s.expert_bank_group_a = 1;
  // Every path built above contains a backslash, so the text after the last one is the short bank
  // name, such as EX22.
  const std::string ex = std::strrchr(expert, '\\') + 1;
  const std::string pri = std::strrchr(primary, '\\') + 1;
  s.expert_bank_lacks_run_out = name_in(ex, {"EXEOL4", "EX8", "EX31"}) ? 0 : 1;
  s.primary_bank_group_a = name_in(pri, {"LASTMORN", "LBINNING", "NEWBAT5", "NEAR33", "CENTURY5", "PARTNER4",
                                         "GDPAIR3", "PRI18", "PRI24", "PRI30", "PRI35", "PRI36"});
  s.primary_bank_group_b =
      name_in(pri, {"PRI24", "ANOTHF5", "DOUBLEH1", "CENTURY4", "FIFTY7", "6THPAIR", "9THPAIR", "PRI1",
                    "PRI6", "PRI8", "PRI9", "PRI10", "PRI11", "PRI37", "PRI22", "PRI28", "PRI29", "PRI34"});
  s.primary_bank_is_start6_or_start7 = name_in(pri, {"START6", "START7"});
  s.primary_bank_is_start3 = pri == "START3";
  if (striker != nullptr) batting[striker->squad_index % 20].has_batted = 1;
  check_for_batsman_milestones(0);
}
