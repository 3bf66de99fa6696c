/*
 * Shows a list of rewards in a popup and holds back their new totals until the player confirms.
 * doInit builds the panel and has showContent read the data, which fills the visible cells and,
 * separately, pending_. confirm empties pending_ for a preview, and doClose hands whatever is left
 * to the player record before the popup fades out and removes itself. Cells show the amount
 * gained, while pending_ carries the resulting total, so the two come from different fields of the
 * same entry.
 */
#include "app/uitab/altar/moneytree/moneytreeRewardLst.h"

#include <limits>

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/uitab/altar/moneytree/moneytreeShake.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app::moneytree {

using namespace engine;

namespace {

constexpr int64_t kPopupMaxValue = std::numeric_limits<int32_t>::max();
constexpr int64_t kPopupMaxTotal = int64_t{1} << 50;

}  // namespace

moneytreeRewardLst::moneytreeRewardLst(Params p) : p_(std::move(p)) { veilScreen(*this, kVeil); }

std::shared_ptr<moneytreeRewardLst> moneytreeRewardLst::create(Params p) {
  return make<moneytreeRewardLst>(std::move(p));
}

// Has to run once, after construction: it takes a shared pointer to the popup, which a constructor
// cannot do, and a second run would append every reward to pending_ again.
void moneytreeRewardLst::doInit() {
  const Size screen = getContentSize();
  auto panel = ui::Layout::create();
  panel->setContentSize({kPanelW, kPanelH});
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  panel->setBackGroundImageScale9Enabled(true);
  panel->setBackGroundImage(kPlate);
  addChild(panel);
  panel_ = panel.get();

  const float titleY = kPanelH - 32;
  auto title = MyLabel::newOutline(getLangTxt("获得统计"), static_cast<float>(config().FONT_SIZE_1));
  title->setPosition(kPanelW / 2, titleY);
  panel->addChild(title, 2);
  title_ = title.get();
  // One flower stands 110 to each side of the title's centre; the left one is flipped so that the
  // pair is symmetrical.
  for (bool left : {true, false}) {
    auto flower = ui::ImageView::create(kFlower);
    flower->setScale(0.7f);
    flower->setFlippedX(left);
    flower->setAnchorPoint({0.5f, 0.5f});
    flower->setPosition(kPanelW / 2 + (left ? -110.0f : 110.0f), titleY);
    panel->addChild(flower, 1);
  }

  auto frame = ui::ImageView::create(kFrame);
  frame->setScale9Enabled(true);
  frame->setContentSize({kPanelW - 40, kListH + 10});
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(kPanelW / 2, kPanelH / 2 + 5);
  panel->addChild(frame);
  auto list = ui::ListView::create();
  list->setDirection(ui::ScrollView::Direction::Vertical);
  list->setBounceEnabled(true);
  list->setContentSize({kPanelW - 50, kListH});
  list->setAnchorPoint({0.5f, 0.5f});
  list->setPosition(Vec2(kPanelW / 2, kPanelH / 2 + 5));
  panel->addChild(list, 1);
  list_ = list.get();

  auto ok = ui::Button::create("res/common/texture/button/btn_4.png", "res/common/texture/button/btn_5.png");
  ok->setScale9Enabled(true);
  ok->setContentSize({140, 48});
  ok->setTitleText(getLangTxt("确  定"));
  ok->setTitleFontSize(22);
  ok->setName("Button_sure");
  ok->setAnchorPoint({0.5f, 0.5f});
  ok->setPosition(Vec2(kPanelW / 2, 36));
  // The button is a descendant of the popup, so a shared pointer in its listener would form a
  // cycle and the popup would never be freed.
  std::weak_ptr<moneytreeRewardLst> weak = std::static_pointer_cast<moneytreeRewardLst>(shared_from_this());
  ok->addClickEventListener([weak](ui::Widget&) {
    if (auto me = weak.lock()) me->confirm();
  });
  panel->addChild(ok, 2);

  // Needs list_ to be set already, since createContentItemByID adds nothing without it. Filling
  // the list before the panel is scaled to 0 means the rewards are in place when it pops up,
  // growing to 1.2 and settling at 1.
  showContent();
  panel->setScale(0);
  panel->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)));
}

void moneytreeRewardLst::setTitle(const std::string& text) {
  if (title_) title_->setString(text);
}

std::string moneytreeRewardLst::title() const { return title_ ? title_->getString() : std::string(); }

