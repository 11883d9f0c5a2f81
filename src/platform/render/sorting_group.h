// Draws its object's subtree as one unit at its own sorting layer and order: nothing of another
// object sorts between its renderers, which sort among themselves as usual.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace kb {

class SortingGroup : public Component {
 public:
  std::string sortingLayer = "Default";
  int orderInLayer = 0;

  // Creation order, the last key between groups; given on first use, new for each clone.
  uint64_t Serial() const;

 private:
  mutable ResetOnCopy<uint64_t> serial_;
};

}  // namespace kb
