/*
 * Defines the run's single front-end settings block, zero-initialised before use.
 */
#include "match/fe_settings.h"

FrontEndSettings FE_SETTINGS{};
