/*
 * Turns one JSON request into one JSON answer. HandleRequest parses the text, finds the handler
 * named by "do" and gives it the driver, an Args to read from and an Answer to fill. Args
 * remembers the first bad argument and makes later reads do nothing, so a handler can read several
 * arguments in a row, but must check Ok() before it acts on them. A handler returns false on
 * failure; the answer then carries a message in place of the handler's fields, and an argument
 * problem takes precedence over the handler's own message.
 */
#include "lib/protocol.h"

#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "shell/scenes_transition_variables.h"

namespace kb {

namespace {

using rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// A request's answer under construction: `ok` and whatever fields the request adds.
class Answer {
 public:
  // A new Document holds null, and AddMember needs an object.
  Answer() { doc_.SetObject(); }
  Allocator& Alloc() { return doc_.GetAllocator(); }
  // Moves `value` into the document, leaving the caller's null. Strings and arrays inside it must
  // have been built with Alloc(), whose memory lives as long as this Answer. AddMember does not
  // look for an existing key, so adding one twice would write it twice.
  void Add(const char* key, Value value) { doc_.AddMember(Value(key, Alloc()), value, Alloc()); }
  void Add(const char* key, double v) { Add(key, Value(v)); }
  void Add(const char* key, int v) { Add(key, Value(v)); }
  void Add(const char* key, uint64_t v) { Add(key, Value(v)); }
  // The text is copied, so the caller's string may be gone by the time Finish runs.
  void Add(const char* key, const std::string& v) { Add(key, Value(v.c_str(), Alloc())); }
  Value Point(Vec2 p) {
    Value a(rapidjson::kArrayType);
    a.PushBack(p.x, Alloc()).PushBack(p.y, Alloc());
    return a;
  }
  // Writes `ok` first, then either the error or the collected fields; what a handler added before
  // failing is left out. A send that reached two receivers gives {"ok":true,"receivers":2}.
  // AddMember moves names and values out of `doc_`, so call this once per Answer.
  std::string Finish(bool ok, const std::string& error) {
    Value answer(rapidjson::kObjectType);
    answer.AddMember("ok", ok, Alloc());
    if (!ok) answer.AddMember("error", Value(error.c_str(), Alloc()), Alloc());
    if (ok)
      for (auto& m : doc_.GetObject()) answer.AddMember(m.name, m.value, Alloc());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    answer.Accept(writer);
    return buffer.GetString();
  }

 private:
  rapidjson::Document doc_;
};

// Reads the request's arguments, recording the first problem.
class Args {
 public:
  // Keeps a reference, so the parsed request must outlive this reader.
  explicit Args(const Value& request) : request_(request) {}
  const std::string& Error() const { return error_; }
  bool Ok() const { return error_.empty(); }

  bool Has(const char* key) const { return request_.HasMember(key); }
  std::string String(const char* key) {
    const Value* v = Find(key, "a string");
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : Fail(key, "a string");
  }
  // Gives 0 on a problem, which is also a valid number: Ok() is what tells the two apart. The same
  // holds for Integer, and for Point with its zero vector.
  double Number(const char* key) {
    const Value* v = Find(key, "a number");
    if (v && v->IsNumber() && std::isfinite(v->GetDouble())) return v->GetDouble();
    if (v) Fail(key, "a finite number");
    return 0;
  }
  int Integer(const char* key) {
    const Value* v = Find(key, "a whole number");
    // IsInt goes by how the number was parsed: 2 passes, but 2.0 is held as a double and is
    // refused, as is 3000000000, which does not fit an int.
    if (v && v->IsInt()) return v->GetInt();
    if (v) Fail(key, "a whole number");
    return 0;
  }
  std::vector<int> Integers(const char* key) {
    const Value* v = Find(key, "an array of whole numbers");
    std::vector<int> out;
    if (!v) return out;
    if (!v->IsArray()) {
      Fail(key, "an array of whole numbers");
      return out;
    }
    for (const Value& e : v->GetArray()) {
      if (!e.IsInt()) {
        Fail(key, "an array of whole numbers");
        // Drops the elements read so far, so [3, "x"] yields an empty list and not a partial one.
        return {};
      }
      out.push_back(e.GetInt());
    }
    return out;
  }
  Vec2 Point(const char* key) {
    const Value* v = Find(key, "[x, y]");
    if (v && v->IsArray() && v->Size() == 2 && (*v)[0].IsNumber() && (*v)[1].IsNumber()) {
      Vec2 p((*v)[0].GetFloat(), (*v)[1].GetFloat());
      // Tested after narrowing to float, the precision the driver works in, and not on the doubles
      // as parsed.
      if (IsFinite(p)) return p;
    }
    if (v) Fail(key, "[x, y] of finite numbers");
    return Vec2(0);
  }

