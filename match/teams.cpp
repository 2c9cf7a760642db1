#include "match/teams.h"

TeamRecord team_table[TEAM_COUNT];
TeamRecord practice_team;

const char* const team_code[TEAM_COUNT] = {"AUS", "BAN", "ENG", "IND", "KEN", "NZL", "PAK",
                                           "SAF", "SCO", "SRL", "WIN", "ZIM", "AST", "ATE",
                                           "ATA", "ANZ", "ASA", "AWD", "AWI", "TRB"};

const char* const team_name_mixed[TEAM_COUNT] = {
    "Australia",      "Bangladesh",      "England",        "India",          "Kenya",
    "New Zealand",    "Pakistan",        "South Africa",   "Scotland",       "Sri Lanka",
    "West Indies",    "Zimbabwe",        "All Star Squad", "AT England",     "AT Australia",
    "AT New Zealand", "AT South Africa", "AT World",       "AT West Indies", "Tarrowby"};

const char* const team_name_caps[TEAM_COUNT] = {"AUSTRALIA",
                                                "BANGLADESH",
                                                "ENGLAND",
                                                "INDIA",
                                                "KENYA",
                                                "NEW ZEALAND",
                                                "PAKISTAN",
                                                "SOUTH AFRICA",
                                                "SCOTLAND",
                                                "SRI LANKA",
                                                "WEST INDIES",
                                                "ZIMBABWE",
                                                "ALL STAR SQUAD",
                                                "ALL TIME ENGLAND",
                                                "ALL TIME AUSTRALIA",
                                                "ALL TIME NEW ZEALAND",
                                                "ALL TIME SOUTH AFRICA",
                                                "ALL TIME WORLD",
                                                "ALL TIME WEST INDIES",
                                                "TEAM TARROWBY"};

const char* const team_name_short[TEAM_COUNT] = {
    "AUSTRALIA",    "BANGLADESH",   "ENGLAND",     "INDIA",    "KENYA",       "N ZEALAND", "PAKISTAN",
    "S AFRICA",     "SCOTLAND",     "SRI LANKA",   "W INDIES", "ZIMBABWE",    "ALL STARS", "AT ENGLAND",
    "AT AUSTRALIA", "AT N ZEALAND", "AT S AFRICA", "AT WORLD", "AT W INDIES", "TARROWBY"};

const char* const team_name_short_mixed[TEAM_COUNT] = {
    "Australia",    "Bangladesh",   "England",     "India",    "Kenya",       "N Zealand", "Pakistan",
    "S Africa",     "Scotland",     "Sri Lanka",   "W Indies", "Zimbabwe",    "All Star",  "AT England",
    "AT Australia", "AT N Zealand", "AT S Africa", "AT World", "AT W Indies", "Tarrowby"};

const char* const ground_name[GROUND_COUNT] = {
    "Melbourne",    "Sydney",  "Perth",    "Adelaide", "Brisbane", "Dhaka",      "Lords",  "The Oval",
    "Nottingham",   "Leeds",   "Calcutta", "Bombay",   "Auckland", "Wellington", "Lahore", "Cape Town",
    "Johannesburg", "Colombo", "Barbados", "Trinidad", "Harare",   "Sharjah"};
