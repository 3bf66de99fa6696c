/*
 * Lays out a tabbed panel whose pages are numbered 1 to 3 and stored at index page - 1. A tab tap
 * runs the change callback and then setState, an empty hook here, so an override has to call
 * setSelectedPageID for the lists to switch. List positions and heights come from frame_, which
 * the compose strip shortens for the first stripLists lists and its removal restores. Strip and
 * marker are taken away together.
 */
#include "app/uitab/heroEquip/BaseListPanel.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"

namespace orv::app {

using namespace engine;

BaseListPanel::BaseListPanel(std::optional<int> type) : type_(type) {
  setAnchorPoint({0, 0});
  setContentSize({WIDTH, HEIGHT});
}

BaseListPanel::~BaseListPanel() = default;

std::shared_ptr<BaseListPanel> BaseListPanel::create(std::optional<int> type) {
  auto p = make<BaseListPanel>(type);
  p->build();
  return p;
}

void BaseListPanel::build() {
  NineSliceParams p;
  p.path = kBackground;
  p.width = WIDTH;
  p.height = HEIGHT;
  bg_ = NineEnabledImageView::create(p);
  bg_->setAnchorPoint({0, 0});
  addChild(bg_, 0);

  auto divider = [this](float y) {
    auto line = ui::ImageView::create(kDivider);
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition(WIDTH / 2, y);
    addChild(line, 2);
    return line;
  };
  line1_ = divider(HEIGHT - kTabRow + 2);
  line2_ = divider(HEIGHT / 4);
  line2_->setVisible(false);

  for (size_t i = 0; i < lv_.size(); ++i) {
    auto v = ui::ListView::create();
    v->setDirection(ui::ScrollView::Direction::Vertical);
    v->setGravity(ui::ListView::Gravity::Left);
    v->setBounceEnabled(true);
    v->setAnchorPoint({0, 0});
    addChild(v, 1);
    lv_[i] = v;
  }
  // All three lists must exist by now, as setListFrame uses each one without a null check.
  setListFrame(frame_);
  initMenu();
}

void BaseListPanel::setListFrame(const ListFrame& frame) {
  frame_ = frame;
  // setListHeights uses list(n) unchecked, and list answers null beyond page 3.
  frame_.stripLists = std::clamp(frame_.stripLists, 0, 3);
  for (const auto& v : lv_) {
    v->setPosition(frame_.x, frame_.bottom);
    v->setContentSize({frame_.width, frame_.height});
  }
}

void BaseListPanel::initMenu() {
  static const char* const kEquipTabs[] = {"全部", "可装备", "推荐"};
  static const char* const kGemTabs[] = {"全部", "可镶嵌", "宝石合成"};
  const bool gem = isGemVariant();
  // (438 - 360) / 4 leaves gaps of 19.5, which puts the tab centres at x 79.5, 219 and 358.5.
  const float gap = (WIDTH - 3 * kTabWidth) / 4;
  // The tabs belong to the panel, so a strong reference in their callbacks would form a cycle and
  // keep it alive.
  std::weak_ptr<BaseListPanel> self = std::static_pointer_cast<BaseListPanel>(ptr());
  for (int n = 1; n <= 3; ++n) {
    const std::string title = getLangTxt(gem ? kGemTabs[n - 1] : kEquipTabs[n - 1]);
    auto b = CustomButton::create(
        title, n,
        [self](int page) {
          if (auto me = self.lock()) me->onTab(page);
        },
        std::string(kTabNormal), std::string(kTabPressed), std::nullopt, gem);
    if (ui::Button* inner = b->getTarget()) {
      inner->setScale9Enabled(true);
      inner->setContentSize({kTabWidth, kTabHeight});
      b->setContentSize({kTabWidth, kTabHeight});
    }
    b->setTitleFontSize(kTabTitleSize);
    b->setPosition(gap + (n - 1) * (kTabWidth + gap) + kTabWidth / 2, HEIGHT - kTabRow / 2);
    addChild(b, 3);
    btnGroup_[static_cast<size_t>(n - 1)] = b;
  }
  if (!gem && GuideM) {
    // A guided tap on the first tab acts as a tap on it and ends the step.
    GuideM->regGuidNodeClickEvent(btnGroup_[0]->getTarget()->ptr(), kGuideAllTab,
                                  [self](Node&, ui::TouchEventType t, int) {
                                    if (t != ui::TouchEventType::Ended && t != ui::TouchEventType::Canceled)
                                      return false;
                                    if (auto me = self.lock()) me->onTab(1);
                                    return true;
                                  });
  }
}

void BaseListPanel::onTab(int page) {
  if (changeMenuCallBack_) {
    // Called through a copy, because the callback may set another one while it runs. It comes
    // before setState, so a page chosen there is not yet selected when the callback looks.
    auto cb = changeMenuCallBack_;
    cb(page);
  }
  setState(page);
}

void BaseListPanel::setState(int) {}

ui::ListView* BaseListPanel::list(int page) const {
  return page >= 1 && page <= 3 ? lv_[static_cast<size_t>(page - 1)].get() : nullptr;
}

CustomButton* BaseListPanel::tab(int page) const {
  return page >= 1 && page <= 3 ? btnGroup_[static_cast<size_t>(page - 1)].get() : nullptr;
}

bool BaseListPanel::setSelectedPageID(int page) {
  // The tabs are redrawn before the early return, so tapping the current tab still leaves it drawn
  // pressed. A page outside 1 to 3 draws all tabs normal but keeps the shown list and the
  // selection.
  for (int n = 1; n <= 3; ++n) {
    if (CustomButton* b = tab(n)) {
      if (n == page) b->setPressed();
      else b->setNormal();
    }
  }
  if (page < 1 || page > 3 || selectedPageID_ == page) return false;
  selectedPageID_ = page;
  for (int n = 1; n <= 3; ++n) {
    ui::ListView* v = list(n);
    v->setVisible(n == page);
    // The lists share one frame by default, so those not shown are disabled as well as hidden.
    v->setEnabled(n == page);
  }
  return true;
}

void BaseListPanel::select(EquipUI* icon) {
  // Held weakly, so an icon destroyed when its list is refilled simply counts as no previous
  // selection.
  auto prev = selectTarget_.lock();
  if (!icon) {
    if (prev) prev->setSelectedVisible(false);
    selectTarget_.reset();
    return;
  }
  if (prev && prev.get() != icon) prev->setSelectedVisible(false);
  icon->setSelectedVisible(true);
  selectTarget_ = std::static_pointer_cast<EquipUI>(icon->ptr());
}

void BaseListPanel::setCompMarkerVisible(bool visible) {
  if (!visible) {
    if (compMarker_) compMarker_->setVisible(false);
    return;
  }
  if (!compMarker_) {
    CustomButton* second = tab(2);
    compMarker_ = ui::ImageView::create(kCompMarker);
    compMarker_->setAnchorPoint({0.8f, 0.8f});
    // Half a tab right of and above the second tab's position: x 279, y 520.5.
    if (second)
      compMarker_->setPosition(second->getPositionX() + kTabWidth / 2, second->getPositionY() + kTabHeight / 2);
    addChild(compMarker_, 4);
  }
  compMarker_->setVisible(true);
}

void BaseListPanel::setListHeights(float height) {
  // The top edge stays fixed and the bottom moves: with the default frame, a height of 360 puts
  // the list at y 100, still ending at 460.
  const float top = frame_.bottom + frame_.height;
  for (int n = 1; n <= frame_.stripLists; ++n) {
    ui::ListView* v = list(n);
    v->setContentSize({frame_.width, height});
    v->setPosition(frame_.x, top - height);
    v->refreshView();
  }
}

void BaseListPanel::addCompEnter(std::optional<int64_t> itemId, const std::string& text,
                                 std::function<void(const EquipUIEvent&)> callback) {
  // Leaves before the removal below, so a strip already shown stays in place.
  if (!itemId || *itemId == 0) return;
  // Also drops the marker, so setCompMarkerVisible(true) has to come after this call.
  removeCompEnter();
  setListHeights(frame_.shortHeight);
  compEnter_ = CompEnterPanel::create(*itemId, text, std::move(callback), WIDTH - kStripInset, kStripHeight);
  compEnter_->setAnchorPoint({0, 0});
  // With the default frame the room is 460 - 360 = 100, exactly the strip's height, so it sits at
  // the frame's bottom; 140 of room would lift it by 20.
  compEnter_->setPosition(kStripInset / 2, frame_.bottom + (frame_.height - frame_.shortHeight - kStripHeight) / 2);
  addChild(compEnter_, 2);
}

void BaseListPanel::removeCompEnter() {
  setListHeights(fullListHeight());
  if (compEnter_) compEnter_->removeFromParent();
  compEnter_.reset();
  if (compMarker_) compMarker_->removeFromParent();
  compMarker_.reset();
}

void BaseListPanel::setRemindVisible(bool visible) {
  ui::ListView* shown = selectedPageID_ ? list(*selectedPageID_) : nullptr;
  if (!shown) return;
  if (visible) remind_.setText(remindText(*selectedPageID_));
  remind_.show(*shown, visible);
}

std::string BaseListPanel::remindText(int) const { return getLangTxt("这里还没有东西"); }

}  // namespace orv::app
