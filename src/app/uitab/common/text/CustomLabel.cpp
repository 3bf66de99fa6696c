#include "app/uitab/common/text/CustomLabel.h"

#include <algorithm>
#include <cmath>

#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/Utf8Walk.h"

namespace orv::app {
namespace {

// A byte of a word of Latin text: a visible ASCII character.
bool latinWordByte(char c) { return c > ' ' && c < 127; }

}  // namespace

std::string wrapFixedWidth(std::string_view text, float width, float narrow, float wide) {
  std::string out;
  out.reserve(text.size() + text.size() / 8 + 1);
  const size_t n = text.size();
  size_t lineStart = 0;
  float lineWidth = 0;
  size_t i = 0;
  while (i < n) {
    auto b = static_cast<unsigned char>(text[i]);
    bool endedAtFeed = false;
    if (b < 127) {
      lineWidth += narrow;
      ++i;
      if (b == '\n') {
        endedAtFeed = true;
        if (i < n && text[i] == '\r') ++i;  // a CR right after belongs to this line end
      }
    } else {
      size_t len = utf8LeadLength(b);
      lineWidth += len > 1 ? wide : narrow;
      i = std::min(n, i + len);
    }
    bool end = endedAtFeed || i >= n || lineWidth >= width - (narrow + 1) ||
               (static_cast<unsigned char>(text[i]) > 127 && lineWidth + wide > width);
    if (!end) continue;
    // A line that would end inside a Latin word ends after the line's last
    // blank instead (the blank stays on it); the rest of the word starts the
    // next line. A word longer than a line is still cut.
    if (!endedAtFeed && i < n && latinWordByte(text[i]) && latinWordByte(text[i - 1])) {
      size_t blank = text.find_last_of(' ', i - 1);
      if (blank != std::string_view::npos && blank >= lineStart && blank + 1 < i) i = blank + 1;
    }
    out.append(text.substr(lineStart, i - lineStart));
    if (!endedAtFeed) out.push_back('\n');
    lineStart = i;
    lineWidth = 0;
  }
  return out;
}

CustomLabel::CustomLabel(std::optional<float> fontSize, bool shadow)
    : fontSize_(fontSize.value_or(static_cast<float>(config().FONT_SIZE_2))) {
  LabelParams p;
  p.size = fontSize_;
  label_ = shadow ? MyLabel::newShadow(p) : MyLabel::create(p);
  addChild(label_);
}

std::shared_ptr<CustomLabel> CustomLabel::create(std::optional<float> fontSize, bool shadow) {
  return engine::make<CustomLabel>(fontSize, shadow);
}

void CustomLabel::setFixWidth(float width) {
  width_ = std::max(width, 2 * fontSize_);
  rewrap();
}

void CustomLabel::setString(const std::string& text) {
  text_ = text;
  rewrap();
}

void CustomLabel::setString(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k) joined.push_back('\n');
    joined += lines[k];
  }
  setString(joined);
}

void CustomLabel::setFontSize(float size) {
  fontSize_ = size;
  label_->setFontName(config().FONT_NAME);
  label_->setFontSize(size);
  rewrap();
}

void CustomLabel::setTextColor(engine::Color3B c) { label_->setTextColor({c.r, c.g, c.b, 255}); }

float CustomLabel::getWidthByString(std::string_view text) const {
  return (text.empty() ? 0 : label_->measure(text)) + label_->getFontSize();
}

void CustomLabel::rewrap() {
  if (text_.empty()) {
    label_->setString("");
    return;
  }
  float f = fontSize_;
  float n = label_->measure("a");
  if (n > f) n = std::ceil(f / 2);
  float c = std::min(label_->measure("你"), f);
  label_->setString(wrapFixedWidth(text_, width_, n, c));
}

}  // namespace orv::app
