#pragma once
// The avatar picker of the profile: the avatar monsters the player's level
// unlocks, then the heroes (model 1 always first, then every owned hero of
// the avatar colour and above), five to a line. A choice asks the server to
// change the avatar; the picker is built once and kept while the screen lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class ActorIcon;

// One avatar choice.
class UIHeadAttrIcon : public engine::ui::Layout {
 public:
  static constexpr float kSide = 90;
  explicit UIHeadAttrIcon(int64_t modelId);
  static std::shared_ptr<UIHeadAttrIcon> create(int64_t modelId);
  const char* typeName() const override { return "UIHeadAttrIcon"; }
  int64_t id() const { return id_; }

 private:
  int64_t id_;
  std::optional<float> firstScale_;
};

class IconLstCtrl {
 public:
  static constexpr int kPerLine = 5;
  static constexpr float kLineW = 515, kLineH = 120;
  // Builds the picker into the layout's "Panel_headLst", hidden.
  static std::shared_ptr<IconLstCtrl> create(engine::ui::Widget& layoutRoot);
  void showIconLst(bool show, bool instant = false);
  bool shown() const { return shown_; }

  // Per list line (headers included), the model ids on it.
  const std::vector<std::vector<int64_t>>& icons() const { return icons_; }
  std::vector<int64_t> monsterIds() const;
  std::vector<int64_t> heroIds() const;
  UIHeadAttrIcon* iconOf(int64_t modelId) const;
  engine::ui::Widget* root() const { return root_; }

 private:
  explicit IconLstCtrl(engine::ui::Widget& layoutRoot);
  void fill(const std::vector<int64_t>& ids, size_t at, bool heroes);
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* bg_ = nullptr;
  engine::ui::ListView* ui_ = nullptr;
  std::vector<std::vector<int64_t>> icons_;
  std::vector<engine::ui::Widget*> iconPanel_;
  size_t heroHeader_ = 0;
  bool shown_ = false;
};

}  // namespace orv::app
