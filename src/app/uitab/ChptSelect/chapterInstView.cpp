/*
 * Builds a stage's node once and then redraws it whenever the campaign moves. build makes one of
 * two shapes, a small marker for a sub-stage or a big picture with light and star bar for a main
 * stage, and leaves inst_ pointing at it for the touch and size methods. setState and setHeroState
 * ask InsM for the stage to play next and hand that target to drawAgainst, which compares it with
 * the node's own ids and picks picture, touch and look. A node without an id skips all of this.
 */
#include "app/uitab/ChptSelect/chapterInstView.h"

#include <algorithm>
#include <string>

#include "app/common/GameplayConstants.h"
#include "app/models/instance/InsM.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

std::string texture(const std::string& file) { return std::string(chapterInstView::kTextures) + file; }

}  // namespace

chapterInstView::chapterInstView(std::optional<int> id, int sid) : id_(id), sid_(id ? sid : 0) {}

std::shared_ptr<chapterInstView> chapterInstView::create(int id, int sid) {
  auto v = make<chapterInstView>(std::optional<int>(id), sid);
  v->build();
  return v;
}

std::shared_ptr<chapterInstView> chapterInstView::createEmpty() {
  auto v = make<chapterInstView>(std::nullopt, 0);
  v->build();
  return v;
}

// Elite ids are the normal number plus ELITE_BASE_ID, so ELITE_BASE_ID + 7 and plain 7 both give 7
// and share one set of pictures.
int chapterInstView::pictureNumber() const { return id() > ELITE_BASE_ID ? id() - ELITE_BASE_ID : id(); }

void chapterInstView::build() {
  setName("chapterInstView");
  // Without an id the picture pointers stay null, so the methods that use them test id_, inst_ or
  // starBg_ first.
  if (!id_) return;
  if (sid_ != 0) {
    // The marker has no texture yet; drawSmall loads one when a state is first set.
    small_ = ui::ImageView::create();
    small_->setName("small");
    small_->setAnchorPoint({0.5f, 0});
    small_->setSwallowTouches(true);
    addChild(small_);
    // inst_ does not own the picture: small_ here, or big_ below, keeps it alive.
    inst_ = small_.get();
    return;
  }
  const std::string n = std::to_string(pictureNumber());
  big_ = ui::ImageView::create(texture("chapter/" + n + "_open.png"));
  big_->setName("big");
  big_->setAnchorPoint({0.5f, 0});
  big_->setScale(kBigScale);
  big_->setSwallowTouches(true);
  addChild(big_, 1);
  inst_ = big_.get();
  const Size bigSize = big_->getContentSize();

  light_ = ui::ImageView::create(texture("chapter/" + n + "_light.png"));
  light_->setName("light");
  // Pictures sit by their lower left corner unless told: these are placed by their middles.
  light_->setAnchorPoint({0.5f, 0.5f});
  light_->setPosition(bigSize.width / 2, bigSize.height / 2);
  big_->addChild(light_, -1);
  light_->runAction(RepeatForever::create(
      Sequence::create(FadeOut::create(kLightFade), FadeIn::create(kLightFade))));

  starBg_ = ui::ImageView::create(texture("star_bg.png"));
  starBg_->setName("starBg");
  starBg_->setAnchorPoint({0.5f, 0.5f});
  starBg_->setPosition(bigSize.width / 2, bigSize.height / 2 - 2);
  // Undoes the picture's own scale (1.4 * 1 / 1.4 = 1), so the bar is drawn at its natural size.
  starBg_->setScale(1 / kBigScale);
  starBg_->setVisible(false);
  big_->addChild(starBg_, 1);
  const Size barSize = starBg_->getContentSize();
  for (size_t i = 0; i < stars_.size(); ++i) {
    stars_[i] = ui::ImageView::create(kStar);
    stars_[i]->setName("star" + std::to_string(i + 1));
    stars_[i]->setScale(kStarScale);
    stars_[i]->setAnchorPoint({0.5f, 0.5f});
    stars_[i]->setPosition(barSize.width / 2, barSize.height / 2);
    starBg_->addChild(stars_[i]);
  }
}

ui::Widget::TouchEventListener chapterInstView::addTouchCallBack(std::function<void()> fn) {
  if (!inst_) return {};
  // The listener sits on the node's own child, so a strong pointer here would be a cycle that
  // keeps the node alive.
  std::weak_ptr<chapterInstView> self = std::static_pointer_cast<chapterInstView>(ptr());
  auto shared = std::make_shared<std::function<void()>>(std::move(fn));
  ui::Widget::TouchEventListener handler = [self, shared](ui::Widget&, ui::TouchEventType type) {
    auto me = self.lock();
    if (!me) return;
    switch (type) {
      case ui::TouchEventType::Began:
        // The node is scaled, not the picture, so the picture's own kBigScale is left alone.
        me->runAction(ScaleTo::create(kPressTime, kPressScale));
        break;
      case ui::TouchEventType::Canceled:
        me->runAction(ScaleTo::create(kPressTime, 1.0f));
        break;
      case ui::TouchEventType::Ended: {
        // The callback waits for the node to stand at full size again; a node
        // gone by then calls nothing.
        std::weak_ptr<chapterInstView> later = me;
        me->runAction(Sequence::create(ScaleTo::create(kPressTime, 1.0f), CallFunc::create([later, shared] {
                                         if (later.lock() && *shared) (*shared)();
                                       })));
        break;
      }
      default:
        break;
    }
  };
  inst_->setTouchEnabled(true);
  inst_->addTouchEventListener(handler);
  return handler;
}

