/*
 * Fills the resource bar from the player record and wires its buttons. Entry writes the numbers
 * and titles first, then subscribes to record and stamina changes, each of which runs the whole
 * refresh again. Button taps go to MenuM or open a resource card. The free-duel button depends on
 * a flag kept in the controller, set by the player's level on entry or by openFreePK.
 */
#include "app/uitab/maincity/UIResMenuController.h"

#include <string>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/maincity/ResourceCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

void UIResMenuController::onEnter() {
  refresh();
  auto* layout = uiWidget();
  if (layout) setTitles(*layout);
  if (!layout || !ObjNotificationM) return;
  // Tied to the bar's layout, so the subscriptions end with the bar.
  std::weak_ptr<UIController> self = weak_from_this();
  // Both events share this handler, which ignores the payload and rereads the record. The weak
  // pointer makes a late event harmless once the controller is gone.
  auto again = [self](EventData*) {
    if (auto me = self.lock()) static_cast<UIResMenuController&>(*me).refresh();
  };
  ObjNotificationM->addEventListener(PLAYER_DATA_UPDATE, again, std::nullopt, layout);
  ObjNotificationM->addEventListener(ON_VIT_REFRESH_CHANGE, again, std::nullopt, layout);
  bindPayAndSignIn(*layout);
  bindResourceCards(*layout);
  bindFreePK(*layout);
}

void UIResMenuController::bindFreePK(engine::ui::Widget& layout) {
  // The way to the free duels, once their level is reached.
  auto* button = dynamic_cast<engine::ui::Button*>(layout.seekByName(kFreePKButton));
  if (!button) return;
  button->setTitleText(getLangTxt("自由PK"));
  button->addClickEventListener([](engine::ui::Widget&) {
    if (MenuM) MenuM->clickFreePK();
  });
  // The flag is only ever raised, so an unlock announced before entry still holds here. With an
  // open level of 30, a player at 30 sees the button and one at 29 does not, unless openFreePK has
  // run. If the table gives no level, the flag alone decides.
  const auto level = props::buildopenprop().openLevel(LADDER_OPEN);
  if (Player && level && Player->getLvl() >= *level) freePKOpen_ = true;
  button->setVisible(freePKOpen_);
}

void UIResMenuController::bindResourceCards(engine::ui::Widget& layout) {
  // A currency's button shows what the currency is and how much of it the
  // player holds; no screen of this client sells or trades either.
  const std::pair<const char*, int> cards[] = {{kMagicStoneButton, ERK_MagicStone}, {kBsoulButton, ERK_BSoul}};
  // The kind is copied into the handler because the array and loop variable are gone by the time
  // of a tap. A layout without one of these buttons is simply skipped.
  for (const auto& card : cards)
    if (auto* button = dynamic_cast<engine::ui::Widget*>(layout.seekByName(card.first)))
      button->addClickEventListener([kind = card.second](engine::ui::Widget& w) { ResourceCard::open(kind, w); });
}

void UIResMenuController::bindPayAndSignIn(engine::ui::Widget& layout) {
  // The bar's recharge button opens the VIP screen on its recharge page, its
  // activity button the activity screen.
  if (auto* pay = dynamic_cast<engine::ui::Widget*>(layout.seekByName(menu_bar::kPayButton)))
    pay->addClickEventListener([](engine::ui::Widget&) {
      if (MenuM) MenuM->clickVip(2);
    });
  if (auto* signIn = dynamic_cast<engine::ui::Widget*>(layout.seekByName(menu_bar::kSignInButton)))
    signIn->addClickEventListener([](engine::ui::Widget&) {
      if (MenuM) MenuM->clickSignIn();
    });
}

void UIResMenuController::setTitles(engine::ui::Widget& layout) {
  const std::pair<const char*, const char*> titles[] = {{menu_bar::kPayButton, "充值"},
                                                        {menu_bar::kSignInButton, "活动"}};
  for (const auto& [name, text] : titles)
    if (auto* button = dynamic_cast<engine::ui::Button*>(layout.seekByName(name)))
      button->setTitleText(getLangTxt(text));
}

void UIResMenuController::setButtonEnabled(const char* name, bool on) {
  auto* layout = uiWidget();
  if (!layout) return;
  if (auto* button = dynamic_cast<engine::ui::Widget*>(layout->seekByName(name))) {
    button->setEnabled(on);
    button->setVisible(on);
  }
}

// Needs both the layout and the player record, otherwise the old texts stay. A text the layout
// lacks is skipped, so bars with fewer fields work too.
void UIResMenuController::refresh() {
  auto* layout = uiWidget();
  if (!layout || !Player) return;
  auto put = [layout](const char* name, const std::string& value) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(layout->seekByName(name))) text->setString(value);
  };
  put(kCoinText, std::to_string(Player->getCoin()));
  put(kGoldText, std::to_string(Player->getGold()));
  // Stamina missing from the record shows as 0. The cap is added only when it is above zero: 50
  // with a cap of 120 reads "50/120", without one just "50".
  int64_t vit = Player->getData() && Player->getData()->vit ? *Player->getData()->vit : 0;
  std::string vitText = std::to_string(vit);
  if (auto* vitM = Player->getVitM(); vitM && vitM->getMaxVit() > 0) vitText += "/" + std::to_string(vitM->getMaxVit());
  put(kVitText, vitText);
  put(kMagicStoneText, std::to_string(Player->getMagicStone().value_or(0)));
  put(kBsoulText, std::to_string(Player->getBsoul()));
}

// The flag is set before the button is touched: with no layout yet, showButton does nothing, and
// onEnter later reads the flag.
void UIResMenuController::openFreePK() {
  freePKOpen_ = true;
  showButton(kFreePKButton, true);
}

// Changes visibility alone, unlike setButtonEnabled, which also switches the enabled state.
void UIResMenuController::showButton(const char* name, bool on) {
  auto* layout = uiWidget();
  if (!layout) return;
  if (auto* button = layout->seekByName(name)) button->setVisible(on);
}

}  // namespace orv::app
