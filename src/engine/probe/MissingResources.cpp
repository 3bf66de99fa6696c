/*
 * Holds one process-wide callback through which reports of missing resources pass, and names their
 * kinds.
 */
#include "engine/probe/MissingResources.h"

#include <utility>

namespace orv::engine {
namespace {
MissingResourceSink& sink() {
  // Built on first use, so the sink works even during static initialisation elsewhere.
  static MissingResourceSink s;
  return s;
}
}  // namespace

const char* resourceKindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Picture: return "picture";
    case ResourceKind::Animation: return "animation";
    case ResourceKind::Sound: return "sound";
    case ResourceKind::Font: return "font";
  }
  // Reached only by a value outside the enumerators.
  return "resource";
}

MissingResourceSink setMissingResourceSink(MissingResourceSink s) { return std::exchange(sink(), std::move(s)); }

void reportMissingResource(ResourceKind kind, std::string_view name) {
  // An empty function tests false, and calling it would throw.
  if (auto& s = sink()) s(kind, name);
}

}  // namespace orv::engine
