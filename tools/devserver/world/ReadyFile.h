#pragma once
// The ready file: KEY=VALUE lines that tell a client and the control path
// where the server listens. It carries the control path's token, so it is
// written with mode 0600 (by rename, never half) and only its owner reads it.
#include <map>
#include <optional>
#include <string>

namespace orv::devserver {

bool writeReadyFile(const std::string& path, const std::string& text, std::string& error);
// The settings of a ready file; nothing with the reason when it cannot be read.
std::optional<std::map<std::string, std::string>> readReadyFile(const std::string& path, std::string& error);

}  // namespace orv::devserver
