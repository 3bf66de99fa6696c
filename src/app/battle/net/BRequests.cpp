/*
 * Converts battle requests between JSON bodies and typed records, using the one field list each
 * type declares for both directions. Reading finds the type by id in a table built at compile
 * time, then its fields() hands each member to a BodyReader; toMsgData hands the same list to a
 * BodyWriter. The BodyReader methods return no status but share one fault text: empty means good
 * so far, and once it is filled later fields are skipped. A record read this way therefore counts
 * only after failed() has been checked.
 */
#include "app/battle/net/BRequests.h"

#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "app/battle/BDefine.h"
#include "app/battle/FieldReader.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app::battle {
namespace {

namespace pf = orv::platform;

// Side ids are the game server's player ids (0 for none, FK_PID for field
// objects); the screen never sends more than a double holds exactly.
constexpr int64_t kPidMax = int64_t{1} << 53;
// Used with both signs, so the range is even on both sides and every value fits an int.
constexpr int64_t kFlagMax = std::numeric_limits<int32_t>::max();

// Reads the fields of one body (the visitor of the requests' field lists);
// the first fault is kept as the line, and a field after it is not read.
class BodyReader {
 public:
  // Body and fault are held by reference and must outlive the reader. The fault must be empty at
  // the start, or every field is skipped.
  BodyReader(int msgId, const MsgData& body, std::string& fault) : msgId_(msgId), body_(body), fault_(fault) {}

  bool failed() const { return !fault_.empty(); }

  void pid(int64_t& out) { integer("PID", true, -kPidMax, kPidMax, out); }
  void unit(const char* key, int& out) { integer(key, true, 0, MaxFmtIdx, out); }
  // Picked by the type of the member: an optional one may be absent and then stays empty.
  void unit(const char* key, std::optional<int>& out) { integer(key, 0, MaxFmtIdx, out); }

  void point(const char* key, BPos& out) { point(key, true, out); }
  void point(const char* key, std::optional<BPos>& out) {
    // Absence is settled first. Otherwise a body without the key would give a default point
    // instead of an empty optional.
    if (!member(key, false)) return;
    BPos p;
    point(key, false, p);
    if (!failed()) out = p;
  }

  // A flag: true or false, or the whole number 1 or 0.
  void flag(const char* key, bool& out, IfAbsent absent) {
    const MsgData* v = member(key, absent == IfAbsent::Refused);
    if (!v) return;
    if (const auto b = pf::boolValue(*v)) {
      out = *b;
    } else if (const auto n = pf::intValue(*v, 0, 1)) {
      out = *n == 1;
    } else {
      fail(key, std::string("expected true, false, 0 or 1, found ") + kindName(*v));
    }
  }

  void flagNumber(const char* key, std::optional<int>& out) {
    const MsgData* v = member(key, false);
    if (!v) return;
    // A truth value stands for 1 or 0, as the screen's flags do.
    if (const auto b = pf::boolValue(*v)) out = *b ? 1 : 0;
    else integer(key, -kFlagMax, kFlagMax, out);
  }

  // Checks only that the number is finite. Whether its size makes sense is left to the handler, as
  // speedUpReq does for the rate.
  void number(const char* key, double& out) {
    const MsgData* v = member(key, true);
    if (!v) return;
    if (const auto d = pf::numberValue(*v)) out = *d;
    else fail(key, std::string("expected a finite number, found ") + kindName(*v));
  }

 private:
  // Writes out only on success. The cast loses nothing as long as lo and hi fit Int, which a new
  // caller has to ensure.
  template <class Int>
  void integer(const char* key, bool required, int64_t lo, int64_t hi, Int& out) {
    const MsgData* v = member(key, required);
    if (!v) return;
    if (const auto n = pf::intValue(*v, lo, hi)) {
      out = static_cast<Int>(*n);
    } else {
      fail(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " +
                    kindName(*v));
    }
  }
  template <class Int>
  void integer(const char* key, int64_t lo, int64_t hi, std::optional<Int>& out) {
    Int value{};
    if (!member(key, false)) return;
    // Calls the overload above, which takes a plain value. The key is known to be present, so only
    // a bad value can fail here.
    integer(key, false, lo, hi, value);
    if (!failed()) out = value;
  }

  void point(const char* key, bool required, BPos& out) {
    const MsgData* v = member(key, required);
    if (!v) return;
    if (!v->is_object()) return fail(key, std::string("expected a point {x, y}, found ") + kindName(*v));
    for (const char* axis : {"x", "y"}) {
      // Names the axis in the fault line, such as Pos.x, rather than the whole point.
      const std::string field = std::string(key) + "." + axis;
      const auto it = v->find(axis);
      if (it == v->end()) return fail(field.c_str(), "is missing");
      const auto d = pf::numberValue(*it);
      if (!d) {
        return fail(field.c_str(), it->is_number() ? std::string("expected a finite number")
                                                   : std::string("expected a number, found ") + kindName(*it));
      }
      // The limit itself is allowed: 1000000 passes, -1000000.5 does not. A good x may already be
      // stored when y fails, which does no harm as the whole request is then dropped.
      if (std::fabs(*d) > kMaxRequestCoord) return fail(field.c_str(), "lies beyond every field");
      (axis[0] == 'x' ? out.x : out.y) = *d;
    }
  }

