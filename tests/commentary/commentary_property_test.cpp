// Over many match states, every request the commentary hands over is well
// formed: sentences and lists hold what they declare, numbers and names are
// speakable, and every clip is one of the path table's.
#include "commentary/internal/mechanics.h"
#include "tests/commentary/commentary_test_support.h"

#include <random>

using namespace commentary_test;

namespace {
// One generator drives random_value, below and randomise_state. The test seeds it with 19, so
// every run draws the same states and coins.
std::mt19937 rng;
// Gives values in [1.0, 2.0), the same range the scripted source in the support header uses. This
// lets it replace that source through commentary_set_random_source.
float random_value() { return 1.0f + std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); }
// Uniform over 0..n-1 inclusive. n must be at least 1, so below(4) yields 0, 1, 2 or 3.
int below(const int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// Accepts exactly the eight team pieces. Any piece that is neither a number nor a player must be
// one of these or a known clip path.
bool team_piece(const std::string& p) {
  for (const char* t : {"PHOMESTART", "PHOMEEND", "PAWAYSTART", "PAWAYEND", "EHOMESTART", "EHOMEEND",
                        "EAWAYSTART", "EAWAYEND"})
    if (p == t) return true;
  return false;
}

// Splits the text into pieces that each end in '|'. Text whose last piece lacks a closing bar
// fails. The piece total must lie in 1..10 and equal count, so "NUMBER10|X|" needs a count of 2.
void check_sentence(const CommentaryRequest& r) {
  ASSERT_GE(r.count, 1);
  ASSERT_LE(r.count, 10);
  int pieces = 0;
  size_t at = 0;
  while (at < r.text.size()) {
    const size_t bar = r.text.find('|', at);
    ASSERT_NE(bar, std::string::npos) << r.text;
    const std::string p = r.text.substr(at, bar - at);
    // No single piece may exceed 63 characters.
    ASSERT_LE(p.size(), 63u) << p;
    if (p.rfind("NUMBER", 0) == 0) {
      // substr(6) drops the "NUMBER" prefix, so "NUMBER350" reads as 350. Spoken numbers must lie
      // in 0..650.
      const int n = std::stoi(p.substr(6));
      EXPECT_TRUE(n >= 0 && n <= 650) << r.text;
    } else if (p.rfind("PLAYERSTART", 0) == 0 || p.rfind("PLAYEREND", 0) == 0) {
      // Index 6 is 'S' in "PLAYERSTART" and 'E' in "PLAYEREND", which picks a prefix length of 11
      // or 9. So "PLAYERSTART87" reads as id 87.
      const int id = std::stoi(p.substr(p[6] == 'S' ? 11 : 9));
      EXPECT_TRUE(id >= 0 && id < 800) << r.text;
    } else {
      EXPECT_TRUE(team_piece(p) || commentary_path_known(p)) << p << " in " << r.text;
    }
    ++pieces;
    at = bar + 1;
  }
  EXPECT_EQ(pieces, r.count) << r.text;
}

// list[0] holds the entry count. Each entry then opens with its own word count (3 or 4), followed
// by an option and its values. For example, {2, 3, LEAD, 2, 4, NAME, id, END} holds one 3-word
// entry and one 4-word entry and ends with at == 8.
void check_list(const CommentaryRequest& r) {
  ASSERT_FALSE(r.list.empty());
  size_t at = 1;
  for (int e = 0; e < r.list[0]; ++e) {
    ASSERT_LT(at, r.list.size());
    const int32_t words = r.list[at];
    ASSERT_TRUE(words == 3 || words == 4);
    // The whole entry must fit in the list before any of its words are read.
    ASSERT_LE(at + static_cast<size_t>(words), r.list.size());
    const int32_t option = r.list[at + 1];
    if (option == LIST_PLAYER_NAME) {
      EXPECT_TRUE(r.list[at + 2] >= 0 && r.list[at + 2] < 800);
      EXPECT_TRUE(r.list[at + 3] == NAME_START || r.list[at + 3] == NAME_END);
    } else if (option == LIST_LEAD_TEAM || option == LIST_EXPERT_TEAM) {
      EXPECT_TRUE(r.list[at + 2] >= 1 && r.list[at + 2] <= 4);
    } else {
      // Sets the category limit for each voice's comment option. These are the same limits the
      // BANK check applies by voice number.
      const int limit = option == LIST_LEAD_COMMENT ? 35 : option == LIST_SECOND_COMMENT ? 17 : 23;
      EXPECT_TRUE(option == LIST_LEAD_COMMENT || option == LIST_SECOND_COMMENT ||
                  option == LIST_EXPERT_COMMENT);
      EXPECT_TRUE(r.list[at + 2] >= 0 && r.list[at + 2] < limit);
    }
    at += static_cast<size_t>(words);
  }
  // Every word must belong to a declared entry, with nothing left after the last one.
  EXPECT_EQ(at, r.list.size());
}

// Draws every match, player, sound and ball fact the rules read, each within its own range. An
// overs value of -1 marks an unlimited match, which allows four innings instead of two and 150
// overs instead of the limit.
void randomise_state() {
  static const int16_t overs_kinds[4] = {10, 20, 50, -1};
  g.tmnt_overs = overs_kinds[below(4)];
  const bool limited = g.tmnt_overs != -1;
  g.tmnt_mode = static_cast<uint16_t>(below(6));
  g.tmnt_stage = static_cast<uint16_t>(below(8));
  g.match = static_cast<uint8_t>(below(5));
  g.num_tests = static_cast<uint8_t>(1 + below(5));
  g.ground = static_cast<int16_t>(below(22));
  g.pitch = static_cast<int16_t>(below(10));
  g.sky = static_cast<int16_t>(below(5));
  g.rain = static_cast<int16_t>(below(4));
  g.temperature = static_cast<int16_t>(below(5));
  g.game_inning = static_cast<int16_t>(below(limited ? 2 : 4));
  g.follow_on = static_cast<int16_t>(below(2));
  g.day = static_cast<int16_t>(below(5));
  g.match_finished = static_cast<int16_t>(below(2));
  for (int i = 0; i < 4; ++i) {
    // Innings after the current one get score -1 and no wickets, so only innings already reached
    // carry a score.
    g.game_score[i] = static_cast<int16_t>(i <= g.game_inning ? below(700) : -1);
    g.game_wickets[i] = static_cast<int16_t>(i <= g.game_inning ? below(11) : 0);
    g.game_overs[i] = static_cast<int16_t>(below(limited ? g.tmnt_overs + 1 : 150));
    g.wides[i] = static_cast<int16_t>(below(15));
    g.no_balls[i] = static_cast<int16_t>(below(15));
  }
  over_delivery = static_cast<int16_t>(below(6));
  striker->runs = static_cast<int16_t>(below(420));
  striker->balls_faced = static_cast<int16_t>(below(400));
  striker->fours = static_cast<int16_t>(below(30));
  // Whole overs sit above bit 4 and balls in the low four bits. So 3 overs and 2 balls pack to
  // 0x32 (50).
  current_bowler->balls_overs = static_cast<uint16_t>(below(12) << 4 | below(6));
  current_bowler->wickets = static_cast<int16_t>(below(11));
  current_bowler->runs = static_cast<int16_t>(below(200));
  current_bowler->maidens = static_cast<int16_t>(below(5));
  for (int32_t& v : primary_comment_specifics) v = below(176);
  for (int32_t& v : secondary_comment_specifics) v = below(62);
  for (int32_t& v : expert_comment_specifics) v = below(46);
  MatchSoundState& s = theGAME()->sound;
  s.score_at_start_of_over = below(700);
  s.partnership_start_score = below(300);
  s.fours_this_over = below(5);
  s.field_change_code = static_cast<uint8_t>(below(256));
  // A one-in-three chance gives 0x20000; otherwise the other two values split evenly.
  s.why_are_the_players_walking_off = (below(3) == 0 ? 0x20000 : below(2) ? 0x80000 : 0x100000);
  s.lbw_decision = static_cast<uint8_t>(below(64));
  // Ranges over -1 to 10, so -1 is drawn as well.
  s.catching_fielder_index = below(12) - 1;
  s.next_batsman_id = below(800);
  s.runs_this_over = below(20);
  for (uint8_t* b :
       {&s.hit_is_edge, &s.hit_is_skier, &s.hit_in_air, &s.pitched_short, &s.overpitched, &s.wide_ball,
        &s.ball_stopped, &s.no_ball_called, &s.new_over, &s.first_ball_of_day, &s.new_spell})
    *b = static_cast<uint8_t>(below(2));
  // These two flags are set to 1 in every round rather than drawn.
  s.new_ball_sounds_enabled = 1;
  s.commentary_banks_loaded = 1;
  CommentaryBallFacts& b = commentary_ball;
  b.four_flag = below(2);
  // A six is drawn only when there is no four, so the two flags are never both set.
  b.six_flag = b.four_flag ? 0 : below(2);
  b.catch_flag = below(2);
  b.bat_contact = below(2);
  b.has_stroke = below(2);
  b.shot_id = below(31);
  b.swung = below(2);
  b.bowler_kind = 1 + below(5);
  b.delivery_variant = below(5);
  b.run_out_batsman = below(3);
  b.runs_completed = below(5);
  // Spans -10.00 to 9.99 in steps of 0.01.
  b.ball_x = static_cast<float>(below(2000) - 1000) / 100.0f;
  b.ball_z = static_cast<float>(below(2000) - 1000) / 100.0f;
  b.fielding_player = below(12) - 1;
  b.fielding_stage = below(6);
  b.runs_available = below(5);
  for (int i = 0; i < COMMENTARY_PLACEMENTS; ++i) b.placement_squad[i] = static_cast<uint8_t>(below(20));
}

using Rule = void (*)();
// Each round calls every one of these argument-free rules once, in this order, after the state is
// drawn.
const Rule RULES[] = {
    play_commentary_ball_hit,
    play_commentary_ball_missed,
    play_commentary_ball_caught,
    play_commentary_boundary_followup,
    play_commentary_ball_dead,
    play_commentary_keeper_catch,
    play_commentary_lbw_appeal,
    play_commentary_stumps_broken,
    play_comment_match_introduction,
    play_comment_weather,
    play_comment_link,
    play_comment_second_greeting,
    play_comment_pitch_report,
    play_comment_pitch_followup,
    play_comment_second_extras,
    check_for_milestones_after_ball,
    play_comment_primary_about_to_bowl,
    play_comment_primary_fielder_stops_ball,
    play_comment_primary_fielder_chasing,
    play_comment_primary_keeper_dive,
    play_comment_primary_third_umpire,
    play_comment_primary_well_bowled,
    play_comment_primary_stumped,
    play_comment_primary_replay,
    play_comment_primary_second_run,
    play_comment_primary_third_run,
    play_comment_secondary_runs,
    play_comment_secondary_run_out_chance,
    play_comment_secondary_edge,
    play_comment_secondary_bowled,
    play_comment_expert_batsman_leaving,
    play_comment_expert_end_of_over,
    play_comment_expert_end_of_innings,
    play_comment_expert_end_of_innings_2,
    play_comment_expert_bowler_milestone,
    play_comment_expert_good_running,
    play_comment_expert_advice,
    play_comment_access_scorecard,
    play_comment_access_bowling_stats,
    play_comment_bowler_change,
    play_comment_results,
    play_comment_winning,
    play_comment_match_summary,
    play_comment_end_of_session,
    play_comment_end_of_innings,
    play_comment_declare,
    play_comment_change_of_field,
    play_comment_overs_gone,
    play_comment_required_run_rate,
    play_comment_current_score,
    play_comment_general_team_milestone,
    play_comment_new_innings,
    play_comment_primary_bouncer,
    play_comment_primary_dropped,
    play_comment_primary_caught,
};
} // namespace

