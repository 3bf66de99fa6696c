#pragma once
// One row of the mailbox: a 630 x 120 tappable panel that shows a mail by its
// read state, title, sender, send date and its first three attachment icons.
// While it is in the scene it follows its mail's read and attachment events;
// leaving the scene (being detached to move to another list, or removed) ends
// that, and setCallBack starts it again.
//
// The row holds its mail weakly: the mailbox owns the records. A reload of
// the mailbox re-announces a mail with a new record under the same id;
// rebind moves the row over to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/mail/Mail.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class MailItemUI;

class MailItemUI : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 630;
  static constexpr float kHeight = 120;
  static constexpr size_t kShownAttachments = 3;
  static constexpr float kAttachWidth = 60;
  static constexpr float kAttachSpacing = 10;
  static constexpr const char* kUnreadBg = "res/common/texture/background/bg_40.png";
  static constexpr const char* kReadBg = "res/common/texture/background/bg_41.png";
  static constexpr const char* kUnreadIcon = "res/common/texture/unRead.png";
  static constexpr const char* kReadIcon = "res/common/texture/read.png";
  static constexpr const char* kReadStamp = "res/common/texture/decorate/readWord.png";

  // Given the mail, the row and the function that undarkens the row again.
  using OpenFn = std::function<void(const std::shared_ptr<Mail>& mail, MailItemUI& row, std::function<void()> close)>;

  MailItemUI(std::shared_ptr<Mail> mail, OpenFn onOpen);
  static std::shared_ptr<MailItemUI> create(std::shared_ptr<Mail> mail, OpenFn onOpen);
  ~MailItemUI() override;
  const char* typeName() const override { return "MailItemUI"; }

  // Tappable again with a new callback, and following the mail's events again.
  void setCallBack(OpenFn onOpen);
  void removeListen();
  // Shows another record of the same mail (after a reload) and follows it.
  void rebind(std::shared_ptr<Mail> mail);

  void readChange();
  void delAttach();
  void setTitle(const std::string& text);
  void setSender(const std::string& name);
  void setSendTime(int64_t serverSecs);
  void setReadState(int state);
  void setAttach(const std::vector<MailEnc>& attachments);
  int64_t getSendTime() const { return sendTime_; }
  void openMail();
  void closeMail();
  // The tap: darkens the row and hands the mail to the callback.
  void tap();

  // ---- what the row shows ----
  std::shared_ptr<Mail> model() const { return model_.lock(); }
  int64_t mailId() const { return mailId_; }
  bool isRead() const { return read_; }
  bool isListening() const { return listening_.has_value(); }
  bool isDark() const { return overlay_ && overlay_->isVisible(); }
  bool hasAttachStrip() const { return attach_ != nullptr; }
  size_t attachIconCount() const;
  const engine::ui::Layout* attachStrip() const { return attach_.get(); }
  engine::ui::ImageView* background() const { return bg_.get(); }
  engine::ui::ImageView* envelope() const { return icon_.get(); }
  engine::ui::ImageView* readStamp() const { return stamp_.get(); }
  engine::ui::Text* titleLabel() const { return title_.get(); }
  engine::ui::Text* senderLabel() const { return sender_.get(); }
  engine::ui::Text* dateLabel() const { return date_.get(); }

  // The row's date text of a server time: 2024年3月5日, or 2024-3-5 in English.
  static std::string dateText(int64_t serverSecs, bool english);

  void onExit() override;

 private:
  void listen();
  void fill();

  std::weak_ptr<Mail> model_;
  int64_t mailId_ = 0;
  OpenFn callback_;
  bool read_ = false;
  int64_t sendTime_ = 0;
  std::optional<std::pair<Mail::ListenerId, Mail::ListenerId>> listening_;
  std::weak_ptr<Mail> listenedTo_;
  std::shared_ptr<engine::ui::ImageView> bg_, overlay_, icon_, stamp_;
  std::shared_ptr<engine::ui::Text> title_, sender_, date_;
  std::shared_ptr<engine::ui::Layout> attach_;
  bool attachGone_ = false;
};

using MailItemUIPtr = std::shared_ptr<MailItemUI>;

}  // namespace orv::app
