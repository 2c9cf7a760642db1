// Rules of the commentary from worked examples, through the recorder.
#include "commentary/internal/mechanics.h"
#include "tests/commentary/commentary_test_support.h"

using namespace commentary_test;

namespace {
// Ends every piece with '|', the form check_sentence reads, so {"A", "B"} gives "A|B|".
std::string pieces(const std::initializer_list<const char*> list) {
  std::string out;
  for (const char* p : list) out += std::string(p) + "|";
  return out;
}
} // namespace

// Each case sets the bowler's figures and one coin. The coin picks the opening clip and the order
// of the name. With no maidens (the second case) both maiden pieces drop out, leaving 6 pieces
// instead of 8.
TEST_F(CommentaryTest, BowlingFiguresGiveTheirPieces) {
  struct Case {
    int overs, maidens, wickets, runs;
    float coin;
    std::string expected;
    int count;
  } cases[] = {
      {10, 2, 3, 41, 1.0f,
       pieces({"PLAYERSTART87", "\\SOUND\\CORVAN\\BOWLFIGS\\4.WAV", "NUMBER10",
               "\\SOUND\\CORVAN\\MISC\\OVERS.WAV", "NUMBER2", "\\SOUND\\CORVAN\\MISC\\MAIDENS.WAV",
               "\\SOUND\\LISTS\\WICKETS\\5.WAV", "NUMBER41"}),
       8},
      {10, 0, 0, 60, 1.6f,
       pieces({"PLAYERSTART87", "\\SOUND\\CORVAN\\BOWLFIGS\\5.WAV", "NUMBER10",
               "\\SOUND\\CORVAN\\MISC\\OVERS.WAV", "\\SOUND\\LISTS\\WICKETS\\1.WAV", "NUMBER60"}),
       6},
      {4, 1, 10, 9, pick_value(2, 3),
       pieces({"\\SOUND\\CORVAN\\BOWLFIGS\\3.WAV", "PLAYERSTART87", "\\SOUND\\CORVAN\\MISC\\ARE.WAV",
               "NUMBER4", "\\SOUND\\CORVAN\\MISC\\OVERS.WAV", "NUMBER1", "\\SOUND\\CORVAN\\MISC\\MAIDENS.WAV",
               "\\SOUND\\LISTS\\WICKETS\\12.WAV", "NUMBER9"}),
       9},
  };
  for (const Case& c : cases) {
    recorder.requests.clear();
    // Whole overs only: the low four bits, which hold the balls, stay zero.
    current_bowler->balls_overs = static_cast<uint16_t>(c.overs << 4);
    current_bowler->maidens = static_cast<int16_t>(c.maidens);
    current_bowler->wickets = static_cast<int16_t>(c.wickets);
    current_bowler->runs = static_cast<int16_t>(c.runs);
    current_bowler->squad_index = 7; // team 2, squad 7: id 87
    // Only the first draw is scripted; any later draw falls back to 1.0.
    script = {c.coin};
    play_comment_bowling_figures();
    ASSERT_EQ(said().size(), 1u);
    EXPECT_EQ(said()[0].text, c.expected);
    EXPECT_EQ(said()[0].count, c.count);
  }
}

// A single match at ground 6 gives the 19 clips and sets prematch_next_stage to 2. Match 1 of a
// three-test series then gives the 2 clips with the teams in a different order.
TEST_F(CommentaryTest, MatchIntroductionSentences) {
  g.tmnt_mode = TMNT_SINGLE;
  g.ground = 6; // Lords: always 19
  play_comment_match_introduction();
  ASSERT_EQ(said().size(), 1u);
  EXPECT_EQ(said()[0].text, pieces({"\\SOUND\\CORVAN\\MATCHINT\\19A.WAV", "\\SOUND\\LISTS\\LOCATION\\12.WAV",
                                    "\\SOUND\\CORVAN\\MATCHINT\\19B.WAV", "PHOMESTART",
                                    "\\SOUND\\CORVAN\\MATCHINT\\19C.WAV", "PAWAYEND"}));
  EXPECT_EQ(said()[0].count, 6);
  EXPECT_EQ(s().prematch_next_stage, 2);

  // Only the recorder is cleared; the state from the first call is carried into the second.
  recorder.requests.clear();
  g.tmnt_mode = TMNT_TESTSERIES;
  g.num_tests = 3;
  g.match = 1;
  play_comment_match_introduction();
  ASSERT_EQ(said().size(), 1u);
  EXPECT_EQ(said()[0].text,
            pieces({"\\SOUND\\CORVAN\\MATCHINT\\2A.WAV", "PHOMESTART", "\\SOUND\\CORVAN\\MATCHINT\\2B.WAV",
                    "PAWAYSTART", "\\SOUND\\LISTS\\LOCATION\\12.WAV"}));
  EXPECT_EQ(said()[0].count, 5);
}