 private:
  // Returns null both for a missing key, which it records, and once an earlier problem exists.
  // Readers therefore need to report just a value of the wrong kind.
  const Value* Find(const char* key, const char* kind) {
    if (!Ok()) return nullptr;
    auto it = request_.FindMember(key);
    if (it == request_.MemberEnd()) {
      Fail(key, kind);
      return nullptr;
    }
    return &it->value;
  }
  std::string Fail(const char* key, const char* kind) {
    // The first message stays. A missing "finger" reads: "finger" must be a whole number. The text
    // is never empty, which Ok() relies on. The empty string returned lets String use the call as
    // its fallback value.
    if (Ok()) error_ = fmt::format("\"{}\" must be {}", key, kind);
    return {};
  }
  const Value& request_;
  std::string error_;
};

// Runs one request: reads its arguments, acts, fills the answer; false with a message when it could not.
using Handler = std::function<bool(GameDriver&, Args&, Answer&, std::string*)>;

bool DoScene(GameDriver& d, Args& args, Answer&, std::string* error) {
  std::string name = args.String("name");
  // "map" picks the game scene's map, as a tile of the menu does; without it the last choice stays.
  if (args.Has("map")) {
    std::string map = args.String("map");
    // Covers `name` too: a bad argument of either kind leaves the current map choice as it was.
    if (!args.Ok()) return false;
    ScenesTransitionVariables::mapName = map;
  }
  return args.Ok() && d.Scene(name, error);
}

bool DoWait(GameDriver& d, Args& args, Answer&, std::string* error) {
  double seconds = args.Number("seconds");
  return args.Ok() && d.Wait(static_cast<float>(seconds), error);
}

bool DoTouch(GameDriver& d, Args& args, Answer&, std::string* error) {
  int finger = args.Integer("finger");
  std::string phase = args.String("phase");
  Vec2 at = args.Point("at");
  return args.Ok() && d.Touch(finger, phase, at, error);
}

bool DoType(GameDriver& d, Args& args, Answer&, std::string*) {
  std::string text = args.String("text");
  if (args.Ok()) d.Type(text);
  return args.Ok();
}

bool DoKey(GameDriver& d, Args& args, Answer&, std::string* error) {
  std::string name = args.String("name");
  return args.Ok() && d.Key(name, error);
}

bool DoCamera(GameDriver& d, Args& args, Answer& answer, std::string* error) {
  std::optional<Vec2> at;
  std::optional<float> size;
  // An absent key leaves its optional empty, and the driver then keeps that setting. With neither
  // key the request just reports the view, and no frame runs.
  if (args.Has("at")) at = args.Point("at");
  if (args.Has("size")) size = static_cast<float>(args.Number("size"));
  CameraView view;
  if (!args.Ok() || !d.Camera(at, size, &view, error)) return false;
  answer.Add("at", answer.Point(view.at));
  answer.Add("size", view.size);
  return true;
}

bool DoShot(GameDriver& d, Args& args, Answer&, std::string* error) {
  std::string file = args.String("file");
  return args.Ok() && d.Shot(file, error);
}

bool DoDraw(GameDriver& d, Args& args, Answer& answer, std::string* error) {
  int frames = args.Integer("frames");
  DrawResult result;
  if (!args.Ok() || !d.Draw(frames, &result, error)) return false;
  answer.Add("meanMs", result.meanMs);
  answer.Add("worstMs", result.worstMs);
  answer.Add("drawCalls", result.drawCalls);
  return true;
}

bool DoLog(GameDriver& d, Args&, Answer& answer, std::string*) {
  Value lines(rapidjson::kArrayType);
  // Taking the lines empties the driver's log, so a line appears in one answer and not in the
  // next.
  for (const std::string& line : d.TakeLog())
    lines.PushBack(Value(line.c_str(), answer.Alloc()), answer.Alloc());
  answer.Add("lines", std::move(lines));
  return true;
}

bool DoStats(GameDriver& d, Args&, Answer& answer, std::string*) {
  DriverStats stats = d.TakeStats();
  // size_t need not be the same type as uint64_t, and where it differs the overloads of Add would
  // be ambiguous; the cast settles it.
  answer.Add("sceneObjects", static_cast<uint64_t>(stats.sceneObjects));
  answer.Add("solverMs", stats.solverMs);
  answer.Add("totalMs", stats.totalMs);
  return true;
}

bool DoWorld(GameDriver& d, Args&, Answer& answer, std::string*) {
  Value objects(rapidjson::kArrayType);
  for (const WorldObject& o : d.Objects()) {
    Value v(rapidjson::kObjectType);
    v.AddMember("id", o.id, answer.Alloc());
    v.AddMember("root", o.root, answer.Alloc());
    v.AddMember("name", Value(o.name.c_str(), answer.Alloc()), answer.Alloc());
    v.AddMember("at", answer.Point(o.at), answer.Alloc());
    v.AddMember("screen", answer.Point(o.screen), answer.Alloc());
    v.AddMember("angle", o.angle, answer.Alloc());
    v.AddMember("velocity", answer.Point(o.velocity), answer.Alloc());
    v.AddMember("mass", o.mass, answer.Alloc());
    v.AddMember("temperature", o.temperature, answer.Alloc());
    v.AddMember("onFire", o.onFire, answer.Alloc());
    v.AddMember("frozen", o.frozen, answer.Alloc());
    v.AddMember("joints", o.joints, answer.Alloc());
    // These four keys are absent, not zero, for anything that is not a limb, so a reader can tell
    // a limb by their presence.
    if (o.limb) {
      v.AddMember("health", o.health, answer.Alloc());
      v.AddMember("blood", o.blood, answer.Alloc());
      v.AddMember("boneBroken", o.boneBroken, answer.Alloc());
      v.AddMember("attached", o.attached, answer.Alloc());
    }
    // PushBack moves `v` and leaves it null, hence a fresh object on each pass.
    objects.PushBack(v, answer.Alloc());
  }
  answer.Add("objects", std::move(objects));
  return true;
}

bool DoUi(GameDriver& d, Args&, Answer& answer, std::string*) {
  Value controls(rapidjson::kArrayType);
  for (const UiControl& c : d.Controls()) {
    Value v(rapidjson::kObjectType);
    v.AddMember("name", Value(c.name.c_str(), answer.Alloc()), answer.Alloc());
    v.AddMember("label", Value(c.label.c_str(), answer.Alloc()), answer.Alloc());
    Value rect(rapidjson::kArrayType);
    // Order is x, y, width, height: a control seen from (100, 50) to (300, 90) gives [100, 50,
    // 200, 40].
    for (int i = 0; i < 4; i++) rect.PushBack(c.rect[i], answer.Alloc());
    v.AddMember("rect", rect, answer.Alloc());
    controls.PushBack(v, answer.Alloc());
  }
  Value texts(rapidjson::kArrayType);
  for (const std::string& text : d.Texts())
    texts.PushBack(Value(text.c_str(), answer.Alloc()), answer.Alloc());
  answer.Add("controls", std::move(controls));
  answer.Add("texts", std::move(texts));
  answer.Add("scene", d.SceneName());
  return true;
}

bool DoSend(GameDriver& d, Args& args, Answer& answer, std::string* error) {
  int id = args.Integer("id");
  std::string message = args.String("message");
  std::optional<float> number;
  // Sending 0 differs from sending no number, so absence is kept as an empty optional.
  if (args.Has("number")) number = static_cast<float>(args.Number("number"));
  int receivers = 0;
  // The sign is tested before the cast, which would turn -1 into 4294967295.
  if (!args.Ok() || id < 0 || !d.Send(uint32_t(id), message, number, &receivers, error)) {
    if (id < 0) *error = "an object id is not negative";
    return false;
  }
  answer.Add("receivers", receivers);
  return true;
}

bool DoCatalogue(GameDriver& d, Args&, Answer& answer, std::string*) {
  Value entries(rapidjson::kArrayType);
  for (const CatalogueItem& item : d.Catalogue()) {
    Value v(rapidjson::kObjectType);
    v.AddMember("name", Value(item.name.c_str(), answer.Alloc()), answer.Alloc());
    v.AddMember("page", Value(item.page.c_str(), answer.Alloc()), answer.Alloc());
    v.AddMember("category", Value(item.category.c_str(), answer.Alloc()), answer.Alloc());
    entries.PushBack(v, answer.Alloc());
  }
  answer.Add("entries", std::move(entries));
  return true;
}

bool DoSpawn(GameDriver& d, Args& args, Answer& answer, std::string* error) {
  std::string name = args.String("name");
  Vec2 at = args.Point("at");
  uint32_t id = 0;
  if (!args.Ok() || !d.Spawn(name, at, &id, error)) return false;
  // A uint32_t converts equally well to double, int and uint64_t, so the call needs the cast to
  // pick an overload.
  answer.Add("id", static_cast<uint64_t>(id));
  return true;
}

bool DoSelect(GameDriver& d, Args& args, Answer& answer, std::string* error) {
  std::vector<int> ids = args.Integers("ids");
  if (!args.Ok()) return false;
  std::vector<uint32_t> objects;
  for (int id : ids) {
    // The whole list is checked before the driver is called, so [4, -1] is refused with the old
    // selection still in place.
    if (id < 0) {
      *error = "an object id is not negative";
      return false;
    }
    objects.push_back(uint32_t(id));
  }
  int selected = 0;
  // An empty list is valid: it clears the selection and answers 0.
  if (!d.Select(objects, &selected, error)) return false;
  answer.Add("selected", selected);
  return true;
}

bool DoSave(GameDriver& d, Args& args, Answer&, std::string* error) {
  std::string name = args.String("name");
  return args.Ok() && d.Save(name, error);
}

// Built on the first call and shared afterwards. std::less<> lets find take a string_view without
// making a std::string. A new request needs its handler listed here.
const std::map<std::string, Handler, std::less<>>& Handlers() {
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"scene", DoScene}, {"wait", DoWait},           {"touch", DoTouch}, {"type", DoType},
      {"key", DoKey},     {"camera", DoCamera},       {"shot", DoShot},   {"draw", DoDraw},
      {"log", DoLog},     {"stats", DoStats},         {"world", DoWorld}, {"ui", DoUi},
      {"send", DoSend},   {"catalogue", DoCatalogue}, {"spawn", DoSpawn}, {"select", DoSelect},
      {"save", DoSave},
  };
  return handlers;
}

}  // namespace

