// Face of the on-field simulation: ball, batsmen, bowler, keeper, fielders,
// umpires and the tuning files that drive them.
#pragma once

// Field settings: the custom presets refilled from the defaults (a new match).
void FillDefaultFieldSettings();
