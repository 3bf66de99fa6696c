#pragma once
// The kit's title plates are pictures without words: a plate's word is the
// screen's text in the player's language, written over the plate's dark
// middle by whoever shows the plate. Each plate picture has one word, kept
// here beside its path, so that every screen showing the plate says the
// same and a plate without a word shows up in one list.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct PlateWord {
  std::string_view picture;
  std::string_view word;  // the text table's key
};

inline constexpr PlateWord kPlateWords[] = {
    {"res/common/texture/decorate/team_upgradeTitle.png", "战队升级"},
    {"res/common/texture/decorate/awaken_upgradeTitle.png", "觉醒成功"},
    {"res/common/texture/decorate/star_upgradeTitle.png", "升星成功"},
    {"res/common/texture/decorate/vip_upgradeTitle.png", "VIP升级"},
    {"res/common/texture/decorate/evolve_upgradeTitle.png", "进阶成功"},
    {"res/common/texture/decorate/top_up_Title.png", "充值成功"},
    {"res/common/texture/decorate/word3.png", "排名提升"},
    {"res/common/texture/decorate/word4.png", "段位变化"},
    {"res/common/texture/decorate/new_hero_label.png", "新英雄"},
    {"res/common/texture/decorate/double.png", "双倍"},
};

// The word's text key of a plate picture; none for a picture that is no plate.
inline std::optional<std::string_view> plateWordKey(std::string_view picture) {
  for (const auto& p : kPlateWords)
    if (p.picture == picture) return p.word;
  return std::nullopt;
}

// Writes the plate's word on `plate` (a node showing `picture` at its own
// size), centred, in light gold with a dark outline, shrunk to stay inside
// the plate's ends. Returns the word's label, or null for a picture that is
// no plate.
inline std::shared_ptr<engine::ui::Text> writePlateWord(engine::Node& plate, std::string_view picture) {
  const auto key = plateWordKey(picture);
  if (!key) return nullptr;
  const engine::Size size = plate.getContentSize();
  // The word fills about half the plate's height; the ends and tips of the
  // plate take about a tenth of its width on each side.
  const float fontSize = std::max(14.0f, size.height * 0.48f);
  auto word = engine::ui::Text::create(getLangTxt(std::string(*key)), config().FONT_NAME, fontSize);
  word->setAnchorPoint({0.5f, 0.5f});
  word->setPosition(size.width / 2, size.height / 2);
  word->setFitWidth(size.width * 0.8f);
  word->setColor({255, 232, 160});
  word->enableOutline({30, 18, 8, 255}, 2);
  plate.addChild(word, 1);
  return word;
}

}  // namespace orv::app
