/*
 * Turns a reward payload into a pop-up and credits the rewards once it is confirmed. create() only
 * parses the records into rewards_; doInit() builds the panel with one row per reward, and the
 * button's release runs confirm(), which posts the event, hands the records to Player and starts
 * the closing animation that ends in the box removing itself. panel_ guards against a second build
 * and confirmed_ against a second confirmation.
 */
#include "app/uitab/mine/mineAwardBox.h"

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "app/models/mine/MineRecords.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {
namespace {

constexpr const char* kFrame = "res/common/texture/background/bg_2.png";
constexpr const char* kBack = "res/common/texture/background/bg_37.png";
constexpr const char* kTitleBar = "res/common/texture/background/bg_38.png";
constexpr const char* kContent = "res/common/texture/background/bg_36.png";
constexpr const char* kFlower = "res/common/texture/flower_2.png";
constexpr float kTitleSize = 26, kRowSize = 22;
constexpr int kPanelActions = 0x6d41;

// An inclusive range over the enum: a kind outside these two ends still gets a row with its
// amount, but no icon.
bool knownKind(int kind) { return kind >= ERK_Coin && kind <= ERK_SkyCoin; }

// A plate stretched to `size`, placed by its middle as the box lays it out
// (a widget stands on its bottom left otherwise).
std::shared_ptr<engine::ui::ImageView> picture(const char* path, engine::Size size) {
  auto img = engine::ui::ImageView::create(path);
  img->setScale9Enabled(true);
  img->setContentSize(size);
  img->setAnchorPoint({0.5f, 0.5f});
  return img;
}

// Every node of the box fades with it.
void fadeAll(engine::Node& node, double seconds) {
  // The fade is started on each node separately, so the walk goes down the whole tree. The node
  // passed in is not faded itself, only what lies below it.
  for (const auto& c : node.getChildren()) {
    c->runAction(engine::FadeOut::create(seconds));
    fadeAll(*c, seconds);
  }
}

}  // namespace

std::shared_ptr<mineAwardBox> mineAwardBox::create(nlohmann::json payload, std::weak_ptr<UIControl> uiC) {
  auto box = engine::make<mineAwardBox>();
  box->uiC_ = std::move(uiC);
  box->readRewards(payload);
  return box;
}

void mineAwardBox::readRewards(const nlohmann::json& payload) {
  if (!payload.is_object()) return;
  ServerFieldReader r("mine reward box");
  auto idx = r.whole(payload, "Idx", 0, INT64_MAX / 2);
  // Whether idx_ is set decides which event confirm() posts, so a payload without a usable Idx is
  // handled as a rob.
  if (idx.present()) idx_ = *idx.value;
  const nlohmann::json lst = mine::readEncLst(r.object(payload, "data"), r);
  for (const nlohmann::json& e : lst["EncInfo"]) {
    Reward w;
    // Each field falls back on its own: an ID that does not read leaves kind 0, yet the reward
    // keeps its row and its record is still applied.
    w.kind = static_cast<int>(r.whole(e, "ID", 1, INT32_MAX).valueOr(0));
    w.gained = r.whole(e, "Param1", INT64_MIN / 2, INT64_MAX / 2).valueOr(0);
    if (auto g = r.whole(e, "Param2", 0, INT32_MAX); g.present()) w.goodsId = *g.value;
    if (auto t = r.whole(e, "CurValue", INT64_MIN / 2, INT64_MAX / 2); t.present()) w.total = *t.value;
    // Kept whole because applyRewards() passes it to Player unchanged; the rows are built from the
    // parsed kind, gained and goodsId.
    w.record = e;
    rewards_.push_back(std::move(w));
  }
  r.logFaults();
}

