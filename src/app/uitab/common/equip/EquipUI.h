#pragma once
// The 80-point icon of an item in the equipment screens and the catalogue:
// its picture in its colour frame with optional count, use level, markers,
// red veil, plus marker, selection glow and grey look. Built from a record,
// a tap reports the item to the screen; built from a bare id it only shows.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/common/MyArm.h"
#include "app/uitab/common/ClipLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EquipUI;

// What a tap reports.
struct EquipUIEvent {
  EquipUI* target = nullptr;
  int64_t ID = 0;
  std::optional<int64_t> Num;
  int UseLvl = 0;
  std::optional<int64_t> Power;
  std::any FitHero;
  std::optional<bool> isClicked;  // none when a screen preselects through touch()
};

struct EquipUIData {
  int64_t ID = 0;
  std::optional<int64_t> Num;
  std::optional<int64_t> Power;
  std::function<void(const EquipUIEvent&)> callBack;
  std::any FitHero;
  std::any extra;  // the screen's own fields, read back through the event's target
};

class EquipUI : public engine::ui::Layout {
 public:
  static constexpr float kSide = 80;
  static constexpr const char* kCountBg = "res/common/texture/background/bg_25.png";
  static constexpr const char* kLvlBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_1.png";
  static constexpr const char* kGlowDir = "res/common/animations/effect/goods_select/";

  using Data = std::variant<EquipUIData, int64_t>;
  explicit EquipUI(Data data);
  static std::shared_ptr<EquipUI> create(Data data) { return engine::make<EquipUI>(std::move(data)); }
  const char* typeName() const override { return "EquipUI"; }

  void touch(std::optional<bool> isClicked);
  // The record that touch reports from stays the one given at construction.
  void setData(const Data& data);
  void setDefaultIcon(int subKind);
  void setOwnerNum(std::optional<int64_t> count);
  void setBgVisible(bool visible);
  void setCountVisible(bool visible);
  void setLvlVisible(bool visible);
  void setMarkerVisible(bool visible);
  void setRedMaskerVisible(bool visible);
  void setGray();
  void setAddMarkerVisible(bool visible, std::optional<int> kind = std::nullopt);
  void setSelectedVisible(bool visible);
  float getWidth() const { return kSide; }
  float getHeight() const { return kSide; }
  void setSizeByLen(float length) { setScale(length / kSide); }

  // The count as this icon writes it: from 10,000 on, whole ten-thousands
  // with "万" (whole thousands with "K" in English).
  static std::string countText(int64_t n);

  int64_t ID() const { return id_; }
  std::optional<int64_t> Num() const { return num_; }
  std::optional<int> Color() const { return color_; }
  int UseLvl() const { return useLvl_; }
  const Data& data() const { return data_; }
  ClipLayout& baseLayout() { return *baseLayout_; }
  engine::ui::ImageView& icon() { return *icon_; }
  engine::ui::ImageView& frame() { return *frame_; }
  engine::ui::ImageView& bg() { return *bg_; }
  engine::ui::Text* counter() const { return counter_.get(); }
  engine::ui::ImageView* lvlLayout() const { return lvlLayout_.get(); }
  engine::ui::Text* lvlLabel() const { return lvlLab_.get(); }
  engine::ui::ImageView* marker() const { return marker_.get(); }
  engine::ui::Layout* redMasker() const { return redMasker_.get(); }
  engine::ui::ImageView* addMasker() const { return addMasker_.get(); }
  MyArm* selectedFrame() const { return selectedFrame_.get(); }

 private:
  void showItem(int64_t id);
  void refreshCount();

  Data data_;
  int64_t id_ = 0;
  std::optional<int64_t> num_, power_;
  std::optional<int> color_;
  int useLvl_ = 0;
  std::shared_ptr<ClipLayout> baseLayout_;
  std::shared_ptr<engine::ui::ImageView> icon_, frame_, bg_, lvlLayout_, marker_, addMasker_;
  std::shared_ptr<engine::ui::Text> counter_, lvlLab_;
  std::shared_ptr<engine::ui::Layout> redMasker_;
  std::shared_ptr<MyArm> selectedFrame_;
};

// A plain plate that flashes once (the information card lays it over itself).
class FadePanel : public engine::ui::Layout {
 public:
  FadePanel(std::optional<float> width, std::optional<float> height);
  static std::shared_ptr<FadePanel> create(std::optional<float> width = std::nullopt,
                                           std::optional<float> height = std::nullopt) {
    return engine::make<FadePanel>(width, height);
  }
  const char* typeName() const override { return "FadePanel"; }
  // After `delay` s: up to opacity 200 in 0.3 x duration, down to 0 in 0.7 x duration.
  void appear(double delay, double duration);
  engine::ui::ImageView& bg() { return *bg_; }

 private:
  float width_, height_;
  std::shared_ptr<engine::ui::ImageView> bg_;
};

}  // namespace orv::app
