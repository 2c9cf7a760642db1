// Matrix products four lanes at a time for posing, which makes hundreds on
// every tick.  Each lane adds and multiplies as a float does, in the plain
// product's order, so the bits are D3DXMatrixMultiply's.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstring>

typedef float Lanes __attribute__((vector_size(16)));

inline Lanes lanes_row(const D3DXMATRIX& matrix, const int row) {
  Lanes v;
  std::memcpy(&v, matrix.m[row], sizeof v);
  return v;
}

inline void lanes_store(D3DXMATRIX* const out, const Lanes* const rows) {
  for (int r = 0; r < 4; ++r) std::memcpy(out->m[r], &rows[r], sizeof rows[r]);
}

// The rows of left x right.
inline void lanes_product_rows(Lanes* const out, const Lanes* const left, const D3DXMATRIX& right) {
  const Lanes r0 = lanes_row(right, 0), r1 = lanes_row(right, 1), r2 = lanes_row(right, 2),
              r3 = lanes_row(right, 3);
  for (int r = 0; r < 4; ++r) {
    const Lanes a = left[r];
    out[r] = a[0] * r0 + a[1] * r1 + a[2] * r2 + a[3] * r3;
  }
}

// left x right: left applied first.
inline D3DXMATRIX lanes_product(const D3DXMATRIX& left, const D3DXMATRIX& right) {
  const Lanes rows[4] = {lanes_row(left, 0), lanes_row(left, 1), lanes_row(left, 2), lanes_row(left, 3)};
  Lanes out[4];
  lanes_product_rows(out, rows, right);
  D3DXMATRIX product;
  lanes_store(&product, out);
  return product;
}
