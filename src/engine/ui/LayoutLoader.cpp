/*
 * Builds a widget tree from JSON text. loadLayout reads the file and hands the text to
 * loadLayoutFromString, which parses it, checks the outer object and lets TreeBuilder work down
 * from the root. Each node becomes a widget that gets its common keys, then the keys of its type,
 * then its children. The first malformed node ends the whole build with a null result, and its
 * message is logged once at the top.
 */
#include "engine/ui/LayoutLoader.h"

#include <functional>
#include <map>

#include "base/Log.h"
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
#include "platform/FileSystem.h"
#include "platform/JsonDescribe.h"

namespace orv::engine::ui {
namespace {

using layout_json::Json;
using layout_json::NodeReader;

// Limits the recursion of build. The root counts as depth 0, so a node at depth 64 still loads and
// one at 65 is refused.
constexpr int kMaxDepth = 64;

WidgetPtr makeWidget(const std::string& type) {
  // Built once, on the first call, and matched by exact spelling. A new type needs an entry here,
  // and a branch in readTypeProperties if it has keys of its own.
  static const std::map<std::string, std::function<WidgetPtr()>, std::less<>> factories = {
      {"Widget", [] { return make<Widget>(); }},
      {"Layout", [] { return make<Layout>(); }},
      {"ImageView", [] { return make<ImageView>(); }},
      {"Button", [] { return make<Button>(); }},
      {"CheckBox", [] { return make<CheckBox>(); }},
      {"Text", [] { return make<Text>(); }},
      {"TextBMFont", [] { return make<TextBMFont>(); }},
      {"LoadingBar", [] { return make<LoadingBar>(); }},
      {"ScrollView", [] { return make<ScrollView>(); }},
      {"ListView", [] { return make<ListView>(); }},
      {"PageView", [] { return make<PageView>(); }},
      {"TextField", [] { return make<TextField>(); }},
      {"EditBox", [] { return make<EditBox>(); }},
      {"RichText", [] { return make<RichText>(); }},
  };
  auto it = factories.find(type);
  return it == factories.end() ? nullptr : it->second();
}

class TreeBuilder {
 public:
  explicit TreeBuilder(const std::string& source) : source_(source) {}
  const std::string& error() const { return error_; }

  // Builds one node and its subtree; nothing (with error_ set) when malformed.
  WidgetPtr build(const Json& node, const std::string& where, int depth) {
    if (depth > kMaxDepth) return fail(where + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!node.is_object()) return fail(where + ": a node is not an object");
    NodeReader r(node, where);
    auto type = r.str("type");
    if (!r.ok()) return fail(r.error());
    if (!type) return fail(where + ": a node without \"type\"");
    WidgetPtr w = makeWidget(*type);
    if (!w) {
      logError("layout %s: unknown widget type \"%s\" at %s, built as a Layout", source_.c_str(), type->c_str(),
               where.c_str());
      w = make<Layout>();
    }
    // Common keys go first, so a given size is already set when the type's keys load pictures or
    // text.
    readCommon(*w, r);
    if (r.ok()) layout_json::readTypeProperties(*w, r);
    if (!r.ok()) return fail(r.error());
    if (auto it = node.find("children"); it != node.end() && !it->is_null()) {
      if (!it->is_array()) return fail(where + ": \"children\" is not a list");
      for (size_t i = 0; i < it->size(); ++i) {
        // The place grows with each level and shows the child's name when it has one, as in
        // root.children[1]("ok").
        std::string childWhere = where + ".children[" + std::to_string(i) + "]";
        const Json& cj = (*it)[i];
        if (cj.is_object())
          if (auto n = cj.find("name"); n != cj.end() && n->is_string())
            childWhere += "(\"" + n->get<std::string>() + "\")";
        WidgetPtr child = build(cj, childWhere, depth + 1);
        // One bad child drops this node too, along with the siblings already attached to it.
        if (!child) return nullptr;
        // A child is attached only when its own subtree is finished and the parent has all its
        // properties.
        attach(*w, child);
      }
    }
    return w;
  }

 private:
  WidgetPtr fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return nullptr;
  }

  static void readCommon(Widget& w, NodeReader& r) {
    // After the first bad key the remaining reads return nothing, so the widget may be left half
    // set up; build checks the reader afterwards and discards it.
    if (auto v = r.str("name")) w.setName(*v);
    if (auto v = r.integer("tag")) w.setTag(*v);
    if (auto v = r.integer("zOrder")) w.setLocalZOrder(*v);
    if (auto v = r.size("size")) w.setContentSize(*v);
    if (auto v = r.vec2("anchor")) w.setAnchorPoint(*v);
    if (auto v = r.vec2("position")) w.setPosition(*v);
    if (r.ok() && r.has("scale")) {
      // The raw value is looked at first because two forms are allowed and a failed read would
      // stick. Anything but a number goes to vec2, which reports a wrong kind and passes over
      // null.
      const Json& s = r.json()["scale"];
      if (s.is_number()) {
        if (auto v = r.number("scale")) w.setScale(*v);
      } else if (auto v = r.vec2("scale")) {
        w.setScale(v->x, v->y);
      }
    }
    if (auto v = r.number("rotation")) w.setRotation(*v);
    if (auto v = r.boolean("visible")) w.setVisible(*v);
    if (auto v = r.boolean("enabled")) w.setEnabled(*v);
    if (auto v = r.byte("opacity")) w.setOpacity(*v);
    if (auto v = r.color3("color")) w.setColor(*v);
    if (auto v = r.boolean("touchEnabled")) w.setTouchEnabled(*v);
    if (auto v = r.boolean("swallowTouches")) w.setSwallowTouches(*v);
  }

  static void attach(Widget& parent, const WidgetPtr& child) {
    // ListView and PageView are scroll views as well, so they are tested first. With ScrollView
    // ahead of them, their children would go into the inner container instead of becoming items or
    // pages.
    if (auto* list = dynamic_cast<ListView*>(&parent)) list->pushBackCustomItem(child);
    else if (auto* pages = dynamic_cast<PageView*>(&parent)) pages->addPage(child);
    else if (auto* view = dynamic_cast<ScrollView*>(&parent)) view->getInnerContainer()->addChild(child);
    else parent.addChild(child);
  }

  // Held by reference, so the name must outlive the builder.
  const std::string& source_;
  std::string error_;
};

}  // namespace

WidgetPtr loadLayoutFromString(std::string_view text, const std::string& source) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    logError("layout %s does not parse: %s", source.c_str(), e.what());
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("root")) {
    logError("layout %s: no \"root\" node", source.c_str());
    return nullptr;
  }
  // A missing version is accepted, but one that is present must be the integer 1: 1.0, "1" and
  // null are all refused.
  if (auto v = doc.find("version"); v != doc.end() && !(v->is_number_integer() && v->get<long long>() == 1)) {
    logError("layout %s: version %s is not supported", source.c_str(), describeJson(*v).c_str());
    return nullptr;
  }
  TreeBuilder b(source);
  WidgetPtr root = b.build(doc["root"], "root", 0);
  if (!root) logError("layout %s is malformed: %s", source.c_str(), b.error().c_str());
  return root;
}

WidgetPtr loadLayout(const std::string& path) {
  auto text = fs::readResource(path);
  if (!text) {
    logError("layout file missing: %s", path.c_str());
    return nullptr;
  }
  return loadLayoutFromString(*text, path);
}

}  // namespace orv::engine::ui
