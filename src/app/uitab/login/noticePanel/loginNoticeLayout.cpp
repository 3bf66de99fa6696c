/*
 * Builds a full-screen notice from a server record and decides by the record's type what its
 * buttons do. The subject and content have their break marks replaced first, then the content is
 * cut into lines for the scrolling list. Both buttons lead to pressed(), which quits the game, or
 * removes the notice and for type 1 puts a blocking one in its place.
 */
#include "app/uitab/login/noticePanel/loginNoticeLayout.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

// One pass over the text: "a{n}b" becomes "a", a line break and "b". An incomplete mark such as
// "{n" is copied as it stands.
std::string loginNoticeLayout::withLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "{n}") == 0) {
      out.push_back('\n');
      i += 3;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

std::shared_ptr<loginNoticeLayout> loginNoticeLayout::create(engine::Node* layer, ServerNotice notice) {
  auto n = engine::make<loginNoticeLayout>(std::move(notice));
  n->build();
  // Without a layer the returned pointer is what keeps the notice alive.
  if (layer) layer->addChild(n, kDepth);
  return n;
}

void loginNoticeLayout::build() {
  setName("loginNoticeLayout");
  engine::Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);
  setSwallowTouches(true);
  auto root = login::loadPanelLayout(kLayout, screen);
  addChild(root);

  auto titlePanel = login::part<engine::ui::Widget>(*root, "Panel_title");
  engine::Size ts = titlePanel->getContentSize();
  title_ = MyLabel::newOutline(login::labelAt(withLineBreaks(notice_.NoticeSubject), 28, engine::Color3B{255, 255, 0}, ts.width / 2, ts.height / 2));
  titlePanel->addChild(title_);

  list_ = login::part<engine::ui::ListView>(*root, "ListView_content");
  const float width = list_->getContentSize().width;
  content_ = noticeLabel::create(width, 0.0f, 0.0f);
  RunAttr run;
  run.fontSize = 20;
  run.color = engine::Color3B{255, 255, 255};
  std::string body = withLineBreaks(notice_.NoticeContent);
  // The test includes the end of the text, so an empty body still adds one piece and a trailing
  // break adds a last empty one. After the final piece start is size + 1, which ends the loop.
  for (size_t start = 0, line = 0; start <= body.size(); ++line) {
    size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string piece = body.substr(start, end - start);
    // The first piece opens the text and each later one starts a new line. An empty later piece
    // becomes a blank, so the gap between paragraphs has something to lay out.
    if (line == 0) content_->addHorizontalItem(run, std::nullopt, piece);
    else content_->addVerticalItem(run, std::nullopt, piece.empty() ? " " : piece);
    start = end + 1;
  }
  // The text hangs from the top of a holder as high as the text, the list's
  // only item, so a long text scrolls.
  auto holder = engine::ui::Layout::create();
  // The height is read only now, after all the pieces have been added.
  holder->setContentSize({width, content_->getHeight()});
  content_->setPosition(0, content_->getHeight());
  holder->addChild(content_);
  list_->pushBackCustomItem(holder);

  confirm_ = login::part<engine::ui::Button>(*root, "Button_confirm");
  close_ = login::part<engine::ui::Button>(*root, "Button_close");
  auto centre = login::part<engine::ui::Widget>(*root, "Panel_cen");
  auto confirmTitle = MyLabel::newOutline(login::labelAt(getLangTxt("确  认"), 26, engine::Color3B{255, 255, 255}, confirm_->getPositionX(), confirm_->getPositionY()));
  centre->addChild(confirmTitle, 10);
  std::weak_ptr<engine::Node> self = weak_from_this();
  auto press = [self] {
    if (auto n = self.lock()) static_cast<loginNoticeLayout&>(*n).pressed();
  };
  login::onRelease(*confirm_, press);
  login::onRelease(*close_, press);
}

void loginNoticeLayout::pressed() {
  // The notice stays up for these types, and without a device bridge the press has no effect.
  if (notice_.NoticeType == 0 || notice_.NoticeType == 3) {
    if (DeviceBridgeM) exitGame();
    return;
  }
  // Removal may drop the last other reference, and notice_ is still read below.
  auto keep = ptr();
  removeFromParent();
  if (notice_.NoticeType == 1) {
    // The login stays closed: the text remains readable, with the way out.
    std::string shown = withLineBreaks(notice_.NoticeSubject);
    // The break is added only between two texts, so an empty subject does not leave a blank first
    // line.
    if (!notice_.NoticeContent.empty()) shown += (shown.empty() ? "" : "\n") + withLineBreaks(notice_.NoticeContent);
    noticePanel::create<noticeBlocked>(shown)->show();
  }
}

}  // namespace orv::app
