#pragma once
// The secret-area kinds' looks (card picture, name, title colour),
// kinds 1 to 9 indexed by towerKindOf(code), and the reward icons and names
// the box panels read by resource kind. Built once and never changed.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::app {

struct TowerSecretTypeRow {
  int kind = 0;
  std::string imgName;  // in TowerFloorCon::getImgPath()
  std::string nameKey;  // the Chinese name: the key of its text in the build's language
  engine::Color3B titleColor;
};

namespace TowerSecretTypeCon {

// The row of kind 1 to 9; null for any other value.
const TowerSecretTypeRow* getCon(int kind);
// A kind's name in the build's language, looked up when it is read.
std::string nameOf(const TowerSecretTypeRow& row);
// The row of a server area code's kind (a code below 10 is its own kind).
const TowerSecretTypeRow* getConOfCode(int code);
// The card picture's full path of a kind; none for an unknown kind.
std::optional<std::string> cardImagePath(int kind);
// The icon of a reward of a resource kind: none for kinds without one
// (ERK_Hero, ERK_PlunderEnergy, unknown); empty for ERK_Item, which the
// caller shows with the goods icon.
std::optional<std::string> getEncIconPath(int resourceKind);
// The display name of a reward: fixed Chinese names; for ERK_Item the
// goods table's name in the build language, empty without a goods row;
// none for other kinds.
std::optional<std::string> getEncName(int resourceKind, int itemId);

}  // namespace TowerSecretTypeCon
}  // namespace orv::app
