// Checks shared by the maths tests.
#pragma once

#include "platform/d3dx8_math.h"

namespace test_support {
// Every element of a within eps of b's; a failure names the element.
void expect_matrix(const D3DXMATRIX& a, const D3DXMATRIX& b, float eps = 1e-5f);
} // namespace test_support