// Reads each entry once for both uses: a cell to look at and a total to apply. Faults are gathered
// in the reader and logged together at the end, and a bad entry is skipped without stopping the
// others.
void moneytreeRewardLst::showContent() {
  ServerFieldReader r(p_.isPreview ? "money tree box preview" : "money tree box rewards");
  const nlohmann::json* info = r.list(p_.data, "EncInfo", kMaxEntries);
  auto num = r.whole(p_.data, "EncNum", 0, static_cast<int64_t>(kMaxEntries));
  size_t count = info ? info->size() : 0;
  // The smaller of EncNum and the list's length wins. With 3 entries, an EncNum of 2 shows the
  // first two, while 5 shows all three and is reported as a fault. Without an EncNum the whole
  // list counts.
  if (num.present() && static_cast<size_t>(*num.value) < count) count = static_cast<size_t>(*num.value);
  if (num.present() && static_cast<size_t>(*num.value) > count) r.fault("EncNum", "more than the list holds");
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& rec = (*info)[i];
    if (!rec.is_object()) {
      r.fault("EncInfo", "an entry is no object; skipped");
      continue;
    }
    auto kind = r.whole(rec, "ID", 1, 1000);
    // Without a kind there is nothing to show or apply, so the entry is dropped. A missing amount
    // or goods id is milder and reads as 0.
    if (!kind.present()) continue;
    auto amount = r.whole(rec, "Param1", 0, kPopupMaxValue);
    auto goods = r.whole(rec, "Param2", 0, kPopupMaxValue);
    auto total = r.whole(rec, "CurValue", 0, kPopupMaxTotal);
    const int k = static_cast<int>(*kind.value);
    const int64_t id = goods.present() ? *goods.value : 0;
    // The goods id is passed on for items only; other kinds get 0 here, though pending_ below
    // keeps the Param2 that was read.
    createContentItemByID(k, k == ERK_Item ? id : 0, amount.present() ? *amount.value : 0);
    // A total the record does not give is not guessed.
    if (!total.present()) continue;
    if (k == ERK_Item) pending_.push_back({{"ID", ERK_Item}, {"Param2", id}, {"CurValue", *total.value}});
    else pending_.push_back({{"ID", k}, {"Param2", id}, {"CurValue", *total.value}});
  }
  r.logFaults();
  if (list_) list_->refreshView();
}

// Adds one row, with the icon on the left and the text beside it. An item reads as its name, " X"
// and the amount; other kinds show just the amount, such as "X500", and leave the icon to say what
// it is.
void moneytreeRewardLst::createContentItemByID(int kind, int64_t goodsId, int64_t amount) {
  if (!list_) return;
  const float w = list_->getContentSize().width;
  auto cell = ui::Layout::create();
  cell->setContentSize({w, kCellH});
  auto icon = EncImg::create(EncRecord{kind, amount, goodsId, std::nullopt}, false, nullptr, true);
  const float h = icon->getContentSize().height;
  // Scales the icon to a height of 65 whatever its picture's size: one 130 high is drawn at 0.5.
  // The check avoids dividing by zero for an icon without a size.
  if (h > 0) icon->setScale(kCellW / h);
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setPosition(20 + kCellW / 2, kCellH / 2);
  cell->addChild(icon);
  const std::string goodsName = kind == ERK_Item ? rewardName(kind, goodsId) : std::string();
  std::string text = (kind == ERK_Item ? goodsName + " X" : std::string("X")) + std::to_string(amount);
  LabelParams params;
  params.text = text;
  params.size = static_cast<float>(config().FONT_SIZE_1);
  params.color = Color3B{0, 0, 0};
  auto lab = specialLabel::create(std::move(params));
  lab->setAnchorPoint({0, 0.5f});
  lab->setPosition(40 + kCellW, kCellH / 2);
  if (kind == ERK_Item) {
    lab->setIcon(goodsId);
    if (lab->icon()) {
      // Behind its kind picture the name stops at its bracket; the count follows again.
      text = nameBeforeBracket(goodsName) + " X" + std::to_string(amount);
      lab->setString(text);
      lab->setCenter();
    }
  }
  cell->addChild(lab);
  list_->pushBackCustomItem(cell);
  cells_.push_back(cell);
  cellTexts_.push_back(text);
}

void moneytreeRewardLst::confirm() {
  // The popup stays on screen for 0.2 seconds after the first press, so later presses in that time
  // must do nothing.
  if (closing_) return;
  if (p_.isPreview) pending_.clear();
  doClose();
}

// Applies the totals at once rather than after the animation, so they do not depend on the popup
// living to the end of its fade. The removal waits 0.2 seconds, as long as the fade and the
// shrinking take.
void moneytreeRewardLst::doClose() {
  closing_ = true;
  // Every kind reaches the totals: items with their gain event, coins,
  // diamonds, stamina and the other currencies alike.
  for (const nlohmann::json& rec : pending_)
    if (Player) Player->setEncourage(rec, true);
  pending_.clear();
  for (auto& child : getChildren()) child->runAction(FadeOut::create(0.2));
  if (panel_) panel_->runAction(ScaleTo::create(0.2, 0.0f));
  runAction(Sequence::create(DelayTime::create(0.2), RemoveSelf::create()));
  if (Audio) Audio->playEffByKey("bd_box_close", this);
}

}  // namespace orv::app::moneytree
