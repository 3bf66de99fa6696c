/*
 * Builds one city building from its descriptor and keeps its captions in step with unlock level,
 * visibility and the boss clock. Creation runs build(), which loads the animation, measures it and
 * hangs the touch panel and plates around the skeleton's origin. setBuildPos then places and
 * scales the node, and liftPlatesTo may move the plates to another parent, so it has to come
 * after. From then on plate visibility combines the building's own state with the give-way flags,
 * through showName and showTime.
 */
#include "app/uitab/maincity/view/mainCityBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/worldboss/WorldBossM.h"
#include "base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
namespace {

// Above the animation's bones: the touch panel, the time plate, the name plate.
constexpr int kTouchZ = 1000, kTimeZ = 1001, kPlateZ = 1002;
// A building whose file set is missing still gets a touch panel this big.
constexpr engine::Size kFallbackSize{120, 120};

engine::Color4B rgba(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

struct PanelShape {
  float wRate, wAdd, hRate, hAdd;
  float cx;       // centre x
  float cyRate;   // centre y = cyRate * h + cyAdd
  float cyAdd;
};

// Panel size is rate times art size plus a fixed addition, and the centre is measured from the
// skeleton's origin. With 120 by 120 art, "speinsmid" gets a panel of 134 by 104 centred at (-36,
// -25).
PanelShape panelShape(const std::string& name) {
  if (name == "achievement") return {0.7f, 50, 0.7f, 20, 0, 0.4f, -20};
  if (name == "speinsmid") return {0.7f, 50, 0.7f, 20, -36, 0.4f, -73};
  if (name == "union") return {0.7f, 30, 0.7f, 30, -20, 0.4f, -80};
  if (name == "top") return {0.7f, 30, 0.7f, 40, 0, 0, 35};
  if (name == "dixiakuangxue") return {0.8f, 100, 0.8f, 0, 0, 0, 0};
  return {0.7f, 0, 0.7f, 0, 0, 0.4f, 0};
}

// Added to the descriptor's own plate offsets, not used in their place: "union" has (-30, -90)
// there and (0, 10) here, so its plate stands at (-30, -80) from the origin.
engine::Vec2 plateNudge(const std::string& name) {
  if (name == "speinsmid") return {-36, -53};
  if (name == "union") return {0, 10};
  if (name == "top") return {30, 60};
  if (name == "achievement") return {0, -10};
  return {};
}

float screenHeight() {
  if (engine::Director* d = engine::Director::current()) return d->getVisibleSize().height;
  return 640;
}

std::shared_ptr<engine::ui::ImageView> ninePlate(const char* file, engine::ui::CapInsets insets, engine::Size size) {
  auto img = engine::ui::ImageView::create(file);
  img->setScale9Enabled(true);
  img->setCapInsets(insets);
  img->ignoreContentAdaptWithSize(false);
  img->setContentSize(size);
  img->setAnchorPoint({0.5f, 0.5f});
  return img;
}

std::shared_ptr<engine::ui::Text> label(const std::string& text, float size, engine::Color3B colour) {
  auto t = engine::ui::Text::create(text, config().FONT_NAME, size);
  t->setTextColor(rgba(colour));
  return t;
}

}  // namespace

// The model globals are tested at each call, not captured here, so a clock made before the models
// exist starts working once they do.
WorldBossClock WorldBossClock::fromModels() {
  WorldBossClock c;
  c.window = []() -> std::optional<std::pair<int64_t, int64_t>> {
    if (!WorldBossM) return std::nullopt;
    return WorldBossM->getWorldBossTime();
  };
  c.now = [] { return TimeEventM ? TimeEventM->getTimes() : int64_t{0}; };
  c.openToAll = [] { return WorldBossM && WorldBossM->getIsOpen(); };
  return c;
}

// 3725 seconds read "1:02:05" and 3599 read "59:59".
std::string worldBossCountdown(int64_t seconds) {
  const int64_t s = std::max<int64_t>(0, seconds);
  char buf[40];
  if (s >= 3600) {
    std::snprintf(buf, sizeof buf, "%lld:%02d:%02d", static_cast<long long>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  }
  return buf;
}

std::shared_ptr<mainCityBuild> mainCityBuild::create(const BuildInfo& cfg, std::optional<int> playerLevel) {
  auto node = engine::make<mainCityBuild>();
  node->cfg_ = cfg;
  node->clock_ = WorldBossClock::fromModels();
  node->build(playerLevel);
  return node;
}

// Expects cfg_ to be set already. A frameRateConv of 40 gives speed 0.6, and values below 1 count
// as 1, which avoids a division by zero.
void mainCityBuild::build(std::optional<int> playerLevel) {
  // 24 frames a second art at this building's own pace.
  setSpeed(24.0f / static_cast<float>(std::max(1, cfg_.frameRateConv)));
  MyArm::create(cfg_.name, kDir);
  setColor(cfg_.color);
  play(cfg_.name, MaxLoopNum);
  size_ = getContentSize();
  // One missing dimension replaces both, so the panel and the height used by setBuildPos are never
  // zero.
  if (size_.width <= 0 || size_.height <= 0) size_ = kFallbackSize;
  const float w = size_.width, h = size_.height;
  // Children are placed relative to the skeleton's origin.
  const engine::Vec2 origin = getOffsetPoints();

  const PanelShape shape = panelShape(cfg_.name);
  touchLayout = engine::ui::Layout::create();
  touchLayout->setName(cfg_.name);
  touchLayout->setContentSize({shape.wRate * w + shape.wAdd, shape.hRate * h + shape.hAdd});
  touchLayout->setAnchorPoint({0.5f, 0.5f});
  touchLayout->setPosition(origin + engine::Vec2(shape.cx, shape.cyRate * h + shape.cyAdd));
  touchLayout->setTouchEnabled(true);
  touchLayout->setSwallowTouches(false);
  addChild(touchLayout, kTouchZ);

  labBg = ninePlate(kPlate, {15, 5, 80, 20}, {kPlateW, kPlateH});
  lab = label(getLangTxt(cfg_.labelCN), kLabelSize, kLocked);
  lab->setAnchorPoint({0.5f, 0.5f});
  float plateW = kPlateW;
  const float textW = lab->getContentSize().width;
  // A text 120 wide gets a plate of 150; one of 90 or less keeps the standard 130.
  if (textW > kPlateTextMax) plateW = textW + kPlatePad;
  labBg->setContentSize({plateW, kPlateH});
  lab->setPosition(plateW / 2, kPlateH / 2);
  labBg->addChild(lab);
  labBg->setPosition(origin + engine::Vec2(cfg_.labXDis.value_or(0), cfg_.labYDis.value_or(0)) +
                     plateNudge(cfg_.name));
  addChild(labBg, kPlateZ);

  const int level = playerLevel ? *playerLevel : (Player ? Player->getLvl() : 1);
  // An unlock level of 10 leaves the text grey at level 9 and yellow at 10. Levels up to 2,
  // including the 0 of a building without an unlock row, count as open for everyone, as does the
  // SECRECT_OPEN building.
  const bool open = level >= cfg_.openLvl || cfg_.openLvl <= 2 || cfg_.BuildID == SECRECT_OPEN;
  lab->setTextColor(rgba(open ? kOpen : kLocked));
  if (!open) setView(kLockedLook);

  if (cfg_.name == "speinsmid") {
    timeImg = ninePlate(kTimePlate, {5, 5, 74, 20}, {kTimePlateW, kTimePlateH});
    timeImg->setPosition(origin + engine::Vec2(-35, -45));
    statusLab = label(getLangTxt(kSoonText), kTimeTextSize, kWhite);
    // The status ends at x 110 and the clock starts at 116, so both texts grow outwards and keep a
    // gap of 6 whatever their length.
    statusLab->setAnchorPoint({1, 0.5f});
    statusLab->setPosition(kTimePlateW / 2 + 20, kTimePlateH / 2);
    timeLab = label("00:00", kTimeTextSize, kRed);
    timeLab->setAnchorPoint({0, 0.5f});
    timeLab->setPosition(kTimePlateW / 2 + 26, kTimePlateH / 2);
    timeImg->addChild(statusLab);
    timeImg->addChild(timeLab);
    addChild(timeImg, kTimeZ);
    // Records that the plate is wanted before the first clock reading, so a giveWay that hides and
    // then clears it brings it back.
    timeWanted_ = true;
  }
}

bool mainCityBuild::plateOpenColour() const {
  const engine::Color4B c = lab->getTextColor();
  return c.r == kOpen.r && c.g == kOpen.g && c.b == kOpen.b;
}

void mainCityBuild::setBuildPos() {
  const float y = cfg_.pos.y - size_.height / 2;
  setPosition(cfg_.pos.x, y);
  // A lower building gets a higher z-order and is drawn in front: on a 640 high screen, y 200
  // gives 440 and y 300 gives 340.
  setLocalZOrder(static_cast<int>(std::lround(screenHeight() - y)));
  const float scale = cfg_.scale > 0 ? cfg_.scale : 1;
  setScale(scale);
  // Cancels the building's scale: at 0.8 the plate gets 1.25, which multiplies back to 1 before
  // labScale applies.
  labBg->setScale(1 / scale * cfg_.labScale.value_or(1));
}

void mainCityBuild::liftPlatesTo(engine::Node& holder) {
  const std::shared_ptr<engine::Node> plates[] = {labBg, timeImg};
  for (const auto& plate : plates) {
    // Skips a plate that was never made or is already lifted, so a repeated call changes nothing.
    if (!plate || plate->getParent() != this) continue;
    // The holder is unscaled and moves as the building's layer does, so the
    // plate's place and size there are those it has on the screen now.
    const engine::Vec2 at = holder.convertToNodeSpace(convertToWorldSpace(plate->getPosition()));
    // The building's scale no longer reaches the plate under the new parent, so it is folded in
    // here, before the plate is detached.
    const float scale = plate->getScale() * getScale();
    const int z = plate->getLocalZOrder();
    plate->removeFromParent(false);
    plate->setPosition(at);
    plate->setScale(scale);
    holder.addChild(plate, z);
    if (!isVisible()) plate->setVisible(false);
  }
}

void mainCityBuild::setVisible(bool visible) {
  MyArm::setVisible(visible);
  // Lifted plates are not this node's children: they follow it here. The
  // time plate shows again with the next clock reading.
  showName();
  if (timeImg && timeImg->getParent() != this && !visible) showTime(false);
}

void mainCityBuild::showName() {
  if (!labBg) return;
  const bool lifted = labBg->getParent() != this;
  // An unlifted plate is hidden along with its parent; a lifted one has to test the building's
  // visibility itself.
  labBg->setVisible((!lifted || isVisible()) && !nameAway_);
}

void mainCityBuild::showTime(bool on) {
  // The wish is stored even while the plate gives way, so giveWay can restore the right state
  // later.
  timeWanted_ = on;
  if (timeImg) timeImg->setVisible(on && !timeAway_);
}

void mainCityBuild::giveWay(bool nameAway, bool timeAway) {
  if (nameAway != nameAway_) {
    nameAway_ = nameAway;
    showName();
  }
  if (timeAway != timeAway_) {
    timeAway_ = timeAway;
    showTime(timeWanted_);
  }
}

void mainCityBuild::setView(int) {
  // Both looks are the same node; the plate text's colour shows the unlock.
}

void mainCityBuild::setTimeInfo(int status) {
  if (!timeImg) return;
  // Back to white first, or the red of status 3 would remain when status 2 follows.
  statusLab->setTextColor(rgba(kWhite));
  timeLab->setTextColor(rgba(kWhite));
  const auto window = clock_.window ? clock_.window() : std::nullopt;
  const int64_t now = clock_.now ? clock_.now() : 0;
  if (!window) {
    showTime(false);
  } else if (status == 2) {
    showTime(isVisible());
    statusLab->setString(getLangTxt(kSoonText));
    // Status 2 counts down to the window's start, status 3 to its end.
    timeLab->setString(worldBossCountdown(window->first - now));
  } else if (status == 3) {
    showTime(isVisible());
    statusLab->setString(getLangTxt(kOpenText));
    statusLab->setTextColor(rgba(kRed));
    timeLab->setTextColor(rgba(kRed));
    timeLab->setString(worldBossCountdown(window->second - now));
  } else {
    showTime(false);
  }
  const bool open = clock_.openToAll && clock_.openToAll();
  // Replaces the level-based colour from build(): after the first reading, openToAll alone decides
  // it.
  lab->setTextColor(rgba(open ? kOpen : kLocked));
}

}  // namespace orv::app
