#include <cstdio>

#include "gacha_version.h"

int main() {
  std::printf("ミルネアガチャ %s\n", GACHA_VERSION_STRING);
  return 0;
}
