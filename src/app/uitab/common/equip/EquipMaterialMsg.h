#pragma once
// The confirmation sheet of an equipment operation: the goods it returns or
// costs (gems last), a coin line, and cancel, confirm, close and rules
// buttons. The replacement sheet's rules button opens the replacement
// preview instead. The opening screen lays the sheet on a mask of its own
// and removes both from the functions it passes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/equip/OneKeyPlans.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class Hero;

struct MaterialTexts {
  struct Run {
    std::string text;
    std::string Type;
  };
  // A text, or runs of which the first one's text is shown (without its style).
  std::variant<std::string, std::vector<Run>> title_1;
  std::string title_2, title_3;
  std::optional<std::string> title_4;  // shown when the list is empty
  ReplacePlan dressEquipData;          // the replacement sheets' plan, by slot
  StrenPlan strenEquipData;            // the strengthening sheet's list
};

struct MaterialButton {
  std::function<void()> func;
};

// The sheet is owned by its screen (a shared handle); its buttons reach it
// only while it exists.
class EquipMaterialMsg : public std::enable_shared_from_this<EquipMaterialMsg> {
 public:
  static constexpr const char* kLayout = "res/uitab/uiHeroAttr/uiUndressBackInfo.json";
  static constexpr float kIcon = 60, kGap = 18;
  static constexpr int kPerRow = 5;

  // The grid of a material map: icons, width and (negative) height.
  struct Grid {
    engine::NodePtr node;
    float width = 0, height = 0;
    std::vector<int64_t> order;  // the ids in the order shown
    std::shared_ptr<engine::ui::Text> empty;  // the empty list's text
  };

  EquipMaterialMsg(MaterialTexts texts, std::map<int64_t, int64_t> materials, std::vector<MaterialButton> buttons,
                   std::function<void()> closeFunc, std::optional<ScreenRef> uiC);
  virtual ~EquipMaterialMsg();
  static std::shared_ptr<EquipMaterialMsg> create(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                                                  std::vector<MaterialButton> buttons,
                                                  std::function<void()> closeFunc, std::optional<ScreenRef> uiC);

  virtual void onRuleBtnClick();
  float getWidth() const { return mainW_; }
  float getHeight() const { return mainH_; }
  Grid buildList(const std::map<int64_t, int64_t>& materials) const;
  void setCostValue(int64_t value);
  // Plays a sound for the opening screen.
  void playSound(const char* file) const;
  int64_t getCostValue() const { return costValue_; }

  // The sheet's root (the caller places it) and its parts.
  const engine::ui::WidgetPtr& root() const { return root_; }
  engine::ui::ListView* lv() const { return lv_; }
  engine::ui::Text* costCoinLab() const { return costCoinLab_.get(); }
  engine::ui::Text* emptyLabel() const { return emptyLab_.get(); }
  engine::ui::Text* title() const { return title_.get(); }
  engine::ui::Button* Button_pbi_info() const { return infoBtn_; }
  engine::ui::Widget* Image_pbi_info() const { return infoImg_; }
  const Grid& grid() const { return grid_; }
  // The "预览" label on the widened information button, once it is one.
  engine::ui::Text* previewLabel() const { return preview_.get(); }

 protected:
  // Derived sheets set these before build().
  std::optional<std::string> noUseGoodsTitle;
  void build();
  // Hides the sheet and the node holding it; the returned function shows both again.
  std::function<void()> hideWithHolder();
  // The information button becomes the preview button: 70 wider from the
  // same left edge, its picture hidden, an outlined "预览" on it.
  void turnInfoIntoPreview();

  MaterialTexts obj_;
  std::optional<ScreenRef> uiC_;

 private:
  std::map<int64_t, int64_t> materials_;
  std::vector<MaterialButton> buttons_;
  std::function<void()> closeFunc_;
  engine::ui::WidgetPtr root_;
  float mainW_ = 0, mainH_ = 0;
  engine::ui::ListView* lv_ = nullptr;
  engine::ui::Button* infoBtn_ = nullptr;
  engine::ui::Widget* infoImg_ = nullptr;
  std::shared_ptr<engine::ui::Text> costCoinLab_, emptyLab_, title_;
  int64_t costValue_ = 0;
  Grid grid_;
  std::shared_ptr<engine::ui::Text> preview_;
};

class EquipMaterialMsgReplace : public EquipMaterialMsg {
 public:
  EquipMaterialMsgReplace(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                          std::vector<MaterialButton> buttons, std::function<void()> closeFunc,
                          std::optional<ScreenRef> uiC, const Hero* heroObj);
  static std::shared_ptr<EquipMaterialMsgReplace> create(MaterialTexts texts, std::map<int64_t, int64_t> materials,
                                                         std::vector<MaterialButton> buttons,
                                                         std::function<void()> closeFunc,
                                                         std::optional<ScreenRef> uiC, const Hero* heroObj);
  void onRuleBtnClick() override;

 private:
  const Hero* heroObj_;
};

}  // namespace orv::app
