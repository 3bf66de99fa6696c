/*
 * Builds the display constants once and hands out entries through range-checked lookups. Callers
 * count sub-kinds and damage types from 1 and goods colours from 0, while the arrays start at 0,
 * so the order of the entries in build is what ties a text to its number.
 */
#include "app/uitab/heroEquip/heroEquipProp.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/infoColorProp.h"
#include "app/models/goods/Equip.h"

namespace orv::app::heroEquipProp {
namespace {

Constants build() {
  Constants c;
  // The quality colours white to orange; a red item's name takes the first here.
  for (size_t i = 0; i < c.nameColor.size(); ++i) c.nameColor[i] = infoColorProp::getNameColor(static_cast<int>(i) + 1);
  c.equipType = {getLangTxt("饰品"), getLangTxt("武器"), getLangTxt("防具")};
  c.equipCareerConfig = {
      CareerConfig{getLangTxt("物理"), {255, 184, 80}, getLangTxt("物理伤害英雄，只有增加物理攻击的属性对攻击效") + langMarks("。")},
      CareerConfig{getLangTxt("法术"), {0, 255, 255},
                   getLangTxt("法术伤害英雄，只有增加法术强度的属性对攻击有帮助") + langMarks("。")},
      CareerConfig{getLangTxt("神圣"), {255, 255, 0},
                   getLangTxt("神圣伤害英雄，增加法术强度和物理攻击的属性对攻击都有帮助") + langMarks("。")},
  };
  return c;
}

}  // namespace

const Constants& constants() {
  // A local static is initialised once, even when several threads make the first call together.
  static const Constants c = build();
  return c;
}

engine::Color3B nameColor(int goodsColour) {
  const auto& colours = constants().nameColor;
  // Colour 4 reads the fifth entry, made by getNameColor(5); colour 5 falls back to entry 0.
  return goodsColour >= 0 && goodsColour < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(goodsColour)]
                                                                             : colours[0];
}

std::optional<std::string> equipType(int subKind) {
  if (subKind < 1 || subKind > 3) return std::nullopt;
  return constants().equipType[static_cast<size_t>(subKind - 1)];
}

std::optional<CareerConfig> equipCareerConfig(int career) {
  if (career < 1 || career > 3) return std::nullopt;
  return constants().equipCareerConfig[static_cast<size_t>(career - 1)];
}

int getEquipEpCareerID(int64_t equipId) {
  const Equip item(equipId);
  // The career is read only when the id has a goods record; the range check then turns a value
  // such as 4 into 0.
  const int career = item.getProp() ? item.getEquipEpCareerID() : 0;
  return career >= 1 && career <= 3 ? career : 0;
}

}  // namespace orv::app::heroEquipProp
