/*
 * Builds one row of a leaderboard list and fills it from a server record. init creates the plate,
 * icon, rank number and labels and attaches the tap; setRankData then rewrites their contents and
 * can do so again for another record. It calls setRankKeyLab for the value, so a subclass can show
 * a different figure in the same place. The player id kept from the record is what a tap hands to
 * the player-info popup, together with an extra record for damage and invasion rows.
 */
#include "app/uitab/rankList/hpTop10/HpTopItem.h"

#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/ServerFields.h"
#include "app/models/ServerText.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/ladderText.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kHpTopCyan{0, 255, 255};
constexpr Color3B kHpTopOrange{255, 160, 20};
constexpr Color3B kHpTopGreen{99, 239, 61};
constexpr float kHpTopVipW = 90, kHpTopVipH = 25;
constexpr float kHpTopHeadSide = 70;
constexpr float kHpTopTextX = 230;
constexpr float kHpTopValueRight = 670;
// 2 to the power of 53: up to here a double holds every whole number exactly, which matters
// because Power is read as a double and cast back.
constexpr int64_t kHpTopMaxId = int64_t{1} << 53;

void hpTopPaint(ui::Text& t, Color3B c) { t.setTextColor({c.r, c.g, c.b, 255}); }

// Makes an empty label at layer 3, above the plate (0) and the icon (2). The default anchor is the
// left middle, so text grows to the right from `at`.
std::shared_ptr<ui::Text> hpTopLabel(Node& host, float size, Color3B color, Vec2 at, bool shadow,
                                     Vec2 anchor = {0, 0.5f}) {
  std::shared_ptr<ui::Text> t;
  if (shadow) {
    LabelParams p;
    p.size = size;
    p.color = color;
    t = MyLabel::newShadow(p);
  } else {
    t = MyLabel::create("", size, color);
  }
  t->setAnchorPoint(anchor);
  t->setPosition(at);
  host.addChild(t, 3);
  return t;
}

}  // namespace

HpTopItem::HpTopItem(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
  // Touches pass on, so the list under the rows still scrolls.
  setTouchEnabled(true);
  setSwallowTouches(false);
}

HpTopItem::~HpTopItem() = default;

// Must be called after construction: subclasses override some of these steps, and a call from the
// constructor would reach only the base versions.
void HpTopItem::init() {
  setBg();
  _initIcon();
  _initFontLab();
  _initRankLab();
  addEvent();
}

void HpTopItem::setBg() {
  // The plate of rank 1 is just a start; bgShow swaps it once the row's rank is known.
  bgTexture_ = bgOfRank(1);
  bg_ = ui::ImageView::create(bgTexture_);
  bg_->setScale9Enabled(true);
  bg_->setCapInsets(Rect(30, 1, 57, 96));
  bg_->setContentSize({kBgW, kBgH});
  bg_->setAnchorPoint({0, 0});
  bg_->setPosition((kWidth - kBgW) / 2, (kHeight - kBgH) / 2);
  addChild(bg_, 0);
}

void HpTopItem::_initIcon() {
  icon_ = ActorIcon::create();
  // The icon's badges are laid out for its full side: scaled as a whole.
  icon_->setScale(kHpTopHeadSide / HeroIconParams::kDefaultWidth);
  icon_->setAnchorPoint({0, 0});
  // Low enough that the level badge on its top stays inside the plate.
  icon_->setPosition(114, 26);
  addChild(icon_, 2);

  vipBg_ = ui::ImageView::create(kVipBg);
  vipBg_->setScale9Enabled(true);
  vipBg_->setContentSize({kHpTopVipW, kHpTopVipH});
  vipBg_->setScale(0.9f);
  vipBg_->setAnchorPoint({0, 0.5f});
  vipBg_->setPosition(108, 16);
  // Hidden until a row brings a VIP level above 0; the picture and number are its children and
  // hide with it.
  vipBg_->setVisible(false);
  addChild(vipBg_, 2);
  vipImg_ = ui::ImageView::create(kVip);
  const float vh = vipImg_->getContentSize().height;
  // Fits the picture to a height of 17, the plate's 25 less 8. A picture without a height keeps
  // its scale, which avoids a division by zero.
  if (vh > 0) vipImg_->setScale((kHpTopVipH - 8) / vh);
  vipImg_->setAnchorPoint({0, 0.5f});
  vipImg_->setPosition(6, kHpTopVipH / 2);
  vipBg_->addChild(vipImg_);
  vipLab_ = hpTopLabel(*vipBg_, 18, Color3B::white(), {62, kHpTopVipH / 2}, false);
  vipLab_->setString("0");
}

