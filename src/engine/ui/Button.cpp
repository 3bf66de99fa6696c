/*
 * Draws a face from up to three pictures with an optional title on top. The normal picture sets
 * the content size, and a size change places the title again; the other two pictures leave the
 * size alone. Title setters create the label on first use, while title getters answer with
 * defaults if there is none. At draw time the bright and highlighted states choose picture, shader
 * and zoom, and the button draws the title itself through the same zoomed transform.
 */
#include "engine/ui/Button.h"

#include "engine/nodes/Layer.h"
#include "engine/probe/DrawProbe.h"
#include "engine/render/MissingArt.h"
#include "engine/ui/Scale9.h"

namespace orv::engine::ui {

Button::Button() { setTouchEnabled(true); }

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
  auto b = make<Button>();
  b->loadTextures(normal, pressed, disabled, type);
  return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  normal_ = loadTextureRef(name, type);
  adaptContentSize(normal_.originalSize);
  placeTitle();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_ = loadTextureRef(name, type); }
void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  disabled_ = loadTextureRef(name, type);
}

Text* Button::getTitleRenderer() {
  if (!title_) {
    title_ = Text::create();
    title_->setAnchorPoint({0.5f, 0.5f});
    // Must follow the assignment of title_, because placeTitle returns at once while there is no
    // title. The centred anchor makes the position set there the title's middle.
    placeTitle();
  }
  return title_.get();
}

void Button::setTitleText(const std::string& text) { getTitleRenderer()->setString(text); }
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }
void Button::setTitleFontName(const std::string& font) { getTitleRenderer()->setFontName(font); }
std::string Button::getTitleFontName() const { return title_ ? title_->getFontName() : std::string(); }
void Button::setTitleFontSize(float size) { getTitleRenderer()->setFontSize(size); }
float Button::getTitleFontSize() const { return title_ ? title_->getFontSize() : 20; }
// The title's alpha becomes 255 here, whatever it was before.
void Button::setTitleColor(Color3B c) { getTitleRenderer()->setTextColor({c.r, c.g, c.b, 255}); }
Color3B Button::getTitleColor() const {
  if (!title_) return Color3B::white();
  Color4B c = title_->getTextColor();
  return {c.r, c.g, c.b};
}

void Button::placeTitle() {
  if (!title_) return;
  Size s = getContentSize();
  title_->setPosition(s.width / 2, s.height / 2);
  // A title stays on its face: a longer word (a translation, a bigger
  // number) is drawn smaller rather than over the button's edge.
  title_->setFitWidth(s.width > 2 * kTitleMargin ? s.width - 2 * kTitleMargin : s.width);
}

void Button::onSizeChanged() { placeTitle(); }

const TextureRef& Button::currentPicture() const {
  // Not being bright wins over being held, so a disabled button shows no pressed picture. The
  // result can still be an empty reference when the normal picture is not set.
  if (!isBright() && !disabled_.empty()) return disabled_;
  if (isBright() && isHighlighted() && !pressed_.empty()) return pressed_;
  return normal_;
}

float Button::currentZoom() const {
  if (!isBright() || !isHighlighted()) return 1;
  // A pressed picture already shows the hold, so the face then grows only if the pressed action is
  // on. With zoom_ at 0.1 the result is 1.1.
  if (pressedAction_ || pressed_.empty()) return 1 + zoom_;
  return 1;
}

void Button::draw(Renderer& r, const DrawState& s) {
  Size sz = getContentSize();
  if (s.opacity == 0 || sz.width <= 0 || sz.height <= 0) return;
  DrawState face = s;
  float z = currentZoom();
  if (z != 1) {  // grow about the centre, without touching the node's own scale
    // The offset keeps the centre in place: at width 100 and zoom 1.1 it is -5, so the face spans
    // -5 to 105.
    AffineTransform zoom{z, 0, 0, z, sz.width / 2 * (1 - z), sz.height / 2 * (1 - z)};
    face.world = s.world.concat(zoom);
  }
  const TextureRef& pic = currentPicture();
  PictureDraw how;
  how.shader = getShaderState();
  how.skin = SkinKind::Button;
  // Without a disabled picture the normal one is drawn, and grey replaces whatever shader state
  // was set.
  if (!isBright() && disabled_.empty()) how.shader = ShaderState::Gray;
  if (normal_.empty() && pressed_.empty() && disabled_.empty()) {
    // A button given no picture at all still looks like a button: a player
    // must be able to tell what can be tapped.
    drawMissingSkin(r, quadFor(face.world, Rect(0, 0, sz.width, sz.height)), SkinKind::Button, "", face.opacity,
                    {255, 255, 255}, how.shader == ShaderState::Gray || how.shader == ShaderState::GrayA);
  } else if (scale9_) {
    drawNineSlice(r, face, pic, insets_, sz, how);
  } else {
    drawPicture(r, face, pic, Rect(0, 0, sz.width, sz.height), how);
  }
  if (title_ && !title_->getString().empty() && title_->isVisible()) {
    DrawState ts;
    ts.world = face.world.concat(title_->nodeToParentTransform());
    // Both opacities multiply: 128 on the face and 128 on the title give 64.
    ts.opacity = static_cast<uint8_t>(face.opacity * title_->getOpacity() / 255);
    ts.color = face.color;
    DrawnTextOwner owner(*this);
    title_->draw(r, ts);
  }
}

// The cast relies on makeEmptyCopy having made a Button. The title is cloned rather than shared,
// so changing the copy's text leaves this button's title alone.
void Button::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& b = static_cast<Button&>(copy);
  b.normal_ = normal_;
  b.pressed_ = pressed_;
  b.disabled_ = disabled_;
  b.scale9_ = scale9_;
  b.insets_ = insets_;
  b.pressedAction_ = pressedAction_;
  b.zoom_ = zoom_;
  if (title_) b.title_ = std::static_pointer_cast<Text>(title_->clone());
}

}  // namespace orv::engine::ui