TEST_F(CommentaryTest, FourOffASquareCutToAShortBallNamesTheStriker) {
  primary_comment_specifics[1] = 6;
  commentary_ball.bat_contact = 1;
  commentary_ball.has_stroke = 1;
  commentary_ball.shot_id = SHOT_SQCUT;
  commentary_ball.four_flag = 1;
  s().pitched_short = 1;
  s().distance_between_fielder_and_ball_at_boundary = 500.0f;
  play_comment_primary_four();
  ASSERT_EQ(said().size(), 1u);
  // The home side is team 0, so the id equals the squad index. The factor of 40 also gives 2*40+7
  // = 87 for the away bowler above.
  const int32_t id = 0 * 40 + striker->squad_index;
  EXPECT_EQ(said()[0].list,
            (std::vector<int32_t>{2, 3, LIST_LEAD_COMMENT, 2, 4, LIST_PLAYER_NAME, id, NAME_END}));
}

// Two calls with identical state give category 3 first and then category 1.
TEST_F(CommentaryTest, TwoRollingFoursInARowFallToTheGeneralFour) {
  primary_comment_specifics[0] = 1;
  primary_comment_specifics[2] = 9;
  commentary_ball.bat_contact = 1;
  s().ball_stopped = 1;
  s().distance_between_fielder_and_ball_at_boundary = 500.0f;
  play_comment_primary_four();
  play_comment_primary_four();
  ASSERT_EQ(said().size(), 2u);
  EXPECT_EQ(said()[0].category, 3); // PRIMARY_FOUR_SPECIFIC2
  EXPECT_EQ(said()[1].category, 1); // PRIMARY_FOUR
}

TEST_F(CommentaryTest, SixOrSkierByTheCoin) {
  primary_comment_specifics[3] = 11;
  script = {1.2f};
  play_comment_primary_six();
  script = {1.7f};
  // Cleared so that the second call, with coin 1.7, is not held back by the first.
  s().six_comment_played = 0;
  play_comment_primary_six();
  ASSERT_EQ(said().size(), 2u);
  EXPECT_EQ(said()[0].category, 4);  // PRIMARY_SIX
  EXPECT_EQ(said()[1].category, 31); // PRIMARY_SKIER
}

// With nine wickets down in innings 1, category 32 never appears and secondary_bowled_time stays
// -1. At three down, category 32 comes last and the time becomes the sound clock plus 80.
TEST_F(CommentaryTest, BowledOnTheLastWicketGivesTheSummaryNotTheBowledComment) {
  primary_comment_specifics[22] = 168;
  g.game_inning = 1;
  g.game_wickets[1] = 9;
  play_comment_primary_bowled();
  for (const CommentaryRequest& r : said()) EXPECT_NE(r.category, 32);
  EXPECT_EQ(s().secondary_bowled_time, -1);

  g.game_wickets[1] = 3;
  play_comment_primary_bowled();
  ASSERT_FALSE(said().empty());
  EXPECT_EQ(said().back().category, 32);
  EXPECT_EQ(s().secondary_bowled_time, static_cast<int32_t>(s().sound_clock) + 80);
}

TEST_F(CommentaryTest, BatsmanRunsWindows) {
  struct Case {
    int runs;
    bool six;
    bool told;
  } cases[] = {{48, true, true}, {8, true, false}, {46, false, false}};
  for (const Case& c : cases) {
    // Called again per case because the fixture sets up only once for the whole test.
    SetUp();
    striker->runs = static_cast<int16_t>(c.runs);
    commentary_ball.bat_contact = 1;
    commentary_ball.six_flag = c.six ? 1 : 0;
    commentary_ball.runs_completed = c.six ? 0 : 3;
    check_for_batsman_milestones(1);
    bool fifty = false;
    for (const CommentaryRequest& r : said()) fifty = fifty || r.text.find("BATMILES") != std::string::npos;
    EXPECT_EQ(fifty, c.told) << c.runs << " " << (said().empty() ? std::string() : said()[0].text);
  }
}

// Each case marks without speaking: a nonzero result means the partnership was marked. For
// example, 58 and 100 are marked and 59 is not.
TEST_F(CommentaryTest, PartnershipFiftyWithinNineRunsOfTheMark) {
  struct Case {
    int total;
    bool told;
  } cases[] = {{58, true}, {59, false}, {100, true}};
  for (const Case& c : cases) {
    SetUp();
    g.game_wickets[0] = 3;
    g.game_score[0] = static_cast<int16_t>(c.total);
    s().partnership_start_score = 0;
    striker->runs = 30; // no runs window
    commentary_ball.bat_contact = 1;
    const int32_t result = check_for_batsman_milestones(0);
    EXPECT_EQ(result != 0, c.told) << c.total;
    EXPECT_TRUE(said().empty()); // marking only
  }
}

// A single at 30 reaches no landmark, so the result is 0.
TEST_F(CommentaryTest, RunBallsWithoutANewLandmarkLeaveTheFollowUpFree) {
  striker->runs = 30;
  commentary_ball.bat_contact = 1;
  commentary_ball.runs_completed = 1;
  EXPECT_EQ(check_for_batsman_milestones(1), 0);
}

