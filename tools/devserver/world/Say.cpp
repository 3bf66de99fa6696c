/*
 * Prints by explicit length, since a string_view need not end in NUL.
 */
#include "world/Say.h"

#include <cstdio>

namespace orv::devserver {

void say(std::string_view line) {
  std::fprintf(stdout, "devserver: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stdout);
}

}  // namespace orv::devserver
