#include <cstdio>

// The program's entry until the window and the frame loop exist.
int main() {
  std::puts("Wendmoor cannot start yet: its window and frame loop are not built. "
            "The tests (tools/test) run what is built so far.");
  return 1;
}
