/*
 * Shows a player as a framed head with name, id and union lines and a level badge, filled from one
 * of three record kinds. build makes the lines empty and the frame and badge hidden; init,
 * initReady and initRecord then set head, texts and positions through the same helpers, passing
 * their own frame scale. holdLines measures what the lines hold, so it comes after the texts and
 * positions. Taps end in the callback kept by setCallBack.
 */
#include "app/uitab/ladder/playerPanel.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/PortraitSkin.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/ladderText.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kCardLightGreen{150, 255, 120};
constexpr float kCardTextX = 100;  // the lines' left edge beside the full frame
constexpr float kCardNameY = 72, kCardIdY = 45, kCardUnionY = 18;
constexpr float kCardBadgeX = 12, kCardBadgeY = 80;
// In the frame's own units: the frame's width less its rim's inner half, so
// that the rim covers the head's edge and the head stays inside the frame
// (wider, it reached onto the card under this one).
constexpr float kCardIconWidth = 88;
constexpr int kCardUnionChars = 16;

}  // namespace

playerPanel::playerPanel() {
  setAnchorPoint({0, 0});
  setContentSize({kSide, kSide});
}

std::shared_ptr<playerPanel> playerPanel::create() {
  auto card = make<playerPanel>();
  card->build();
  return card;
}

std::string playerPanel::headPath(int64_t mid) { return std::string(kHeadDir) + std::to_string(mid) + ".png"; }

void playerPanel::build() {
  bg_ = ui::ImageView::create(kFrame);
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(kSide / 2, kSide / 2);
  bg_->setVisible(false);
  addChild(bg_, 0);
  // The head is a child of the frame, so hiding or scaling the frame takes the head with it.
  icon_ = ui::ImageView::create(headPath(1));
  icon_->setAnchorPoint({0.5f, 0.5f});
  bg_->addChild(icon_, -1);  // the frame's rim over the head

  auto line = [this](float y, Color3B color, bool outline) {
    auto t = outline ? MyLabel::newOutline("", kFontSize, color) : MyLabel::create("", kFontSize, color);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(kCardTextX, y);
    addChild(t, 2);
    return t;
  };
  name_ = line(kCardNameY, Color3B::white(), true);
  playerID_ = line(kCardIdY, Color3B::white(), false);
  union_ = line(kCardUnionY, kCardLightGreen, true);

  imgLvl_ = ui::ImageView::create(kBadge);
  imgLvl_->setAnchorPoint({0.5f, 0.5f});
  imgLvl_->setPosition(kCardBadgeX, kCardBadgeY);
  imgLvl_->setVisible(false);
  addChild(imgLvl_, 3);
  lv_ = MyLabel::create("", kFontSize, Color3B::white());
  const Size b = imgLvl_->getContentSize();
  lv_->setPosition(b.width / 2, b.height / 2);
  imgLvl_->addChild(lv_);

  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) { onTap(type); });
}

void playerPanel::onTap(ui::TouchEventType type) {
  // event_ is looked up at the tap, so the callback may be set or replaced after build; calling an
  // empty std::function would throw.
  if (type == ui::TouchEventType::Ended && event_) event_();
}

void playerPanel::setCallBack(std::function<void()> fn) { event_ = std::move(fn); }

void playerPanel::showHead(int64_t mid, float frameScale) {
  bg_->setVisible(true);
  const float fw = bg_->getContentSize().width;
  // The frame comes out frameScale * kSide wide whatever its picture's width; a picture without
  // width falls back to the bare scale, avoiding a division by zero.
  bg_->setScale(fw > 0 ? frameScale * kSide / fw : frameScale);
  icon_->loadTexture(headPath(mid));
  dressPortrait(*icon_, mid);
  // Measured after the new picture is loaded. The scale is in the frame's units: a head 176 wide
  // gets 0.5, and the frame's own scale comes on top.
  const float iw = icon_->getContentSize().width;
  if (iw > 0) icon_->setScale(kCardIconWidth / iw);
  const Size f = bg_->getContentSize();
  icon_->setPosition(f.width / 2, f.height / 2);
}

