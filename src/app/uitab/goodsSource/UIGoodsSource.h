#pragma once
// The ways-to-obtain popup, titled "获得途径": the item on the left (icon,
// name, the count held, its description and, for shards, the shards still
// needed), and on the right the sources: the campaign instances that drop
// it (go, sweep or not open), the other source kinds its Provenance lists,
// and for equipment and gems the heroes who already use the same item. The
// title bar shows the sweep cards held.
//
// The popup pushes its owner screen on SWEEP_UIC_STAKE while open; its back
// button pops it, posts GOODS_SOURCE_CLOSE and runs the close callback, once.
// Every open popup closes on GOODS_SOURCE_CLOSE, whoever posts it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/common/uiBaseSuper/UIBaseTitle.h"
#include "app/uitab/goodsSource/LstViewItem.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

namespace goodsSource {

// The title bar with the sweep cards held (read again on SWEEP_SUCCESS only).
class UITitle : public UIBaseTitle {
 public:
  UITitle();
  static std::shared_ptr<UITitle> create(const std::string& title);
  const char* typeName() const override { return "goodsSource::UITitle"; }
  void refreshCards();
  engine::ui::Text& cardsLab() { return *cards_; }
  void stopListening();

 private:
  std::shared_ptr<engine::ui::Text> cards_;
};

// The item header: icon, name and "数量：" the count held.
class explainIcon : public engine::ui::Layout {
 public:
  // Where the name and the count begin, right of the icon.
  static constexpr float kNameX = 90;
  explicit explainIcon(int64_t id);
  static std::shared_ptr<explainIcon> create(int64_t id, const std::string& name);
  const char* typeName() const override { return "goodsSource::explainIcon"; }
  void refreshNum();
  engine::ui::Text& numLab() { return *num_; }
  float nameSize() const { return nameSize_; }

 private:
  int64_t id_;
  float nameSize_ = 20;
  std::shared_ptr<engine::ui::Text> num_;
};

// The left panel: header, description, the shards needed, the back button.
class UIExplain : public NineEnabledImageView {
 public:
  UIExplain(int64_t propId, std::function<void()> closeCallback, std::optional<int> heroID);
  static std::shared_ptr<UIExplain> create(int64_t propId, std::function<void()> closeCallback,
                                           std::optional<int> heroID);
  const char* typeName() const override { return "goodsSource::UIExplain"; }
  // The shards needed, worked out once (nothing for an item that is no shard
  // or a hero at its highest star).
  std::optional<int64_t> neededChips() const { return needed_; }
  engine::ui::Text* chipsCaption() const { return chipsCaption_.get(); }
  engine::ui::Text* chipsCounts() const { return chipsCounts_.get(); }
  NineEnabledButton& backBtn() { return *back_; }
  explainIcon& header() { return *header_; }
  CustomLabel& descLab() { return *desc_; }
  void onBack();
  void refreshChips();
  void stopListening();
  void onExit() override;

 private:
  void build();
  int64_t propId_;
  std::function<void()> closeCallback_;
  std::optional<int> heroID_;
  std::optional<int64_t> needed_;
  bool isShard_ = false;
  bool backDone_ = false;
  std::shared_ptr<explainIcon> header_;
  std::shared_ptr<CustomLabel> desc_;
  std::shared_ptr<engine::ui::Text> chipsCaption_, chipsCounts_;
  std::shared_ptr<NineEnabledButton> back_;
};

// The right panel: the list of sources.
class UISource : public NineEnabledImageView {
 public:
  static constexpr float kListWidth = 440, kListHeight = 354;
  static constexpr const char* kNoSourcesText = "暂无获得途径";
  UISource(int64_t propId, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<UISource> create(int64_t propId, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "goodsSource::UISource"; }

  engine::ui::ListView& list() { return *lst_; }
  // The rows shown, in list order (section labels are not rows).
  std::vector<LstViewItem*> rows() const;
  const std::vector<int>& insIds() const { return insIds_; }
  // Moves the row of an instance that opened (GOODS_SOURCE_INS_CHANGE).
  void setInsData_(int insID);
  void onPopupClose();
  static UIControl* getUiC();

 private:
  void build();
  void addEntry(const engine::NodePtr& content, float height);
  void addSection(const std::string& text);
  void addOtherSources(const std::string& provenance);
  void addHeroRows();
  static engine::ui::WidgetPtr entryFor(const engine::NodePtr& content, float height);

  int64_t propId_;
  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::vector<int> insIds_;
  std::vector<engine::ui::WidgetPtr> insEntries_;
  bool listening_ = false;
};

}  // namespace goodsSource

class UIGoodsSource : public CenterLayout {
 public:
  static constexpr float kContentWidth = 960, kContentHeight = 640;

  UIGoodsSource(int64_t propId, std::weak_ptr<UIControl> uiC, std::function<void()> closeCallback,
                std::optional<int> heroID);
  static std::shared_ptr<UIGoodsSource> create(int64_t propId, UIControl* uiC,
                                               std::function<void()> closeCallback = nullptr,
                                               std::optional<int> heroID = std::nullopt);
  const char* typeName() const override { return "UIGoodsSource"; }

  int64_t propId() const { return propId_; }
  goodsSource::UITitle& title() { return *title_; }
  goodsSource::UIExplain& explain() { return *explain_; }
  goodsSource::UISource& source() { return *source_; }

 private:
  void build();
  void onClose();

  int64_t propId_;
  std::weak_ptr<UIControl> uiC_;
  std::function<void()> closeCallback_;
  std::optional<int> heroID_;
  std::shared_ptr<goodsSource::UITitle> title_;
  std::shared_ptr<goodsSource::UIExplain> explain_;
  std::shared_ptr<goodsSource::UISource> source_;
  bool listening_ = false;
};

}  // namespace orv::app
