/*
 * Shows a list of chosen talents as icons after a caption, with a description popup while one is
 * pressed. setData() rebuilds the icon layer from the server's list and keeps one talent record
 * per icon; a touch comes back as an index into both vectors, which must therefore keep the same
 * length and order. One popup serves all the icons, placed by showDesc() or by a handler set from
 * outside.
 */
#include "app/uitab/chatPanel/playerInfo/TalentFmtLst.h"

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

TalentFmtLst::TalentFmtLst(float iconSize) : size_(iconSize > 0 ? iconSize : kDefaultIconSize) {
  setContentSize({kWidth, kHeight});
  LabelParams p;
  p.text = getLangTxt("上阵天赋") + ":";
  p.size = 20;
  caption_ = MyLabel::create(p);
  caption_->setAnchorPoint({0, 0.5f});
  caption_->setPosition(0, kHeight / 2);
  addChild(caption_);
  desc_ = TalentTipPopup::create();
  desc_->setAnchorPoint({0, 0});
  desc_->hide();
  addChild(desc_, kDescZ);
  setVisible(false);
}

std::shared_ptr<TalentFmtLst> TalentFmtLst::create(float iconSize) { return make<TalentFmtLst>(iconSize); }

void TalentFmtLst::setData(const nlohmann::json& list) {
  if (!list.is_array() || list.empty()) {
    setVisible(false);
    return;
  }
  setVisible(true);
  if (iconLayer_) iconLayer_->removeFromParent();
  desc_->hide();
  icons_.clear();
  talents_.clear();
  iconLayer_ = ui::Layout::create();
  iconLayer_->setName("iconLayer");
  addChild(iconLayer_);
  ServerFieldReader r("chosen talents");
  size_t read = 0;
  for (const auto& entry : list) {
    // Skipped entries count too, so the limit bounds the entries read and not just the icons
    // shown.
    if (read++ == kMaxEntries) {
      r.fault("SelTltSkls", "more than " + std::to_string(kMaxEntries) + " entries; the rest are left out");
      break;
    }
    const auto id = r.whole(entry, "ID", 0, 1 << 30).value;
    // Skipping before either vector grows keeps their indexes aligned. Positions below follow the
    // icon count, so an empty choice leaves no hole in the row.
    if (!id || *id == 0) continue;
    const auto lvl = r.whole(entry, "Lvl", 0, 1 << 20).value;
    auto talent = std::make_unique<Talent>(static_cast<int>(*id), lvl ? std::optional<int>(static_cast<int>(*lvl))
                                                                      : std::nullopt,
                                           true);
    auto icon = TalentIconSmall::create(static_cast<int>(*id));
    icon->bg().setVisible(false);
    icon->label().setVisible(false);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(size_ / icon->getContentSize().width);
    const float k = static_cast<float>(icons_.size() + 1);
    // Icon centres for size 40 and gap 10: k = 1 gives 20, k = 2 gives 70, k = 3 gives 120.
    icon->setPosition(size_ * (k - 0.5f) + (k - 1) * kGap, 0);
    const size_t index = icons_.size();
    // The icons belong to this row, so a strong pointer in their listeners would keep the row
    // alive for good.
    std::weak_ptr<Node> self = weak_from_this();
    icon->setTouchable([self, index](ui::Widget&, ui::TouchEventType phase) {
      if (auto row = self.lock()) static_cast<TalentFmtLst&>(*row).onIconTouch(index, phase);
    });
    iconLayer_->addChild(icon);
    icons_.push_back(std::move(icon));
    talents_.push_back(std::move(talent));
  }
  r.logFaults();
  const float n = static_cast<float>(icons_.size());
  iconLayer_->setPosition(noTitle_ ? 0 : (kWidth - n * size_) / 2, kHeight / 2);
  if (icons_.empty()) setVisible(false);
  // Measured back from the icon layer, so the layer must be placed first; the caption ends
  // kCaptionGap before it.
  caption_->setPosition(iconLayer_->getPositionX() - caption_->getContentSize().width - kCaptionGap, kHeight / 2);
}

void TalentFmtLst::setNoTitle() {
  noTitle_ = true;
  caption_->setVisible(false);
  if (iconLayer_) iconLayer_->setPosition(0, iconLayer_->getPositionY());
}

void TalentFmtLst::showDesc(size_t index) {
  const TalentIconSmall& icon = *icons_[index];
  desc_->fill(*talents_[index]);
  const float groupX = iconLayer_->getPositionX();
  const float groupY = iconLayer_->getPositionY();
  float y = icon.getPositionY() + size_;
  // The popup's top edge in world space. A popup 100 high starting at 600 would reach 700; on a
  // screen 640 high it is moved below the icon instead.
  const float top = convertToWorldSpace({0, groupY + y}).y + desc_->getContentSize().height;
  if (top > screenSize().height) y = icon.getPositionY() - desc_->getContentSize().height;
  desc_->setPosition(icon.getPositionX() + groupX - size_ / 2, groupY + y);
  desc_->setVisible(true);
}

void TalentFmtLst::onIconTouch(size_t index, ui::TouchEventType phase) {
  if (index >= icons_.size()) return;
  if (phase == ui::TouchEventType::Began) {
    if (Audio) Audio->playSound(kPressSound, this, false);
    // An outside handler receives the popup already filled and can place it before it is shown;
    // showDesc() is then not used.
    if (iconTouchEvent_) {
      desc_->fill(*talents_[index]);
      iconTouchEvent_(*desc_, *icons_[index]);
      desc_->setVisible(true);
    } else {
      showDesc(index);
    }
  } else if (phase == ui::TouchEventType::Ended || phase == ui::TouchEventType::Canceled) {
    desc_->hide();
  }
}

}  // namespace orv::app
