/*
 * Fills and runs the avatar picker of the profile layout: monster heads under one header, hero
 * heads under a second, each sending its id to the server when tapped. The constructor finds the
 * layout's widgets and builds the lines through fill, monsters first, because the heroes' place
 * depends on how many lines the monsters took. The list view, icons_ and iconPanel_ share one
 * index per line, and heroHeader_ marks where the second header stands. showIconLst then opens and
 * closes the finished picker.
 */
#include "app/uitab/headAttr/Icon/IconLstCtrl.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/props/littlemonstermid.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

void pickerSound(int eff) {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", eff}, {"name", "headAttr"}});
}

void pickerHeader(ui::Widget& panel, const std::string& title, const std::string& hint) {
  auto put = [](ui::Widget* into, const std::string& text, float size) {
    if (!into) return;
    LabelParams lp;
    lp.text = text;
    lp.size = size;
    auto l = MyLabel::newOutline(lp);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(10, into->getContentSize().height / 2);
    into->addChild(l);
  };
  put(panel.seekByNameAs<ui::Widget>("Panel_hero"), title, 25);
  auto* tex = panel.seekByNameAs<ui::Widget>("Panel_tex");
  if (tex) {
    // The panel is shortened before the hint is put in, since put centres the text on the height
    // it finds.
    Size s = tex->getContentSize();
    s.height -= 10;
    tex->setContentSize(s);
  }
  put(tex, hint, 20);
}

}  // namespace

UIHeadAttrIcon::UIHeadAttrIcon(int64_t modelId) : id_(modelId) {
  setContentSize({kSide, kSide});
  setAnchorPoint({0.5f, 0.5f});
  HeroIconParams p;
  p.id = modelId;
  p.bgType = 1;
  p.color = modelId < 10000 ? 41 : 30;
  p.delWidth = kSide;
  // The head fills the square its touch takes, placed by its middle.
  auto icon = ActorIcon::create(p);
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setPosition(kSide / 2, kSide / 2);
  addChild(icon);
  setTouchEnabled(true);
}

std::shared_ptr<UIHeadAttrIcon> UIHeadAttrIcon::create(int64_t modelId) {
  auto icon = make<UIHeadAttrIcon>(modelId);
  // The icon owns this listener, so a strong pointer here would keep the icon alive for good.
  std::weak_ptr<Node> weak = icon;
  icon->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    auto node = weak.lock();
    if (!node) return;
    auto* me = static_cast<UIHeadAttrIcon*>(node.get());
    // The resting scale is read at the first touch, so a scale set after creation counts. Later
    // presses start from that same value: 1.0 shrinks to 0.9 and returns to 1.0, without drifting
    // over repeated taps.
    if (!me->firstScale_) me->firstScale_ = me->getScale();
    if (t == ui::TouchEventType::Began) {
      me->setScale(*me->firstScale_ - 0.1f);
    } else if (t == ui::TouchEventType::Canceled || t == ui::TouchEventType::Ended) {
      me->setScale(*me->firstScale_);
      // A cancelled touch only restores the size; the request goes out on a release alone.
      if (t == ui::TouchEventType::Ended && NetworkM)
        NetworkM->sendMsg(MsgID::msgid_P_CHG_MID_REQ, MsgData{{"MID", me->id()}});
    }
  });
  return icon;
}

std::shared_ptr<IconLstCtrl> IconLstCtrl::create(ui::Widget& layoutRoot) {
  auto c = std::shared_ptr<IconLstCtrl>(new IconLstCtrl(layoutRoot));
  // A layout without the picker leaves root_ null. The controller is still returned, but it gets
  // no listener and showIconLst does nothing.
  if (c->root_) {
    std::weak_ptr<IconLstCtrl> weak = c;
    // A tap beside the plate closes the picker.
    c->root_->addClickEventListener([weak](ui::Widget&) {
      if (auto me = weak.lock()) me->showIconLst(false);
    });
  }
  return c;
}

