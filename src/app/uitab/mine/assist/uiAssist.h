#pragma once
// The assistance list over the mine screen: the open invitations in pages
// of ten (one empty page without any), a page counter between previous and
// next (each greyed at its end of the pages), the player's mine count against his limit, and a back button. A new
// invitation answer replaces the list; an expired invitation leaves it; the
// "协助" button of an item opens the assist screen unless the player is at
// his mine limit. Its listeners end with it.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

class AssistItem;

class uiAssist : public engine::ui::Layout {
 public:
  static constexpr std::size_t kPerPage = 10;
  static constexpr const char* kLayout = screen_layout::Evil;
  static constexpr const char* kList = "ListView_lst";
  static constexpr const char* kTemplate = "uiEvilItem";
  static constexpr float kListW = 708, kListH = 380;
  static constexpr int kNoticeZ = 999;

  // `list` {Num, MineLst}: the invitations as the mine screen kept them.
  static std::shared_ptr<uiAssist> create(std::weak_ptr<UIControl> uiC, const nlohmann::json& list);
  const char* typeName() const override { return "uiAssist"; }

  // The invitations that can still be joined: the end still ahead and no
  // slot held by the player, in list order.
  static nlohmann::json validMines(const nlohmann::json& mineLst);

  // Replaces the list with the valid mines of `mineLst`; page 1 shows.
  void setList(const nlohmann::json& mineLst);
  void showPage(std::size_t page);
  void nextPage();
  void prevPage();
  // Takes that invitation ({PlayerID, Idx, StartMineT}) off; page 1 shows.
  void removeInvitation(const nlohmann::json& key);
  // The "协助" button of an item.
  void assist(const nlohmann::json& invitation);
  // The back button: leaves the screen.
  void close();

  std::size_t page() const { return page_; }
  std::size_t pageCount() const { return pages_.empty() ? 1 : pages_.size(); }
  std::size_t invitationCount() const;
  std::string counterText() const;
  std::string mineCountText() const;
  const std::vector<std::shared_ptr<AssistItem>>& items() const { return items_; }
  engine::ui::ListView* list() const { return list_; }
  engine::ui::Button* prevButton() const { return prev_.get(); }
  engine::ui::Button* nextButton() const { return next_.get(); }
  bool closed() const { return closed_; }
  // What the last refused "协助" showed: the limit toast's text, or "vip"
  // for the VIP notice; empty when none was refused.
  const std::string& lastRefusal() const { return lastRefusal_; }

 private:
  bool build();
  void listen();
  void playPageSound();
  void showPagers();
  void openMineCountNotice();

  std::weak_ptr<UIControl> uiC_;
  std::vector<std::vector<nlohmann::json>> pages_;
  std::size_t page_ = 1;
  engine::ui::ListView* list_ = nullptr;
  engine::ui::Widget* template_ = nullptr;
  std::shared_ptr<engine::ui::Text> counter_, mineCount_;
  std::shared_ptr<engine::ui::Button> prev_, next_;
  std::vector<std::shared_ptr<AssistItem>> items_;
  bool closed_ = false;
  std::string lastRefusal_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
