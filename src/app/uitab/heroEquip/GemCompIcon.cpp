/*
 * Plays both compose effects through one helper that makes a new armature for each call and
 * centres it on the icon, so a second play runs beside one still going instead of restarting it.
 */
#include "app/uitab/heroEquip/GemCompIcon.h"

#include <string>

#include "app/common/MyArm.h"

namespace orv::app {

std::shared_ptr<GemCompIcon> GemCompIcon::create(int64_t id, int type) {
  auto icon = engine::make<GemCompIcon>(id, type);
  icon->build();
  return icon;
}

void GemCompIcon::playEffect1() { playOnce(kBigArm, kBigDir, kBigMove); }

void GemCompIcon::playEffect2() { playOnce(kSmallArm, kSmallDir, kSmallMove); }

void GemCompIcon::playOnce(const char* arm, const char* dir, const char* move) {
  auto eff = MyArm::newArm(std::string(arm), std::string(dir));
  const engine::Size s = getContentSize();
  eff->setPosition(s.width / 2, s.height / 2);
  addChild(eff, kEffectZ);
  eff->playAndRemove(std::string(move), 0);
}

}  // namespace orv::app
