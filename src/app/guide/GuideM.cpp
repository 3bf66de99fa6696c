/*
 * Maps control names to lists of registrations and hands a guide step's touches to the newest
 * control still alive. Registering names the node, adds an entry, watches for the node's exit and
 * sets its visibility from the player's level and finished guides. The registry holds nodes
 * weakly, so it never keeps a control alive, and a unique id per entry lets one go without
 * touching others of the same name.
 */
#include "app/guide/GuideM.h"

#include "app/common/GlobalDefine.h"
#include "app/props/buttonviewprop.h"
#include "app/models/Player.h"
#include "base/Log.h"

namespace orv::app {

using engine::ui::TouchEventType;

Guide::Guide() = default;

Guide::~Guide() = default;

void Guide::init() {
  if (view_) view_->initNpcTitle();
}

void Guide::setStepView(std::unique_ptr<GuideStepView> view) {
  // The old view's layers go before the view that made them is destroyed. The new one gets its
  // titles here, since init() may have run already.
  if (view_) view_->removeAllNow();
  view_ = std::move(view);
  if (view_) view_->initNpcTitle();
}

int Guide::playerLevel() const {
  if (playerLevel_) return playerLevel_();
  return Player && Player->getData() ? Player->getLvl() : 1;
}

bool Guide::guideDoneForView(int guideID) const {
  // With tutorials skipped every guide counts as done.
  return guideID == 0 || haveDoGuide(guideID) || skipped();
}

void Guide::applyButtonView(engine::Node& node, const std::string& name) const {
  const props::ButtonViewProp& table = buttonView_ ? *buttonView_ : props::buttonviewprop();
  const props::ButtonViewRow* row = table.getProp(name);
  if (!row) return;
  // A row with OpenLvl 10 and OpenGuideID 0 hides the node at level 9 and shows it at level 10.
  node.setVisible(row->OpenLvl <= playerLevel() && guideDoneForView(row->OpenGuideID));
}

void Guide::regGuidNodeClickEvent(const std::shared_ptr<engine::Node>& node, const std::string& name,
                                  GuideClickCB clickCB, std::shared_ptr<engine::Node> stencilNode) {
  if (!node) {
    logError("GuideM.regGuidNodeClickEvent: no node for %s", name.c_str());
    return;
  }
  node->setName(name);
  Registration r;
  r.id = ++lastRegistration_;
  r.node = node;
  r.clickCB = std::move(clickCB);
  r.stencilNode = stencilNode ? stencilNode : node;
  auto& list = guideNode2ClickCBLst_[name];
  // Entries whose node was destroyed without ever leaving a scene go here.
  std::erase_if(list, [](const Registration& e) { return e.node.expired(); });
  list.push_back(std::move(r));
  // Dropped when the node leaves the scene; the watch belongs to the node
  // and is guarded, so it does nothing once this engine is gone.
  auto watch = std::make_shared<engine::Node::ObserverId>(0);
  // Weak, because the node holds this callback and a strong pointer would keep the node alive
  // through itself.
  std::weak_ptr<engine::Node> weak = node;
  uint64_t id = lastRegistration_;
  *watch = node->addExitObserver(guarded(token_, [this, name, id, weak, watch] {
    dropRegistration(name, id);
    // The observer's id exists only after addExitObserver returns, so the callback reads it
    // through the shared cell filled by then.
    if (auto n = weak.lock()) n->removeExitObserver(*watch);
  }));
  applyButtonView(*node, name);
}

void Guide::dropRegistration(const std::string& name, uint64_t id) {
  auto it = guideNode2ClickCBLst_.find(name);
  if (it == guideNode2ClickCBLst_.end()) return;
  std::erase_if(it->second, [id](const Registration& r) { return r.id == id; });
  if (it->second.empty()) guideNode2ClickCBLst_.erase(it);
}

std::optional<GuideTarget> Guide::getGuideTarget(const std::string& name) const {
  auto it = guideNode2ClickCBLst_.find(name);
  if (it == guideNode2ClickCBLst_.end()) return std::nullopt;
  // Newest first: with A then B registered, B wins, and A takes over again once B is destroyed.
  for (auto r = it->second.rbegin(); r != it->second.rend(); ++r) {
    auto node = r->node.lock();
    if (!node) continue;
    auto stencil = r->stencilNode.lock();
    return GuideTarget{node, r->clickCB, stencil ? stencil : node};
  }
  return std::nullopt;
}

std::optional<bool> Guide::forwardGuideTouch(const std::string& name, TouchEventType phase, int direction) {
  auto target = getGuideTarget(name);
  if (!target) return std::nullopt;
  // False means a live target without a handler; an empty answer means no live target at all.
  if (!target->clickCB) return false;
  if (phase == TouchEventType::Canceled) phase = TouchEventType::Ended;
  // The handler may drop its own registration while it runs: the callback is a copy and target
  // holds the node strongly.
  auto cb = target->clickCB;
  return cb(*target->node, phase, direction);
}

std::vector<std::string> Guide::registeredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, list] : guideNode2ClickCBLst_) names.push_back(name);
  return names;
}

size_t Guide::registrationCount(const std::string& name) const {
  auto it = guideNode2ClickCBLst_.find(name);
  // Entries whose node has expired still count until they are erased.
  return it == guideNode2ClickCBLst_.end() ? 0 : it->second.size();
}

}  // namespace orv::app
