// The per-type keys of layout nodes (see LayoutLoader.h for the format).
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutJson.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextBMFont.h"

namespace orv::engine::ui::layout_json {
namespace {

// Expects a position in the list left, center, right; anything other than 1 or 2 means left.
TextHAlignment hAlignOf(int i) {
  return i == 1 ? TextHAlignment::Center : i == 2 ? TextHAlignment::Right : TextHAlignment::Left;
}

// Only "backgroundColor" switches the solid fill on. A "backgroundOpacity" without it is stored
// but paints nothing.
void readLayout(Layout& l, NodeReader& r) {
  if (auto c = r.color3("backgroundColor")) l.setBackGroundColor(*c);
  if (auto o = r.byte("backgroundOpacity")) l.setBackGroundColorOpacity(*o);
  if (auto p = r.picture("backgroundImage")) l.setBackGroundImage(p->name, p->type);
  if (auto b = r.boolean("backgroundScale9")) l.setBackGroundImageScale9Enabled(*b);
  if (auto c = r.rect("backgroundCapInsets")) l.setBackGroundImageCapInsets(*c);
  if (auto b = r.boolean("clipping")) l.setClippingEnabled(*b);
  // Read after "clipping" and stronger than it: setRoundedClipping switches clipping on, so
  // "clipping": false with a "clipRadius" of 8 still clips, and a radius of 0 clips square.
  if (auto rad = r.number("clipRadius")) l.setRoundedClipping(*rad);
}

void readScrollView(ScrollView& v, NodeReader& r) {
  // The position is cast straight to the enum, so these names must stay in the order of
  // ScrollView::Direction.
  if (auto d = r.choice("direction", {"none", "vertical", "horizontal", "both"}))
    v.setDirection(static_cast<ScrollView::Direction>(*d));
  if (auto b = r.boolean("bounce")) v.setBounceEnabled(*b);
  if (auto s = r.size("innerSize")) v.setInnerContainerSize(*s);
}

void readListView(ListView& v, NodeReader& r) {
  if (auto m = r.number("itemsMargin")) v.setItemsMargin(*m);
  // The same cast as for the scroll direction: the names must follow the order of
  // ListView::Gravity.
  if (auto g = r.choice("gravity", {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"}))
    v.setGravity(static_cast<ListView::Gravity>(*g));
}

void readImageView(ImageView& v, NodeReader& r) {
  // The picture has to be loaded before "textureRect" is applied, because setTextureRect does
  // nothing without one and loadTexture goes back to the whole picture.
  if (auto p = r.picture("image")) v.loadTexture(p->name, p->type);
  if (auto t = r.rect("textureRect")) v.setTextureRect(*t);
  if (auto b = r.boolean("scale9")) v.setScale9Enabled(*b);
  if (auto c = r.rect("capInsets")) v.setCapInsets(*c);
  if (auto b = r.boolean("flipX")) v.setFlippedX(*b);
  if (auto b = r.boolean("flipY")) v.setFlippedY(*b);
}

void readButton(Button& b, NodeReader& r) {
  if (auto p = r.picture("normal")) b.loadTextureNormal(p->name, p->type);
  if (auto p = r.picture("pressed")) b.loadTexturePressed(p->name, p->type);
  if (auto p = r.picture("disabled")) b.loadTextureDisabled(p->name, p->type);
  if (auto v = r.boolean("scale9")) b.setScale9Enabled(*v);
  if (auto c = r.rect("capInsets")) b.setCapInsets(*c);
  if (auto v = r.boolean("pressedZoom")) b.setPressedActionEnabled(*v);
  if (auto z = r.number("zoomScale")) b.setZoomScale(*z);
  if (auto v = r.boolean("bright")) b.setBright(*v);
  // The title has a reader of its own, whose errors are unknown to r until take. Without that call
  // a bad title colour would be ignored and the file would still load.
  if (auto t = r.object("title")) {
    if (auto f = t->str("font")) b.setTitleFontName(*f);
    if (auto s = t->number("size")) b.setTitleFontSize(*s);
    if (auto c = t->color3("color")) b.setTitleColor(*c);
    if (auto s = t->str("text")) b.setTitleText(*s);
    r.take(*t);
  }
}

void readCheckBox(CheckBox& c, NodeReader& r) {
  if (auto p = r.picture("background")) c.loadTextureBackGround(p->name, p->type);
  if (auto p = r.picture("backgroundSelected")) c.loadTextureBackGroundSelected(p->name, p->type);
  if (auto p = r.picture("cross")) c.loadTextureFrontCross(p->name, p->type);
  if (auto p = r.picture("backgroundDisabled")) c.loadTextureBackGroundDisabled(p->name, p->type);
  if (auto p = r.picture("crossDisabled")) c.loadTextureFrontCrossDisabled(p->name, p->type);
  // The state is set after the pictures, so both setters run with the textures already assigned.
  if (auto v = r.boolean("selected")) c.setSelected(*v);
  if (auto v = r.boolean("bright")) c.setBright(*v);
}

void readText(Text& t, NodeReader& r) {
  if (auto f = r.str("font")) t.setFontName(*f);
  if (auto s = r.number("fontSize")) t.setFontSize(*s);
  if (auto c = r.color4("textColor")) t.setTextColor(*c);
  if (auto o = r.object("outline")) {
    auto c = o->color4("color");
    auto s = o->number("size");
    // The object's presence is enough to switch the outline on: an empty one gives opaque black
    // with a size of 1. A bad value also falls back to these defaults, but take then fails the
    // node.
    t.enableOutline(c.value_or(Color4B{0, 0, 0, 255}), s.value_or(1));
    r.take(*o);
  }
  if (auto sh = r.object("shadow")) {
    auto c = sh->color4("color");
    auto off = sh->vec2("offset");
    // An empty "shadow" object likewise gives a shadow, black with alpha 128 and offset (2, -2).
    t.enableShadow(c.value_or(Color4B{0, 0, 0, 128}), off.value_or(Vec2{2, -2}));
    r.take(*sh);
  }
  if (auto k = r.number("kerning")) t.setAdditionalKerning(*k);
  if (auto w = r.number("maxLineWidth")) t.setMaxLineWidth(*w);
  if (auto a = r.size("areaSize")) t.setTextAreaSize(*a);
  if (auto w = r.number("fitWidth")) t.setFitWidth(*w);
  if (auto h = r.choice("hAlign", {"left", "center", "right"})) t.setTextHorizontalAlignment(hAlignOf(*h));
  if (auto v = r.choice("vAlign", {"top", "center", "bottom"}))
    t.setTextVerticalAlignment(*v == 1 ? TextVAlignment::Center : *v == 2 ? TextVAlignment::Bottom : TextVAlignment::Top);
  // The string goes in last, when the font, alignment and size limits are already in place.
  if (auto s = r.str("text")) t.setString(*s);
}

void readTextBMFont(TextBMFont& t, NodeReader& r) {
  // The text is read before the font but set after it. If it is of the wrong kind, the font read
  // returns nothing and no font file is set.
  auto text = r.str("text");
  if (auto f = r.str("font")) t.setFntFile(*f);
  if (text) t.setString(*text);
}

void readLoadingBar(LoadingBar& b, NodeReader& r) {
  if (auto p = r.picture("image")) b.loadTexture(p->name, p->type);
  if (auto p = r.number("percent")) b.setPercent(*p);
  if (auto d = r.choice("direction", {"left", "right"}))
    b.setDirection(*d == 1 ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
  if (auto v = r.boolean("scale9")) b.setScale9Enabled(*v);
  if (auto c = r.rect("capInsets")) b.setCapInsets(*c);
}

void readTextField(TextField& f, NodeReader& r) {
  if (auto v = r.str("font")) f.setFontName(*v);
  if (auto v = r.number("fontSize")) f.setFontSize(*v);
  if (auto v = r.number("placeholderFontSize")) f.setPlaceHolderFontSize(*v);
  if (auto v = r.color4("textColor")) f.setTextColor(*v);
  if (auto v = r.color4("placeholderColor")) f.setPlaceHolderColor(*v);
  if (auto v = r.integer("maxLength")) {
    // Checked before the cast, since -1 would turn into a huge unsigned limit. No return is needed
    // after the failure, because the reads below then yield nothing.
    if (*v < 0) r.fail("\"maxLength\" is negative");
    else f.setMaxLength(static_cast<size_t>(*v));
  }
  if (auto v = r.boolean("password")) f.setPasswordEnabled(*v);
  if (auto h = r.choice("hAlign", {"left", "center", "right"})) f.setTextHorizontalAlignment(hAlignOf(*h));
  if (auto v = r.str("placeholder")) f.setPlaceHolder(*v);
  // Set last, so the length limit and password mode are already in force when the text arrives.
  if (auto v = r.str("text")) f.setText(*v);
}

// Adds only the background keys; the text keys of the same node have already been read by
// readTextField.
void readEditBox(EditBox& b, NodeReader& r) {
  if (auto p = r.picture("background")) b.setBackground(p->name, p->type);
  if (auto c = r.rect("capInsets")) b.setBackgroundCapInsets(*c);
}

void readRichText(RichText& t, NodeReader& r) {
  if (auto w = r.number("wrapWidth")) t.setWrapWidth(*w);
  if (auto v = r.number("verticalSpace")) t.setVerticalSpace(*v);
  // The list is taken from the raw JSON, where indexing a constant object by an absent key is not
  // allowed, so has must come first. A null "elements" passes this test and is then refused as not
  // being a list.
  if (!r.ok() || !r.has("elements")) return;
  const Json& list = r.json()["elements"];
  if (!list.is_array()) {
    r.fail("\"elements\" is not a list");
    return;
  }
  for (size_t i = 0; i < list.size() && r.ok(); ++i) {
    if (!list[i].is_object()) {
      r.fail("elements[" + std::to_string(i) + "] is not an object");
      return;
    }
    // Each element gets its own reader, so a message names its place, as in root.elements[3].
    NodeReader e(list[i], r.where() + ".elements[" + std::to_string(i) + "]");
    // The keys shared by the kinds are read first, with defaults of tag 0, white and fully opaque.
    // If one is of the wrong kind, the default fills in but e has failed, and no element is added.
    int tag = e.integer("tag").value_or(0);
    Color3B color = e.color3("color").value_or(Color3B::white());
    uint8_t opacity = e.byte("opacity").value_or(255);
    // The kinds are tried in a fixed order, so an element with both "image" and "text" becomes a
    // picture. A line break needs no ok() check, because after an error this read can no longer
    // return true.
    if (e.boolean("newline").value_or(false)) {
      t.pushBackElement(RichElement::makeNewLine(tag));
    } else if (auto pic = e.picture("image")) {
      RichElement el = RichElement::makeImage(tag, color, opacity, pic->name, pic->type);
      el.imageScale = e.number("scale").value_or(1);
      // The scale is read after the element is made, so a bad one has to be caught here before the
      // element is added.
      if (e.ok()) t.pushBackElement(std::move(el));
    } else if (auto text = e.str("text")) {
      RichElement el = RichElement::makeText(tag, color, opacity, *text, e.str("font").value_or(""),
                                             e.number("size").value_or(20));
      el.underline = e.boolean("underline").value_or(false);
      if (e.ok()) t.pushBackElement(std::move(el));
    } else if (e.ok()) {
      e.fail("is neither a text, a picture nor a line break");
    }
    // Passes the element's error up, which also ends the loop through its r.ok() test.
    r.take(e);
  }
}

}  // namespace

// These are separate tests, not an else-if chain, because a widget also matches its base types. A
// ListView goes through readLayout, readScrollView and readListView in turn, and an EditBox
// through readTextField and then readEditBox. Bases come first, so a derived type's keys are
// applied on top of them. After an error the remaining readers find nothing more to apply.
void readTypeProperties(Widget& w, NodeReader& r) {
  if (auto* l = dynamic_cast<Layout*>(&w)) readLayout(*l, r);
  if (auto* v = dynamic_cast<ScrollView*>(&w)) readScrollView(*v, r);
  if (auto* v = dynamic_cast<ListView*>(&w)) readListView(*v, r);
  if (auto* v = dynamic_cast<PageView*>(&w)) {
    if (auto t = r.number("turnThreshold")) v->setTurnThreshold(*t);
  }
  if (auto* v = dynamic_cast<ImageView*>(&w)) readImageView(*v, r);
  if (auto* b = dynamic_cast<Button*>(&w)) readButton(*b, r);
  if (auto* c = dynamic_cast<CheckBox*>(&w)) readCheckBox(*c, r);
  if (auto* t = dynamic_cast<Text*>(&w)) readText(*t, r);
  if (auto* t = dynamic_cast<TextBMFont*>(&w)) readTextBMFont(*t, r);
  if (auto* b = dynamic_cast<LoadingBar*>(&w)) readLoadingBar(*b, r);
  if (auto* f = dynamic_cast<TextField*>(&w)) readTextField(*f, r);
  if (auto* b = dynamic_cast<EditBox*>(&w)) readEditBox(*b, r);
  if (auto* t = dynamic_cast<RichText*>(&w)) readRichText(*t, r);
}

}  // namespace orv::engine::ui::layout_json
