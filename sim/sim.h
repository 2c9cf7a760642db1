// Face of the on-field simulation: ball, batsmen, bowler, keeper, fielders,
// umpires and the tuning files that drive them.
#pragma once

// Field settings: the custom presets refilled from the defaults (a new match).
void FillDefaultFieldSettings();

// Tuning files: reads every one at start-up (results ignored).
void LoadConfigs();

// Batting shot tables: the normal and lofted tables, built at start-up and at
// each innings start, freed at shutdown.
void build_shot_tables();
void free_shot_tables();
