#pragma once
// The parts of the reward pop-ups: the glowing OK button, the text list (a
// mail's paragraphs, its sender and date lines) and the attachment list.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class okBtn : public EffBtn {
 public:
  static constexpr const char* kNormal = "res/common/texture/button/btn_1.png";
  static constexpr const char* kPressed = "res/common/texture/button/btn_2.png";
  using EffBtn::EffBtn;
  static std::shared_ptr<okBtn> create(std::function<void()> onTap, float width = 150, float height = 50);
  const char* typeName() const override { return "okBtn"; }
};

// A vertical, bouncing list of rows, each as wide as the list.
class strListView : public engine::ui::ListView {
 public:
  static constexpr float kFontSize = 18;
  static std::shared_ptr<strListView> create(float width, float height);
  const char* typeName() const override { return "strListView"; }

  // One wrapped paragraph.
  void setStr(const std::string& text);
  // "发件人：name" for a mail's sender, else "发布人：name", right-aligned.
  void setSender(const std::string& name, bool mailSender);
  // "日期：y/m/d", right-aligned.
  void setTime(int year, int month, int day);
  // A blank row of the list's width and that height, appended.
  engine::ui::Layout& getBackCustomItemByLayout(float height);
  // The texts of the rows, top to bottom (empty for blank rows).
  std::vector<std::string> rowTexts() const;

 private:
  void rightLine(const std::string& text);
};

class infoListView : public engine::ui::ListView {
 public:
  static std::shared_ptr<infoListView> create(float width, float height);
  const char* typeName() const override { return "infoListView"; }
};

}  // namespace orv::app