TEST_F(CommentaryTest, EveryRequestIsWellFormedOverManyStates) {
  // The fixed seed makes all 400 states and every coin repeat identically from run to run.
  rng.seed(19);
  // Replaces the fixture's scripted source, so the commentary's own draws vary too instead of
  // falling back to 1.0.
  commentary_set_random_source(random_value);
  for (int round = 0; round < 400; ++round) {
    sound_reset_variables_new_ball();
    // Restored to -1 each round, matching the fixture's SetUp.
    theGAME()->sound.secondary_bowled_time = -1;
    commentary_ball_reset();
    sound_api_fatal_error = 0; // a side without a captain gives sound up
    randomise_state();
    for (const Rule rule : RULES) rule();
    for (int k = 1; k <= 5; ++k) play_comment_during_over(k);
    for (int k = 1; k <= 4; ++k) play_comment_fow_batsman_leaving_pitch(k);
    for (int k = 1; k <= 5; ++k) play_comment_primary_extras(k);
    for (int k = 1; k <= 3; ++k) play_comment_primary_edge(k);
    for (const int32_t kind : {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 17, 44})
      play_comment_primary_batsman_milestone(kind);
    // Cleared each round so the bowler milestone is not held back by the previous round.
    theGAME()->sound.bowler_milestone_played = 0;
    // Milestone kinds range over 18..43.
    play_comment_primary_bowler_milestone(18 + below(26));
    play_comment_match_situation();
    play_comment_team_milestone(1);
  }
  // Requires more than a thousand requests so that the checks below cannot pass vacuously.
  ASSERT_GT(said().size(), 1000u);
  for (const CommentaryRequest& r : said()) {
    switch (r.kind) {
    case CommentaryRequest::SENTENCE:
      check_sentence(r);
      break;
    case CommentaryRequest::STREAM:
      EXPECT_TRUE(commentary_path_known(r.text)) << r.text;
      break;
    case CommentaryRequest::LIST:
      check_list(r);
      break;
    case CommentaryRequest::BANK:
      EXPECT_TRUE(r.voice >= 1 && r.voice <= 3);
      // The category bound follows the voice: 35 for voice 1, 17 for voice 2 and 23 for voice 3.
      EXPECT_TRUE(r.category >= 0 && r.category < (r.voice == 1 ? 35 : r.voice == 2 ? 17 : 23));
      break;
    }
  }
}
