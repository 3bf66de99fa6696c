/*
 * Draws a bar with two faces, open and closed, and a separate panel of link rows above them.
 * Campaign and task events reach mainRefresh or dailyRefresh; each replaces its own entry and then
 * has layOut write both entries into pooled rows. layOut also works out stretch_, the horizontal
 * scale that lets the open face hold the longest row, and toggle animates the face to that scale.
 * Listeners and touch callbacks hold the bar weakly, so none of them keeps it alive.
 */
#include "app/uitab/maincity/shortcut/ShortcutUI.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/TaskEvents.h"
#include "app/models/task/TaskM.h"
#include "app/models/task/taskObj.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/maincity/shortcut/LinkLabel.h"
#include "app/uitab/task/gotoDefine.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int kBarDailyKind = 3;
constexpr float kBarFoldIn = 5, kBarUnfoldX = 25, kBarStripW = 20, kBarStripH = 70;
constexpr float kBarRowX = 5, kBarRowY = 8, kBarRowPad = 15, kBarFoldGap = 2;
constexpr double kBarGrowSecs = 0.2, kBarSettleSecs = 0.1, kBarFoldSecs = 0.1;
constexpr float kBarOvershoot = 0.1f;

struct BarLook {
  Color3B title, link;
};
const BarLook kBarMainLook{{255, 190, 30}, {0, 255, 0}};
const BarLook kBarDailyLook{{255, 255, 0}, {0, 255, 234}};

// The counter gives every bar a listener key of its own ("ShortcutUI#1", "ShortcutUI#2"), so
// removing one bar's listeners leaves another's in place.
std::string barKey() {
  static uint64_t n = 0;
  return "ShortcutUI#" + std::to_string(++n);
}

// Runs `fn` on the end of a touch on `w`, while the bar lives.
void onBarRelease(ui::Widget& w, std::weak_ptr<Node> bar, std::function<void(ShortcutUI&)> fn) {
  w.setTouchEnabled(true);
  // The widget that stores this listener sits inside the bar, so a shared pointer here would make
  // a cycle and the bar would never be freed.
  w.addTouchEventListener([bar, fn](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<ShortcutUI>(bar.lock())) fn(*me);
  });
}

// A counted task is complete as soon as its count reaches the maximum, even while isOk is still
// false: 5 of 5 is complete, 4 of 5 is not.
bool taskComplete(taskObj& task) { return task.isOk() || (task.isPer() && task.getPerCount() >= task.getMaxCount()); }

}  // namespace

ShortcutUI::ShortcutUI() { setName("ShortcutUI"); }

ShortcutUI::~ShortcutUI() { removeListen(); }

std::shared_ptr<ShortcutUI> ShortcutUI::create(bool withMainLine) {
  auto bar = make<ShortcutUI>();
  bar->withMainLine_ = withMainLine;
  // build and listen use weak_from_this, so they need the shared owner made above and cannot run
  // in the constructor. Both refreshes come before toggle, because the opening animation is built
  // from the stretch_ they leave.
  bar->build();
  bar->listen();
  bar->mainRefresh();
  bar->dailyRefresh();
  bar->toggle(1);
  return bar;
}

std::shared_ptr<ShortcutUI> ShortcutUI::mountOn(Node& layer, float screenHeight, int zOrder, bool withMainLine) {
  auto bar = create(withMainLine);
  bar->setPosition(kCityX, screenHeight - kCityBelowTop);
  layer.addChild(bar, zOrder);
  return bar;
}

