/*
 * Draws one instance from InsM's open flag and score and caches both; refreshView compares fresh
 * values with that cache and redraws only on a difference.
 */
#include "app/uitab/goodsInformation/insView.h"

#include "app/common/GameplayConstants.h"
#include "app/models/instance/InsM.h"

namespace orv::app {

insView::insView(int insId) : chapterInstView(insId, 0), m_nInsID(insId) {}

std::shared_ptr<insView> insView::create(int insId) {
  auto v = engine::make<insView>(insId);
  v->build();
  v->m_bIsOpen = InsM && InsM->isOpen(insId, 0);
  v->m_nScore = InsM ? InsM->getInsById(insId, 0).getData().score : 0;
  v->setState_();
  v->setTouchEnabled(false);
  if (auto* picture = v->inst()) picture->setTouchEnabled(false);
  return v;
}

void insView::setState_() {
  if (m_nInsID > ELITE_BASE_ID) setHeroState();
  else setState();
}

insView::Change insView::refreshView() {
  const bool open = InsM && InsM->isOpen(m_nInsID, 0);
  const int score = InsM ? InsM->getInsById(m_nInsID, 0).getData().score : 0;
  Change out;
  // Opening takes precedence and carries the score along. The cache is updated here, so the same
  // change isn't reported twice, and a closed instance reports nothing.
  if (open && !m_bIsOpen) {
    m_bIsOpen = true;
    m_nScore = score;
    setState_();
    out.change = true;
    out.score = score;
  } else if (open && score != m_nScore) {
    m_nScore = score;
    setState_();
    out.score = score;
  }
  return out;
}

}  // namespace orv::app
