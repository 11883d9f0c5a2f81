/*
 * Holds the one ordered list of spawnable objects and pairs each name with a way to get its
 * template. Small helpers fill in the page or category a topic shares and wrap the topic's lookup
 * in a closure, so making the list builds no template; that is left until an entry's get is
 * called. The list itself is made on the first call of CatalogueEntries and kept.
 * FindCatalogueEntry searches that same list, so its result points into it and gives the entry's
 * index by subtraction.
 */
#include "content/catalogue.h"

#include <vector>

#include "content/devices/chips/chip_item.h"
#include "content/devices/explosives.h"
#include "content/devices/firearms.h"
#include "content/devices/launchers.h"
#include "content/devices/machines.h"
#include "content/devices/melee.h"
#include "content/devices/props.h"
#include "content/devices/sprays.h"
#include "content/devices/turret.h"
#include "content/living/clothing.h"
#include "content/living/human.h"
#include "content/living/human_variants.h"
#include "content/living/medical.h"
#include "content/misc/misc_props.h"

namespace kb {

namespace {

// The closure copies the view, not the characters, so name must outlive the list, as the string
// literals below do. The return type is spelled out because a deduced one would be Template by
// value, and get would then return a reference to a temporary. The other helpers follow the same
// two rules.
CatalogueEntry Melee(std::string_view name, std::string_view category) {
  return {name, "Melee", category, [name]() -> const Template& { return MeleeItem(name); }};
}

CatalogueEntry Explosive(std::string_view name, std::string_view category) {
  return {name, "Explosives", category, [name]() -> const Template& { return ExplosiveTemplate(name); }};
}

// Launchers share the Firearms page with guns and sprays; only the category and the lookup set
// them apart.
CatalogueEntry Launcher(std::string_view name, std::string_view category) {
  return {name, "Firearms", category, [name]() -> const Template& { return LauncherTemplate(name); }};
}

CatalogueEntry Sprayer(std::string_view name) {
  return {name, "Firearms", "Sprays", [name]() -> const Template& { return SprayItem(name); }};
}

CatalogueEntry Medical(std::string_view name, std::string_view category) {
  return {name, "Medical", category, [name]() -> const Template& { return MedicalItem(name); }};
}

CatalogueEntry Clothing(std::string_view name) {
  return {name, "Living", "Clothing", [name]() -> const Template& { return ClothingSet(name); }};
}

CatalogueEntry Living(std::string_view name) {
  return {name, "Living", "Humans", [name]() -> const Template& { return HumanVariant(name); }};
}

CatalogueEntry Misc(std::string_view name) {
  return {name, "Misc", "Other", [name]() -> const Template& { return MiscProp(name); }};
}

CatalogueEntry Machine(std::string_view name, std::string_view category) {
  return {name, "Machines", category, [name]() -> const Template& { return MachineTemplate(name); }};
}

// Takes the page too, because props are spread over two: Fan goes to Machines, Tea cup to Misc.
CatalogueEntry Prop(std::string_view name, std::string_view page, std::string_view category) {
  return {name, page, category, [name]() -> const Template& { return PropTemplate(name); }};
}

CatalogueEntry Gun(std::string_view name, std::string_view category) {
  return {name, "Firearms", category, [name]() -> const Template& { return Firearm(name); }};
}

// Position is identity here. Human is 0, the Misc entries from Crate to SSTV take 1 to 16, and
// Knife is 17; a new entry put before Knife would push it to 18, and a saved 17 would then name
// another object. Entries of one category need not be neighbours: Infected stands near the end yet
// shares Humans with index 0.
std::vector<CatalogueEntry> BuildEntries() {
  // Append only: a file stores an object's place in this list.
  return {
      {"Human", "Living", "Humans", []() -> const Template& { return HumanTemplate(); }},
      Misc("Crate"),
      Misc("Plank"),
      Misc("Steel beam"),
      Misc("Concrete block"),
      Misc("Brick"),
      Misc("Glass pane"),
      Misc("Frame"),
      Misc("Wheel"),
      Misc("Ball"),
      Misc("Barrel"),
      Misc("Bottle"),
      Misc("Melon"),
      Misc("Plush toy"),
      Misc("Book"),
      Misc("Snowball"),
      Misc("SSTV"),
      Melee("Knife", "Blades"),
      Melee("Sword", "Blades"),
      Melee("Spear", "Blades"),
      Melee("Hammer", "Blunt"),
      Melee("Energy blade", "Blades"),
      Melee("Frost staff", "Blunt"),
      Melee("Jaw trap", "Traps"),
      Melee("Circular saw", "Traps"),
      Gun("Pistol", "Handguns"),
      Gun("Revolver", "Handguns"),
      Gun("Rifle", "Long guns"),
      Gun("Shotgun", "Long guns"),
      Gun("Rotary gun", "Heavy"),
      Gun("Railgun", "Heavy"),
      Gun("Laser pistol", "Handguns"),
      Sprayer("Watergun"),
      Sprayer("Extinguisher"),
      Sprayer("Flamethrower"),
      Sprayer("Freezer"),
      Sprayer("Acid sprayer"),
      Sprayer("Torch"),
      Explosive("Grenade", "Grenades"),
      Explosive("Flash grenade", "Grenades"),
      Explosive("Sticky charge", "Charges"),
      Explosive("Land mine", "Charges"),
      Explosive("Aerial bomb", "Bombs"),
      Explosive("Large bomb", "Bombs"),
      {"Turret", "Firearms", "Turrets", []() -> const Template& { return TurretTemplate(); }},
      Launcher("Homing gun", "Energy"),
      Launcher("Rocket launcher", "Launchers"),
      Launcher("Grenade launcher", "Launchers"),
      Launcher("Crossbow", "Launchers"),
      Launcher("Pulse emitter", "Energy"),
      Launcher("Random gun", "Energy"),
      Medical("Bandage", "Treatment"),
      Medical("Splint", "Treatment"),
      Medical("Limb connector", "Treatment"),
      Medical("Heart monitor", "Treatment"),
      Medical("Healing syringe", "Syringes"),
      Medical("Infection syringe", "Syringes"),
      Medical("Regeneration syringe", "Syringes"),
      Medical("Immortality syringe", "Syringes"),
      Medical("Water breath syringe", "Syringes"),
      Medical("Fire-proof syringe", "Syringes"),
      Medical("Bone syringe", "Syringes"),
      Machine("Motor wheel", "Motors"),
      Machine("Lever", "Switches"),
      Machine("Latch button", "Switches"),
      Clothing("Helmet"),
      Clothing("Shirt"),
      Clothing("Trousers"),
      Clothing("Vest"),
      Machine("Thruster", "Motors"),
      Machine("Gyroscope", "Motors"),
      Machine("Piston", "Motors"),
      Machine("Range finder", "Sensors"),
      Machine("Propeller", "Motors"),
      Machine("Rotation lock", "Motors"),
      Machine("Push button", "Switches"),
      {"Logic chip", "Machines", "Logic", []() -> const Template& { return LogicChipTemplate(); }},
      Prop("Spinner", "Machines", "Props"),
      Prop("Fan", "Machines", "Props"),
      Prop("Parachute", "Machines", "Flight"),
      Prop("Wing", "Machines", "Flight"),
      Prop("Fin", "Machines", "Flight"),
      Prop("Cooling box", "Machines", "Props"),
      Prop("Tea cup", "Misc", "Other"),
      Prop("Corn cob", "Misc", "Other"),
      Living("Infected"),
      Living("Immortal"),
      Living("Robot"),
      Living("Popcorn human"),
  };
}

}  // namespace

std::span<const CatalogueEntry> CatalogueEntries() {
  // Made on the first call rather than at program start and never changed afterwards, so the span
  // and pointers to entries stay good for the rest of the run.
  static const std::vector<CatalogueEntry> entries = BuildEntries();
  return entries;
}

// Compares whole names, case included, from the front of the list, so the first match would win
// over a later duplicate. Callers must expect null for an unknown name, for instance "knife" where
// the entry is "Knife".
const CatalogueEntry* FindCatalogueEntry(std::string_view name) {
  for (const CatalogueEntry& entry : CatalogueEntries())
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace kb