void mineAwardBox::doInit() {
  if (panel_) return;
  veilScreen(*this, kBackdropOpacity);
  const engine::Size screen = getContentSize();

  panel_ = engine::make<engine::ui::Layout>();
  panel_->setContentSize({kWidth, kHeight});
  panel_->setAnchorPoint({0.5f, 0.5f});
  panel_->setPosition({screen.width / 2, screen.height / 2});
  addChild(panel_);
  auto back = picture(kBack, {kWidth - 16, kHeight - 16});
  back->setPosition({kWidth / 2, kHeight / 2});
  // The negative orders keep the back and then the frame beneath everything else on the panel,
  // which is added at 0 or above.
  panel_->addChild(back, -2);
  auto frame = picture(kFrame, {kWidth, kHeight});
  frame->setPosition({kWidth / 2, kHeight / 2});
  panel_->addChild(frame, -1);

  // The title between two flowers, the left one mirrored.
  auto bar = picture(kTitleBar, {kWidth - 40, 50});
  bar->setPosition({kWidth / 2, kHeight - 40});
  panel_->addChild(bar);
  auto title = engine::ui::Text::create(getLangTxt(kTitle), "", kTitleSize);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(bar->getPosition());
  panel_->addChild(title, 1);
  // Measured from the title so that a longer text pushes the flowers outward: a title 100 wide
  // gives a gap of 90, with the flowers at 135 and 315.
  const float flowerGap = title->getContentSize().width / 2 + 40;
  for (const float side : {-1.0f, 1.0f}) {
    auto flower = engine::ui::ImageView::create(kFlower);
    flower->setAnchorPoint({0.5f, 0.5f});
    flower->setScale(0.7f);
    if (side < 0) flower->setScaleX(-0.7f);
    flower->setPosition({kWidth / 2 + side * flowerGap, kHeight - 40});
    panel_->addChild(flower, 1);
  }

  // The rewards, one row each, in a list that scrolls and bounces.
  const engine::Size area{kWidth - 60, kListHeight};
  auto content = picture(kContent, area);
  content->setPosition({kWidth / 2, kHeight / 2 + 5});
  panel_->addChild(content);
  auto list = engine::make<engine::ui::ListView>();
  list->setDirection(engine::ui::ScrollView::Direction::Vertical);
  list->setBounceEnabled(true);
  list->setContentSize({area.width - 20, area.height - 10});
  list->setAnchorPoint({0.5f, 0.5f});
  list->setPosition(content->getPosition());
  panel_->addChild(list, 1);
  for (const Reward& w : rewards_) {
    auto row = engine::make<engine::ui::Layout>();
    row->setContentSize({area.width - 20, kCellHeight});
    float x = 20;
    if (knownKind(w.kind)) {
      EncRecord enc;
      enc.ID = w.kind;
      enc.Param1 = w.gained;
      enc.Param2 = w.goodsId.value_or(0);
      auto icon = EncImg::create(enc);
      const float h = icon->getContentSize().height;
      // Fits the icon to a height of 65, so one 130 high is halved. The check avoids a division by
      // zero for an icon without a size.
      if (h > 0) icon->setScale(kCellWidth / h);
      icon->setAnchorPoint({0, 0.5f});
      icon->setPosition({x, kCellHeight / 2});
      row->addChild(icon);
      // The label starts at 100 after an icon (20 + 65 + 15) and at 20 without one. The step is
      // fixed and does not follow the icon's real width.
      x += kCellWidth + 15;
    }
    std::string text = "X" + std::to_string(w.gained);
    if (w.kind == ERK_Item && w.goodsId) {
      std::shared_ptr<Goods> goods = BagM ? BagM->getObjById(*w.goodsId) : nullptr;
      // Goods the bag does not hold are created from their id here just to read the name. Without
      // a name the row keeps the plain amount, such as "X5".
      if (!goods) goods = Bag::newObj(*w.goodsId);
      if (goods && !goods->getName().empty()) text = goods->getName() + " X" + std::to_string(w.gained);
    }
    auto label = engine::ui::Text::create(text, "", kRowSize);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0.5f});
    label->setPosition({x, kCellHeight / 2});
    row->addChild(label);
    rowTexts_.push_back(text);
    list->pushBackCustomItem(row);
  }

  NineEnabledButton::Events events;
  // The lambda captures this, so it is tied to the box's life token.
  events.ended = guarded(alive_, [this](engine::ui::Widget&, engine::ui::TouchEventType) { confirm(); });
  confirm_ = NineEnabledButton::create(kit::kDialogButton.withSize({130, 46}), getLangTxt("确  定"), events);
  confirm_->setPosition({kWidth / 2, 42});
  panel_->addChild(confirm_, 2);

  // Starts from nothing, overshoots to 1.2 and settles at 1.0, 0.3 seconds in all.
  panel_->setScale(0);
  auto open = engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.1, 1.0f));
  open->setTag(kPanelActions);
  panel_->runAction(std::move(open));
}

void mineAwardBox::confirm() {
  if (confirmed_) return;
  // Set before the event goes out, so a listener that leads back into confirm() finds it already
  // done.
  confirmed_ = true;
  if (confirm_) confirm_->setTouchEnabled(false);
  if (Audio) Audio->playEffByKey("bd_box_close", soundOwnerOf(screenRefOf(uiC_.lock().get())));
  if (ObjNotificationM) {
    // Posted before doClose() applies the rewards: a listener that runs during the post still sees
    // the player's old totals.
    if (idx_) ObjNotificationM->postEvent(MINE_FINISH, EventData{{"Idx", *idx_}});
    else ObjNotificationM->postEvent(MINE_PLUNDER_ENC);
  }
  doClose();
}

void mineAwardBox::applyRewards() const {
  if (!Player) return;
  for (const Reward& w : rewards_) Player->setEncourage(w.record);
}

void mineAwardBox::doClose() {
  // The opening animation may still be running and would compete with the closing one for the
  // panel's scale.
  if (panel_) panel_->stopAllActions();
  applyRewards();
  // confirm() may be called on a box that doInit() never built: the rewards are applied all the
  // same, and with nothing to animate it leaves its parent at once.
  if (!panel_) {
    removeFromParent();
    return;
  }
  constexpr double kCloseSeconds = 0.2;
  fadeAll(*this, kCloseSeconds);
  panel_->runAction(engine::ScaleTo::create(kCloseSeconds, 0.0f));
  // Runs on the box, not the panel, and waits as long as the fade and the shrink last, so the
  // removal does not cut them short.
  runAction(engine::Sequence::create(engine::DelayTime::create(kCloseSeconds), engine::RemoveSelf::create()));
}

std::vector<std::string> mineAwardBox::rowTexts() const { return rowTexts_; }

}  // namespace orv::app::mineUi
