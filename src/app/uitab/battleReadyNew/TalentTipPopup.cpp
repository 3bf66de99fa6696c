/*
 * A hidden plate with a title and a body that a strip reuses for its talents. Callers fill it
 * first and then show it: fill changes only the texts and the remembered id, showBelow only the
 * place and visibility.
 */
#include "app/uitab/battleReadyNew/TalentTipPopup.h"

#include "app/models/talentM.h"
#include "app/props/core/TextTemplate.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

TalentTipPopup::TalentTipPopup() {
  // The top left corner is the anchor, so the popup extends downwards from the point showBelow
  // gives it.
  setAnchorPoint({0, 1});
  setContentSize({kWidth, kHeight});
  plate_ = ui::ImageView::create(kPlate);
  plate_->setScale9Enabled(true);
  plate_->setAnchorPoint({0, 0});
  plate_->setContentSize({kWidth, kHeight});
  addChild(plate_);
  LabelParams t;
  t.size = 20;
  t.color = Color3B{255, 210, 0};
  title_ = MyLabel::newOutline(t);
  title_->setAnchorPoint({0, 1});
  title_->setPosition(12, kHeight - 10);
  addChild(title_);
  LabelParams b;
  b.size = 18;
  body_ = MyLabel::create(b);
  body_->setAnchorPoint({0, 1});
  body_->setPosition(12, kHeight - 40);
  // The text starts 12 from the left, and a line width of 300 - 24 = 276 leaves the same margin on
  // the right.
  body_->setMaxLineWidth(kWidth - 24);
  addChild(body_);
  setVisible(false);
}

std::shared_ptr<TalentTipPopup> TalentTipPopup::create() { return make<TalentTipPopup>(); }

void TalentTipPopup::fill(int talentId) {
  id_ = talentId;
  std::shared_ptr<Talent> talent = talentM ? talentM->getTalentObjByIdx(talentId) : nullptr;
  const bool known = talentM && talentM->getTalentProp().getProp(talentId);
  // Both the object and its table row are needed. Clearing the texts keeps the previous talent's
  // description from showing under this one, though id_ already names the new talent.
  if (!talent || !known) {
    title_->setString("");
    body_->setString("");
    return;
  }
  const TalentInfo& info = talent->getInfo();
  title_->setString(info.name + " " + info.lvl);
  std::string text = info.desc;
  const std::string effect = props::segmentsText(info.cur);
  // The effect gets a line of its own only when there is one, so no blank line trails the
  // description.
  if (!effect.empty()) text += "\n" + effect;
  body_->setString(text);
}

void TalentTipPopup::fill(Talent& talent) {
  id_ = talent.getId();
  if (!talent.hasRow()) {
    title_->setString("");
    body_->setString("");
    return;
  }
  const TalentInfo& info = talent.getInfo();
  title_->setString(info.name + " " + info.lvl);
  std::string text = info.desc;
  const std::string effect = props::segmentsText(info.cur);
  if (!effect.empty()) text += "\n" + effect;
  body_->setString(text);
}

void TalentTipPopup::showBelow(Node& icon) {
  Node* parent = getParent();
  // The icon's local origin is its lower left corner. It goes through world space because icon and
  // popup may have different parents; without a parent, the world point is used directly.
  const Vec2 world = icon.convertToWorldSpace({0, 0});
  setPosition(parent ? parent->convertToNodeSpace(world) : world);
  setVisible(true);
}

}  // namespace orv::app
