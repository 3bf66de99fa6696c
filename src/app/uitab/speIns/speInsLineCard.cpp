/*
 * Builds the card of one special line once, then redraws only what play can change. create checks
 * the line against the table, runs build, which makes the widgets, and then setData, which fills
 * in locks and plays left; setData writes to build's labels and tiles, so that order is fixed.
 * Levels count from 1 and sit at tiles_[level - 1]. The drawn look and the tap both ask levelOpen,
 * so they follow one rule.
 */
#include "app/uitab/speIns/speInsLineCard.h"

#include <algorithm>

#include "app/UIControl.h"
#include "app/config/BuildConfig.h"
#include "app/common/LangM.h"
#include "app/effects/MyShaderM.h"
#include "app/models/instance/InsObj.h"
#include "app/models/speIns/SpeInsLines.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/speIns/speInsHubKinds.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kBannerY = 350, kNameX = 152, kNameW = 190;
constexpr float kTileY = 255, kLockY = 184, kTriesY = 154, kLimitY = 126, kDropY = 62;
constexpr float kTextW = 256;
constexpr float kTileTitleSize = 20;

// A line of text never wider than its room: a long translation shrinks.
void fitWidth(ui::Text& label, float width) {
  // Back to full size first, so a short text set after a long one is not left shrunk. A text 320
  // wide in a room of 256 gets scale 0.8; an empty one is left at 1, and the division never sees a
  // zero width.
  label.setScale(1);
  const float w = label.getContentSize().width;
  if (w > width && w > 0) label.setScale(width / w);
}

}  // namespace

speInsLineCard::speInsLineCard(std::weak_ptr<UIControl> owner, int line) : owner_(std::move(owner)), line_(line) {}

std::shared_ptr<speInsLineCard> speInsLineCard::create(std::weak_ptr<UIControl> owner, int line) {
  if (!SPEINSPROP().getCurTypeConByType(line)) {
    logError("speInsLineCard: the special-line table has no line %d; its card is left out", line);
    return nullptr;
  }
  // build calls shared_from_this, which works only once a shared_ptr owns the card, so the
  // building is done here and not in the constructor.
  auto card = make<speInsLineCard>(std::move(owner), line);
  card->build();
  card->setData();
  return card;
}

// Level 3 is open once the instance of level 2 has a score above 0. Where the table has no entry
// for the level before, nothing can be asked of the player and the level counts as open.
bool speInsLineCard::levelOpen(int line, int level) {
  if (level <= 1) return true;
  const auto* before = SPEINSPROP().getSptinsProp(line, level - 1);
  return !before || insObjOf(before->InsID, 0).getData().score > 0;
}

std::string speInsLineCard::lockText(int level) {
  return speins_hub::levelName(level) + ": " + getLangTxt("通关上一难度后开放");
}

// Runs once, from create, which has already found the line's table entry; con is used here on the
// strength of that.
void speInsLineCard::build() {
  const auto con = SPEINSPROP().getCurTypeConByType(line_);
  setContentSize({kW, kH});
  setAnchorPoint({0.5f, 0.5f});
  plate_ = ui::ImageView::create(kPlate);
  plate_->setAnchorPoint({0, 0});
  addChild(plate_, 0);

  if (!con->lstItemIf.empty() && !con->lstItemIf.front().fontpath.empty()) {
    auto banner = ui::ImageView::create(kTexDir + con->lstItemIf.front().fontpath);
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(kW / 2, kBannerY);
    const float bw = banner->getContentSize().width;
    // Leaves 8 units free at each side: a banner 330 wide is scaled by 264 / 330 = 0.8, while one
    // of 264 or less keeps its size.
    if (bw > kW - 16) banner->setScale((kW - 16) / bw);
    addChild(banner, 1);
  }
  name_ = MyLabel::newOutline(speins_hub::lineName(line_), kNameSize);
  name_->setPosition(kNameX, kBannerY);
  fitWidth(*name_, kNameW);
  addChild(name_, 2);

  const int levels = static_cast<int>(con->lstItemIf.size());
  // Weak, because the card owns the tiles and the tiles own their handlers: a strong pointer in a
  // handler would close a ring and the card would never be freed.
  std::weak_ptr<speInsLineCard> self = std::static_pointer_cast<speInsLineCard>(shared_from_this());
  // Gathered in level order with repeats left out, so the first level's drops lead the row and an
  // item dropped by several levels appears once.
  std::vector<int> drops;
  for (int level = 1; level <= levels; ++level) {
    const std::string picture = con->lstItemIf[level - 1].battlebgpath;
    auto tile = ui::Button::create(kTexDir + picture);
    tile->setName("speins_level_" + std::to_string(level));
    tile->setTitleText(speins_hub::levelName(level));
    tile->setTitleFontSize(kTileTitleSize);
    tile->setTitleFontName(config().FONT_NAME);
    const float side = tile->getContentSize().width;
    if (side > 0) tile->setScale(kTileSide / side);
    // Centred on its column: by its corner the last tile reached past the
    // card's edge, under the next card, and up under the line's banner.
    tile->setAnchorPoint({0.5f, 0.5f});
    // The middle of the level's column: with three levels the tiles stand at 280 * 1/6, 3/6 and
    // 5/6, about 47, 140 and 233.
    tile->setPosition(kW * (2 * level - 1) / (2.0f * levels), kTileY);
    tile->addClickEventListener([self, level](ui::Widget&) {
      if (auto me = self.lock()) me->onLevel(level);
    });
    addChild(tile, 1);
    tiles_.push_back(tile);
    if (auto ins = SPEINSPROP().getIns(line_, level))
      for (int id : ins->getInsItem())
        if (std::find(drops.begin(), drops.end(), id) == drops.end()) drops.push_back(id);
  }

  lock_ = MyLabel::newOutline(std::string(), kLineSize - 1, Color3B{255, 190, 90});
  lock_->setPosition(kW / 2, kLockY);
  addChild(lock_, 2);
  tries_ = MyLabel::newOutline(std::string(), kLineSize);
  tries_->setPosition(kW / 2, kTriesY);
  addChild(tries_, 2);
  limit_ = MyLabel::newOutline(speins_hub::limitText(line_), kLineSize, Color3B{170, 220, 255});
  limit_->setPosition(kW / 2, kLimitY);
  fitWidth(*limit_, kTextW);
  addChild(limit_, 2);
  addDrops(drops);
}

