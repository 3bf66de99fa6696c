#pragma once
// Finding and reading an animation description. X.xml may ship in its
// compressed form X.xmlxz instead: the same JSON as one zlib stream (a plain
// JSON text is accepted there too). Inflating is capped, so a damaged or
// hostile file cannot make us allocate without bound.
#include <cstddef>
#include <optional>
#include <string>

namespace orv::engine {

inline constexpr size_t kMaxArmatureFileBytes = 16u * 1024u * 1024u;

// "X.xml" -> "X.xmlxz"; empty for a name that does not end in ".xml".
std::string compressedArmaturePath(const std::string& xml);
// True when X.xml, or else X.xmlxz, is a resource that exists.
bool armatureFileExists(const std::string& xml);
// The description's JSON text; nothing (with a log line naming the file) when
// neither file exists or the compressed one does not inflate.
std::optional<std::string> readArmatureFile(const std::string& xml);

}  // namespace orv::engine
