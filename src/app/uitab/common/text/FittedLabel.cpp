#include "app/uitab/common/text/FittedLabel.h"

#include <array>
#include "app/uitab/common/KitScene.h"

#include "app/common/IdRanges.h"
#include "app/config/BuildConfig.h"
#include "app/props/goodskindprop.h"
#include "app/uitab/common/text/Utf8Walk.h"

namespace orv::app {

std::string nameBeforeBracket(const std::string& name) {
  const size_t cut = std::min(name.find('('), name.find("（"));
  return cut == std::string::npos ? name : name.substr(0, cut);
}

std::optional<std::string> goodsKindPicture(int64_t id) {
  const auto& kinds = props::goodskindprop();
  if (kinds.inKind(CHIP_HERO_KIND_ID, id)) return "res/common/texture/chip_1.png";
  const auto* firstShard = kinds.getProp(CHIP_MIN_KIND_ID);
  const auto* scrollShard = kinds.getProp(14);
  if (firstShard && scrollShard && id >= firstShard->MinID && id <= scrollShard->MaxID)
    return "res/common/texture/chip_2.png";
  if (kinds.inKind(BOX_KIND_ID, id)) return "res/common/texture/chip_3.png";
  if (kinds.inKind(MATE_SCROLL_KIND_ID, id)) return "res/common/texture/chip_4.png";
  return std::nullopt;
}

namespace {

// The bytes of the character at `j`: a whole UTF-8 sequence, or one byte
// where the text holds no valid sequence there (a stray byte stays one).
size_t charLength(std::string_view t, size_t j) {
  const auto b = static_cast<unsigned char>(t[j]);
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (j + len > t.size()) return 1;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(t[j + k]) & 0xC0) != 0x80) return 1;
  return len;
}

}  // namespace

std::string wrapEnglish(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& charWidth) {
  std::string out;
  const size_t n = text.size();
  size_t lineStart = 0;
  float sum = 0;
  for (size_t j = 0; j < n;) {
    const size_t len = charLength(text, j);
    auto b = static_cast<unsigned char>(text[j]);
    if (b == '\n') {  // a line the text ends itself
      out.append(text.substr(lineStart, j + 1 - lineStart));
      lineStart = j + 1;
      sum = 0;
      ++j;
      continue;
    }
    sum += charWidth(text.substr(j, len));
    if (sum < maxWidth) {
      j += len;
      continue;
    }
    // After the character that reached the width: a line never ends inside
    // one (a Chinese name in an English text, a player's comment).
    size_t end = j + len;
    if (isAsciiAlnum(b)) {
      // The word moves to the next line: end after the line's last byte that
      // is not a letter or digit, when it has one.
      for (size_t k = j; k > lineStart; --k) {
        if (!isAsciiAlnum(static_cast<unsigned char>(text[k - 1]))) {
          end = k;
          break;
        }
      }
    }
    out.append(text.substr(lineStart, end - lineStart));
    lineStart = end;
    sum = 0;
    j = end;
    if (lineStart < n) out.push_back('\n');
  }
  out.append(text.substr(lineStart));
  return out;
}

specialLabel::specialLabel(LabelParams params) {
  setAnchorPoint({0.5f, 0.5f});
  lab_ = MyLabel::create(params);
  addChild(lab_);
  refreshLabel();
}

std::shared_ptr<specialLabel> specialLabel::create(LabelParams params) {
  return engine::make<specialLabel>(std::move(params));
}

void specialLabel::setString(const std::string& text) {
  lab_->setString(text);
  refreshLabel();
}

void specialLabel::setMaxLineWidth(float width) {
  newLine_ = true;
  maxLineWidth_ = width;
  refreshLabel();
}

void specialLabel::enableShadow(engine::Color4B color, engine::Vec2 offset) { lab_->enableShadow(color, offset); }

void specialLabel::enableOutline(engine::Color4B color, float width) {
  lab_->enableOutline(color, width);
  lab_->setAdditionalKerning(MyLabel::outlineKerning());
}

void specialLabel::refreshLabel() {
  if (newLine_) {
    if (config().isEnglish()) setNewline();
    else lab_->setMaxLineWidth(maxLineWidth_);  // the platform breaks Chinese anywhere
  }
  engine::Size s = lab_->getContentSize();
  setContentSize(s);
  lab_->setPosition(s.width / 2, s.height / 2);
  if (!icon_) return;
  float iconW = icon_->getContentSize().width;
  icon_->setPosition(-0.3f * iconW, s.height / 2 + 2);
  // Every refresh moves the node once more while an icon shows (callers rely on it).
  setPosX(*this, getPositionX() + kIconScale * iconW);
}

void specialLabel::setIcon(std::optional<int64_t> goodsID) {
  if (!initPos_) initPos_ = getPosition();
  setPosition(*initPos_);
  auto picture = goodsKindPicture(goodsID.value_or(0));
  if (icon_) {
    icon_->removeFromParent();
    icon_.reset();
  }
  if (!picture) {
    setString(lab_->getString());
    return;
  }
  icon_ = engine::ui::ImageView::create(*picture);
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setScale(kIconScale);
  addChild(icon_);
  setString(nameBeforeBracket(lab_->getString()));
}

void specialLabel::setCenter() {
  if (icon_) setPosX(*this, getPositionX() - kIconScale * icon_->getContentSize().width / 2);
}

void specialLabel::setNewline() {
  float m = maxLineWidth_;
  std::string text = lab_->getString();
  if (lab_->getTextWidth() <= m) return;
  // Letters are measured once per wrap; other characters each time they occur.
  std::array<float, 128> letters{};
  std::array<bool, 128> known{};
  auto width = [&](std::string_view c) {
    const auto b = static_cast<unsigned char>(c[0]);
    bool letter = c.size() == 1 && ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'));
    if (letter && known[b]) return letters[b];
    float w = lab_->measure(c);
    if (letter) {
      letters[b] = w;
      known[b] = true;
    }
    return w;
  };
  lab_->setString(wrapEnglish(text, m, width));
}

}  // namespace orv::app
