// A list wrapped in a record, so that it is written as {"list":[...]}: the stored form of the
// theme memory.
#pragma once

#include <vector>

namespace kb {

template <class T>
struct SerializableList {
  std::vector<T> list;
  template <class V>
  void Fields(V& v) {
    v("list", list);
  }
};

}  // namespace kb