void ShortcutUI::build() {
  setContentSize({kBaseWidth, kPanelH});
  std::weak_ptr<Node> weak = weak_from_this();

  openFace_ = ui::Layout::create();
  openFace_->setName("openFace");
  // Anchored at its left edge, the face grows to the right and folds back to the left when its X
  // scale changes.
  openFace_->setAnchorPoint({0, 0.5f});
  openFace_->setPosition(0, kPanelH / 2);
  Size bg;
  for (int i = 0; i < 2; ++i) {
    auto pic = ui::ImageView::create(kOpenBg);
    pic->setAnchorPoint({0, 0});
    openFace_->addChild(pic);
    bg = pic->getContentSize();
  }
  openFace_->setContentSize(bg);
  foldBtn_ = ui::ImageView::create(kFoldBtn);
  foldBtn_->setName("foldButton");
  foldBtn_->setAnchorPoint({0.5f, 0.5f});
  foldBtn_->setPosition(bg.width - kBarFoldIn, bg.height / 2);
  openFace_->addChild(foldBtn_, 1);
  onBarRelease(*foldBtn_, weak, [](ShortcutUI& me) { me.toggle(0); });
  // A bare layout, 20 by 70 and centred on the fold button, lies over it so that a touch just
  // beside the button folds the bar too.
  auto strip = ui::Layout::create();
  strip->setName("foldStrip");
  strip->setContentSize({kBarStripW, kBarStripH});
  strip->setAnchorPoint({0.5f, 0.5f});
  strip->setPosition(bg.width - kBarFoldIn, bg.height / 2);
  openFace_->addChild(strip, 2);
  onBarRelease(*strip, weak, [](ShortcutUI& me) { me.toggle(0); });
  addChild(openFace_, 0);

  closedFace_ = ui::Layout::create();
  closedFace_->setName("closedFace");
  closedFace_->setAnchorPoint({0, 0.5f});
  closedFace_->setPosition(0, kPanelH / 2);
  auto closedBg = ui::ImageView::create(kClosedBg);
  closedBg->setAnchorPoint({0, 0});
  closedFace_->addChild(closedBg);
  closedFace_->setContentSize(closedBg->getContentSize());
  onBarRelease(*closedBg, weak, [](ShortcutUI& me) { me.toggle(1); });
  auto unfold = ui::ImageView::create(kUnfoldBtn);
  unfold->setName("unfoldButton");
  unfold->setAnchorPoint({0.5f, 0.5f});
  unfold->setPosition(kBarUnfoldX, closedBg->getContentSize().height / 2);
  closedFace_->addChild(unfold, 1);
  onBarRelease(*unfold, weak, [](ShortcutUI& me) { me.toggle(1); });
  closedFace_->setVisible(false);
  addChild(closedFace_, 0);

  // The panel is a sibling of the open face, not its child, so stretching the face does not
  // distort the texts.
  panel_ = ui::Layout::create();
  panel_->setName("entries");
  panel_->setContentSize({kPanelW, kPanelH});
  addChild(panel_, 3);
}

void ShortcutUI::listen() {
  // A filled key_ means the bar is already registered. Without a notification centre the key stays
  // empty, so a later call can still register.
  if (!ObjNotificationM || !key_.empty()) return;
  key_ = barKey();
  std::weak_ptr<Node> weak = weak_from_this();
  // The stored listener copies the weak pointer and the method pointer; the references taken by
  // this helper do not outlive listen.
  auto on = [&](std::string_view event, void (ShortcutUI::*fn)()) {
    ObjNotificationM->addEventListener(
        event,
        [weak, fn](EventData*) {
          if (auto me = std::static_pointer_cast<ShortcutUI>(weak.lock())) ((*me).*fn)();
        },
        ListenerKey(key_));
  };
  on(INSTANCE_UPDATA, &ShortcutUI::mainRefresh);
  on(TASK_UPDATA, &ShortcutUI::dailyRefresh);
  on(TASK_PASSTODAY_UPDATE, &ShortcutUI::dailyRefresh);
}

void ShortcutUI::removeListen() {
  // The key is cleared at the end, so the owner can call this first and the destructor's call then
  // does nothing.
  if (key_.empty()) return;
  if (ObjNotificationM)
    for (auto event : {INSTANCE_UPDATA, TASK_UPDATA, TASK_PASSTODAY_UPDATE})
      ObjNotificationM->removeEventListener(event, ListenerKey(key_));
  key_.clear();
}

