/*
 * Holds one constant table of every commentary clip group (voice, folder, file list, meaning) and
 * turns it into clip names and full paths. commentary_group_files expands a group's comma list,
 * with each dash range spelled out as every integer in it; commentary_clip_paths joins each name
 * to its row's folder and ".WAV", row by row in table order. commentary_path_known answers lookups
 * from a set built from those paths on its first call. The table is the only shared state and
 * nothing changes it, so the functions can be called in any order.
 */
#include "commentary/commentary_paths.h"

#include <algorithm>
#include <cstdlib>
#include <set>

// Rows are read in order, so paths come out grouped by row. Two rows may share a folder, as the
// MISC rows do, and their names simply add up. A name without a dash, such as "2A", "BALLS2" or
// "10HALF", is kept as written; any item containing a dash is read as a numeric range.
const CommentaryClipGroup COMMENTARY_CLIP_GROUPS[] = {
    // The lead commentator.
    {"lead", "\\SOUND\\CORVAN\\MATCHINT\\",
     "1A,1B,2A,2B,3A,3B,4A,4B,5A,5B,7A,7B,10A,10B,10C,11A,11B,12A,12B,13A,13B,14A,14B,15A,15B,16A,16B,17A,"
     "17B,18A,"
     "18B,19A,19B,19C,20A,20B,21A,21B,22A,22B,23A,23B",
     "match introduction: which match of which competition (1-5 Tests 1 to 5, 7 and 19 single one-day "
     "matches, 10-13 "
     "World Series, 14 last Test, 15-17 and 21 World Cup, 18 and 22-23 knockout, 20 Sharjah), with the home "
     "and away "
     "sides and the ground between the parts"},
    {"lead", "\\SOUND\\CORVAN\\WEATHER\\", "1-33",
     "weather: 1-3 grey and wet or damp, 4-6 grey, 7-9 grey and mild, 10 rain likely, 11-13 overcast, 14-17 "
     "overcast "
     "and warm, 18-20 cloudy, 21-24 sunny, 25-28 sunny and hot, 29-30 hot, 31-33 hot and humid"},
    {"lead", "\\SOUND\\CORVAN\\LINK\\", "2,4,6", "the lead hands over to the second commentator before play"},
    {"lead", "\\SOUND\\CORVAN\\CHAT\\", "1,2A,3-30", "an anecdote while the game is left idle"},
    {"lead", "\\SOUND\\CORVAN\\BATMILES\\", "1-37,40-81",
     "batsman landmarks: 1 first boundary, 2-4 first runs, 5-6 double figures, 7-8 twenties, 9-11 and 20-23 "
     "nineties, 12-19 his score, 24-27 double hundred, 28-29 triple hundred, 30-35 hundred, 36-43 fifty, 44 "
     "beyond "
     "the record, 45 near the record, 46-63 partnerships, 64-68 a duck"},
    {"lead", "\\SOUND\\CORVAN\\MISC\\",
     "TO,RUNSFROM,BALLS,BALLS2,BALLS3,BALLS4,BALLS5,BALLS6,OVERS,MAIDENS,ARE,ANOVER",
     "joining words: 'to', 'runs from', 'balls' (several deliveries), 'overs', 'maidens', 'are', 'an over'"},
    {"lead", "\\SOUND\\CORVAN\\MISC\\",
     "1,1HALF,2,2HALF,3,3HALF,4,4HALF,5,5HALF,6,6HALF,7,7HALF,8,8HALF,9,9HALF,10,10HALF,11,11HALF,12,12HALF,"
     "13,13HALF,"
     "14,14HALF,15",
     "a run rate in half-run steps (one, one and a half, ... fifteen)"},
    {"lead", "\\SOUND\\CORVAN\\BOWLMILE\\", "1,3-14,15A,15B,16-25",
     "bowler landmarks: 1 one over left, 3 first wicket of the day, 4 of the match, 5 of the innings, 6 hat "
     "trick, "
     "7-13 and 18-24 his third to ninth wicket, 14-15 and 25 all ten, 16 his first, 17 his second"},
    {"lead", "\\SOUND\\CORVAN\\RUNOUT\\", "1-15",
     "run-out calls: 1-3 and 5 might be out, 6 might be out after a 'no' call, 4, 7, 8, 11, 12, 14, 15 going "
     "to be "
     "out, 10 out from a fielder's throw, 9 and 13 going to be safe"},
    {"lead", "\\SOUND\\CORVAN\\DURINGPL\\SCORECRD\\", "1-4",
     "1-2 a look at the scorecard, 3-4 the bowling figures"},
    {"lead", "\\SOUND\\CORVAN\\BOWLFIGS\\", "1-5",
     "opening of a bowler's figures: 1-3 so far, 4-5 his full allotment bowled"},
    {"lead", "\\SOUND\\CORVAN\\DURINGPL\\SCORECOM\\", "1,2,3,5,6,7",
     "the current score, before wickets and runs"},
    {"lead", "\\SOUND\\CORVAN\\DURINGPL\\MATCHSIT\\", "1-23,24A,24B,25-42",
     "match situations: 1-4 a side doing well in a Test, 5-9 the bowling side heading for victory, 10-19 a "
     "side in "
     "trouble, 20-27 a side beaten, 28-37 a tight finish, 38-39 a draw near, 40-42 a good start"},
    {"lead", "\\SOUND\\CORVAN\\DURINGPL\\DUROVER\\", "1-18,19A,19B,20A,20B,21A,21B,22,23,24A,24B,25-30",
     "the over in progress: 1-3 three fours, 4-6 a six, 7-12 boundary follow-ups, 13-18 runs follow-ups, 19 "
     "and 20 "
     "runs off the over so far, 21-30 the runs of the last over"},
    {"lead", "\\SOUND\\CORVAN\\DURINGPL\\TEAMMILE\\",
     "2A,2B,3A,3B,4-17,21,24,25,27,28,29A,29B,30A,30B,31A,31B,32A,32B,33,34,35,38,39",
     "team milestones: 2 follow-on, 3-4 fifty, 5 hundred, 6-9 seven hundred to a thousand, 10-11 level, "
     "12-15 and "
     "24-25 a few runs to win, 16 follow-on mark passed, 17 and 21 a lead, 27-32 runs and balls or wickets "
     "left, "
     "33-35 new ball, 38-39 both openers gone"},
    {"lead", "\\SOUND\\CORVAN\\DURINGPL\\OVERSGON\\", "2,3,5-14",
     "overs: 2-3 overs still to come, 5-13 five to forty-five overs gone, 14 halfway in a fifty-over match"},
    {"lead", "\\SOUND\\CORVAN\\DURINGPL\\RUNRATE\\", "1,2,4,5,6,7",
     "required rate: 2 rising, 6 rising to a rate, 1, 4, 5 and 7 the rate needed"},
    {"lead", "\\SOUND\\CORVAN\\CHFIELD\\", "1-11", "the captain or the fielding side changes the field"},
    {"lead", "\\SOUND\\CORVAN\\BOWLCHAN\\", "1-3,5-13,15",
     "a change of bowling: 1 and 8 the first of the match, 3 and 13 a leg spinner, 5 and 15 an off spinner, "
     "others "
     "any bowler"},
    {"lead", "\\SOUND\\CORVAN\\FWICKET\\", "1-28,31-45",
     "fall of a wicket: 1-9 the batsman goes, 10-20 his innings, 21-35 the new batsman, 36-43 the score, "
     "44-45 a "
     "collapse"},
    {"lead", "\\SOUND\\CORVAN\\POSTMATC\\RESULTS\\", "1-8,2A,2B",
     "the result: 1 opening, 2A/2B an innings and runs, 3 fewer wickets lost, 4-5 a tie, 6-7 a draw, 8 run "
     "rate"},
    {"lead", "\\SOUND\\CORVAN\\POSTMATC\\WINNING\\", "1-8",
     "winners: 1-2 the old rivals' series, 3 a shared series, 4 World Cup, 5 World Series, 6 a Test series, "
     "7 "
     "knockout, 8 Sharjah"},
    {"lead", "\\SOUND\\CORVAN\\POSTMATC\\SUMMARY\\", "4-14",
     "verdict on the match: 9-10 a tie, 11 and 13 a big win, others a close or ordinary win"},
    {"lead", "\\SOUND\\CORVAN\\POSTMATC\\ENDSESS\\", "1,2A,2B,4,5,6,7,8A,8B,9A,9B,10,11",
     "end of a session with the score: 1-4 lunch, 5-7 tea, 10-11 close of play, 8-9 any break"},
    {"lead", "\\SOUND\\CORVAN\\POSTMATC\\SCORES\\", "1,2,3,4,5,6,9A,9B,10,11,12,13,14,15",
     "end of an innings or a day: 3-6 close of play, 10 a par score, 11-13 a low score, 14-15 all out, 1, 2 "
     "and 9 "
     "the total"},
    {"lead", "\\SOUND\\CORVAN\\POSTMATC\\DECLARE\\", "1,2", "a declaration"},
    {"lead", "\\SOUND\\CORVAN\\BEGIN\\", "1,4A,4B,5,6A,6B,6C,7",
     "the innings to come: 1 first-innings total, 4 a lead, 5 a deficit, 6 the target, 7 level"},
    // The second commentator.
    {"second", "\\SOUND\\TALLISK\\EXTRAS\\", "1-9",
     "1-6 greeting the listeners, 7-9 handing back before play"},
    {"second", "\\SOUND\\TALLISK\\PITCH\\", "1-21",
     "pitch report: 1-2 damp, 3-4 wet, 5-7 green, 8-11 normal, 12-15 hard, 16-17 dry, 18-21 dusty"},
    {"second", "\\SOUND\\TALLISK\\FOLLOWUP\\", "1-9",
     "pitch follow-up: 1-4 hard, dry or dusty, 5-8 green, 9 damp, wet or normal"},
    // The expert summariser.
    {"expert", "\\SOUND\\EXPERT\\BATLEAVE\\", "1-62",
     "a batsman walks off: 1-12 after fifty, 13-25 after twenty, 26-31 a late-order knock, 32-35 out in the "
     "eighties or nineties, 36-39 cheaply, 40-42 the tail, 43-52 a duck, 53-57 six down, 58-62 leg before"},
    {"expert", "\\SOUND\\EXPERT\\ENDOVER\\", "1-35",
     "end of an over: 1-11 a maiden, 12-21 an expensive over, 22-28 a fast start, 29-35 a good over in a "
     "chase"},
    {"expert", "\\SOUND\\EXPERT\\ENDINNS\\", "1-27,28A,28B,29-49",
     "end of an innings: 1-16 and 29-40 a high total, 17-28 and 45-49 a low one, 41-44 a middling one"},
    {"expert", "\\SOUND\\EXPERT\\BOWLMILE\\", "1-26",
     "a bowler in form: 1-10 any bowler, 11-18 pace, 19-23 spin, 24-26 swing"},
    {"expert", "\\SOUND\\EXPERT\\LBW\\", "1-40,41A,42",
     "an LBW turned down: 1-4 missing leg, 5-9 missing off, 10-12 going over, 13-14 pitched outside leg, "
     "15-24 a "
     "close call, 25-33 another judgement, 34-42 the verdict"},
    {"expert", "\\SOUND\\EXPERT\\GOODRUN\\", "1-8", "good running between the wickets"},
    {"expert", "\\SOUND\\EXPERT\\ADVICE\\BATTING\\", "1-26",
     "batting advice: 1-5 start of an innings, 6-22 a slow chase, 23-24 saving a Test, 25-26 the last day"},
    {"expert", "\\SOUND\\EXPERT\\ADVICE\\BOWLING\\", "1-11,15-27",
     "bowling and fielding advice: 1-3 best bowlers over-used, 4-9 no spin on a turning pitch, 10-11 spinner "
     "taken "
     "off, 15 spinner on a green pitch, 16-17 swing not used, 18-27 the field"},
    // Lists shared by the voices.
    {"list", "\\SOUND\\LISTS\\LOCATION\\", "1,3,5,7,9,11,12,13,14,18,20,22,24,26,28,31,34,36,38,39,40,45",
     "the grounds, spoken by the lead"},
    {"list", "\\SOUND\\LISTS\\WICKETS\\", "1,3-23",
     "wickets: 1 none, 3-12 one to ten wickets (for n), 14-23 the fall-of-wicket form for none to nine"},
    {"list", "\\SOUND\\LISTS\\TEAMTOT\\WIN\\",
     "1-20,1WICK,2WICK,3WICK,4WICK,5WICK,6WICK,7WICK,8WICK,9WICK,10WICK",
     "the twenty sides as winners, and margins of one to ten wickets"},
    {"list", "\\SOUND\\LISTS\\TEAMTOT\\TOTAL\\", "1-20", "the twenty sides as 'the total for ...'"},
};
// The count is taken from the array's own size here, where its length is known, so adding or
// removing a row needs no other edit.
const int COMMENTARY_CLIP_GROUP_COUNT =
    static_cast<int>(sizeof(COMMENTARY_CLIP_GROUPS) / sizeof(COMMENTARY_CLIP_GROUPS[0]));

