/*
 * Builds one win line from four coloured texts set side by side. The constructor does all the
 * work: it measures each text to find where the next begins, and keeps the pieces for text() to
 * join.
 */
#include "app/uitab/activity/content/lotto/labelItem.h"

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
constexpr Color3B kLineName{0, 255, 255};
}  // namespace

std::string labelItem::amountText(int64_t gold) {
  const std::string& language = config().ORVANE_LANGUAGE;
  // An unset language counts as Chinese.
  const bool chinese = language.empty() || language == "cn";
  return std::to_string(gold) + " " + (chinese ? "钻石" : "diamonds in lottery");
}

labelItem::labelItem(labelItemParams params) : params_(std::move(params)) {
  setContentSize({kWidth, kHeight});
  // Reads params_ and not params, which the initializer has already moved from.
  const std::pair<std::string, Color3B> parts[] = {
      {getLangTxt("恭喜"), kLottoLineWhite},
      {params_.Nickname, kLineName},
      {getLangTxt("人品爆表，抽奖获得") + " ", kLottoLineWhite},
      {amountText(params_.gold), kLottoLineGold},
  };
  float x = 0;
  for (const auto& [text, colour] : parts) {
    auto piece = MyLabel::create(text, kFontSize, colour);
    piece->setAnchorPoint({0, 0.5f});
    piece->setPosition({x, kHeight / 2});
    addChild(piece);
    // Each piece starts where the last one ended; a long nickname shifts the rest to the right and
    // nothing wraps.
    x += piece->getContentSize().width;
    pieces_.push_back(std::move(piece));
  }
}

std::shared_ptr<labelItem> labelItem::create(labelItemParams params) { return make<labelItem>(std::move(params)); }

std::string labelItem::text() const {
  std::string out;
  for (const auto& piece : pieces_) out += piece->getString();
  return out;
}

}  // namespace orv::app::activityUi
