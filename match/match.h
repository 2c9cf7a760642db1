// The match subsystem's face: the calls the start-up, the front end, the
// engine, the sound, the commentary, the simulation and the tools make into
// the match.  The records these calls read and write stay in their own
// headers, which callers include for what they use: `g`, the cards and player
// references in match/game_state.h, the team table in match/teams.h, the
// settings block in match/fe_settings.h, the results in match/results.h.
// Everything else under match/ is the match's own.
#pragma once

#include <cstddef>
#include <cstdint>

struct GameObject;
struct BattingCardEntry;
struct BowlingCardEntry;
struct MatchResult;
struct MatchSummaryAward;
struct TeamRecord;

// ---------------------------------------------------------------------------
// Start-up and the user's files.

// Builds the user folder from the documents path and creates it; once at start-up.
int init_user_folder();
// user_folder + name + extension into out; false (out emptied) when there is
// no user folder or the path does not fit.
bool user_file_path(const char* name, const char* extension, char* out, std::size_t size);
// Start-up defaults of g and the twenty shipped team files.
void init_game_defaults();
// Reads settings.sgs (or takes the defaults) and pushes the values to where the game reads them.
void load_settings();
// Gathers the live settings and writes settings.sgs: 0, or -1 with the old file kept.
int save_settings_from_fe();
// Reads the user's edited teams over the team table; a damaged file changes nothing.
void load_teams_file();
// Writes the team table; with show_message the front end says "Teams Saved" (or "Save Failed").
void save_teams_file(uint8_t show_message);
// Reloads the shipped teams and removes the user's edited teams.
void restore_default_teams();

// ---------------------------------------------------------------------------
// Saved games.

// Whether a slot name can be used as a file name in the user folder.
bool save_name_is_safe(const char* name);
// Removes a saved game: 0, or -1 when it could not be removed.
int delete_save_file(const char* path);
// Loads the saved game the front end chose and plays on from it.
void load_game_from_fe();

// ---------------------------------------------------------------------------
// Teams.

// Loads db\<code>.ctm into team_table[team]: 1, or 0 with the record unchanged.
int load_team_file(int team);
// Why the team's last load_team_file failed; "" after one that succeeded.
const char* team_file_problem(int team);
// Checks a team file image and copies it into *out: 0, or -1 with *out untouched.
int parse_team_file(const uint8_t* data, std::size_t size, TeamRecord* out);
// Marks every team's line-up as not chosen, so the next match chooses afresh.
void clear_team_lineups();
// Fresh innings: the sides' line-ups into the current cards and the keeper's role.
void check_keepers();

// ---------------------------------------------------------------------------
// Playing a match.

// Plays the match set up in g: 0 when the pre-match screens were cancelled, the
// match was refused or the program is quitting, else 1.
int play_game();
// The single match set up in g: play_game, then g.autoplay_used cleared.
int play_single_match();
// crt_rand() mod modulus; 0 for modulus below 1.
int rand_mod(int modulus);
// Clears the scores and clock of a match before it starts.
void reset_match_scores();
// Competitions: the pitch drawn by the ground.
void calc_pitch_type();
// Competitions: sky, temperature and rain drawn by the host country.
void calc_weather();
// The game's pitch condition word from g.pitch.
void set_pitch_condition();
// Spell and opening bowlers of a fresh innings.
void open_innings_bowling();
// The game object's bowling and batting pads from the match's controllers.
void set_side_controllers();

// ---------------------------------------------------------------------------
// The scene the engine draws and the simulation animates.

// Draw flag of a scene object (1: drawn and animated); an index outside the table is ignored.
void set_object_animate_flag(int object, int value);
// Draw flag of a scene object; 0 outside the table.
int get_object_animate_flag(int object);
// The markers of the 30-yard circle of a limited-overs match (the match frame, the menus' frozen scene).
void draw_thirty_yard_circle();
// Level-of-detail override of scene object `object` (0..49); -1 when none is set.
int get_lod_override(int object);
// 1 while the keeper, having followed up an edge, has taken it (latched until the shot is no edge).
int is_ball_held_latched(GameObject* game);

// ---------------------------------------------------------------------------
// Competitions.

void start_test_series();         // mode 1 and the Test series page
void start_knockout_tournament(); // mode 2, stage 0 and the knockout page
void start_sharjah_tournament();  // mode 5, stage 0 and the Sharjah page
void show_world_cup_stage();      // the World Cup page of the current stage
void show_world_series_stage();   // the World Series page of the current stage
// Plays the next fixture, or builds the next stage once this one is complete.
void play_next_match();
// 32 swaps among the first teams of g.competition_teams.
void shuffle_teams(int teams);
// A ground of the country drawn with crt_rand; Australia's for a country without grounds of its own.
int draw_host_ground(int country);
// Standings of a group (World Cup 0 or 1, else 0) into the working tables; the number of teams.
int build_group_standings(int group);
// The team leading the Test series over the Tests before the current one, or -1 when level.
int test_series_leader();
// Tests the team won among the first g.num_tests fixtures.
int tests_won(int team);

// ---------------------------------------------------------------------------
// Results and texts.

// Side batting in innings 0..3, from the toss and the follow-on.
uint8_t bat_teamnum(int innings);
// Side bowling in innings 0..3.
uint8_t bowl_teamnum(int innings);
// The fielding side's runs less the batting side's: positive while the batting side is behind.
int32_t runs_in_lead();
// The team's runs over innings 0 to g.game_inning.
int32_t team_runs(int team);
// team_runs of the batting side less the fielding side's.
int32_t batting_team_lead();
// The bowler's entry on the current bowling card, else the card's last entry.
BowlingCardEntry* find_bowler_entry(int squad_index);
// The batsman in a role on the current batting card, else the card's last entry.
BattingCardEntry* find_batting_entry(int role);
// 1 when the ground is one of the team's home grounds.
int is_home_ground(int team, int ground);
// Settles the result of the current match from g.
void who_won_the_match(MatchResult* result);
// The player of the match of a shown match (empty unless play_mode is 0).
void calc_match_summary(MatchSummaryAward* award);
// A batting score: the low 15 bits capped at 999, "*" when bit 15 (not out) is set.
void runs_text(int value, char* buffer, std::size_t size);
// How a batsman was out, with names from the innings' bowling card.
void format_dismissal(int how_out, int bowler_squad_index, int fielder_byte, int innings, char* buffer,
                      std::size_t size);
// The result sentence of the current match, with the short team names.
void get_result_text(char* buffer, std::size_t size);
// The result sentence of any match whose figures are given, with the three-letter codes.
void build_result_text(char* buffer, std::size_t size, int first_team, int second_team,
                       const int16_t scores[4], const int16_t wickets[4], int follow_on,
                       const int16_t early_scores[2]);
// "1st" .. "9th", indexed from 0; out-of-range indices are held to the table.
const char* ordinal_text(int index);
