/*
 * Runs the single busy spinner as two nodes on the running scene: an invisible blocker that takes
 * touches at once, and a group holding the panel, which appears after a delay. The static methods
 * share one SpinnerState, and show() closes the previous spinner before filling it anew. Replies,
 * tickets and the time-out all end in hide(), which removes both nodes.
 */
#include "app/uitab/common/MumPanel.h"

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"

namespace orv::app {
namespace {

// The scene owns the nodes and this state only watches them, so a scene that goes away can take
// them along. msgID and lastTicket outlive a showing; the other fields describe the current one.
struct SpinnerState {
  int msgID = 0;
  bool shown = false;
  MumPanel::Ticket ticket = 0;
  MumPanel::Ticket lastTicket = 0;
  std::weak_ptr<engine::Node> mpLayer;
  std::weak_ptr<engine::Node> layoutDisableTouch;
  std::weak_ptr<MumPanel> panel;
};

SpinnerState& state() {
  static SpinnerState s;
  return s;
}

}  // namespace

std::string MumPanel::defaultText() { return getLangTxt("正在连接网络") + "..."; }

MumPanel::MumPanel() {
  engine::Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);
  panel_ = engine::ui::ImageView::create(kit::kBg29);
  panel_->setScale9Enabled(true);
  panel_->setAnchorPoint({0.5f, 0.5f});
  panel_->setContentSize({100, 100});
  addChild(panel_);
  bg_ = engine::ui::ImageView::create(kit::kFlowerBg);
  bg_->setAnchorPoint({0.5f, 0.5f});
  addChild(bg_);
  img_ = engine::ui::ImageView::create(kit::kFlower);
  img_->setAnchorPoint({0.5f, 0.5f});
  addChild(img_);
  label_ = BaseLabel::create();
  label_->setFontSize(static_cast<float>(config().FONT_SIZE_1));
  label_->setColor(kTextColor);
  addChild(label_);
  // Comes last because setText() places all four children and so needs them to exist, with the
  // label's font already set.
  setText(defaultText());
}

void MumPanel::setText(const std::string& text) {
  engine::Size screen = screenSize();
  float cx = screen.width / 2, cy = screen.height / 2;
  label_->setString(text);
  float bgW = bg_->getContentSize().width, labelW = label_->getWidth();
  float total = bgW + labelW + kTextGap;
  // Centres flower, gap and text as one group. On a screen 960 wide with a 60 wide flower
  // background and a 200 wide text, total is 270, flowerX is 375 and the text's centre is 515, so
  // the group runs from 345 to 615 around 480.
  float flowerX = cx - total / 2 + bgW / 2;
  bg_->setPosition(flowerX, cy);
  img_->setPosition(flowerX, cy);
  label_->setPosition(flowerX + bgW / 2 + kTextGap + labelW / 2, cy);
  panel_->setPosition(cx, cy);
  panel_->setContentSize({total + 20, label_->getHeight() + 20});
}

MumPanel::Ticket MumPanel::show(std::optional<int> msgID, std::optional<double> seconds,
                                std::optional<std::string> text) {
  // The old spinner goes first, even if the scene check below then fails; otherwise its nodes
  // would be left behind when the handles are overwritten.
  if (state().shown) hide();
  engine::Scene* scene = runningScene();
  if (!scene) {
    logError("MumPanel.show: no running scene to block");
    return 0;
  }
  // The blocker swallows touches from this moment; the panel shows later.
  auto blocker = engine::ui::Layout::create();
  blocker->setContentSize(screenSize());
  blocker->setTouchEnabled(true);
  scene->addChild(blocker);

  auto panel = engine::make<MumPanel>();
  panel->setVisible(false);
  panel->runAction(engine::Sequence::create(engine::DelayTime::create(kShowDelay), engine::Show::create()));
  auto group = engine::Layer::create();
  scene->addChild(group, kGroupDepth);
  group->addChild(panel);
  // 45 degrees every 0.1 s makes a full turn in 0.8 s, in visible jumps rather than a smooth spin.
  panel->img_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kTurnInterval), engine::RotateBy::create(0, kTurnDegrees))));

  SpinnerState& s = state();
  s.shown = true;
  // Counting up before use makes the first ticket 1, which leaves 0 free to mean none.
  s.ticket = ++s.lastTicket;
  s.msgID = msgID.value_or(0);
  s.mpLayer = group;
  s.layoutDisableTouch = blocker;
  s.panel = panel;
  // The time-out goes with the group when the spinner closes earlier.
  group->runAction(engine::Sequence::create(engine::DelayTime::create(seconds.value_or(kDefaultSeconds)),
                                            engine::CallFunc::create([] { hide(); })));
  if (text) panel->setText(*text);
  return s.ticket;
}

void MumPanel::hideOwn(Ticket ticket) {
  if (ticket != 0 && state().shown && state().ticket == ticket) hide();
}

void MumPanel::hide(std::optional<int> replyID) {
  SpinnerState& s = state();
  if (!s.shown) return;
  // A reply carries the request's id plus one: while waiting for request 1200, hide(1201) closes
  // the spinner and hide(1301) leaves it alone.
  if (replyID && *replyID != s.msgID + 1) return;
  s.shown = false;
  // A scene change may have taken both nodes already.
  if (auto blocker = s.layoutDisableTouch.lock()) blocker->removeFromParent();
  if (auto group = s.mpLayer.lock()) group->removeFromParent();
  s.layoutDisableTouch.reset();
  s.mpLayer.reset();
  s.panel.reset();
}

bool MumPanel::isShown() { return state().shown; }

int MumPanel::msgID() { return state().msgID; }

// The pointer is borrowed: the panel's group owns it, so it must not be kept past the next hide()
// or scene change.
MumPanel* MumPanel::current() { return state().shown ? state().panel.lock().get() : nullptr; }

// hide() leaves msgID in place so that msgID() can still name the last request; here it is cleared
// as well.
void MumPanel::reset() {
  hide();
  state().msgID = 0;
}

}  // namespace orv::app
