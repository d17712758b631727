#include <cstdio>

int main() {
  std::puts("Quarrix: the window program is being built.");
  return 0;
}
