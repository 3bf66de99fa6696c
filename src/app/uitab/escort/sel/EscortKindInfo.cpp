#include "app/uitab/escort/sel/EscortKindInfo.h"

#include "app/common/LangM.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/uitab/escort/sel/EscortSelTexts.h"

namespace orv::app::escortUi {

namespace {

constexpr const char* kKindInfoBg = "res/common/texture/background/bg_18.png";
constexpr float kKindInfoFont = 20;
constexpr float kKindInfoLeft = 18;

RunAttr kindInfoRun(engine::Color3B color, std::optional<std::string> id = std::nullopt) {
  RunAttr a;
  a.id = std::move(id);
  a.color = color;
  a.fontSize = kKindInfoFont;
  a.outline = true;
  return a;
}

}  // namespace

std::shared_ptr<EscortKindInfo> EscortKindInfo::create() {
  auto card = engine::make<EscortKindInfo>();
  card->build();
  return card;
}

void EscortKindInfo::build() {
  setName("escort_kind_info");
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.0f});
  setBackGroundImage(kKindInfoBg);
  setBackGroundImageScale9Enabled(true);
  setBackGroundImageCapInsets({20, 20, 20, 20});
  // The escort time is the one at the card's making.
  minutes_ = escortMinutes();
}

void EscortKindInfo::setTxtNum(int64_t, int64_t magicStones, int grade) {
  grade_ = grade;
  const auto view = EscortViewProp::getGradeByType(grade);
  const engine::Color3B gradeColor = view ? view->txtColor : engine::Color3B{255, 255, 255};
  const engine::Color3B stoneColor =
      EscortViewProp::getNumTxtColor("magicStoneColor").value_or(engine::Color3B{3, 210, 228});
  for (auto* line : {title_.get(), time_.get(), award_.get(), aura_.get()})
    if (line) line->removeFromParent();

  title_ = escortLine();
  title_->addHorizontalItem(kindInfoRun(gradeColor), std::nullopt, view ? view->CN : std::string());
  time_ = escortLine();
  time_->addHorizontalItem(kindInfoRun(kSelBody), std::nullopt,
                           getLangTxt("护送时间") + ": " + std::to_string(minutes_) + getLangTxt("分钟"));
  award_ = escortLine();
  ImageAttr stone;
  stone.path = kMagicStoneIcon;
  award_->addHorizontalImageItem(stone, std::nullopt);
  award_->addHorizontalItem(kindInfoRun(stoneColor), 4.0f, escortRewardText(magicStones));
  aura_ = escortLine();
  aura_->addHorizontalItem(kindInfoRun(kSelBody), std::nullopt, getLangTxt("护送光环") + ":");
  aura_->addHorizontalItem(kindInfoRun(gradeColor), 4.0f, view ? view->addAttr : std::string());

  float top = kHeight - 18;
  for (auto* line : {title_.get(), time_.get(), award_.get(), aura_.get()}) {
    line->setPosition(kKindInfoLeft, top);
    addChild(line->ptr(), 1);
    top -= 40;
  }
  // The title stands centred.
  const float used = title_->getRectWidth() - title_->roomLeft();
  title_->setPosition((kWidth - used) / 2, kHeight - 18);
}

std::string EscortKindInfo::titleText() const { return title_ ? escortLineText(*title_) : std::string(); }
std::string EscortKindInfo::timeText() const { return time_ ? escortLineText(*time_) : std::string(); }
std::string EscortKindInfo::awardText() const { return award_ ? escortLineText(*award_) : std::string(); }
std::string EscortKindInfo::auraText() const { return aura_ ? escortLineText(*aura_) : std::string(); }

}  // namespace orv::app::escortUi