void playerPanel::showLevel(int64_t lvl) {
  imgLvl_->setVisible(true);
  lv_->setString(std::to_string(lvl));
}

void playerPanel::showUnion(const std::optional<std::string>& unionName) {
  union_->setString(unionName ? getLangTxt("公会：") + ladderPlainText(*unionName, kCardUnionChars) : std::string());
}

void playerPanel::setNameLine(const std::string& text, float size, float x) {
  name_->setFontSize(size);
  name_->setString(text);
  setPosX(*name_, x);
}

void playerPanel::setLineRoom(float width) {
  lineRoom_ = std::max(0.0f, width);
  holdLines();
}

// Fits the lines into the room first, if one is set, then widens the card to the rightmost end of
// the visible, non-empty ones, never below kSide. With room 260 a line at x 100 may be 160 wide;
// at that width, scale 1 and left anchor it ends at 260.
void playerPanel::holdLines() {
  float right = kSide;
  for (auto* line : {name_.get(), playerID_.get(), union_.get()}) {
    if (lineRoom_ > 0) line->setFitWidth(std::max(1.0f, lineRoom_ - line->getPositionX()));
    if (!line->isVisible() || line->getString().empty()) continue;
    const Size s = line->getContentSize();
    right = std::max(right, line->getPositionX() + s.width * line->getScaleX() * (1 - line->getAnchorPoint().x));
  }
  setContentSize({right, kSide});
}

void playerPanel::init(const std::optional<PlayerCardInfo>& record) {
  if (!record) return;
  // Here mid 0 marks an empty place, while initReady goes by a missing mid. The frame goes, the
  // text moves to the left edge, and touch stays off until a real record switches it on again.
  if (record->mid == 0) {
    bg_->setVisible(false);
    setNameLine(getLangTxt("暂无信息"), kNoInfoFontSize, 0);
    holdLines();
    setTouchEnabled(false);
    return;
  }
  showHead(record->mid, 1.0f);
  // A ranked player has no id on this card: an unreadable name stays empty.
  const bool readable = record->name.size() <= kLadderMaxNameBytes;
  setNameLine(readable ? ladderPlainText(record->name, kLadderNameChars) : std::string(), kFontSize, kCardTextX);
  setPosX(*union_, kCardTextX);
  showUnion(record->unionName);
  setTouchEnabled(true);
}

void playerPanel::initReady(const std::optional<PlayerCardReady>& record) {
  if (!record) return;
  if (!record->mid) {
    bg_->setVisible(false);
    setNameLine(getLangTxt("暂无信息"), kNoInfoFontSize, 0);
    holdLines();
    return;
  }
  showHead(*record->mid, kReadyScale);
  // The lines move in next to the half-size frame.
  const float x = kSide * (0.5f + kReadyScale / 2) + 6;
  setNameLine(ladderShownName(record->name, record->id), kFontSize, x);
  playerID_->setString("ID:" + std::to_string(record->id));
  setPosX(*playerID_, x);
  showLevel(record->lvl);
  setPosX(*union_, x);
  showUnion(record->unionName);
  holdLines();
}

void playerPanel::initRecord(const PlayerCardLog& record) {
  if (!record.mid) return;
  showHead(*record.mid, kRecordScale);
  showLevel(record.lvl);
  // Beside the top of the frame.
  const float frameRight = kSide * (0.5f + kRecordScale / 2);
  setNameLine(ladderShownName(record.name, record.id), kFontSize, frameRight + 6);
  // The line is anchored at its middle, so half the font size is taken off the frame's top edge to
  // keep the name just below it.
  setPosY(*name_, kSide * (0.5f + kRecordScale / 2) - kFontSize / 2);
  playerID_->setString("ID:" + std::to_string(record.id));
  setPosX(*playerID_, frameRight + 6);
  holdLines();
}

}  // namespace orv::app
