#pragma once
// What the special instances show of their hosts: per kind ("baseSpeIns",
// "midSpeIns") and family, the file of the host's large portrait under
// res/common/texture/bighero/. The trial and the bone family have hosts; the
// middle families have none.
#include <map>
#include <optional>
#include <string>

namespace orv::app {

struct SpeInsFamilyConfig {
  std::string battlebigheropath;
};

struct SpeInsKindConfig {
  std::map<int, SpeInsFamilyConfig> insIf;  // by family sub-type
};

class SpeInsConfig {
 public:
  static constexpr const char* kBigHeroDir = "res/common/texture/bighero/";
  // The kind's record; none for an unknown kind.
  const SpeInsKindConfig* getConByType(const std::string& kind) const;
  // The host's portrait of a family, or none.
  std::optional<std::string> portraitOf(const std::string& kind, int subType) const;
};

}  // namespace orv::app
