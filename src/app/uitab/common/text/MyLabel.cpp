/*
 * Builds labels from LabelParams, with create() as the base that the outline and shadow variants
 * decorate. The overloads taking an lvalue write defaults into the caller's struct, so one used
 * again carries them along. Bitmap-font and custom labels are built separately from their own copy
 * of the parameters.
 */
#include "app/uitab/common/text/MyLabel.h"

#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "base/Log.h"

namespace orv::app::MyLabel {
namespace {

void fillDefaults(LabelParams& p) {
  if (!p.color) p.color = engine::Color3B::white();
  if (!p.font) p.font = config().FONT_NAME;
}

void fillOutlineColor(LabelParams& p) {
  if (!p.outlineColor) p.outlineColor = LabelColor(engine::Color4B{0, 0, 0, 255});
  // An alpha of 0 counts as given and stays 0; only an absent one becomes 255.
  if (!p.outlineColor->alpha) p.outlineColor->alpha = 255;
}

}  // namespace

float outlineKerning() { return config().isEnglish() ? -4.0f : -2.0f; }

std::shared_ptr<engine::ui::Text> create(LabelParams& p) {
  fillDefaults(p);
  p.UILabelType = 2;
  // The default size is used here but not written back, so p.size stays absent.
  auto label = engine::ui::Text::create(p.text, *p.font, p.size.value_or(kDefaultSize));
  label->setTextColor({p.color->r, p.color->g, p.color->b, 255});
  label->setAnchorPoint({0.5f, 0.5f});
  if (p.x) setPosX(*label, *p.x);
  if (p.y) setPosY(*label, *p.y);
  return label;
}

// The named parameter is an lvalue, so this reaches the overload above and does not call itself.
std::shared_ptr<engine::ui::Text> create(LabelParams&& p) { return create(p); }

std::shared_ptr<engine::ui::Text> create(const std::string& text, float size, engine::Color3B color) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = color;
  return create(p);
}

std::shared_ptr<engine::ui::Text> newOutline(const std::string& text, float size, engine::Color3B color) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = color;
  return newOutline(p);
}

std::shared_ptr<engine::ui::Text> newOutlineOn(engine::Node* host, float size, engine::Color3B color,
                                               engine::Vec2 anchor, engine::Vec2 at) {
  auto lab = newOutline(std::string(), size, color);
  // Replaces the centred anchor that create() has set.
  lab->setAnchorPoint(anchor);
  lab->setPosition(at.x, at.y);
  if (host) host->addChild(lab, 2);
  return lab;
}

std::shared_ptr<engine::ui::Text> newOutline(LabelParams& p) {
  // Has to come before outlineColor is dereferenced below, as create() does not fill it.
  fillOutlineColor(p);
  auto label = create(p);
  label->enableOutline(p.outlineColor->rgba(), kOutlineWidth);
  label->setAdditionalKerning(outlineKerning());
  return label;
}

std::shared_ptr<engine::ui::Text> newOutline(LabelParams&& p) { return newOutline(p); }

std::shared_ptr<engine::ui::Text> newShadow(LabelParams& p) {
  fillOutlineColor(p);
  auto label = create(p);
  label->enableShadow(p.outlineColor->rgba(), {2, -2});
  return label;
}

std::shared_ptr<engine::ui::Text> newShadow(LabelParams&& p) { return newShadow(p); }

// Taken by value, so the caller's struct keeps its gaps; the filled copy is returned with the
// label.
std::pair<std::shared_ptr<engine::ui::TextBMFont>, LabelParams> newBMFont(LabelParams p) {
  fillDefaults(p);
  p.UILabelType = 1;
  auto label = engine::ui::TextBMFont::create(p.text, *p.font);
  if (p.size) label->setFallbackFontSize(*p.size);
  label->setColor(*p.color);
  label->setAnchorPoint({0.5f, 0.5f});
  if (p.x) setPosX(*label, *p.x);
  if (p.y) setPosY(*label, *p.y);
  return {label, std::move(p)};
}

// Skips fillDefaults: without a colour the label keeps its own, and an absent width is logged and
// becomes 100.
std::shared_ptr<CustomLabel> newCustom(LabelParams p) {
  auto label = CustomLabel::create(p.size.value_or(20), p.shadow);
  if (!p.fix) logInfo("fixWidth is nil");
  label->setFixWidth(p.fix.value_or(100));
  if (p.color) label->setTextColor(*p.color);
  if (!p.text.empty()) label->setCustomText(p.text);
  return label;
}

}  // namespace orv::app::MyLabel
