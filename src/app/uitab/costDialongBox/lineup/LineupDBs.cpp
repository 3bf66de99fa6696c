#include "app/uitab/costDialongBox/lineup/LineupDBs.h"

#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

LineupDB::LineupDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC),
                buildLanguageIs("en") ? std::optional<float>(kEnglishLen) : std::nullopt) {}

std::shared_ptr<LineupDB> LineupDB::create(std::function<void()> openFn, std::function<void()> closeFn,
                                           std::weak_ptr<UIControl> uiC) {
  return engine::make<LineupDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
}

void LineupDB::doViewInit(const std::vector<std::string>& pieces, engine::NodePtr iconRow) {
  std::string joined;
  for (const auto& p : pieces) joined += p;
  doViewInit(joined, std::move(iconRow));
}

void LineupDB::doViewInit(const std::string& message, engine::NodePtr iconRow) {
  const auto body = dbColor::kBodyBlue;
  const std::string notFull = getLangTxt("未满");
  const std::string cannotFight = getLangTxt("无法开启战斗");
  if (size_t at = message.find(notFull); !notFull.empty() && at != std::string::npos) {
    const size_t headEnd = at + notFull.size();
    addRun(message.substr(0, headEnd), body);
    const std::string rest = message.substr(headEnd);
    std::string unit = getLangTxt("人") + ",";
    size_t u = rest.find(unit);
    if (u == std::string::npos) {
      unit = getLangTxt("人");
      u = unit.empty() ? std::string::npos : rest.find(unit);
    }
    if (u == std::string::npos) {
      addRun(rest, body);  // the line-ups always write the unit
    } else {
      // The count stands between blanks; an English unit brings its own.
      addRun(" " + rest.substr(0, u) + (unit.starts_with(' ') ? "" : " "), dbColor::kGreen);
      addRun(unit, body);
      addLine(rest.substr(u + unit.size()), body);
    }
  } else if (size_t c = message.find(cannotFight); !cannotFight.empty() && c != std::string::npos) {
    addRun(message.substr(0, c + cannotFight.size()), body);
    addLine(message.substr(c + cannotFight.size()), body);
  } else {
    addRun(message, body);
  }
  virtualInit();
  // The label's top 10 below the text box's top, centred in it as the
  // dialog placed it: English lines wrap within the box's own width.
  float textTop = kAreaHeight - kTextTopGap;
  if (iconRow) {
    // The row stands on the box's floor; a message of more lines than the
    // room above it holds (the English one wraps to three) makes the box
    // taller rather than run its last line over the icons.
    const float rowTop = kRowFloorY + iconRow->getContentSize().height * kRowScale + kRowGap;
    const float lacking = rowTop + text().getHeight() - textTop;
    if (lacking > 0) {
      growArea(lacking);
      textTop += lacking;
    }
    iconRow->setScale(kRowScale);
    iconRow->setPosition(kAreaWidth / 2 - kRowLeft, kRowFloorY);
    txtBg()->addChild(iconRow);
  }
  text().setPosition(text().getPosition().x, textTop);
}

std::shared_ptr<LineupUseMcryDB> LineupUseMcryDB::create(std::function<void()> openFn, std::function<void()> closeFn,
                                                         std::weak_ptr<UIControl> uiC, const McryRecord& record) {
  auto d = engine::make<LineupUseMcryDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  const auto body = dbColor::kBody;
  d->addRun(getLangTxt(record.fmtType == LINEUP_TYPE_CLIMBTOWER ? "您将在本秘境中雇佣 " : "您将在本场战斗中雇佣 "), body,
            false, kFontSize);
  d->addRun(record.nickName, dbColor::kGreen, false, kFontSize);
  d->addRun(getLangTxt(" 的英雄 "), body, false, kFontSize);
  d->addRun(record.heroName, dbColor::kGreen, false, kFontSize);
  d->addRun(getLangTxt("，需要花费 "), body, false, kFontSize);
  d->addPrice(textureProp::coin, std::to_string(record.cost), false, textureProp::coin.scale * 0.7f, kFontSize);
  d->addLine(getLangTxt("是否继续？（今日无法再雇佣该玩家的英雄）"), body, buildLanguageIs("en") ? 20.0f : 40.0f, false,
             kFontSize);
  d->virtualInit();
  return d;
}

void LineupUseMcryDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended || !hasEvent()) return;
  clearCloseEvent();
  runEvent();
}

}  // namespace orv::app
