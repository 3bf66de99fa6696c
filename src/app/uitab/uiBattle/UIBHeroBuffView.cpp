#include "app/uitab/uiBattle/UIBHeroBuffView.h"

#include "app/battle/BDefine.h"
#include "app/battle/buff/BuffControlLocks.h"

namespace orv::app {

bool UIBHeroBuffView::forbidsCasting(int statusId) {
  // The engine's own table of the control kinds that lock skills.
  return battle::lockSetOf(statusId).skill;
}

void UIBHeroBuffView::changeStatus(int statusId, int opType) {
  if (opType == battle::OPType_Add) {
    ++shown_[statusId];
    if (forbidsCasting(statusId)) ++castForbidding_;
    return;
  }
  auto it = shown_.find(statusId);
  if (it == shown_.end()) return;
  if (forbidsCasting(statusId)) --castForbidding_;
  if (--it->second <= 0) shown_.erase(it);
}

void UIBHeroBuffView::changeStatusParam(const battle::NChangeStatusParam&) { ++paramChanges_; }

void UIBHeroBuffView::attrBuffEffect(const battle::NAttrBuffEffect&) { ++paramChanges_; }

void UIBHeroBuffView::hpEffect(int) {}

void UIBHeroBuffView::clrAll() {
  shown_.clear();
  castForbidding_ = 0;
}

}  // namespace orv::app
