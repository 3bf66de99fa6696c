#pragma once
// The strip a list places above its rows to offer a composition: the greyed
// icon of the item with its corner marker, the item's name beside it and a
// wrapped line below. A release anywhere on it reports the item once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/equip/EquipUI.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class CompEnterPanel : public engine::ui::Layout {
 public:
  static constexpr float kDefaultSide = 100, kPad = 10, kNameSize = 20, kTextSize = 18;

  CompEnterPanel(int64_t id, std::string text, std::function<void(const EquipUIEvent&)> callBack,
                 std::optional<float> width, std::optional<float> height);
  static std::shared_ptr<CompEnterPanel> create(int64_t id, std::string text,
                                                std::function<void(const EquipUIEvent&)> callBack,
                                                std::optional<float> width = std::nullopt,
                                                std::optional<float> height = std::nullopt);
  const char* typeName() const override { return "CompEnterPanel"; }

  EquipUI* icon() const { return icon_.get(); }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* textLab() const { return text_.get(); }

 private:
  void build();
  void report();

  int64_t id_;
  std::string textStr_;
  std::function<void(const EquipUIEvent&)> callBack_;
  float w_, h_;
  std::shared_ptr<EquipUI> icon_;
  std::shared_ptr<engine::ui::Text> name_, text_;
};

}  // namespace orv::app
