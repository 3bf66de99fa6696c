/*
 * Turns a sound name into a full path and keeps one set of names already logged, shared by both
 * kinds of failure.
 */
#include "engine/audio/SoundFiles.h"

#include "base/Log.h"
#include "engine/probe/MissingResources.h"
#include "platform/FileSystem.h"

namespace orv::engine {

std::optional<std::string> SoundFiles::resolve(const std::string& name) {
  std::string full = fs::fullPathFor(name);
  if (!name.empty() && fs::isFile(full)) return full;
  // insert() reports true only for a new name; the missing-resource report below is made on every
  // attempt.
  if (reported_.insert(name).second) logError("sound file not found: %s", name.c_str());
  reportMissingResource(ResourceKind::Sound, name);
  return std::nullopt;
}

void SoundFiles::reportUnplayable(const std::string& name, const std::string& reason) {
  if (reported_.insert(name).second) logError("sound file %s cannot be played: %s", name.c_str(), reason.c_str());
}

}  // namespace orv::engine