TEST_F(CommentaryTest, DeclarationReadsTheScore) {
  g.game_score[0] = 350;
  g.game_wickets[0] = 6;
  script = {1.6f};
  play_comment_declare();
  ASSERT_EQ(said().size(), 1u);
  EXPECT_EQ(said()[0].text, pieces({"PHOMESTART", "\\SOUND\\CORVAN\\POSTMATC\\DECLARE\\1.WAV",
                                    "\\SOUND\\LISTS\\WICKETS\\8.WAV", "NUMBER350"}));
}

TEST_F(CommentaryTest, EndOfInningsBands) {
  struct Case {
    int score, wickets;
    const char* first_piece;
  } cases[] = {{180, 4, "\\SOUND\\CORVAN\\POSTMATC\\SCORES\\10.WAV"},
               {149, 4, "\\SOUND\\CORVAN\\POSTMATC\\SCORES\\11.WAV"},
               {150, 10, "PHOMESTART"}};
  for (const Case& c : cases) {
    recorder.requests.clear();
    g.game_score[0] = static_cast<int16_t>(c.score);
    g.game_wickets[0] = static_cast<int16_t>(c.wickets);
    // pick_value(0, 3) is the draw whose pick of 3 leaves remainder 0.
    script = {pick_value(0, 3)};
    play_comment_end_of_innings();
    ASSERT_EQ(said().size(), 1u) << c.score;
    // Compares only the first piece, the text up to the first '|'.
    EXPECT_EQ(said()[0].text.substr(0, said()[0].text.find('|')), c.first_piece) << c.score;
  }
}

TEST_F(CommentaryTest, RequiredRateClips) {
  struct Case {
    double rate;
    const char* name;
  } cases[] = {{1.2, "1"}, {1.5, "1HALF"}, {2.2, "2"}, {15.2, "15"}, {15.5, ""}};
  // Whole rates such as 2.2 give "2", half rates give "1HALF", and 15.5 gives an empty name.
  for (const Case& c : cases) EXPECT_EQ(rate_clip_name(c.rate), c.name) << c.rate;
}

TEST_F(CommentaryTest, FallOfWicketFirstPart) {
  striker->runs = 7;
  striker->balls_faced = 6;
  // Seven runs off six balls produce the striker, a clip and "NUMBER7".
  play_comment_fow_batsman_leaving_pitch(1);
  ASSERT_EQ(said().size(), 1u);
  const std::string id = std::to_string(striker->squad_index);
  EXPECT_EQ(said()[0].text,
            pieces({("PLAYERSTART" + id).c_str(), "\\SOUND\\CORVAN\\FWICKET\\2.WAV", "NUMBER7"}));
  // The same part again for the same striker says nothing.
  play_comment_fow_batsman_leaving_pitch(1);
  EXPECT_EQ(said().size(), 1u);
}

// With the fatal flag set, sentences, banked comments and lists all produce no request.
TEST_F(CommentaryTest, FatalStateDropsSentencesAndRequests) {
  sound_api_fatal_error = SOUND_API_FATAL;
  play_comment_declare();
  play_comment_access_scorecard();
  commentary_ball.bat_contact = 1;
  primary_comment_specifics[0] = 1;
  play_comment_primary_four();
  EXPECT_TRUE(said().empty());
}

// The ball has a catch, a four and bat contact, yet the expert voice is heard only once.
TEST_F(CommentaryTest, ExpertSpeaksOncePerBall) {
  commentary_ball.bat_contact = 1;
  commentary_ball.catch_flag = 1;
  commentary_ball.four_flag = 1;
  g.game_overs[0] = 10;
  play_commentary_ball_dead();
  int expert = 0;
  for (const CommentaryRequest& r : said()) expert += r.voice == VOICE_EXPERT;
  EXPECT_EQ(expert, 1);
}

// A called no ball prevents any bank comment for the catch, whether when caught or when dead.
TEST_F(CommentaryTest, NoBallSilencesTheCatch) {
  s().no_ball_called = 1;
  primary_comment_specifics[21] = 166;
  commentary_ball.bat_contact = 1;
  commentary_ball.catch_flag = 1;
  play_commentary_ball_caught();
  play_commentary_ball_dead();
  for (const CommentaryRequest& r : said()) EXPECT_NE(r.kind, CommentaryRequest::BANK);
}

TEST_F(CommentaryTest, PathTableExpandsRanges) {
  const CommentaryClipGroup group{"lead", "\\X\\", "1-3,2A", ""};
  // "1-3,2A" expands to 1, 2, 3 and then 2A, keeping the listed order.
  EXPECT_EQ(commentary_group_files(group), (std::vector<std::string>{"1", "2", "3", "2A"}));
  EXPECT_TRUE(commentary_path_known("\\SOUND\\CORVAN\\RUNOUT\\15.WAV"));
  EXPECT_FALSE(commentary_path_known("\\SOUND\\CORVAN\\RUNOUT\\16.WAV"));
}