void ShortcutUI::mainRefresh() {
  stage_ = withMainLine_ ? findMainLineStage() : std::nullopt;
  mainLine_.reset();
  if (stage_) {
    // The tap works on its own copy of the stage, so it opens the stage this entry names whatever
    // stage_ holds later.
    MainLineStage stage = *stage_;
    mainLine_ = Entry{Kind::MainLine, getLangTxt("主线") + ": ", stage.name, [stage] { goToMainLineStage(stage); }};
  }
  layOut();
}

void ShortcutUI::dailyRefresh() {
  dailyLine_.reset();
  TaskModel::TaskPtr chosen;
  if (TaskM)
    for (const auto& task : TaskM->getTaskObjsByKind(kBarDailyKind)) {
      // Tasks without a go-to event are passed over, since a tap on them would have nowhere to
      // lead.
      if (!task || !task->getGotoEvent() || taskComplete(*task)) continue;
      if (!chosen) {
        chosen = task;
        continue;
      }
      const int lvl = task->getPorp().NeedPlayerLvl, best = chosen->getPorp().NeedPlayerLvl;
      if (lvl < best || (lvl == best && task->getLineID() < chosen->getLineID())) chosen = task;
    }
  if (chosen) {
    std::string content = chosen->getTitle();
    if (chosen->isPer())
      content += langMarks("（") + std::to_string(chosen->getPerCount()) + "/" + std::to_string(chosen->getMaxCount()) + langMarks("）");
    // The city is looked up at the time of the tap, through a weak reference; if it is gone the
    // tap does nothing.
    dailyLine_ = Entry{Kind::Daily, getLangTxt("日常") + ": ", content, [chosen] {
                         auto city = screenGlobals().MaincityUIC.lock();
                         if (city) gotoDefine::run(*chosen, city.get());
                       }};
  }
  layOut();
}

void ShortcutUI::layOut() {
  if (!panel_) return;
  setVisible(true);
  // The pointers lead into the two optionals, which must not be reassigned before this function
  // ends. The daily entry takes row 0, the lower one.
  std::vector<const Entry*> entries;
  if (dailyLine_) entries.push_back(&*dailyLine_);
  if (mainLine_) entries.push_back(&*mainLine_);
  // Every pooled row is detached first, and the loop below puts back just those in use; rows_
  // keeps the others alive for later.
  for (auto& row : rows_) row.panel->removeFromParent();
  shown_ = entries.size();
  // The fold button and its strip stand at the open face's right end and
  // stretch with it; the rows, touch targets of their own, end short of them.
  const float faceW = openFace_ ? openFace_->getContentSize().width : kBaseWidth;
  const float foldHalf = std::max(foldBtn_ ? foldBtn_->getContentSize().width : 0.0f, kBarStripW) / 2;
  // With a face 255 wide and a half width of 10 this is (255 - 5 - 10) / 255, about 0.941.
  const float foldShare = (faceW - kBarFoldIn - foldHalf) / faceW;  // the fold's left edge, per unit of width
  // Starting from the base width keeps stretch_ at 1 or more, so short texts never shrink the
  // face.
  float widest = kBaseWidth;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = *entries[i];
    if (i == rows_.size()) {
      Row row;
      row.panel = ui::Layout::create();
      row.panel->setName("entry" + std::to_string(i + 1));
      row.title = MyLabel::create("", kFontSize, Color3B::white());
      row.title->setAnchorPoint({0, 0});
      row.panel->addChild(row.title);
      row.link = linkLabel::create(kFontSize, Color3B::white());
      row.panel->addChild(row.link);
      std::weak_ptr<Node> weak = weak_from_this();
      row.panel->setTouchEnabled(true);
      // The listener keeps the row's index, not its entry, because a pooled row serves different
      // entries over time.
      row.panel->addTouchEventListener([weak, i](ui::Widget&, ui::TouchEventType phase) {
        if (phase != ui::TouchEventType::Ended) return;
        if (auto me = std::static_pointer_cast<ShortcutUI>(weak.lock())) me->tapRow(i);
      });
      rows_.push_back(std::move(row));
    }
    Row& row = rows_[i];
    const BarLook& look = e.type == Kind::MainLine ? kBarMainLook : kBarDailyLook;
    row.title->setString(e.title);
    row.title->setTextColor({look.title.r, look.title.g, look.title.b, 255});
    linkLabel::set(*row.link, e.content, look.link);
    // The link starts where the title ends, so the title's text has to be set before its width is
    // read here.
    row.link->setPosition(row.title->getContentSize().width, 0);
    row.tap = e.clickFunc;
    // The row holds its title and link whole, however long the link.
    const float texts = row.title->getContentSize().width + row.link->getContentSize().width;
    // The last term turns the texts' width back into a face width that leaves room for the fold
    // button. With the share of 0.941, texts 260 wide need 267 / 0.941, about 283.7, more than the
    // 275 from the padding. The row then gets 283.7 * 0.941 - 2 - 5, again 260.
    widest = std::max({widest, texts + kBarRowPad, (kBarRowX + texts + kBarFoldGap) / foldShare});
    // Two rows stand at heights 8 and 38; a single one is moved to (70 - 30) / 2 + 4 = 24 below.
    row.panel->setPosition(kBarRowX, static_cast<float>(i) * kRowH + kBarRowY);
    panel_->addChild(row.panel);
  }
  // The rows are sized in a second pass because widest is final only after every text has been
  // measured; all get the same width.
  for (size_t i = 0; i < entries.size(); ++i)
    rows_[i].panel->setContentSize({widest * foldShare - kBarFoldGap - kBarRowX, kRowH});
  // A single entry stands in the middle of the panel's height.
  if (entries.size() == 1) rows_[0].panel->setPosition(kBarRowX, (kPanelH - kRowH) / 2 + 4);
  stretch_ = widest / kBaseWidth;
  // A running animation is left alone, as its last step applies the newest stretch_. A folded bar
  // picks the value up when it next opens.
  if (openFace_ && open_ && openFace_->getNumberOfRunningActions() == 0) openFace_->setScaleX(stretch_);
  if (entries.empty()) setVisible(false);
}

