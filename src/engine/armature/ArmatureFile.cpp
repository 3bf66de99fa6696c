/*
 * Finds a description as plain X.xml or packed X.xmlxz and returns its text, at most
 * kMaxArmatureFileBytes long. The plain file takes precedence, and each failed read is both logged
 * and reported as a missing animation.
 */
#include "engine/armature/ArmatureFile.h"

#include "base/Log.h"
#include "engine/probe/MissingResources.h"
#include "platform/FileSystem.h"
#include "platform/Zlib.h"

namespace orv::engine {
namespace {

// Judges by the first character that is not whitespace; empty or blank text is not JSON. A zlib
// stream cannot pass, since the low four bits of its first byte are 8, unlike those of '{' or the
// skipped characters.
bool looksLikeJson(const std::string& s) {
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '{';
  }
  return false;
}

}  // namespace

std::string compressedArmaturePath(const std::string& xml) {
  constexpr std::string_view kExt = ".xml";
  // The size test also refuses a bare ".xml", which has no name before the extension.
  if (xml.size() <= kExt.size() || xml.compare(xml.size() - kExt.size(), kExt.size(), kExt) != 0) return {};
  return xml + "xz";
}

bool armatureFileExists(const std::string& xml) {
  if (fs::resourceExists(xml)) return true;
  std::string packed = compressedArmaturePath(xml);
  return !packed.empty() && fs::resourceExists(packed);
}

std::optional<std::string> readArmatureFile(const std::string& xml) {
  // Every way of failing leaves the figure empty on the screen, so each is
  // told to the audit, not only the file that is absent.
  auto fail = [&xml] {
    reportMissingResource(ResourceKind::Animation, xml);
    return std::nullopt;
  };
  // Once X.xml exists it decides the outcome: if it is unreadable or too large, the packed file is
  // not tried.
  if (fs::resourceExists(xml)) {
    auto text = fs::readResource(xml);
    if (!text) logError("animation file unreadable: %s", xml.c_str());
    else if (text->size() > kMaxArmatureFileBytes) logError("animation file too large: %s", xml.c_str());
    else return text;
    return fail();
  }
  std::string packed = compressedArmaturePath(xml);
  if (packed.empty() || !fs::resourceExists(packed)) {
    logError("animation file not found: %s", xml.c_str());
    return fail();
  }
  auto bytes = fs::readResource(packed);
  // The cap applies to the packed bytes here and again to the inflated text below.
  if (!bytes || bytes->size() > kMaxArmatureFileBytes) {
    logError("animation file unreadable or too large: %s", packed.c_str());
    return fail();
  }
  if (looksLikeJson(*bytes)) return bytes;
  auto text = platform::zlibInflate(*bytes, kMaxArmatureFileBytes);
  if (!text) {
    logError("animation file does not inflate: %s", packed.c_str());
    return fail();
  }
  return text;
}

}  // namespace orv::engine
