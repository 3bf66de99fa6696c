#pragma once
// The catalogue's row of three sub-menu tabs: item titles ("武器", "防具",
// "饰品") or hero titles ("全部", "已招募", "未招募"). The chosen tab grows
// 13 units downward and takes no touch; relabelling keeps the choice.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class MainSubList : public engine::ui::Layout {
 public:
  using Callback = std::function<void(int position)>;
  static constexpr float kWidth = 100, kHeight = 40, kChosenHeight = 53, kGap = 5;
  static constexpr const char* kNormal = "res/common/texture/button/btn_1.png";
  static constexpr const char* kChosen = "res/common/texture/button/btn_chex_2.png";

  struct Tab {
    int idx = 0;
    std::shared_ptr<engine::ui::Button> btn;
    std::shared_ptr<engine::ui::Text> label;
  };

  MainSubList(Callback callBack, std::optional<int> type);
  static std::shared_ptr<MainSubList> create(Callback callBack, std::optional<int> type = std::nullopt);
  const char* typeName() const override { return "MainSubList"; }

  void onSelectBtn(int position);
  void changeBtnTitle(int type);
  void setDefaultSelect(int position);
  std::optional<int> titleType() const { return titleType_; }
  const std::array<Tab, 3>& btnArr() const { return btnArr_; }
  std::optional<int> chosen() const { return chosen_; }

 private:
  void createBtns();
  static std::array<std::string, 3> titlesOf(std::optional<int> type);
  Callback callBack_;
  std::optional<int> titleType_;
  std::array<std::string, 3> btnsProp_;
  std::array<Tab, 3> btnArr_;
  std::optional<int> chosen_;
};

}  // namespace orv::app