void HpTopItem::_initFontLab() {
  LabelParams p;
  p.text = "1";
  p.font = kRankFont;
  rankLab_ = MyLabel::newBMFont(p).first;
  rankLab_->setPosition(58, kHeight / 2);
  // Above the rest of the row.
  addChild(rankLab_, 10);
}

void HpTopItem::_initRankLab() {
  name_ = hpTopLabel(*this, 22, kHpTopCyan, {kHpTopTextX, 75}, true);
  // Anchored at its right edge, so a longer value grows to the left and the right edges line up
  // from row to row.
  powerLab_ = hpTopLabel(*this, 22, kHpTopOrange, {kHpTopValueRight, 75}, true, {1, 0.5f});
  // Shares the value's position only until layCaption moves it to the value's left.
  powerTitleLab_ = hpTopLabel(*this, 20, Color3B::black(), {kHpTopValueRight, 75}, false, {1, 0.5f});
  powerTitleLab_->setString(getLangTxt("战力") + langMarks("："));
  unionTitleLab_ = hpTopLabel(*this, 20, Color3B::black(), {kHpTopTextX, 35}, false);
  unionTitleLab_->setString(getLangTxt("公会") + langMarks("："));
  unionLab_ = hpTopLabel(*this, 20, Color3B::white(), {kHpTopTextX + unionTitleLab_->getContentSize().width, 35}, true);
  unionLab_->setString(getLangTxt("未加入"));
}

// Without a PlayerIf record the icon, name, union and player id stay as they were and a fault is
// noted, but the value, rank and plate are still written.
void HpTopItem::setRankData(const nlohmann::json& row) {
  ServerFieldReader r("leaderboard row");
  const nlohmann::json* playerIf = row.is_object() ? r.object(row, "PlayerIf") : nullptr;
  if (playerIf) {
    const int64_t mid = r.whole(*playerIf, "MID", 0, INT32_MAX).valueOr(0);
    const auto lvl = r.whole(*playerIf, "Lvl", 0, 1000000).value;
    if (icon_) {
      HeroIconParams p;
      // A MID that is 0 or does not read leaves the icon's default id.
      if (mid > 0) p.id = getPlayerMID(mid);
      if (lvl) p.lvl = HeroIconParams::levelText(*lvl);
      icon_->init(p);
    }
    const int64_t vip = r.whole(*playerIf, "VipLvl", 0, 1000).valueOr(0);
    if (vipLab_) vipLab_->setString(std::to_string(vip));
    if (vipBg_) vipBg_->setVisible(vip > 0);
    // Read ahead of the name, which is worked out from the nickname and this id together.
    playerID_ = r.whole(*playerIf, "PlayerID", 0, kHpTopMaxId).value;
    if (name_)
      name_->setString(ladderShownName(serverText(*playerIf, "Nickname", r).value_or(""), playerID_.value_or(0)));
    const int64_t unionId = r.whole(*playerIf, "UnionID", 0, kHpTopMaxId).valueOr(0);
    if (unionLab_) {
      if (unionId == 0) {
        unionLab_->setString(getLangTxt("未加入"));
        hpTopPaint(*unionLab_, Color3B::white());
      } else {
        unionLab_->setString(serverText(*playerIf, "UnionNi", r).value_or(""));
        hpTopPaint(*unionLab_, kHpTopGreen);
      }
    }
  } else {
    r.fault("PlayerIf", "missing or not a record");
  }
  setRankKeyLab(row);
  // A rank that does not read becomes 0, which shows no number and gets the ordinary plate.
  const int64_t rank = row.is_object() ? r.whole(row, "Rank", 1, INT32_MAX).valueOr(0) : 0;
  if (rankLab_) rankLab_->setString(rank > 0 ? std::to_string(rank) : "");
  bgShow(rank);
  r.logFaults();
}

