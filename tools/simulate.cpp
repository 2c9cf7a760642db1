// simulate [--ticks] KIND TEAM1 TEAM2 SEED COUNT: plays COUNT matches between
// two computer sides through the game's match driver without display (play
// mode 2), seeding the runtime generator with SEED, SEED + 1, ...  With
// --ticks every ball is played by the on-field simulation through the
// in-match loop in ticks (nothing drawn) instead of the statistical model,
// and a last section tallies what the balls did.  Each match is
// at team1's home ground with the pitch and weather drawn for the ground as a
// competition fixture draws them.  Runs in the data folder (the game's
// working folder).  Prints each match's cards and result in the game's own
// texts, then one summary line per match.
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tools/simulate_match.h"
#include "tools/simulate_ticks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int usage() {
  std::fprintf(stderr, "usage: simulate [--ticks] test|50|20|10 TEAM1 TEAM2 SEED COUNT\n"
                       "  TEAM1, TEAM2: two different team codes of:");
  for (int t = 0; t < TEAM_COUNT; ++t) std::fprintf(stderr, " %s", team_code[t]);
  std::fprintf(stderr,
               "\n  SEED: 0..4294967295; COUNT 1..100000\n"
               "  --ticks: every ball through the on-field simulation instead of the statistical model\n");
  return 2;
}

bool parse_unsigned(const char* const text, const unsigned long max, unsigned long* const value) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(text, &end, 10);
  if (end == text || *end != 0 || v > max || text[0] == '-') return false;
  *value = v;
  return true;
}

void print_innings(const int inn) {
  const int team = bat_teamnum(inn);
  std::printf("\n%s - %s innings\n", team_name_caps[team], ordinal_text(inn >= 2 ? 1 : 0));
  for (const BattingCardEntry& e : g.batting_card[inn]) {
    if (e.role == BAT_YET_TO_BAT) continue;
    char how[100] = "";
    format_dismissal(e.role, e.bowler_num, e.fielder_num, inn, how, sizeof how);
    const bool not_out = e.role == BAT_STRIKER || e.role == BAT_NON_STRIKER;
    char runs[16];
    runs_text(e.runs | (not_out ? 0x8000 : 0), runs, sizeof runs);
    std::printf("  %-16.16s %-36s %5s  (%d balls, %d x 4, %d x 6)\n", card_player(e)->name, how, runs,
                e.balls_faced, e.fours, e.sixes);
  }
  std::string did_not_bat;
  for (const BattingCardEntry& e : g.batting_card[inn])
    if (e.role == BAT_YET_TO_BAT)
      did_not_bat += std::string(did_not_bat.empty() ? "" : ", ") + card_player(e)->name;
  if (!did_not_bat.empty()) std::printf("  did not bat: %s\n", did_not_bat.c_str());
  const int extras = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
  std::printf("  extras (b %d, lb %d, w %d, nb %d) %d\n", g.byes[inn], g.leg_byes[inn], g.wides[inn],
              g.no_balls[inn], extras);
  std::printf("  total %s%s\n", simulate::innings_total(inn).c_str(), g.declared[inn] ? " declared" : "");
  std::printf("  bowling           overs  mdns  runs  wkts\n");
  for (const BowlingCardEntry& e : g.bowling_card[inn]) {
    // A bowler with no legal ball may still have conceded wides or no-balls.
    if (e.balls_overs == 0 && e.runs == 0 && e.wickets == 0) continue;
    std::printf("  %-16.16s %3d.%d  %4d  %4d  %4d\n", card_player(e)->name, e.balls_overs >> 4,
                e.balls_overs & 0xF, e.maidens, e.runs, e.wickets);
  }
}

} // namespace

int main(int argc, char** argv) {
  const bool in_ticks = argc == 7 && std::strcmp(argv[1], "--ticks") == 0;
  if (in_ticks) {
    --argc;
    ++argv;
  }
  if (argc != 6) return usage();
  simulate::Kind kind;
  const int team1 = simulate::team_by_code(argv[2]);
  const int team2 = simulate::team_by_code(argv[3]);
  unsigned long seed = 0;
  unsigned long count = 0;
  if (!simulate::parse_kind(argv[1], &kind) || team1 < 0 || team2 < 0 || team1 == team2 ||
      !parse_unsigned(argv[4], 0xFFFFFFFFul, &seed) || !parse_unsigned(argv[5], 100000, &count) || count == 0)
    return usage();

  {
    simulate::QuietStdout quiet;
    init_game_defaults();
  }
  for (const int team : {team1, team2}) {
    const char* const problem = team_file_problem(team);
    if (problem[0] == 0) continue;
    const bool missing = std::strncmp(problem, "is missing", 10) == 0;
    std::fprintf(stderr, "simulate: team file db\\%s.ctm %s%s\n", team_code[team], problem,
                 missing ? " (run from the data folder)" : "");
    return 1;
  }

  ticks::World world;
  if (in_ticks && !world.open()) {
    std::fprintf(
        stderr,
        "simulate: the players' skeletons or the engine could not be made (run from the data folder)\n");
    return 1;
  }
  std::vector<std::string> summaries;
  for (unsigned long k = 0; k < count; ++k) {
    const unsigned match_seed = static_cast<unsigned>(seed + k);
    {
      simulate::QuietStdout quiet;
      for (const int team : {team1, team2}) load_team_file(team);
      if (in_ticks && !world.reopen()) {
        std::fprintf(stderr, "simulate: the match scene could not be made again\n");
        return 1;
      }
      // Seeded first: the sound director's new game draws from the generator.
      crt_srand(match_seed);
      if (in_ticks) ticks::World::new_match();
      simulate::setup_match(kind, team1, team2);
      simulate::draw_conditions_by_ground();
      play_game();
      if (in_ticks) ticks::count_match();
    }
    std::printf("\n==== Match %lu (seed %u): %s v %s at %s, %s pitch\n", k + 1, match_seed,
                team_name_caps[g.team1], team_name_caps[g.team2], ground_name[g.ground], pitch_name[g.pitch]);
    for (int inn = 0; inn < INNINGS_MAX; ++inn)
      if (simulate::innings_batted(inn)) print_innings(inn);
    char result[128];
    get_result_text(result, sizeof result);
    const uint16_t mode = play_mode;
    play_mode = PLAY_HUMAN; // the award is chosen for shown matches; ask for it as one
    MatchSummaryAward award;
    calc_match_summary(&award);
    play_mode = mode;
    std::printf("\n%s\n", result);
    if (award.name[0] != 0)
      std::printf("Player of the match: %s (%d %s)\n", award.name, award.value,
                  award.kind ? "wickets" : "runs");
    summaries.push_back(simulate::summary_line());
  }
  std::printf("\n==== Summary\n");
  for (unsigned long k = 0; k < summaries.size(); ++k)
    std::printf("%u: %s\n", static_cast<unsigned>(seed + k), summaries[k].c_str());
  if (in_ticks) {
    std::printf("\n==== Balls through the simulation\n");
    ticks::print_tally(stdout);
  }
  return 0;
}
