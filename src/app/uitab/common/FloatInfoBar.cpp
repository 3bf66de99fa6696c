/*
 * Queues ready-built bars and plays them as a chain in which each bar's own action sequence starts
 * the next bar and later removes the oldest. The add methods only build a bar and append it;
 * play() starts the chain, and showNext, animate and removeOldest then keep it going without
 * further calls. barLst_ holds both the bars on show and those still waiting, and index_ separates
 * them. The instance and its group are remembered only through weak pointers, so the scene tree
 * decides how long they live.
 */
#include "app/uitab/common/FloatInfoBar.h"

#include "app/common/LangM.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/effect/FadeEffect.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// Weak, so a scene that is destroyed takes the bars with it and the next lock() gives null instead
// of a stale node.
std::weak_ptr<FloatInfoBar> gInstance;
std::weak_ptr<Node> gGroup;

// The plate, drawn twice (one copy over the other), centred on the bar's origin.
void addPlate(ui::Layout& bar, const char* path, std::optional<Size> size) {
  for (int i = 0; i < 2; ++i) {
    auto plate = ui::ImageView::create(path);
    plate->setAnchorPoint({0.5f, 0.5f});
    Size natural = plate->getContentSize();
    if (size && natural.width > 0 && natural.height > 0)
      plate->setScale(size->width / natural.width, size->height / natural.height);
    bar.addChild(plate);
  }
  // With no size given, the bar takes that of its first child, so this has to run on an empty bar,
  // before any line or row is added.
  bar.setContentSize(size.value_or(bar.getChildren().front()->getContentSize()));
}

// A line of runs centred on the bar's origin.
void addLine(ui::Layout& bar, const std::shared_ptr<ListLabel>& line) {
  // The shift by half the width and height uses the line's final measures, so all its runs must
  // have been added before.
  line->setPosition(-line->getWidth() / 2, line->getHeight() / 2);
  bar.addChild(line);
}

RunAttr whiteRun(const char* id) {
  RunAttr a;
  a.id = id;
  a.color = Color3B::white();
  a.fontSize = FloatInfoBar::kRunFontSize;
  return a;
}

}  // namespace

// ---- the instance ----

std::shared_ptr<FloatInfoBar> FloatInfoBar::getInstance(std::optional<float> x, std::optional<float> y) {
  Size screen = screenSize();
  Vec2 at(x.value_or(screen.width / 2), y.value_or(screen.height / 2));
  Scene* scene = runningScene();
  auto inst = gInstance.lock();
  auto group = gGroup.lock();
  // The instance is reused only while the whole chain holds: it sits in the group and the group
  // sits in the running scene. Otherwise a new one is made, with an empty queue and the default
  // stay time and scale.
  if (inst && group && scene && group->getParent() == scene && inst->getParent() == group.get()) {
    inst->setPosition(at);
    return inst;
  }
  if (!scene) {
    logError("FloatInfoBar.getInstance: no running scene to show the bars on");
    return nullptr;
  }
  if (inst) inst->removeFromParent();  // it belongs to a scene that no longer runs
  if (group) group->removeFromParent();
  auto newGroup = Layer::create();
  newGroup->setName("FloatInfoBarGroup");
  scene->addChild(newGroup, kGroupDepth);
  inst = make<FloatInfoBar>();
  inst->setPosition(at);
  newGroup->addChild(inst);
  gInstance = inst;
  gGroup = newGroup;
  return inst;
}

void FloatInfoBar::hideInstance() {
  if (auto inst = gInstance.lock()) inst->removeFromParent();
  gInstance.reset();
}

// The locked pointer ends with this call, so the result is good only as long as the scene tree or
// a caller keeps the instance. Don't store it.
FloatInfoBar* FloatInfoBar::current() { return gInstance.lock().get(); }

Node* FloatInfoBar::group() { return gGroup.lock().get(); }

