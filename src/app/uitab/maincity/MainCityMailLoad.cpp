/*
 * Requests the mailbox and puts the reply into the mail model. start() and the foreground event
 * both go through request(), which registers onReply() before it sends. The city is held weakly,
 * and once it is gone neither a request nor a reply has any effect.
 */
#include "app/uitab/maincity/MainCityMailLoad.h"

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/MailEvents.h"
#include "app/models/mail/MailM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

MainCityMailLoad::MainCityMailLoad(std::weak_ptr<UIControl> city) : city_(std::move(city)) {}

MainCityMailLoad::~MainCityMailLoad() {
  if (foregroundHandle_ && ObjNotificationM)
    ObjNotificationM->removeEventListenerNoToString(APP_ENTER_FOREGROUND_EVENT, *foregroundHandle_);
}

void MainCityMailLoad::start(bool onForeground) {
  // The handle check keeps a repeated start() from adding a second listener; the request still
  // goes out each time.
  if (onForeground && ObjNotificationM && !foregroundHandle_)
    foregroundHandle_ =
        ObjNotificationM->addEventListener(APP_ENTER_FOREGROUND_EVENT, guarded(alive_, [this](EventData*) { request(); }));
  request();
}

void MainCityMailLoad::request() {
  auto city = city_.lock();
  if (!city || !NetworkM) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_OPEN_MAIL_ACK,
      guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onReply(reply); }), city.get());
  NetworkM->sendMsg(MsgID::msgid_P_OPEN_MAIL_REQ, MsgData{{"Ext", 0}}, false);
}

void MainCityMailLoad::onReply(const nlohmann::json& reply) {
  auto city = city_.lock();
  if (!MailM || !city) return;
  ++replies_;
  // Stays an empty array when MailIf or MailLst is missing or of another type, so init() is given
  // an array in every case.
  nlohmann::json list = nlohmann::json::array();
  if (reply.is_object())
    if (auto mailIf = reply.find("MailIf"); mailIf != reply.end() && mailIf->is_object())
      if (auto lst = mailIf->find("MailLst"); lst != mailIf->end() && lst->is_array()) list = *lst;
  MailM->clear();
  MailM->init(list);
  MailM->receiveFromServer(city.get());
  // Posted only after the model is filled, so that a listener reading the unread count finds the
  // new mails.
  if (ObjNotificationM) ObjNotificationM->postEvent(MAIL_UNREAD_CHANGE);
  logInfo("UIMainCityController: the mailbox is loaded (%zu mails, %d unread)", list.size(), MailM->getUnreadNum());
}

}  // namespace orv::app
