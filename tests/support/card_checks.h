// The checks every played innings must pass, whichever way it was played:
// the batting card, the extras and the bowling card agree with the total.
#pragma once

#include <string>

namespace test_support {
// The innings' batsmen's runs plus extras and its bowlers' runs plus byes and
// leg byes make its total; its batsmen out make its wickets, and its bowlers'
// wickets are those out but for run outs.  A failure names at.
void expect_card_adds_up(int innings, const std::string& at);
} // namespace test_support