void FloatInfoBar::reset() {
  hideInstance();
  if (auto group = gGroup.lock()) group->removeFromParent();
  gGroup.reset();
}

// ---- the bars ----

std::string FloatInfoBar::gainText(double num) { return num > 0 ? std::string("+").append(numberText(num)) : numberText(num); }

ui::LayoutPtr FloatInfoBar::makeTextBar(const std::string& title, double num) {
  auto bar = ui::Layout::create();
  addPlate(*bar, kTextBarPlate, std::nullopt);
  auto line = ListLabel::create();
  line->addHorizontalItem(whiteRun("title"), 0, title);
  line->addHorizontalItem(whiteRun("num"), kNumGap, gainText(num));
  addLine(*bar, line);
  return bar;
}

ui::LayoutPtr FloatInfoBar::makePlainBar(const std::string& text) {
  auto bar = ui::Layout::create();
  addPlate(*bar, kPlainBarPlate, std::nullopt);
  auto line = ListLabel::create();
  line->addHorizontalItem(whiteRun("title"), 0, text);
  addLine(*bar, line);
  return bar;
}

ui::LayoutPtr FloatInfoBar::makeGainBar(const GainRecord& record, double num) {
  auto bar = ui::Layout::create();
  addPlate(*bar, kTextBarPlate, Size(kGainBarWidth, kGainBarHeight));
  const float rowH = kGainRowHeight;
  auto row = ui::Layout::create();
  bar->addChild(row);

  std::string name = record.Name_CN ? getLangTxt(*record.Name_CN) : std::string();
  // Unlike gainText, an amount of 0 or less is left out here, so such a bar shows the name alone.
  std::string suffix = num > 0 ? std::string("+").append(numberText(num)) : std::string();
  std::string text = name + suffix;

  float iconPart = 0;
  if (record.ERK_ID != 0) {
    EncRecord enc;
    enc.ID = record.ERK_ID;
    enc.Param2 = record.ID;
    enc.UseIconType = EncImg::kBareIcon;
    auto icon = EncImg::create(enc);
    Size s = icon->getContentSize();
    // An icon without a picture is dropped and leaves iconPart at 0, so the text starts at the
    // row's left edge. A picture 96 by 96 is scaled by 24 / 96 = 0.25 and takes 24 + 5 = 29.
    if (icon->hasPicture() && s.width > 0 && s.height > 0) {
      float scale = rowH / s.height;
      icon->setScale(scale);
      icon->setAnchorPoint({0, 0.5f});
      icon->setPosition(0, rowH / 2);
      row->addChild(icon);
      iconPart = s.width * scale + kIconGap;
    }
  }

  LabelParams p;
  p.text = text;
  p.size = kGainTextSize;
  p.color = Color3B::white();
  auto label = specialLabel::create(p);
  label->enableShadow({0, 0, 0, 255}, {2, -2});
  // The text is made at size 40 and shrunk to the row's height of 24: a label 48 high gets scale
  // 0.5. A label without height keeps scale 1.
  float textScale = label->getHeight() > 0 ? rowH / label->getHeight() : 1;
  label->setScale(textScale);
  float textW = label->getWidth() * textScale;
  label->setPosition(iconPart + textW / 2, rowH / 2);
  row->addChild(label);
  float width = iconPart + textW;  // measured before a chip picture moves things
  row->setContentSize({width, rowH});
  row->setPosition(-width / 2, -rowH / 2);

  label->setIcon(record.ID);
  if (ui::ImageView* chip = label->icon()) {
    chip->setScale(1);
    setPosX(*label, label->getPositionX() - 35);
    setPosX(*chip, chip->getPositionX() - 10);
    // The shard's name lost its bracketed part to the chip picture and, with
    // it, the amount; the amount is shown once, after the name.
    std::string cut = label->getString();
    // An unchanged string still ends with the amount, and appending the suffix again would show it
    // twice.
    label->setString(cut == text ? cut : cut + suffix);
  }
  return bar;
}

