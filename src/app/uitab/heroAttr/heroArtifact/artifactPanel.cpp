#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/common/LangM.h"
#include "app/models/Artifact.h"
#include "app/models/Hero.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<artifactPanel> artifactPanel::create(UIHeroAttrController& controller, bool canUseBreakDown) {
  auto p = make<artifactPanel>();
  p->canUseBreakDown_ = canUseBreakDown;
  p->build(controller);
  return p;
}

void artifactPanel::build(UIHeroAttrController& controller) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  const Size area = controller.contentPanel() ? controller.contentPanel()->getContentSize() : Size{510, 450};
  setContentSize(area);
  LabelParams tp;
  tp.size = 24;
  title_ = MyLabel::newOutline(tp);
  title_->setAnchorPoint({0.5f, 1});
  title_->setPosition(area.width / 2, area.height - 20);
  addChild(title_);
  for (size_t i = 0; i < attrs_.size(); ++i) {
    LabelParams p;
    p.size = 20;
    attrs_[i] = MyLabel::create(p);
    attrs_[i]->setAnchorPoint({0, 1});
    attrs_[i]->setPosition(40, area.height - 80 - 40 * static_cast<float>(i));
    addChild(attrs_[i]);
  }
  if (!ObjNotificationM) return;
  std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
  const ListenerKey key(std::string(kListenerKey) + std::to_string(controller.objID()));
  for (std::string_view e : {ARTIFACT_LEVEL_UP, RESONATE_UPDATE})
    ObjNotificationM->addEventListener(
        e,
        [self](EventData*) {
          auto me = self.lock();
          auto c = me ? me->controller_.lock() : nullptr;
          if (Hero* h = c ? c->heroObj() : nullptr) me->setAfData(*h);
        },
        key, this);
  listening_ = true;
}

void artifactPanel::onScreenExit() {
  auto c = controller_.lock();
  if (!listening_ || !ObjNotificationM || !c) return;
  const ListenerKey key(std::string(kListenerKey) + std::to_string(c->objID()));
  for (std::string_view e : {ARTIFACT_LEVEL_UP, RESONATE_UPDATE}) ObjNotificationM->removeEventListener(e, key);
  listening_ = false;
}

void artifactPanel::setAfData(Hero& hero) {
  heroId_ = hero.getData().id;
  const Artifact* af = hero.getArtifactObj();
  if (!af) {
    title_->setString(getLangTxt("神器"));
    for (auto& a : attrs_) a->setString("");
    return;
  }
  const ArtifactData& d = af->getData();
  title_->setString(d.name + "  Lv." + std::to_string(d.lvl) + "  " + std::to_string(d.ArtifactStar) + "/5");
  for (size_t i = 0; i < attrs_.size(); ++i) {
    const std::string& name = af->getAttrName()[i];
    attrs_[i]->setString(name.empty() ? std::string() : name + ": " + d.value[i].toString());
  }
}

const std::string& artifactPanel::titleText() const { return title_->getString(); }

std::string artifactPanel::attrText(int i) const {
  return i >= 0 && i < 4 ? attrs_[static_cast<size_t>(i)]->getString() : std::string();
}

}  // namespace orv::app
