/*
 * Turns the general edit box into the gift-code box by moving its controls, hiding the random
 * button and replacing the length rule. create opens it with a sound, and code() gives the owner
 * the trimmed text to send.
 */
#include "app/uitab/headAttr/editBox/ExchangeEditBox.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"

namespace orv::app {

// The base places the field at (200, 120) for this 400 by 200 plate and the buttons at x 120 and
// 280, y 40; the calls below override that.
ExchangeEditBox::ExchangeEditBox() : editBoxLayout(Edit{300, 40, ""}, Plate{400, 200}, Titles{"返 回", "确 定"}) {
  setEditBoxPosition(200, 140);
  setBtnPosition(110, 60, 1);
  setBtnPosition(290, 60, 2);
  randomBtn().setVisible(false);
  editBox().setPlaceHolder(getLangTxt("点击输入兑换码") + "...");
  onExit = [] {};
}

std::shared_ptr<ExchangeEditBox> ExchangeEditBox::create(std::weak_ptr<UIControl> owner) {
  auto d = engine::make<ExchangeEditBox>();
  d->setOwner(std::move(owner));
  d->showActionByKey("bg");
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 201}, {"name", "headAttr"}});
  return d;
}

// The base's text listener calls this virtual, so one limit holds both while typing and at the
// end, whatever the event's name.
void ExchangeEditBox::limitImputLen(const std::string&) {
  const std::string& text = editBox().getText();
  const std::string cut = limitStrLen(text, kMaxCode);
  if (cut != text) editBox().setText(cut);
}

// Only the ends are trimmed; blanks inside stay. For "  AB12 " first is 2 and last is 5, so four
// characters are taken from index 2. A field of blanks gives an empty string.
std::string ExchangeEditBox::code() {
  const std::string& text = editBox().getText();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace orv::app
