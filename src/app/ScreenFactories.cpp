#include "app/ScreenFactories.h"

#include <memory>

#include "app/MenuM.h"
#include "app/uitab/chat/UIChatMenuController.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/maincity/UIMainMenuController.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "app/uitab/maincity/UIResMenuController.h"
#include "app/uitab/mail/UIMailController.h"
#include "app/uitab/task/UITaskController.h"

namespace orv::app {

void registerScreenFactories(Menu& menu) {
  using Args = Menu::ScreenArgs;
  menu.setController(menu_entry::MainCity, [](const Args&) { return std::make_shared<UIMainCityController>(); });
  menu.setController(menu_entry::ResMenu, [](const Args&) { return std::make_shared<UIResMenuController>(); });
  menu.setController(menu_entry::MainMenu, [](const Args& a) {
    bool fromMainMenu = a.is_array() && a.size() > 0 && a[0].is_boolean() && a[0].get<bool>();
    bool fromMainCity = a.is_array() && a.size() > 1 && a[1].is_boolean() && a[1].get<bool>();
    return std::make_shared<UIMainMenuController>(fromMainMenu, fromMainCity);
  });
  menu.setController(menu_entry::ChatMenu, [](const Args&) { return std::make_shared<UIChatMenuController>(); });
  menu.setController(menu_entry::Mail, [](const Args&) { return std::make_shared<UIMailController>(); });
  // The notice that the account left the game: its kind is the first argument.
  menu.setPopup(menu_entry::KickOutNotice, [](UIControl*, const Args& a) -> engine::NodePtr {
    const int kind = a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : 0;
    return noticePanel::create<noticeLeaveGame>(kind);
  });
  menu.setController(menu_entry::Task, [](const Args&) { return std::make_shared<UITaskController>(); });
}

}  // namespace orv::app
