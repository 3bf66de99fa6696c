#include "app/uitab/altar/moneytree/moneytreeNoticeLab.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::moneytree {

using namespace engine;

moneytreeNoticeLab::moneytreeNoticeLab(ShakeRecord rec) : rec_(std::move(rec)) {
  setContentSize({kW, kH});
  setAnchorPoint({0, 0.5f});
  float x = kLeft;
  nick_ = rec_.nickname;
  piece(nick_, {0, 255, 0}, x);
  said_ = getLangTxt(" 摇到 ");
  piece(said_, {255, 255, 255}, x);
  reward_ = rewardName(rec_.kind, rec_.goodsId) + "x" + std::to_string(rec_.amount);
  rewardColour_ = rewardColour(rec_.kind, rec_.goodsId);
  if (rec_.kind == ERK_Item) {
    // The item's kind picture (shard, box, scroll) stands before its name.
    LabelParams params;
    params.text = reward_;
    params.size = kFont;
    params.color = rewardColour_;
    auto lab = specialLabel::create(std::move(params));
    lab->setAnchorPoint({0, 0.5f});
    lab->setPosition(x, kH / 2);
    lab->setIcon(rec_.goodsId);
    if (lab->icon()) {
      // Behind its kind picture the name stops at its bracket and the amount
      // follows again. Each relabelling moves the label right by the picture,
      // so it steps back to stand the picture just after " 摇到 ".
      reward_ = nameBeforeBracket(rewardName(rec_.kind, rec_.goodsId)) + "x" + std::to_string(rec_.amount);
      lab->setString(reward_);
      const float shift = specialLabel::kIconScale * lab->icon()->getContentSize().width;
      lab->setPosition(lab->getPositionX() - shift, kH / 2);
    }
    addChild(lab);
    itemLab_ = lab.get();
    x = lab->getPositionX() + lab->getWidth();
  } else {
    piece(reward_, rewardColour_, x);
  }
  if (rec_.xNum > 1) {
    x += kLuckGap;
    luckText_ = getLangTxt("(好运x") + std::to_string(rec_.xNum) + ")";
    luck_ = piece(luckText_, {255, 0, 0}, x);
  }
  // A line longer than the notice (a long name, an item's name in English)
  // is drawn smaller, whole, from its left end.
  if (x > kW - kLeft) {
    const float k = (kW - kLeft) / x;
    for (const auto& child : getChildren()) {
      child->setPosition(child->getPositionX() * k, kH / 2);
      child->setScaleX(child->getScaleX() * k);
      child->setScaleY(child->getScaleY() * k);
    }
  }
}

std::shared_ptr<moneytreeNoticeLab> moneytreeNoticeLab::create(const ShakeRecord& rec) {
  return make<moneytreeNoticeLab>(rec);
}

ui::Text* moneytreeNoticeLab::piece(const std::string& s, Color3B colour, float& x) {
  auto t = MyLabel::create(s, kFont, colour);
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(x, kH / 2);
  addChild(t);
  x += t->getContentSize().width;
  return t.get();
}

std::string moneytreeNoticeLab::text() const {
  std::string s = nick_ + said_ + reward_;
  if (!luckText_.empty()) s += " " + luckText_;
  return s;
}

}  // namespace orv::app::moneytree
