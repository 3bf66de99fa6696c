#pragma once
// Where the loaders say that something a screen asked for is not shipped
// (or is shipped broken, or skipped by a loader that looked first) and a
// stand-in takes its place (our own skin for a picture, an empty
// armature, silence for a sound, the TrueType font for a bitmap font). The
// loaders log it too; a tool that audits what a player sees (the crawler)
// installs a sink to count the files by kind.
#include <functional>
#include <string_view>

namespace orv::engine {

enum class ResourceKind { Picture, Animation, Sound, Font };

const char* resourceKindName(ResourceKind kind);

using MissingResourceSink = std::function<void(ResourceKind kind, std::string_view name)>;

// Installs a sink and returns the previous one (empty: nobody listens).
MissingResourceSink setMissingResourceSink(MissingResourceSink sink);

// Called by a loader each time it stands in for `name`.
void reportMissingResource(ResourceKind kind, std::string_view name);

}  // namespace orv::engine
