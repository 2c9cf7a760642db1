/*
 * Compares two 4x4 matrices element by element within a tolerance, making one gtest expectation
 * per element.
 */
#include "tests/support/math_checks.h"

#include <gtest/gtest.h>

namespace test_support {
void expect_matrix(const D3DXMATRIX& a, const D3DXMATRIX& b, const float eps) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << "element [" << r << "][" << c << "]";
}
} // namespace test_support