std::string HandleRequest(GameDriver& driver, std::string_view line) {
  Answer answer;
  // Checked before parsing, so an overlong line costs no parse.
  if (line.size() > kMaxRequestBytes) return answer.Finish(false, "the request is too long");
  rapidjson::Document request;
  // Iterative parsing: deep nesting cannot overflow the stack.
  request.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(line.data(), line.size());
  if (request.HasParseError())
    return answer.Finish(false, fmt::format("malformed JSON at offset {}: {}", request.GetErrorOffset(),
                                            rapidjson::GetParseError_En(request.GetParseError())));
  if (!request.IsObject()) return answer.Finish(false, "a request is a JSON object");
  auto what = request.FindMember("do");
  if (what == request.MemberEnd() || !what->value.IsString())
    return answer.Finish(false, "a request names what to do in \"do\"");
  // Points into `request`, which stays alive until the answer is returned.
  std::string_view name(what->value.GetString(), what->value.GetStringLength());
  auto handler = Handlers().find(name);
  if (handler == Handlers().end()) return answer.Finish(false, fmt::format("unknown request \"{}\"", name));
  Args args(request);
  std::string error;
  bool ok = handler->second(driver, args, answer, &error);
  // The argument problem replaces whatever the handler wrote. A send with id -1 and no "message"
  // reports the missing message, not the negative id.
  if (!args.Ok()) error = args.Error();
  return answer.Finish(ok, error);
}

}  // namespace kb
