/*
 * Turns the shared edit box into a nickname prompt by switching off its random button, and maps
 * the codes of an appoint reply to toast texts. The mapping uses no box state.
 */
#include "app/uitab/evil/AppointEditBox.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/props/buildopenprop.h"

namespace orv::app::evilUi {

// The field's position works out at (200, 120) on the 400 by 200 plate.
AppointEditBox::AppointEditBox()
    : editBoxLayout(Edit{kEditW, kEditH, ""}, Plate{kBoxW, kBoxH}, Titles{"返 回", "确 定"}) {
  randomBtn().setVisible(false);
  randomBtn().setTouchEnabled(false);
  // Without the random button the field sits in the middle of the plate.
  setEditBoxPosition(kBoxW / 2, kBoxH / 2 + 20);
  editBox().setPlaceHolder(getLangTxt("点击输入玩家") + "...");
  onExit = [] {};
}

std::shared_ptr<AppointEditBox> AppointEditBox::create() {
  auto box = engine::make<AppointEditBox>();
  box->showActionByKey("bg");
  return box;
}

std::string AppointEditBox::replyText(int errCode, const std::string& name) {
  switch (errCode) {
    case 0: return getLangTxt("已成功对") + name + getLangTxt("发起邀请助战");
    case 25: {
      // The open level is looked up when the text is made; if the table has none, "?" stands in
      // and the sentence stays whole.
      const std::optional<int> open = props::buildopenprop().openLevel(EBK_Evil);
      return getLangTxt("未开放助战") + "," + getLangTxt("开放助战的战队等级为") + langMarks("：") +
             (open ? std::to_string(*open) : std::string("?"));
    }
    case 340: return getLangTxt("恶魔入侵已经走远");
    case 343: return getLangTxt("该玩家不是你的好友或公会成员，无法邀请");
    case 346: return getLangTxt("自己的恶魔入侵还未挑战成功");
    case 347: return getLangTxt("不能指定自己");
    case 351: return getLangTxt("查无此玩家，请重新确认输入");
    default: break;
  }
  // kOtherError (37) has no case of its own, so it ends here together with the unknown codes.
  return getLangTxt("其他错误");
}

std::string AppointEditBox::name() { return editBox().getText(); }

}  // namespace orv::app::evilUi
