#include <cstdio>

int main() {
  std::puts("zep: the window is not built yet");
  return 0;
}