// Splits the list at commas and expands "a-b" items into a, a+1, ..., b, inclusive. For example
// "1,2A,3-5" gives 1, 2A, 3, 4, 5. Range bounds go through atoi and back through to_string, so
// "03-04" would come out as 3 and 4, and a range whose first number is larger than its last adds
// nothing.
std::vector<std::string> commentary_group_files(const CommentaryClipGroup& group) {
  std::vector<std::string> names;
  // A std::string copy gives find and substr to walk the list.
  std::string list = group.files;
  size_t at = 0;
  // The test is <= rather than < so the last item, which has no comma after it, is still read. An
  // empty list makes one pass with an empty item and ends.
  while (at <= list.size()) {
    // find returns npos for the last item; clamping to size makes the item run to the end of the
    // list.
    const size_t comma = std::min(list.find(',', at), list.size());
    const std::string item = list.substr(at, comma - at);
    const size_t dash = item.find('-');
    // Everything before the dash is the first number and everything after it is the last.
    if (dash != std::string::npos) {
      const int first = std::atoi(item.substr(0, dash).c_str());
      const int last = std::atoi(item.substr(dash + 1).c_str());
      for (int n = first; n <= last; ++n) names.push_back(std::to_string(n));
    } else if (!item.empty()) {
      names.push_back(item);
    }
    // After the last item at becomes size + 1, which ends the loop.
    at = comma + 1;
  }
  return names;
}

// Example: the LINK row gives "\\SOUND\\CORVAN\\LINK\\2.WAV", "...4.WAV" and "...6.WAV". The
// folder already ends in a backslash, so nothing is inserted between folder and name.
std::vector<std::string> commentary_clip_paths() {
  std::vector<std::string> paths;
  for (int i = 0; i < COMMENTARY_CLIP_GROUP_COUNT; ++i)
    for (const std::string& name : commentary_group_files(COMMENTARY_CLIP_GROUPS[i]))
      paths.push_back(std::string(COMMENTARY_CLIP_GROUPS[i].folder) + name + ".WAV");
  return paths;
}

// The match is exact and case-sensitive, including the backslashes and the ".WAV" ending, so a
// path built with different case or separators counts as unknown.
bool commentary_path_known(const std::string& path) {
  // The function-local static is built by the lambda once, on the first call; C++ makes that first
  // initialisation happen only once even if calls race. Later calls only search the set.
  static const std::set<std::string> known = [] {
    const std::vector<std::string> all = commentary_clip_paths();
    return std::set<std::string>(all.begin(), all.end());
  }();
  return known.count(path) != 0;
}
