// The face of the application shell and platform services: what the other
// subsystems include.
#pragma once

#include "app/vector_math.h"
#include "app/ini_file.h"
#include "app/services.h"
#include "app/pack_archive.h"
#include "app/file_load.h"
#include "app/tokens.h"
#include "app/global.h"
#include "app/input.h"
#include "app/media_file.h"
#include "app/winmain.h"
#include "app/d3d_device.h"
