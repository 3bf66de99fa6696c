#include "app/uitab/activity/content/vipBag/VipBagHead.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/props/viplevelprop.h"
#include "app/uitab/activity/content/base/ActivityContentBase.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// An ID of 0 counts as not logged in; level and experience are then both taken as 0.
bool vipLoggedIn() { return Player && Player->getID() != 0; }

int64_t playerVipExp() { return vipLoggedIn() ? std::max<int64_t>(Player->getVipExp(), 0) : 0; }

// A text followed by one blank (a looked-up text may bring its own).
std::string withBlank(std::string text) {
  // The empty test must come first, since back() on an empty string is undefined.
  if (text.empty() || text.back() != ' ') text += ' ';
  return text;
}

void setText(ui::Text& label, const std::string& text) {
  // Skips the write when nothing changed, so a refresh with the same values leaves the label
  // alone.
  if (label.getString() != text) label.setString(text);
}

}  // namespace

// At level 3 with 500 experience, if level 4 needs 2000, need is 2000, owed 1500 and percent 25.
// Negative input is raised to 0 first.
VipHeadValues VipHeadValues::of(int64_t level, int64_t exp) {
  const auto& table = props::viplevelprop();
  VipHeadValues v;
  v.level = std::max<int64_t>(level, 0);
  v.exp = std::max<int64_t>(exp, 0);
  v.atTop = v.level >= luaDefine::MAX_VIP_LEVEL;
  // There is no next level to look up here, so need is the current level's own and the bar is
  // full.
  if (v.atTop) {
    v.need = table.getVipLvlNeedRcGold(v.level);
    v.percent = 100;
    return v;
  }
  v.need = table.getVipLvlNeedRcGold(v.level + 1);
  // Experience past the next level's need (its level-up not yet come) owes nothing.
  v.owed = std::max<int64_t>(v.need - v.exp, 0);
  // Experience is capped at need, so the bar stops at 100 even before the level-up arrives. A need
  // of 0 or less gives a full bar and avoids dividing by zero.
  v.percent =
      v.need > 0
          ? static_cast<float>(static_cast<double>(std::min(v.exp, v.need)) * 100.0 / static_cast<double>(v.need))
          : 100.0f;
  return v;
}

VipHeadValues VipHeadValues::ofPlayer() { return of(vipLoggedIn() ? Player->getVipLvl() : 0, playerVipExp()); }

// Measured against the level asked for, not the next one: if it needs 5000 and the player has
// 1200, 3800 is missing. A level already paid for gives 0.
int64_t VipHeadValues::missingRecharge(int64_t vipLvl) {
  return std::max<int64_t>(props::viplevelprop().getVipLvlNeedRcGold(vipLvl) - playerVipExp(), 0);
}

VipBagHead::VipBagHead(float width) : width_(width) {}

std::shared_ptr<VipBagHead> VipBagHead::create(float width) {
  auto head = make<VipBagHead>(width);
  head->init();
  return head;
}

ui::Widget* VipBagHead::part(ui::Widget* root, const char* name) {
  if (ui::Widget* w = ui::seekWidgetByName(root, name)) return w;
  logError("VIP bag panel: the head layout has no %s", name);
  auto stand = ui::Layout::create();
  stand->setName(name);
  root->addChild(stand);
  return stand.get();
}

void VipBagHead::init() {
  setContentSize({width_, kH});
  head_ = ui::loadLayout(kHeadLayout);
  if (!head_) {
    logError("VIP bag panel: %s did not load; an empty head stands in", kHeadLayout);
    auto stand = ui::Layout::create();
    stand->setContentSize({width_, kH});
    head_ = stand;
  }
  // The layout's two lines are set closer, into the strip's height.
  const float w = head_->getContentSize().width;
  head_->setContentSize({w, kH});
  head_->setAnchorPoint({0.5f, 0});
  head_->setPosition({width_ / 2, 0});
  addChild(head_);
  // The builders look their places up under head_, so it has to be set by now.
  buildLevel();
  buildInfo();
  buildProgress();
}

void VipBagHead::buildLevel() {
  ui::Widget* title = part(head_.get(), "Panel_head_cur_vip_title");
  title->setPosition({title->getPosition().x, kLineY});
  labTitle_ = MyLabel::newOutline(getLangTxt("当前等级"), kTitleFont, Color3B::white());
  labTitle_->setAnchorPoint({0, 0.5f});
  labTitle_->setPosition({0, title->getContentSize().height / 2});
  title->addChild(labTitle_);

  ui::Widget* badge = part(head_.get(), "Image_head_cur_vip_lvl");
  badge->setPosition({badge->getPosition().x, kLineY});
  if (auto* img = dynamic_cast<ui::ImageView*>(badge)) img->loadTexture(kVipPic);
  labLevel_ = MyLabel::newOutline("0", kLevelFont, ActivityContentBase::kYellow);
  labLevel_->setAnchorPoint({0, 0.5f});
  const Size b = badge->getContentSize();
  labLevel_->setPosition({b.width + 4, b.height / 2});
  badge->addChild(labLevel_);
}