IconLstCtrl::IconLstCtrl(ui::Widget& layoutRoot) {
  root_ = layoutRoot.seekByNameAs<ui::Widget>("Panel_headLst");
  bg_ = root_ ? root_->seekByNameAs<ui::Widget>("Image_headLst") : nullptr;
  ui_ = bg_ ? bg_->seekByNameAs<ui::ListView>("ListView_herolst") : nullptr;
  auto* h1 = ui_ ? ui_->seekByNameAs<ui::Widget>("Panel_text_1") : nullptr;
  auto* h2 = ui_ ? ui_->seekByNameAs<ui::Widget>("Panel_text_2") : nullptr;
  if (!root_ || !bg_ || !ui_ || !h1 || !h2) {
    logError("IconLstCtrl: the profile layout lacks the avatar picker");
    root_ = nullptr;
    return;
  }
  const Size screen = screenSize();
  root_->setContentSize(screen);
  root_->setPosition(0, 0);
  root_->setVisible(true);
  bg_->setPosition(screen.width / 2, screen.height / 2);
  pickerHeader(*h1, getLangTxt("小怪头像"), getLangTxt("温馨提示：") + getLangTxt("更换头像可以改变在主城里的形象"));
  pickerHeader(*h2, getLangTxt("英雄头像"), getLangTxt("温馨提示：") + getLangTxt("英雄进阶到蓝色可以设置为头像"));
  // Entry 0 is the first header and entry 1 the second. Headers hold no ids, but need their empty
  // entries to keep the indexes in step with the list view.
  icons_ = {{}, {}};
  iconPanel_ = {h1, h2};
  heroHeader_ = 1;
  std::vector<int64_t> monsters;
  for (int id : props::littlemonstermid().getMonsterIDsByLvl(Player ? Player->getLvl() : 1)) monsters.push_back(id);
  fill(monsters, 1, false);
  // Id 1 is offered first whatever HeroM returns, and is skipped in the loop so that it does not
  // appear twice.
  std::vector<int64_t> heroes{1};
  if (HeroM)
    for (int id : HeroM->getPurpleHeroId())
      if (id != 1) heroes.push_back(id);
  fill(heroes, heroHeader_ + 1, true);
  ui_->refreshView();
  // Starts closed, with no sound or animation.
  showIconLst(false, true);
}

// Inserts the ids as lines of up to kPerLine icons, starting at index `at`. Each monster line
// pushes the hero header down by one: three of them take indexes 1 to 3 and move heroHeader_ from
// 1 to 4, so the heroes start at 5.
void IconLstCtrl::fill(const std::vector<int64_t>& ids, size_t at, bool heroes) {
  size_t i = 0;
  // The first monster line is made even when there is nothing to put on it.
  do {
    auto line = ui::Layout::create();
    line->setContentSize({kLineW, kLineH});
    std::vector<int64_t> onLine;
    for (int k = 0; k < kPerLine && i < ids.size(); ++k, ++i) {
      auto icon = UIHeadAttrIcon::create(ids[i]);
      icon->setPosition(static_cast<float>(k) * 100 + 55, 60);
      line->addChild(icon);
      onLine.push_back(ids[i]);
    }
    // These three insertions must use the same index, or the id lookups would no longer match the
    // lines on screen.
    ui_->insertCustomItem(line, at);
    icons_.insert(icons_.begin() + static_cast<std::ptrdiff_t>(at), onLine);
    iconPanel_.insert(iconPanel_.begin() + static_cast<std::ptrdiff_t>(at), line.get());
    if (!heroes) ++heroHeader_;
    ++at;
  } while (i < ids.size());
}

std::vector<int64_t> IconLstCtrl::monsterIds() const {
  std::vector<int64_t> out;
  // Monster lines lie strictly between the two headers; hero lines are those after the second.
  for (size_t l = 1; l < heroHeader_ && l < icons_.size(); ++l) out.insert(out.end(), icons_[l].begin(), icons_[l].end());
  return out;
}

std::vector<int64_t> IconLstCtrl::heroIds() const {
  std::vector<int64_t> out;
  for (size_t l = heroHeader_ + 1; l < icons_.size(); ++l) out.insert(out.end(), icons_[l].begin(), icons_[l].end());
  return out;
}

UIHeadAttrIcon* IconLstCtrl::iconOf(int64_t modelId) const {
  for (auto* line : iconPanel_)
    for (const auto& child : line->getChildren())
      if (auto* icon = dynamic_cast<UIHeadAttrIcon*>(child.get()); icon && icon->id() == modelId) return icon;
  return nullptr;
}

void IconLstCtrl::showIconLst(bool show, bool instant) {
  if (!root_) return;
  shown_ = show;
  if (instant) {
    root_->setTouchEnabled(show);
    ui_->setTouchEnabled(show);
    bg_->setScale(0.1f);
    root_->setVisible(show);
    return;
  }
  // Stops a close still under way. Otherwise its final step would hide the picker again just after
  // it was reopened.
  bg_->stopAllActions();
  if (show) {
    root_->setVisible(true);
    root_->setTouchEnabled(true);
    ui_->setTouchEnabled(true);
    bg_->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)));
    pickerSound(201);
  } else {
    pickerSound(202);
    std::weak_ptr<Node> rootNode = root_->ptr();
    ui::Widget* root = root_;
    ui::ListView* list = ui_;
    // Touch and visibility go off only once the 0.2 second shrink has ended, though shown_ changes
    // at once. The raw pointers are used only after the weak one proves the root still exists. The
    // plate stays at 0.1, from where the next opening grows to 1.2 and settles at 1.0.
    bg_->runAction(Sequence::create(ScaleTo::create(0.2, 0.1f), CallFunc::create([rootNode, root, list] {
                                      if (!rootNode.lock()) return;
                                      root->setTouchEnabled(false);
                                      list->setTouchEnabled(false);
                                      root->setVisible(false);
                                    })));
  }
}

}  // namespace orv::app