void ShortcutUI::toggle(int state) {
  if (!openFace_ || !closedFace_ || !panel_) return;
  // Without this, a fold still under way could reach its Hide step and hide the face that is just
  // being opened.
  openFace_->stopAllActions();
  if (state == 1) {
    open_ = true;
    closedFace_->setVisible(false);
    openFace_->setVisible(true);
    foldBtn_->setVisible(false);
    panel_->setVisible(false);
    openFace_->setScaleX(0);
    std::weak_ptr<Node> weak = weak_from_this();
    // With a stretch of 1 the face grows from 0 to 1.1 in 0.2 seconds and settles at 1 in another
    // 0.1. The fold button and the rows stay hidden until then.
    openFace_->runAction(Sequence::create(ScaleTo::create(kBarGrowSecs, stretch_ + kBarOvershoot, 1.0f),
                                          ScaleTo::create(kBarSettleSecs, stretch_, 1.0f), CallFunc::create([weak] {
                                            auto me = std::static_pointer_cast<ShortcutUI>(weak.lock());
                                            if (!me || !me->open_) return;
                                            // The scales above were fixed when the animation
                                            // began; a refresh since then may have changed
                                            // stretch_.
                                            me->openFace_->setScaleX(me->stretch_);
                                            me->foldBtn_->setVisible(true);
                                            me->panel_->setVisible(true);
                                          })));
    return;
  }
  open_ = false;
  // The rows vanish at once, while the open face shrinks from whatever scale it has reached and
  // the closed face already shows.
  panel_->setVisible(false);
  openFace_->runAction(Sequence::create(ScaleTo::create(kBarFoldSecs, 0.0f, 1.0f), Hide::create()));
  closedFace_->setVisible(true);
}

void ShortcutUI::tapRow(size_t i) {
  // Rows beyond shown_ stay in the pool with their old taps, so the index is checked against both
  // counts.
  if (i >= shown_ || i >= rows_.size()) return;
  // A copy: the tap may refresh the bar and replace the row's own.
  auto tap = rows_[i].tap;
  if (tap) tap();
}

}  // namespace orv::app
