/*
 * Dresses a portrait according to whether its texture is a placeholder: a real texture turns white
 * and loses any initial, a placeholder gets a career colour and the first character of the hero's
 * name. dressPortrait can run again on the same widget, because it finds the earlier label by name
 * and takes it off on every path.
 */
#include "app/uitab/common/PortraitSkin.h"

#include <algorithm>
#include <limits>

#include "app/props/heroprop.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0 when it is no lead byte.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they count as invalid.
  if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
  return 0;
}

}  // namespace

std::string nameInitial(std::string_view name) {
  if (name.empty()) return {};
  const auto lead = static_cast<unsigned char>(name[0]);
  const size_t n = sequenceLength(lead);
  // A name cut off inside its first character gives no initial; this also keeps the loop below
  // within the view.
  if (n == 0 || n > name.size()) return {};
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) return {};
  if (n == 1) {
    if (lead < 0x21 || lead == 0x7F) return {};
    return std::string(1, lead >= 'a' && lead <= 'z' ? static_cast<char>(lead - 'a' + 'A') : static_cast<char>(lead));
  }
  return std::string(name.substr(0, n));
}

engine::Color3B portraitColour(int careerID) {
  switch (careerID) {
    case 1: return {176, 72, 64};   // strength
    case 2: return {70, 104, 178};  // intelligence
    case 3: return {70, 150, 86};   // agility
    default: return {104, 110, 128};
  }
}

void dressPortrait(engine::ui::ImageView& portrait, int64_t pictureId) {
  auto old = portrait.getChildByName(std::string(kPortraitInitialName));
  if (!portrait.getTexture().isPlaceholder()) {
    if (old) old->removeFromParent();
    // White undoes the career colour left by an earlier placeholder.
    portrait.setColor({255, 255, 255});
    return;
  }
  // The fill takes the colour; the letter keeps its own.
  portrait.setMissingSkin(engine::SkinKind::Portrait);
  portrait.setCascadeColorEnabled(false);
  const props::HeroRow* row = nullptr;
  // The lookup takes an int; without the upper bound a large 64-bit id could wrap onto another
  // hero's row.
  if (pictureId > 0 && pictureId <= std::numeric_limits<int>::max())
    row = props::heroprop().getProp(static_cast<int>(pictureId));
  portrait.setColor(portraitColour(row ? row->CareerID : 0));
  const std::string initial = row ? nameInitial(row->Name.pick()) : std::string();
  if (initial.empty()) {
    if (old) old->removeFromParent();
    return;
  }
  const engine::Size box = portrait.getContentSize();
  LabelParams p;
  p.text = initial;
  // A 100 by 80 portrait gets a letter of size 40; under 20 on the shorter side the floor of 10
  // applies.
  p.size = std::max(10.0f, std::min(box.width, box.height) * 0.5f);
  p.color = engine::Color3B{255, 255, 255};
  auto label = MyLabel::create(p);
  label->setName(std::string(kPortraitInitialName));
  label->setPosition(box.width / 2, box.height / 2);
  if (old) old->removeFromParent();
  portrait.addChild(label, 1);
}

}  // namespace orv::app
