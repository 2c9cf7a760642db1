// The front-end settings block of the run (its layout in fe_settings_record.h).
#pragma once

#include "match/fe_settings_record.h"

// The block itself, for the whole run.
extern FrontEndSettings FE_SETTINGS;