void VipBagHead::buildInfo() {
  info_ = part(head_.get(), "Panel_question_head_info");
  info_->setPosition({info_->getPosition().x, kLineY});
  labRecharge_ = MyLabel::newOutline(withBlank(getLangTxt("再充值")), kInfoFont, Color3B::white());
  labOwed_ = MyLabel::newOutline("0 ", kOwedFont, ActivityContentBase::kCyan);
  imgGold_ = ui::ImageView::create(kGoldPic);
  imgGold_->setScale(kGoldScale);
  labBecome_ = MyLabel::newOutline(" " + getLangTxt("即可成为"), kInfoFont, Color3B::white());
  imgBadge_ = ui::ImageView::create(kVipPic);
  imgBadge_->setScale(kBadgeScale);
  labNext_ = MyLabel::newOutline(" 1", kNextFont, ActivityContentBase::kYellow);
  labTop_ = MyLabel::newOutline(getLangTxt("您的VIP等级已升至最高等级"), kInfoFont, ActivityContentBase::kYellow);
  // The order here is the reading order, which placeInfo and infoLine both follow. labTop_ belongs
  // to the list although it is shown alone, in place of the others.
  pieces_ = {labRecharge_, labOwed_, imgGold_, labBecome_, imgBadge_, labNext_, labTop_};
  const float mid = info_->getContentSize().height / 2;
  for (auto& p : pieces_) {
    p->setAnchorPoint({0, 0.5f});
    // All pieces start at x = 0 and overlap until the first show spreads them out.
    p->setPosition({0, mid});
    info_->addChild(p);
  }
  labTop_->setVisible(false);
}

void VipBagHead::buildProgress() {
  ui::Widget* progress = part(head_.get(), "Panel_head_vipprogress");
  const float pw = progress->getContentSize().width;
  progress->setContentSize({pw, kBarPanelH});
  progress->setPosition({progress->getPosition().x, kBarY});
  // A missing background is simply skipped, unlike the bar's own picture below, whose place the
  // bar needs.
  if (ui::Widget* bg = ui::seekWidgetByName(progress, "Image_head_vipprogress_bg")) {
    bg->setContentSize({bg->getContentSize().width, kBarBgH});
    bg->setPosition({bg->getPosition().x, kBarPanelH / 2});
  }
  // The layout's own bar picture only marks where the bar goes.
  ui::Widget* own = part(progress, "Image_head_vipprogress_progress");
  // Resized and moved before the bar is made, because the bar copies its size, anchor and
  // position.
  own->setContentSize({own->getContentSize().width, kBarH});
  own->setPosition({own->getPosition().x, kBarPanelH / 2});
  own->setVisible(false);
  bar_ = ui::LoadingBar::create(kBarPic, 0);
  bar_->setScale9Enabled(true);
  bar_->setContentSize(own->getContentSize());
  bar_->setAnchorPoint(own->getAnchorPoint());
  bar_->setPosition(own->getPosition());
  progress->addChild(bar_, own->getLocalZOrder() + 1);

  ui::Widget* title = part(head_.get(), "Panel_head_vipprogress_title");
  title->setContentSize({title->getContentSize().width, kBarPanelH});
  title->setPosition({title->getPosition().x, kBarY});
  // A placeholder until show writes the real figures.
  labExp_ = MyLabel::newOutline("xx/xx", kExpFont, Color3B::white());
  const Size t = title->getContentSize();
  labExp_->setPosition({t.width / 2, t.height / 2});
  title->addChild(labExp_);
}

void VipBagHead::show(const VipHeadValues& v) {
  // Before init there are no labels to write to, so the call does nothing.
  if (!labLevel_) return;
  setText(*labLevel_, std::to_string(v.level));
  setText(*labExp_, v.expText());
  if (bar_->getPercent() != v.percent) bar_->setPercent(v.percent);
  // This loop also hides or shows labTop_, as it is one of the pieces; the next line must follow
  // to give it the opposite state.
  for (auto& p : pieces_) p->setVisible(!v.atTop);
  labTop_->setVisible(v.atTop);
  // At the top level these two labels are hidden and keep their old texts.
  if (!v.atTop) {
    setText(*labOwed_, std::to_string(v.owed) + " ");
    setText(*labNext_, " " + std::to_string(v.level + 1));
  }
  // Must come last: it depends on the texts and visibility set above.
  placeInfo();
}

// Hidden pieces take no room. Visible ones 80 and 30 wide, then a picture 40 wide at scale 0.5,
// put the next piece at 130.
void VipBagHead::placeInfo() {
  float x = 0;
  for (auto& p : pieces_) {
    if (!p->isVisible()) continue;
    if (p->getPosition().x != x) p->setPosition({x, p->getPosition().y});
    x += p->getContentSize().width * p->getScaleX();
  }
}

// The pointers are borrowed from pieces_ and last no longer than this head.
std::vector<Node*> VipBagHead::infoLine() const {
  std::vector<Node*> out;
  for (const auto& p : pieces_)
    if (p->isVisible()) out.push_back(p.get());
  return out;
}

// Pictures are written as marks in their place among the texts, so a line owing 1500 contains
// "1500 [gold]". At the top level the result is labTop_'s text alone.
std::string VipBagHead::infoText() const {
  std::string out;
  for (Node* p : infoLine()) {
    if (auto* text = dynamic_cast<const ui::Text*>(p)) out += text->getString();
    else if (p == imgGold_.get()) out += "[gold]";
    else if (p == imgBadge_.get()) out += "[VIP]";
  }
  return out;
}

}  // namespace orv::app::activityUi