void FloatInfoBar::addBar(const std::string& title, double num) { append(makeTextBar(title, num)); }

void FloatInfoBar::addBar2(const GainRecord& record, double num) { append(makeGainBar(record, num)); }

void FloatInfoBar::addBar3(const std::string& text) { append(makePlainBar(text)); }

// While the chain runs, a new bar is simply picked up by the next showNext. Once it has run dry,
// playing_ is still true, and without the reset here play() would return at once and the new bar
// would never show.
void FloatInfoBar::append(ui::LayoutPtr bar) {
  barLst_.push_back(std::move(bar));
  if (noNextBar_) {  // the chain ran dry: the next play() starts it with this bar
    noNextBar_ = false;
    playing_ = false;
  }
}

// ---- the chain ----

void FloatInfoBar::play() {
  if (playing_) return;
  playing_ = true;
  showNext();
}

void FloatInfoBar::showNext() {
  // index_ counts from 1, so it is past the end when it exceeds the size. An empty queue gets here
  // too (1 > 0), so calling play() before adding anything only marks the chain dry.
  if (index_ > barLst_.size()) {
    noNextBar_ = true;
    return;
  }
  ui::LayoutPtr bar = barLst_[index_ - 1];
  bar->setPosition(0, 0);
  addChild(bar);
  animate(*bar);
  ++index_;
}

void FloatInfoBar::animate(ui::Layout& bar) {
  std::weak_ptr<Node> self = weak_from_this();
  // A plain pointer is enough, as the bar itself runs the action that uses it; a shared pointer
  // held in there would make the bar keep itself alive.
  ui::Layout* target = &bar;  // the node running the steps below
  auto next = CallFunc::create([self] {
    if (auto s = self.lock()) static_cast<FloatInfoBar&>(*s).showNext();
  });
  auto fade = CallFunc::create([target] {
    FadeEffect{}.doObjFadeInOut({target, kRiseTime, "fadeOut"});
  });
  auto removeOldest = CallFunc::create([self] {
    if (auto s = self.lock()) static_cast<FloatInfoBar&>(*s).removeOldest();
  });
  bar.setScale(0);
  // The bar overshoots to 1.75 by 1.25, then settles at 1.25 on both axes, because the second step
  // uses y twice. With the defaults the next bar starts after 0.1 + 0.1 + 0.4 = 0.6 s and this one
  // is removed at 1.2 s. Stay time and scale are read here, so changing them affects only bars not
  // yet shown.
  bar.runAction(Sequence::create(ScaleTo::create(kPopStep, scaleInfo_.x, scaleInfo_.y),
                                 ScaleTo::create(kPopStep, scaleInfo_.y, scaleInfo_.y), DelayTime::create(stayTime_),
                                 std::move(next), Spawn::create(MoveBy::create(kRiseTime, {0, kRise}), std::move(fade)),
                                 DelayTime::create(kRiseWait), std::move(removeOldest)));
}

// Takes the front of the queue, not the bar whose action called it. The two are the same because a
// bar starts only after the hold of the one before it, so bars also finish in the order they were
// shown.
void FloatInfoBar::removeOldest() {
  if (barLst_.empty()) return;
  // This copy keeps the bar alive after the erase, until it has been taken off its parent.
  ui::LayoutPtr oldest = barLst_.front();
  barLst_.erase(barLst_.begin());
  oldest->removeFromParent();
  // Erasing the front moves the waiting bars one place down, and index_ has to follow. With two
  // bars shown it is 3; removing the first makes it 2, the place the next added bar will get.
  if (index_ > 1) --index_;
  // The last bar is gone, so the state returns to that of a new instance and the next play()
  // starts from place 1.
  if (barLst_.empty()) {
    playing_ = false;
    index_ = 1;
    noNextBar_ = false;
  }
}

}  // namespace orv::app