// Shows Power as a whole number, dropping a fraction: 1234.9 becomes "1234". When it does not read
// the text is empty, and the caption moves up to the value's right edge.
void HpTopItem::setRankKeyLab(const nlohmann::json& row) {
  if (!powerLab_) return;
  ServerFieldReader r("leaderboard row value");
  std::string shown;
  if (row.is_object())
    if (auto v = r.number(row, "Power", 0, static_cast<double>(kHpTopMaxId)).value)
      shown = std::to_string(static_cast<int64_t>(*v));
  r.logFaults();
  powerLab_->setString(shown);
  layCaption(*powerTitleLab_, *powerLab_);
}

// Puts the caption's right edge on the value's left edge. A value at x 670 with anchor 1 and width
// 80 starts at 590, so the caption ends at 590. Call it after the value's text is set, since the
// width comes from that text.
void HpTopItem::layCaption(ui::Text& caption, ui::Text& value) {
  const float valueLeft = value.getPositionX() - value.getContentSize().width * value.getAnchorPoint().x;
  caption.setAnchorPoint({1, 0.5f});
  caption.setPosition(valueLeft, value.getPositionY());
}

void HpTopItem::bgShow(int64_t rank) {
  bgTexture_ = bgOfRank(rank);
  if (bg_) {
    bg_->loadTexture(bgTexture_);
    // Set again after loading, so the plate keeps its size whatever the size of the new picture.
    bg_->setContentSize({kBgW, kBgH});
  }
}

// Ranks 1 to 3 have plates of their own; the rest, including 0 for an unknown rank, share the last
// one.
const char* HpTopItem::bgOfRank(int64_t rank) {
  switch (rank) {
    case 1: return "res/common/texture/background/bg_32.png";
    case 2: return "res/common/texture/background/bg_33.png";
    case 3: return "res/common/texture/background/bg_34.png";
    default: return "res/common/texture/background/bg_35.png";
  }
}

// Builds the extra record for the popup, whose "type" tells the kind of row. Damage needs both
// MaxDmg and HeroInfo; an invasion row without a count carries a null KillNum. Other rows give
// none.
std::optional<nlohmann::json> HpTopItem::sourceRecord() const {
  // The damage record wins when both apply.
  if (itemData && itemData->is_object() && itemData->contains("MaxDmg") && itemData->contains("HeroInfo"))
    return nlohmann::json{
        {"type", "DmgRankLst"}, {"MaxDmg", (*itemData)["MaxDmg"]}, {"HeroInfo", (*itemData)["HeroInfo"]}};
  if (itemType == "evil")
    return nlohmann::json{{"type", "evil"}, {"KillNum", KillNum ? nlohmann::json(*KillNum) : nlohmann::json()}};
  return std::nullopt;
}

void HpTopItem::addEvent() {
  // The row's own listener: it ends with the row.
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Ended) openPlayerInfo();
  });
}

void HpTopItem::openPlayerInfo() const {
  // An id that never read, or is 0, opens nothing.
  if (!playerID_ || *playerID_ <= 0) return;
  PlayerInfoParams p(*playerID_, 0);
  p.fromTarData = sourceRecord();
  p.uiC = uiC_;
  PanelShowPlayerInfo::open(p);
}

}  // namespace orv::app
