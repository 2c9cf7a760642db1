#include "sim/field_records.h"

namespace {
FieldingControl s_control;
} // namespace

FieldingControl* GetFieldingControl() { return &s_control; }
