#include "platform/com.h"

// COM needs no apartment here: the stand-in's objects are plain C++ objects.
HRESULT CoInitialize(LPVOID) { return S_OK; }
void CoUninitialize() {}
