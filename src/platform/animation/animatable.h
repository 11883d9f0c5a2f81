// Animatable fields: what a clip may drive besides the transform.
//
// A component type declares its animatable floats once, in a static
// `DeclareAnimatable(Animatable<T>&)`, the way it declares messages:
//
//     static void DeclareAnimatable(Animatable<Limb>& a) {
//       a.Float("restRotation", &Limb::restRotation);
//       a.Color("tint", &Limb::tint);  // declares "tint.r", "tint.g", "tint.b", "tint.a"
//     }
//
// Every property is one float: a colour is four. Clips name a property by type and field name once,
// when content builds them; animators look each up on their own tree once, then read and write
// through it with no string searches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/scene_object.h"

namespace kb {

// One animatable float of some component type.
struct AnimatableProperty {
  std::string key;  // unique across types: the same key on the same path is the same value
  Component* (*find)(const SceneObject&) = nullptr;  // the first component of the declaring type
  std::function<float(const Component&)> get;
  std::function<void(Component&, float)> set;
  // Runs once per component and animator when it binds properties with the same `prepare` (a
  // renderer takes a material of its own, for instance), before the first read.
  void (*prepare)(Component&) = nullptr;
};
using PropertyRef = std::shared_ptr<const AnimatableProperty>;

// The animatable properties of one component type, built once per type.
class AnimatableTable {
 public:
  PropertyRef Find(std::string_view name) const;
  void Add(std::string name, AnimatableProperty property);

 private:
  std::vector<std::pair<std::string, PropertyRef>> properties_;
};

// The key of a property declared by a type: "<type>.<name>".
std::string PropertyKey(const std::type_info& type, std::string_view name);

template <class T>
Component* FindComponentOf(const SceneObject& o) {
  return o.Get<T>();
}

template <class T>
class Animatable {
 public:
  explicit Animatable(AnimatableTable& table) : table_(table) {}

  template <class C>
  requires std::is_base_of_v<C, T>
  void Float(std::string name, float C::*field) {
    Float(
        std::move(name), [field](const T& t) { return t.*field; }, [field](T& t, float v) { t.*field = v; });
  }

  void Float(std::string name, std::function<float(const T&)> get, std::function<void(T&, float)> set) {
    AnimatableProperty p;
    p.key = PropertyKey(typeid(T), name);
    p.find = &FindComponentOf<T>;
    p.get = [get](const Component& c) { return get(static_cast<const T&>(c)); };
    p.set = [set](Component& c, float v) { set(static_cast<T&>(c), v); };
    table_.Add(std::move(name), std::move(p));
  }

  template <class C>
  requires std::is_base_of_v<C, T>
  void Color(const std::string& name, kb::Color C::*field) {
    Float(
        name + ".r", [field](const T& t) { return (t.*field).r; },
        [field](T& t, float v) { (t.*field).r = v; });
    Float(
        name + ".g", [field](const T& t) { return (t.*field).g; },
        [field](T& t, float v) { (t.*field).g = v; });
    Float(
        name + ".b", [field](const T& t) { return (t.*field).b; },
        [field](T& t, float v) { (t.*field).b = v; });
    Float(
        name + ".a", [field](const T& t) { return (t.*field).a; },
        [field](T& t, float v) { (t.*field).a = v; });
  }

 private:
  AnimatableTable& table_;
};

template <class T>
const AnimatableTable& AnimatableTableOf() {
  static_assert(
      requires(Animatable<T> & a) { T::DeclareAnimatable(a); },
      "the component type declares no animatable fields (static DeclareAnimatable)");
  static const AnimatableTable table = [] {
    AnimatableTable t;
    Animatable<T> a(t);
    T::DeclareAnimatable(a);
    return t;
  }();
  return table;
}

// The four channel suffixes of a colour property, in r, g, b, a order.
inline constexpr const char* kColorChannels[] = {".r", ".g", ".b", ".a"};

}  // namespace kb
