// Draws its object's subtree as one unit at its own sorting layer and order: nothing of another
// object sorts between its renderers, which sort among themselves as usual (or in tree order, for
// groups that ask for it).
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

  // Its renderers sort by their object's place in its subtree (depth-first, parents before
  // children, siblings in order) instead of by their own keys: interface canvases draw that way.
  virtual bool SortsInTreeOrder() const { return false; }
  // Draws over the finished picture, after lights and post effects, instead of through the
  // cameras. Its renderers' world coordinates are then pixels from the screen's bottom-left.
  virtual bool DrawsOverScreen() const { return false; }

 private:
  mutable ResetOnCopy<uint64_t> serial_;
};

}  // namespace kb
