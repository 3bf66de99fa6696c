#pragma once
// One player a name search found, in detail, with the add button: greyed
// as "已添加" once the player is a friend or was asked, and replaced by a
// line when the player found is the player.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/uitab/friend/friendView/friendDetailBase.h"

namespace orv::app {

class myAddFriend : public friendDetailBase {
 public:
  static constexpr const char* kBtnStyle = "res/common/texture/button/btn_1.png";
  static constexpr const char* kPressedStyle = "res/common/texture/button/btn_2.png";

  myAddFriend() = default;
  ~myAddFriend() override;
  static std::shared_ptr<myAddFriend> create();
  const char* typeName() const override { return "myAddFriend"; }

  // Shows a search reply's full player block; false (nothing shown) when
  // the block holds no readable player.
  bool setData(const nlohmann::json& result);
  // true: "添 加", touchable; false: "已添加", dimmed, not touchable.
  void setBtnView(bool canAdd);
  void addTap();
  void exitToRemove() override;

  engine::ui::Button* btn() const { return btn_.get(); }
  std::string btnLabel() const;
  bool canAdd() const { return canAdd_; }
  // The line standing in the button's place for the player's own id.
  engine::ui::Text* selfLabel() const { return selfLab_.get(); }

 private:
  void build();
  void unlisten();

  std::shared_ptr<engine::ui::Button> btn_;
  std::shared_ptr<engine::ui::Text> btnLab_, selfLab_;
  bool canAdd_ = true;
  bool listening_ = false;
};

}  // namespace orv::app
