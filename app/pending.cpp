// Built, but their callers are not yet: vector_math.h's matrix and vector
// helpers for the camera director and fielding; services.h's
// engine_timer_elapsed and mem_realloc; input.h's AssignCapturedKey,
// GetDeviceName, GetPadDeviceIndex, getDeviceGuidText, getDeviceName and
// setDefaultMap (the controller pages); file_read, get_root_path, pack_build,
// CheckResult, GetGroundState and GetSafeHInstance.