  // Null means either that the key is absent or that an earlier field failed; callers just return
  // in both cases. A key holding a JSON null counts as present. The pointer leads into the body
  // and is not owned.
  const MsgData* member(const char* key, bool required) {
    if (failed()) return nullptr;
    const auto it = body_.find(key);
    if (it == body_.end()) {
      if (required) fail(key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  void fail(const char* field, const std::string& what) {
    // Keeps the first fault, which is the one that gets logged.
    if (failed()) return;
    fault_ = "BNet dealReq:" + std::to_string(msgId_) + ": field " + field + ": " + what;
  }

  int msgId_;
  const MsgData& body_;
  std::string& fault_;
};

// Writes the fields of one request into its body; an absent field is left
// out.
struct BodyWriter {
  MsgData& out;

  static MsgData posJson(const BPos& p) { return MsgData{{"x", p.x}, {"y", p.y}}; }

  void pid(int64_t v) { out["PID"] = v; }
  void unit(const char* key, int v) { out[key] = v; }
  void unit(const char* key, const std::optional<int>& v) {
    if (v) out[key] = *v;
  }
  void point(const char* key, const BPos& p) { out[key] = posJson(p); }
  void point(const char* key, const std::optional<BPos>& p) {
    if (p) out[key] = posJson(*p);
  }
  // The flag is written even when it may be absent, so the reader never has to fall back on the
  // default.
  void flag(const char* key, bool v, IfAbsent) { out[key] = v; }
  void flagNumber(const char* key, const std::optional<int>& v) {
    if (v) out[key] = *v;
  }
  void number(const char* key, double v) { out[key] = v; }
};

// One reader per request, found by its id.
struct ReaderEntry {
  int msgId;
  // A plain function pointer gives all request types one signature, so they fit in one table.
  BRequest (*read)(BodyReader&);
};

template <class Req>
BRequest readAs(BodyReader& r) {
  // Starts from the member defaults, which remain where a key may be absent. The result comes back
  // even after a fault.
  Req q;
  Req::fields(r, q);
  return q;
}

// type_identity passes the variant's type without making a variant, so the alternatives can be
// deduced as a pack. Each one gets an entry, and a request added to BRequest is readable without a
// change here.
template <class... Req>
constexpr std::array<ReaderEntry, sizeof...(Req)> readersOf(std::type_identity<std::variant<Req...>>) {
  return {ReaderEntry{Req::kId, &readAs<Req>}...};
}

constexpr auto kReaders = readersOf(std::type_identity<BRequest>{});

// readTyped takes the first match, so a second request under the same id could never be reached.
constexpr bool idsDistinct() {
  for (std::size_t i = 0; i < kReaders.size(); ++i)
    for (std::size_t j = i + 1; j < kReaders.size(); ++j)
      if (kReaders[i].msgId == kReaders[j].msgId) return false;
  return true;
}
static_assert(idsDistinct(), "two requests under one id");

std::optional<BRequest> readTyped(int msgId, BodyReader& r) {
  for (const ReaderEntry& e : kReaders)
    if (e.msgId == msgId) return e.read(r);
  return std::nullopt;
}

}  // namespace

int msgIdOf(const BRequest& req) {
  return std::visit([](const auto& q) { return std::decay_t<decltype(q)>::kId; }, req);
}

std::optional<BRequest> readBRequest(int msgId, const MsgData& body, std::string& fault) {
  // Text left from an earlier call would read as a failure and skip all fields.
  fault.clear();
  if (!isBattleRequestId(msgId)) return std::nullopt;
  if (!body.is_object()) {
    fault = "BNet dealReq:" + std::to_string(msgId) + ": the request body is not a record";
    return std::nullopt;
  }
  BodyReader r(msgId, body, fault);
  std::optional<BRequest> req = readTyped(msgId, r);
  // readAs returns a record even when a field failed, so having a value in req proves nothing by
  // itself.
  if (r.failed()) return std::nullopt;
  return req;
}

std::optional<BRequest> takeBRequest(int msgId, const MsgData& body) {
  // Tested here as well because readBRequest leaves the fault empty for such an id, and there
  // would be no line to log.
  if (!isBattleRequestId(msgId)) {
    logInfo("BNet dealReq:%d not handle", msgId);
    return std::nullopt;
  }
  std::string fault;
  std::optional<BRequest> req = readBRequest(msgId, body, fault);
  if (!req) logError("%s", fault.c_str());
  return req;
}

MsgData toMsgData(const BRequest& req) {
  // Starts as an object rather than null, since readBRequest accepts only an object.
  MsgData out = MsgData::object();
  BodyWriter w{out};
  std::visit([&w](const auto& q) { std::decay_t<decltype(q)>::fields(w, q); }, req);
  return out;
}

}  // namespace orv::app::battle
