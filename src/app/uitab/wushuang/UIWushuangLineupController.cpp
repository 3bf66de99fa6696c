/*
 * Shows six line-ups of one arena, with their powers, and sends the player on to edit one. A row
 * number from 0 to 5 ties everything together: it picks the panel, the name, the formation type
 * and the line-up read from FmtM. sky_ chooses between the two arenas throughout. onEnter wires
 * the buttons and draws the powers once; drawPowers runs again on resume, since an edit may have
 * changed them.
 */
#include "app/uitab/wushuang/UIWushuangLineupController.h"

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/FmtM.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

// Indexed by row, as are the names below; the order must stay attack first, then defence, because
// formationType and drawPowers split the rows at 3.
const char* const kLineupRowPanels[UIWushuangLineupController::kRows] = {"Panel_att_1", "Panel_att_2", "Panel_att_3",
                                                                         "Panel_def_1", "Panel_def_2", "Panel_def_3"};
const char* const kLineupRowNames[UIWushuangLineupController::kRows] = {"进攻阵容一", "进攻阵容二", "进攻阵容三",
                                                                        "防守阵容一", "防守阵容二", "防守阵容三"};

}  // namespace

// Returns 0 for a row out of range, which edit takes as nothing to open. The three types of each
// group must be consecutive numbers: row 4 gives the first defence type plus 1.
int UIWushuangLineupController::formationType(int row) const {
  if (row < 0 || row >= kRows) return 0;
  const int first = row < 3 ? (sky_ ? luaDefine::FMT_SKYARENA_AT1 : luaDefine::FMT_ALARENA_AT1)
                            : (sky_ ? luaDefine::FMT_SKYARENA_DE1 : luaDefine::FMT_ALARENA_DE1);
  return first + row % 3;
}

ui::Widget* UIWushuangLineupController::rowPanel(int row) const {
  auto* root = uiWidget();
  if (!root || row < 0 || row >= kRows) return nullptr;
  return root->seekByNameAs<ui::Widget>(kLineupRowPanels[row]);
}

void UIWushuangLineupController::onEnter() {
  auto* root = uiWidget();
  if (!root) return;
  closing_ = false;
  std::weak_ptr<UIWushuangLineupController> self =
      std::static_pointer_cast<UIWushuangLineupController>(shared_from_this());
  back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType) {
    auto me = self.lock();
    // The touch type is not looked at, so closing_ makes sure that only the first call destroys
    // the screen.
    if (!me || me->closing_) return;
    me->closing_ = true;
    if (auto* ui = me->uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  });
  auto set = [](ui::Widget* in, const char* name, const std::string& s) {
    if (auto* t = in ? in->seekByNameAs<ui::Text>(name) : nullptr) t->setString(s);
  };
  set(root, "Text_title", getLangTxt(sky_ ? "天空战场布阵" : "无双战场布阵"));
  set(root, "Text_att_title", getLangTxt("进攻阵容"));
  set(root, "Text_def_title", getLangTxt("防守阵容"));
  for (int row = 0; row < kRows; ++row) {
    auto* panel = rowPanel(row);
    set(panel, "Text_name", getLangTxt(kLineupRowNames[row]));
    auto* b = panel ? panel->seekByNameAs<ui::Button>("Button_edit") : nullptr;
    // A row whose panel or button is absent from the layout is skipped; the others still work.
    if (!b) continue;
    b->setTitleText(getLangTxt("调整"));
    b->addTouchEventListener([self, row](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) me->edit(row);
    });
  }
  drawPowers();
}

void UIWushuangLineupController::edit(int row) {
  const int type = formationType(row);
  if (type && MenuM) MenuM->lineup(type);
}

void UIWushuangLineupController::drawPowers() {
  if (!FmtM) return;
  for (int row = 0; row < kRows; ++row) {
    // FmtM counts line-ups from 1 within each group, so row 4 reads defence line-up 2.
    const int idx = row % 3 + 1;
    LineUp l = row < 3 ? (sky_ ? FmtM->getSkyAtt(idx) : FmtM->getWushuangAtt(idx))
                       : (sky_ ? FmtM->getSkyDef(idx) : FmtM->getWushuangDef(idx));
    if (auto* t = rowPanel(row) ? rowPanel(row)->seekByNameAs<ui::Text>("Text_power") : nullptr)
      t->setString(getLangTxt("战斗力") + getLangTxt("：") + std::to_string(FmtM->getFmtPower(l)));
  }
}

// Reads the text on the widget, so it gives the power as last drawn; empty when the widget is not
// found.
std::string UIWushuangLineupController::powerText(int row) const {
  auto* t = rowPanel(row) ? rowPanel(row)->seekByNameAs<ui::Text>("Text_power") : nullptr;
  return t ? t->getString() : std::string();
}

std::string UIWushuangLineupController::nameText(int row) const {
  auto* t = rowPanel(row) ? rowPanel(row)->seekByNameAs<ui::Text>("Text_name") : nullptr;
  return t ? t->getString() : std::string();
}

}  // namespace orv::app
