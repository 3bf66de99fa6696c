#include "app/uitab/rankList/KeyList.h"

namespace orv::app::rankList {

KeyList::KeyList(engine::ui::WidgetPtr, Callback callback, int rType, bool)
    : callback_(std::move(callback)), rType_(rType) {}
KeyList::~KeyList() = default;
void KeyList::select(int id) { selectedID_ = id; }
std::vector<std::string> KeyList::titlesOf(int rType) {
  if (rType == 2) return {"公会", "成员", "全服"};
  return {"竞技场", "英 雄", "守 店", "公 会", "助 战", "领 主"};
}
engine::ui::Button* KeyList::key(int) const { return nullptr; }
std::string KeyList::keyTitle(int) const { return {}; }
void KeyList::init(bool) {}
void KeyList::addEvent() {}

}  // namespace orv::app::rankList
