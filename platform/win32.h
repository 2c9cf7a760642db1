// The Win32 subset the game uses, over SDL2 and the C++ standard library.
// Each area has its own header; this one gathers them.
#pragma once

#include "platform/ddraw.h"
#include "platform/paths.h"
#include "platform/win32_file.h"
#include "platform/win32_gdi.h"
#include "platform/win32_handle.h"
#include "platform/win32_memory.h"
#include "platform/win32_module.h"
#include "platform/win32_registry.h"
#include "platform/win32_thread.h"
#include "platform/win32_time.h"
#include "platform/win32_types.h"
#include "platform/win32_window.h"
