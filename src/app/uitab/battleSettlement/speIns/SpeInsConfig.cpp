/*
 * Looks up the portrait file of a special instance's host in a fixed table, by kind and then by
 * family.
 */
#include "app/uitab/battleSettlement/speIns/SpeInsConfig.h"

#include "app/common/GameplayConstants.h"

namespace orv::app {

// The table is static, so the returned pointer stays valid after this object is gone.
const SpeInsKindConfig* SpeInsConfig::getConByType(const std::string& kind) const {
  static const std::map<std::string, SpeInsKindConfig> kinds{
      {"baseSpeIns",
       {{{SPEINS_SELT_YPE_TRIAL, {"speins_trial_knight.png"}}, {SPEINS_SELT_YPE_BONE, {"speins_bone_alchemist.png"}}}}},
      {"midSpeIns", {}},
  };
  auto it = kinds.find(kind);
  return it == kinds.end() ? nullptr : &it->second;
}

std::optional<std::string> SpeInsConfig::portraitOf(const std::string& kind, int subType) const {
  const SpeInsKindConfig* con = getConByType(kind);
  if (!con) return std::nullopt;
  auto it = con->insIf.find(subType);
  // A family without an entry and one with an empty file name both give none.
  if (it == con->insIf.end() || it->second.battlebigheropath.empty()) return std::nullopt;
  return std::string(kBigHeroDir) + it->second.battlebigheropath;
}

}  // namespace orv::app
