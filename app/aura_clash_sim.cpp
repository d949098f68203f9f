// aura-clash-sim: the headless tool for tests, support and balance work.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return sim::dispatch(args);
}
