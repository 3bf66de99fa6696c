#pragma once
// The device-held key of the secure store: 32 random bytes in a file that only
// the owner may read (mode 0600).
#include <optional>
#include <string>

#include "platform/AesGcm.h"

namespace orv::platform {

// Reads the key at `path`, creating it on first use. A key file readable by
// others is restricted to 0600 (logged). A key file of the wrong size is kept
// as "<path>.bad" and replaced. Nothing (logged) when no key can be had, for
// instance when the path is a symbolic link or not a regular file.
std::optional<AesKey> loadOrCreateKeyFile(const std::string& path);

}  // namespace orv::platform
