/*
 * Builds a tile of the PvP hub and answers its touches. create first takes the tile's description
 * from getProp, then draws it, then attaches the touch listener; initUI needs the open flag
 * already set. setData may be called again and again: it asks the mode's model for the current
 * count, while the open flag stays as it was at building. A release goes through onTouch, which
 * either runs the stored action or shows the lock text.
 */
#include "app/uitab/arenaEntrance/arenaItem.h"

#include <algorithm>

#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

// No model and a model without a count yet both give the empty state, which setData turns into 0.
ArenaLeftCount arenaLeft() {
  if (!arenaM) return std::monostate{};
  const auto& n = arenaM->getData().chlgNum;
  return n ? ArenaLeftCount(*n) : ArenaLeftCount(std::monostate{});
}

ArenaLeftCount peerlessLeft() {
  if (!wushuangM) return std::monostate{};
  return wushuangM->getLeftChlgN();
}

ArenaLeftCount skyLeft() {
  if (!skyM) return std::monostate{};
  auto n = skyM->getLeftChlgN();
  // Text is tested first and anything else is read as a number, so the model's variant must hold
  // one of these two.
  if (auto* text = std::get_if<std::string>(&n)) return *text;
  return std::get<int64_t>(n);
}

}  // namespace

// The screen is held weakly, so a tile does not keep it alive; it is locked only to show a toast.
arenaItem::arenaItem(std::weak_ptr<UIControl> owner, int index) : owner_(std::move(owner)), index_(index) {}

std::shared_ptr<arenaItem> arenaItem::create(const uiArenaEntranceController& controller, int index) {
  // Accepts 1 to 3; for 0 or 4 the caller gets null and must check for it.
  if (index < 1 || index > kCount) {
    logError("arenaItem: no hub tile has the index %d", index);
    return nullptr;
  }
  auto item = make<arenaItem>(controller.uiCPtr(), index);
  item->prop_ = getProp(index);
  item->initUI(index);
  item->initTouchEvent();
  // The argument is passed by value, so writing the field back from itself keeps the action. Later
  // calls can replace it.
  item->setTouchEvent(item->prop_.touchEvent);
  return item;
}

bool arenaItem::getOpenFlag(int buildId) {
  if (buildId == EBK_Arena) return true;
  if (buildId != EBK_AlArena) return false;
  const auto* row = props::buildopenprop().getProp(EBK_AlArena);
  if (!row) {
    logError("arenaItem: the feature-unlock table has no peerless row; its tile stays closed");
    return false;
  }
  // The unlock level itself counts as open: with OpenLevel 30, level 29 is closed and 30 is open.
  // Without a Player the tile is closed.
  return Player && Player->getLvl() >= row->OpenLevel;
}

// With OpenLevel 30 and untranslated texts this gives "战队等级30级开放无双战场". An empty result makes
// showLockText show nothing.
std::string arenaItem::peerlessLockText() {
  const auto* row = props::buildopenprop().getProp(EBK_AlArena);
  if (!row) return std::string();  // the open test logged the missing row
  return getLangTxt("战队等级") + std::to_string(row->OpenLevel) + getLangTxt("级") + getLangTxt("开放无双战场");
}

// The open flag is worked out now, but the actions, counts and lock texts are stored as functions
// that look up their globals when called, so they follow later changes in the models. An index
// outside the three tiles yields a closed description with no functions.
ArenaItemProp arenaItem::getProp(int index) {
  ArenaItemProp p;
  switch (index) {
    case kArena:
      p.openFlag = getOpenFlag(EBK_Arena);
      p.touchEvent = [] {
        if (MenuM) MenuM->clickArena();
      };
      p.leftCount = arenaLeft;
      break;
    case kPeerless:
      p.openFlag = getOpenFlag(EBK_AlArena);
      p.touchEvent = [] {
        if (MenuM) MenuM->clickWushuang();
      };
      p.leftCount = peerlessLeft;
      p.lockText = peerlessLockText;
      break;
    case kSky:
      p.openFlag = false;  // the sky battlefield is not open to players yet
      p.touchEvent = [] {
        if (MenuM) MenuM->clickSky();
      };
      p.leftCount = skyLeft;
      p.lockText = [] { return getLangTxt("战场正在建设中，尚未开放，敬请期待"); };
      break;
    default: break;
  }
  return p;
}

