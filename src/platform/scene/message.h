// Messages by name. A component type declares the messages it answers in a static
// `DeclareMessages(Messages<T>&)`; a message reaches every component of one object that declares
// it, matched by name and by the kind of its argument.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/scene/ref.h"

namespace kb {

class SceneObject;
class Component;

using MessageArg = std::variant<std::monostate, float, int, bool, std::string, Vec3, Color, Ref<SceneObject>>;

// The handlers of one component type, built once per type.
class MessageTable {
 public:
  struct Handler {
    std::string name;
    size_t argIndex;  // the MessageArg alternative it takes
    std::function<void(Component&, const MessageArg&)> call;
  };
  const Handler* Find(std::string_view name, size_t argIndex) const {
    for (const Handler& h : handlers_)
      if (h.argIndex == argIndex && h.name == name) return &h;
    return nullptr;
  }
  bool Declares(std::string_view name) const {
    for (const Handler& h : handlers_)
      if (h.name == name) return true;
    return false;
  }
  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }

 private:
  std::vector<Handler> handlers_;
};

template <class T>
class Messages {
 public:
  explicit Messages(MessageTable& table) : table_(table) {}

  template <class C>
  requires std::is_base_of_v<C, T>
  void On(std::string name, void (C::*method)()) {
    table_.Add(
        {std::move(name), 0, [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); }});
  }

  template <class C, class A>
  requires std::is_base_of_v<C, T>
  void On(std::string name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    constexpr size_t index = IndexOf<Arg>();
    table_.Add({std::move(name), index, [method](Component& c, const MessageArg& arg) {
                  (static_cast<T&>(c).*method)(std::get<Arg>(arg));
                }});
  }

 private:
  template <class Arg, size_t I = 0>
  static constexpr size_t IndexOf() {
    static_assert(I < std::variant_size_v<MessageArg>, "message argument of a kind MessageArg cannot carry");
    if constexpr (std::is_same_v<std::variant_alternative_t<I, MessageArg>, Arg>)
      return I;
    else
      return IndexOf<Arg, I + 1>();
  }
  MessageTable& table_;
};

}  // namespace kb
