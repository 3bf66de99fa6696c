/*
 * Translates violation kinds to the names used in reports and back. kindFromName has no table of
 * its own but compares the text with kindName for each listed kind, so a new kind needs both a
 * case in the switch and a place in kAllViolationKinds to be read back.
 */
#include "crawl/Violation.h"

namespace orv::crawl {

const char* kindName(ViolationKind kind) {
  switch (kind) {
    case ViolationKind::Crash: return "crash";
    case ViolationKind::Blank: return "blank";
    case ViolationKind::DeadEnd: return "dead-end";
    case ViolationKind::Stuck: return "stuck";
    case ViolationKind::SilentDoor: return "silent-door";
    case ViolationKind::MissingResource: return "missing-resource";
    case ViolationKind::WrongLanguage: return "wrong-language";
    case ViolationKind::Unlabelled: return "unlabelled";
    case ViolationKind::TextOverflow: return "text-overflow";
    case ViolationKind::TextHidden: return "text-hidden";
    case ViolationKind::ErrorPrompt: return "error-prompt";
    case ViolationKind::Notice: return "notice";
    case ViolationKind::EmptyView: return "empty-view";
    case ViolationKind::ControlOverlap: return "control-overlap";
  }
  // Reached only by a value that has no case above.
  return "unknown";
}

std::optional<ViolationKind> kindFromName(const std::string& name) {
  for (ViolationKind k : kAllViolationKinds)
    if (name == kindName(k)) return k;
  return std::nullopt;
}

}  // namespace orv::crawl