// Lays the title and the icons out as one centred row. With a title 40 wide and four icons the row
// is 40 + 6 + 4 * 48 = 238, so it starts at (280 - 238) / 2 = 21; a row too wide for the card
// starts at 8 instead.
void speInsLineCard::addDrops(const std::vector<int>& ids) {
  if (ids.empty()) return;
  auto title = MyLabel::newOutline(getLangTxt("掉落") + ":", kLineSize);
  title->setAnchorPoint({0, 0.5f});
  // Ids past the first kDropsShown are not drawn, so later levels' drops are the ones left out.
  const size_t shown = std::min<size_t>(ids.size(), kDropsShown);
  const float titleW = title->getContentSize().width;
  const float rowW = titleW + 6 + shown * (kDropSide + 4);
  float x = std::max(8.0f, (kW - rowW) / 2);
  title->setPosition(x, kDropY);
  addChild(title, 2);
  x += titleW + 6;
  for (size_t k = 0; k < shown; ++k) {
    auto icon = EncImg::create(UIBattleReadyControllerNewBase::dropRecord(ids[k], ""), false, nullptr, true, false,
                               EncImgOptions{true});
    // An icon that reports no height is taken as kDropSide high, which gives scale 1 and avoids
    // dividing by zero.
    const float side = icon->getContentSize().height > 0 ? icon->getContentSize().height : kDropSide;
    icon->setScale(kDropSide / side);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(x, kDropY);
    x += kDropSide + 4;
    addChild(icon, 2);
    drops_.push_back(std::move(icon));
  }
}

// Can be called any number of times: it sets each look outright, open or closed, so a level opened
// since the last call loses its grey.
void speInsLineCard::setData() {
  const auto con = SPEINSPROP().getCurTypeConByType(line_);
  if (!con) return;
  std::string locked;
  for (int level = 1; level <= levelCount(); ++level) {
    const bool open = levelOpen(line_, level);
    auto& tile = *tiles_[level - 1];
    if (MyShaderM) {
      if (open) MyShaderM->resetDefault(&tile);
      else MyShaderM->setEffect(&tile, SHADERE_GRAY);
    }
    // A level not open yet is drawn greyed: its tap only says how it opens.
    tile.setBright(open);
    // Only the lowest closed level is explained, since it is the next one to open. With none
    // closed the text stays empty and clears the label.
    if (!open && locked.empty()) locked = lockText(level);
  }
  lock_->setString(locked);
  fitWidth(*lock_, kTextW);
  // Held at 0 so that more plays used than the limit, say 4 of 3, reads 0/3 and not -1/3.
  const int left = std::max(0, con->ineMaxCount - con->useIneNum());
  tries_->setString(getLangTxt("今日剩余次数: ") + std::to_string(left) + "/" + std::to_string(con->ineMaxCount));
  fitWidth(*tries_, kTextW);
}

void speInsLineCard::onLevel(int level) {
  if (level < 1 || level > levelCount()) return;
  auto owner = owner_.lock();
  // Asked again at the tap, as the model may have moved since the tile was last drawn.
  if (!levelOpen(line_, level)) {
    showToast(lockText(level), owner.get());
    return;
  }
  // The pre-battle screen may close the hub and with it this card.
  auto keep = shared_from_this();
  UISpeInsBattleReadyControllerNew::open(line_, level);
}

// The card keeps ownership of the tile; a level outside 1 to levelCount() gives null.
engine::ui::Button* speInsLineCard::tile(int level) const {
  if (level < 1 || level > levelCount()) return nullptr;
  return tiles_[level - 1].get();
}

}  // namespace orv::app