int chapterInstView::scoreNow() const {
  // No InsM or no stage counts as no score, which drawMain takes as not yet won.
  if (!InsM || !id_) return 0;
  return std::clamp(InsM->getInsById(id(), sid_).getData().score, 0, INS_MAX_SCORE);
}

void chapterInstView::setState() {
  if (!id_) return;
  // Elite ids are sent on, so setState can be called on a node of either campaign.
  if (id() > ELITE_BASE_ID) {
    setHeroState();
    return;
  }
  // Past the last stage the step after the last won one makes every node won.
  int nid = (InsM ? InsM->getNormalInsNum() : 0) + 1;
  int nsid = InsM ? InsM->getNormalSid() : 0;
  if (const auto next = InsM ? InsM->getNextNormalIns() : std::nullopt; next && next->id) {
    nid = *next->id;
    nsid = next->subStage;
  }
  drawAgainst(nid, nsid, false);
}

void chapterInstView::setHeroState() {
  if (!id_) return;
  int e = 0;
  if (const auto next = InsM ? InsM->getNextEliteIns() : std::nullopt; next && next->id) {
    e = *next->id;
    // A next stage shut (by its chapter's level) leaves the won ones won and
    // shows this node ahead unless it is itself open.
    if (!InsM->isOpen(e, 0)) e = InsM->isOpen(id(), 0) ? e + 1 : -1;
  } else {
    // No elite stage is left: with 5 counted, the target is ELITE_BASE_ID + 6, so ELITE_BASE_ID +
    // 5 and lower ids draw as won.
    e = (InsM ? InsM->getEliteInsNum() : 0) + 1 + (id() > ELITE_BASE_ID ? ELITE_BASE_ID : 0);
  }
  drawAgainst(e, 0, true);
}

// Stages are ordered by id, then sub-stage, with the main stage before its markers. For a target
// of (12, 2), marker (12, 1) is won, (12, 2) is next, (12, 3) and (13, 1) are ahead.
void chapterInstView::drawAgainst(int nid, int nsid, bool elite) {
  if (sid_ != 0) {
    // Elite pages show sub-stage markers as decoration only.
    if (elite) drawSmall("small_close.png", false, Look::Won);
    else if (id() > nid || (id() == nid && sid_ > nsid)) drawSmall("small_unlock.png", false, Look::Ahead);
    else if (id() == nid && sid_ == nsid) drawSmall("small_open.png", true, Look::Next);
    else drawSmall("small_close.png", false, Look::Won);
    return;
  }
  drawMain(nid, nsid);
}

void chapterInstView::drawSmall(const char* file, bool touch, Look look) {
  small_->loadTexture(texture(file));
  small_->setTouchEnabled(touch);
  look_ = look;
}

void chapterInstView::drawMain(int nid, int nsid) {
  big_->loadTexture(texture("chapter/" + std::to_string(pictureNumber()) + "_open.png"));
  // A node redrawn after being ahead still has the brown shader, so it is reset before the cases
  // below.
  big_->setShaderState(ShaderState::Normal);
  if (id() > nid) {
    big_->setTouchEnabled(false);
    big_->setShaderState(ShaderState::Brown);
    light_->setVisible(false);
    starBg_->setVisible(false);
    look_ = Look::Ahead;
    return;
  }
  big_->setTouchEnabled(true);
  light_->setVisible(true);
  const int score = scoreNow();
  if (id() == nid && nsid == 0) {
    // The stage to play next: stars only once it was already won (a replay).
    starBg_->setVisible(score > 0);
    if (score > 0) setStar(score);
    look_ = Look::Next;
    return;
  }
  // Also reached when id equals nid but nsid is above 0: the main stage is won and one of its
  // sub-stages is next.
  starBg_->setVisible(true);
  setStar(score);
  look_ = Look::Won;
}

// Does nothing on a sub-stage marker, which has no bar. On a bar of 100 by 20, three stars stand
// at (50, 8), (25, 13) and (75, 13): the first in the middle, the others beside it and a little
// higher.
void chapterInstView::setStar(std::optional<int> count) {
  if (!starBg_) return;
  const int n = count.value_or(scoreNow());
  const Size bar = starBg_->getContentSize();
  // The stars are the bar's children, placed about its middle.
  const float x = bar.width / 2, y = bar.height / 2;
  auto place = [&](int i, float px, float py, bool shown) {
    stars_[static_cast<size_t>(i)]->setPosition(px, py);
    stars_[static_cast<size_t>(i)]->setVisible(shown);
  };
  switch (n) {
    case 1:
      place(0, x, y - 2, true);
      place(1, x, y, false);
      place(2, x, y, false);
      break;
    case 2:
      place(0, x - 15, y, true);
      place(1, x + 15, y, true);
      place(2, x, y, false);
      break;
    case 3:
      place(0, x, y - 2, true);
      place(1, x - 25, y + 3, true);
      place(2, x + 25, y + 3, true);
      break;
    default:
      break;  // any other count leaves the stars as they are
  }
}

void chapterInstView::fadeOutIn(Node* target, double outs, double ins) {
  if (!target) return;
  target->runAction(RepeatForever::create(Sequence::create(FadeOut::create(outs), FadeIn::create(ins))));
}

float chapterInstView::getWidth() const {
  return inst_ ? inst_->getContentSize().width * inst_->getScaleX() : 0;
}

float chapterInstView::getHeight() const {
  if (!inst_) return 0;
  float h = inst_->getContentSize().height * inst_->getScaleY();
  // The bar's height is added unscaled because its scale cancels the picture's. A picture 100 high
  // with a bar of 30 gives 140 + 32 = 172.
  if (starBg_ && starBg_->isVisible()) h += starBg_->getContentSize().height + 2;
  return h;
}

}  // namespace orv::app
