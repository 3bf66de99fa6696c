/*
 * Checks a mail fixture field by field and, separately, copies an envelope with its relative times
 * turned into absolute ones. The check walks the list and then the optional push, stops at the
 * first fault and returns it as text. Both paths find the base record through mailBaseOf, so the
 * base record whose times are range-checked is also the one that is shifted. Nothing is kept
 * between calls; the set of ids seen lives for one check.
 */
#include "world/handlers/MailFixture.h"

#include <array>
#include <set>

#include "app/common/ClientConstants.h"
#include "app/props/goodsprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

constexpr std::array<const char*, 7> kTimeFields = {"SendTime", "EndTime", "OPTime",    "GdStartT",
                                                    "RobTime",  "ReTime",  "EscortTime"};
// 315,360,000 seconds either way, leap days not counted; a bound this small leaves the later sum
// with the clock far from overflowing int64_t.
constexpr int64_t kMaxRelativeSecs = 10LL * 365 * 86400;

const json* objectIn(const json& rec, const char* key) {
  if (!rec.is_object()) return nullptr;
  auto it = rec.find(key);
  return it != rec.end() && it->is_object() ? &*it : nullptr;
}

// Adds `now` in place, so a second pass over the same record would add it twice: at now 1000 an
// offset of 60 becomes 1060, then 2060. Fields that are absent or hold no whole number stay as
// they are.
void shiftTimes(json& rec, int64_t now) {
  if (!rec.is_object()) return;
  for (const char* key : kTimeFields)
    if (auto it = rec.find(key); it != rec.end())
      if (auto v = platform::intValue(*it)) *it = now + *v;
}

std::string checkEnvelope(const json& env, std::set<int64_t>& ids) {
  if (!env.is_object()) return "an envelope is no record";
  if (!platform::intValue(env.value("MailType", json()), 1, 1000)) return "an envelope has no MailType from 1 to 1000";
  const json* base = mailBaseOf(env);
  if (!base) return "an envelope has no base record";
  auto id = platform::intValue(base->value("MailID", json()), 1, INT64_MAX);
  if (!id) return "a mail has no MailID above 0";
  // The set spans the whole fixture, so the push may not reuse an id from the list either.
  if (!ids.insert(*id).second) return "mail " + std::to_string(*id) + " is given twice";
  const std::string which = "mail " + std::to_string(*id);
  if (!platform::intValue(base->value("TypeID", json()), 1, 1000)) return which + " has no TypeID from 1 to 1000";
  if (!platform::intValue(base->value("ReadState", json()), 0, 1)) return which + " has no ReadState 0 or 1";
  for (const char* key : kTimeFields)
    if (base->contains(key) && !platform::intValue(base->at(key), -kMaxRelativeSecs, kMaxRelativeSecs))
      return which + ": " + key + " is no time within ten years of the mailbox's making";
  const json* mailIf = objectIn(env, "MailIf");
  const json* encIf = mailIf ? objectIn(*mailIf, "EncIf") : nullptr;
  // Attachments are optional, but an EncIf that is present must hold a list; an empty one passes.
  if (!encIf) return "";
  auto list = encIf->find("EncInfo");
  if (list == encIf->end() || !list->is_array() || list->size() > 20) return which + ": EncInfo is no list of at most 20";
  for (const json& e : *list) {
    auto kind =
        e.is_object() ? platform::intValue(e.value("ID", json()), app::ERK_Coin, app::ERK_SkyCoin) : std::nullopt;
    if (!kind) return which + ": an attachment has no ID from 1 to 18";
    if (!platform::intValue(e.value("Param1", json()), 1, 1000000000)) return which + ": an attachment has no Param1 amount";
    if (*kind == app::ERK_Item) {
      auto goods = platform::intValue(e.value("Param2", json()), 1, INT32_MAX);
      if (!goods || !app::props::goodsprop().rowOf(*goods))
        return which + ": goods " + e.value("Param2", json()).dump() + " has no row in the goods table";
    }
  }
  return "";
}

}  // namespace

// The first match wins: BaseIf at the top, then BaseIf inside MailIf, then MailIf itself for type
// 1. The pointer leads into the envelope and lasts no longer than it.
const json* mailBaseOf(const json& envelope) {
  if (const json* b = objectIn(envelope, "BaseIf")) return b;
  const json* mailIf = objectIn(envelope, "MailIf");
  if (!mailIf) return nullptr;
  if (const json* b = objectIn(*mailIf, "BaseIf")) return b;
  // Kind 1 may carry the base record as MailIf itself.
  if (platform::intValue(envelope.value("MailType", json())) == 1) return mailIf;
  return nullptr;
}

json* mailBaseOf(json& envelope) { return const_cast<json*>(mailBaseOf(static_cast<const json&>(envelope))); }

json mailAt(const json& envelope, int64_t now) {
  json out = envelope;
  // Each record that may hold a time once: the base record, MailIf (when it
  // is not the base record itself) and its per-type values.
  json* base = mailBaseOf(out);
  if (base) shiftTimes(*base, now);
  if (auto it = out.find("MailIf"); it != out.end() && it->is_object()) {
    // Compared by address: for a type 1 mail MailIf can be the base record, which has already been
    // shifted.
    if (&*it != base) shiftTimes(*it, now);
    if (auto cdt = it->find("MailCdt"); cdt != it->end() && &*cdt != base) shiftTimes(*cdt, now);
  }
  return out;
}

std::string checkMailFixture(const json& fixture) {
  if (!fixture.is_object()) return "the file is no record";
  for (auto it = fixture.begin(); it != fixture.end(); ++it)
    if (it.key() != "mails" && it.key() != "push") return "the key " + it.key() + " is not one the server knows";
  auto mails = fixture.find("mails");
  if (mails == fixture.end() || !mails->is_array() || mails->size() > kMaxFixtureMails)
    return "mails is no list of at most " + std::to_string(kMaxFixtureMails) + " envelopes";
  std::set<int64_t> ids;
  for (const json& env : *mails)
    if (auto why = checkEnvelope(env, ids); !why.empty()) return why;
  if (auto push = fixture.find("push"); push != fixture.end())
    if (auto why = checkEnvelope(*push, ids); !why.empty()) return "push: " + why;
  return "";
}

}  // namespace orv::devserver
