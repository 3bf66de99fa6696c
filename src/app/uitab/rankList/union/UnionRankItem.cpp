/*
 * Builds a list row for a union on top of the player row's labels and fills it from one JSON
 * record. setRankData parses the record into shown_ first; the label code, setRankKeyLab and the
 * tap then work from that result. A record that does not parse leaves the union's texts empty,
 * shows the logo of icon 0 and makes the tap do nothing.
 */
#include "app/uitab/rankList/union/UnionRankItem.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/union/UnionInfoController.h"

namespace orv::app {

using namespace engine;

namespace {

// Where the head of a player row stands.
constexpr float kUnionRowLogoX = 150, kUnionRowLogoY = HpTopItem::kHeight / 2;
constexpr float kUnionRowLvlX = 470, kUnionRowLowerY = 35;

}  // namespace

UnionRankItem::UnionRankItem(std::weak_ptr<UIControl> uiC) : HpTopItem(std::move(uiC)) {}
// Defined here, where UnionInfoController is a complete type: the header only declares that class,
// and unionInfo_ must be able to delete it.
UnionRankItem::~UnionRankItem() = default;

void UnionRankItem::_initIcon() {
  // No head and no VIP badge: the logo of the union stands there.
  logo_ = ui::ImageView::create(rankUnion::unionLogoPath(0));
  // Centred on the head's place, so that it stays on the row's plate
  // whatever its scale; standing on its corner, it hung into the row above.
  logo_->setAnchorPoint({0.5f, 0.5f});
  logo_->setPosition(kUnionRowLogoX, kUnionRowLogoY);
  addChild(logo_, 2);
}

void UnionRankItem::_initRankLab() {
  HpTopItem::_initRankLab();
  if (powerTitleLab_) powerTitleLab_->setString(getLangTxt("周活跃度") + langMarks("："));
  if (unionTitleLab_) {
    unionTitleLab_->setString(getLangTxt("会长") + langMarks("："));
    // The new caption has its own width, so the chairman's name is moved to start where the
    // caption now ends.
    if (unionLab_)
      unionLab_->setPosition(unionTitleLab_->getPositionX() + unionTitleLab_->getContentSize().width,
                             unionLab_->getPositionY());
  }
  lvlTitleLab_ = MyLabel::create(getLangTxt("公会等级") + langMarks("："), 20, Color3B::white());
  lvlTitleLab_->setAnchorPoint({0, 0.5f});
  lvlTitleLab_->setPosition(kUnionRowLvlX, kUnionRowLowerY);
  addChild(lvlTitleLab_, 3);
  lvlLab_ = MyLabel::create("", 20, Color3B{99, 239, 61});
  lvlLab_->setAnchorPoint({0, 0.5f});
  lvlLab_->setPosition(kUnionRowLvlX + lvlTitleLab_->getContentSize().width, kUnionRowLowerY);
  addChild(lvlLab_, 3);
}

// The base version is not called, so the texts a row needs are set here. shown_ has to be read
// before setRankKeyLab runs, because that method ignores its argument and prints from shown_. A
// Rank that does not read becomes 0 and is displayed as such.
void UnionRankItem::setRankData(const nlohmann::json& row) {
  rowData_ = row;
  shown_ = rankUnion::readUnionBoardRow(row);
  const int64_t rank = rankBoard::rowFigure(row, "Rank", "union board row").value_or(0);
  if (logo_) {
    logo_->loadTexture(rankUnion::unionLogoPath(shown_ && shown_->icon ? *shown_->icon : 0));
    // Logos are brought to a width of 90: a texture 180 wide gets the scale 0.5. A width of 0 is
    // skipped, as it would divide by zero.
    const float w = logo_->getContentSize().width;
    if (w > 0) logo_->setScale(kLogoW / w);
  }
  if (name_) name_->setString(shown_ ? shown_->name : "");
  if (unionLab_) {
    unionLab_->setString(shown_ ? shown_->chairman : "");
    unionLab_->setTextColor(Color4B{255, 255, 255, 255});
  }
  if (lvlLab_) lvlLab_->setString(shown_ ? std::to_string(shown_->lvl) : "");
  setRankKeyLab(row);
  if (rankLab_) rankLab_->setString(std::to_string(rank));
  bgShow(rank);
}

void UnionRankItem::setRankKeyLab(const nlohmann::json&) {
  if (!powerLab_) return;
  powerLab_->setString(shown_ ? std::to_string(shown_->weLiveness) : "");
  if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
}

void UnionRankItem::addEvent() {
  addTouchEventListener(ui::Widget::TouchEventListener([this](ui::Widget&, ui::TouchEventType t) {
    if (t == ui::TouchEventType::Ended) showUnionInfo();
  }));
}

void UnionRankItem::showUnionInfo() {
  if (!shown_) return;
  // The assignment destroys the controller of the previous tap, so a row owns one at most.
  unionInfo_ = std::make_unique<UnionInfoController>(uiC_);
  unionInfo_->showUnionInfo(rowData_);
}

}  // namespace orv::app
