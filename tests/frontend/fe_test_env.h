// The front-end tests' shared set-up lives with the other test helpers.
#pragma once

#include "tests/support/fe_test_env.h"
