// The spawn catalogue: every object the player can spawn, in identity order. An object's
// `objectId` is the index of its entry here, and save files store it, so the list is append only:
// index 0 is the human (id 0 in a part means "the template's own").
//
// Each topic builds its own templates; this list only names them, once. The spawn menu builds its
// pages and categories from the entries' `page` and `category`, in list order within each.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/scene/world.h"

namespace kb {

// The spawn menu's pages, in tab order. Each name is also the type name that mods are matched
// against. The saves page comes after these.
inline constexpr std::string_view kCataloguePages[] = {"Living",     "Medical",  "Firearms", "Melee",
                                                       "Explosives", "Machines", "Misc"};

struct CatalogueEntry {
  std::string_view name;      // the button's label; the template root's name
  std::string_view page;      // one of kCataloguePages
  std::string_view category;  // the title its button stands under
  // The template, built on first use in the current world (and again after a world reset).
  std::function<const Template&()> get;
};

std::span<const CatalogueEntry> CatalogueEntries();

// The entry of a template name, or none.
const CatalogueEntry* FindCatalogueEntry(std::string_view name);

}  // namespace kb
