#include <cstdio>

int main() {
  std::puts("vibrated-pendulum: the program is not assembled yet");
  return 2;
}
