#pragma once
// The server's log: one line per event on the standard output, each
// starting "devserver: " and flushed at once, so that a test or a person
// tailing the log sees it as it happens.
#include <string_view>

namespace orv::devserver {

void say(std::string_view line);

}  // namespace orv::devserver