// The picture, animation and glow are children of the plate, so scaling the plate on a press
// shrinks them together. The count and title hang on the tile itself and keep their size. With a
// plate 200 high the glow's centre is at y = 140, the title's at 166 and the count's at -20, below
// the tile's own area.
void arenaItem::initUI(int index) {
  const std::string i = std::to_string(index);
  bg_ = ui::ImageView::create(kBg);
  const Size size = bg_->getContentSize();
  setContentSize(size);
  setAnchorPoint({0.5f, 0.5f});
  bg_->setAnchorPoint({0.5f, 0.5f});  // it shrinks about its middle
  bg_->setPosition(size.width / 2, size.height / 2);
  addChild(bg_, 0);

  picture_ = ui::ImageView::create(kPicturePrefix + i + ".png");
  picture_->setAnchorPoint({0.5f, 0.5f});
  picture_->setPosition(size.width / 2, size.height / 2);
  bg_->addChild(picture_, 1);

  const std::string anim = kAnimPrefix + i;
  arm_ = MyArm::newArm(anim, std::string(kAnimDir));
  arm_->setPosition(size.width / 2, size.height / 2);
  arm_->play(anim, MaxLoopNum);
  bg_->addChild(arm_, 2);

  // Decided once: a tile built closed has no glow, so glow_ must be tested before use.
  if (prop_.openFlag) {
    glow_ = MyArm::newArm(std::string(kGlow), std::string(kGlowDir));
    glow_->setPosition(size.width / 2, size.height / 2 + kGlowRise);
    glow_->play(std::string(kGlowClip), MaxLoopNum);
    bg_->addChild(glow_, 3);
  }

  count_ = MyLabel::newOutline(std::string(), kCountSize);
  count_->setPosition(size.width / 2, -kCountGap);
  addChild(count_, 4);

  // The mode's name across the tile's top, as the feature table names it.
  const auto* row = props::buildopenprop().getProp(buildIdOf(index));
  // A feature missing from the table leaves the title empty, but the tile is still built.
  title_ = MyLabel::newOutline(row ? row->Name.pick() : std::string(), kTitleSize);
  title_->setPosition(size.width / 2, size.height - kTitleGap);
  addChild(title_, 5);
}

int arenaItem::buildIdOf(int index) {
  switch (index) {
    case kArena: return EBK_Arena;
    case kPeerless: return EBK_AlArena;
    case kSky: return EBK_SkyArena;
    default: return 0;
  }
}

void arenaItem::initTouchEvent() {
  setTouchEnabled(true);
  setSwallowTouches(true);
  // The tile owns this listener, so a strong pointer here would make the tile keep itself alive.
  std::weak_ptr<arenaItem> self = std::static_pointer_cast<arenaItem>(shared_from_this());
  addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    if (auto me = self.lock()) me->onTouch(phase);
  }));
}

void arenaItem::setTouchEvent(std::function<void()> fn) { prop_.touchEvent = std::move(fn); }

// Began and Canceled change only the plate's scale, and other phases such as a move leave it as it
// is. Ended alone is enough to act, so a caller need not send Began first.
bool arenaItem::onTouch(ui::TouchEventType phase) {
  switch (phase) {
    case ui::TouchEventType::Began: bg_->setScale(kPressScale); return false;
    case ui::TouchEventType::Canceled: bg_->setScale(1); return false;
    case ui::TouchEventType::Ended: break;
    default: return false;
  }
  bg_->setScale(1);
  if (!prop_.openFlag) {
    showLockText();
    return false;
  }
  // The action may close the hub and with it this tile.
  auto keep = shared_from_this();
  if (prop_.touchEvent) prop_.touchEvent();
  return true;
}

void arenaItem::showLockText() {
  const std::string text = prop_.lockText ? prop_.lockText() : std::string();
  if (text.empty()) return;
  auto owner = owner_.lock();
  // The locked pointer lives until the toast call returns, so the raw pointer stays valid during
  // it; it is null if the screen has gone.
  showToast(text, owner.get());
}

// Closing the look greys the plate, blanks the count and pauses the animation. Opening it does not
// bring the count back; that takes a setData call.
void arenaItem::setItemEnabled(bool flag) {
  if (flag) {
    if (MyShaderM) MyShaderM->resetDefault(bg_.get());
    arm_->resume();
    return;
  }
  if (MyShaderM) MyShaderM->setEffect(bg_.get(), SHADERE_GRAY);
  count_->setString(std::string());
  arm_->pause();
}

void arenaItem::setData() {
  ArenaLeftCount left = prop_.leftCount ? prop_.leftCount() : ArenaLeftCount{};
  // Turning the empty state into 0 leaves only text or a number, so the std::get below cannot
  // throw.
  if (std::holds_alternative<std::monostate>(left)) left = int64_t{0};
  if (const auto* text = std::get_if<std::string>(&left)) {
    count_->setString(*text);
  } else {
    // Negative counts are shown as 0: -2 reads "今日剩余次数: 0", while 3 reads "今日剩余次数: 3" when the
    // text is untranslated.
    const int64_t n = std::max<int64_t>(0, std::get<int64_t>(left));
    count_->setString(getLangTxt(kCountText) + std::to_string(n));
  }
  // This has to come last, because for a closed tile it clears the count that was just written.
  setItemEnabled(prop_.openFlag);
}

}  // namespace orv::app
