/*
 * Builds the mod builder's tabs in code and hands them out as templates indexed by BuilderTab.
 * MakeTab wraps a build function in a dormant root, and TabContent runs that function when the tab
 * is made, so the panels start from what Hub holds at that moment. The picture and file tabs are
 * written here; the other five build functions come from their own headers. Inside a tab, a panel
 * component is added first, a Ref to it goes into the control callbacks, and the finished controls
 * are then handed back to the component.
 */
#include "content/modbuilder/builder_tabs_content.h"

#include <algorithm>
#include <set>
#include <string>

#include "content/catalogue.h"
#include "content/kit/ui_kit.h"
#include "content/modbuilder/behaviour_tab.h"
#include "content/modbuilder/colliders_tab.h"
#include "content/modbuilder/eyes_tab.h"
#include "content/modbuilder/firearm_tabs.h"
#include "content/modbuilder/tab_body.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/file_picker.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/ui/open_confirmation.h"
#include "living/pixel.h"
#include "modbuilder/file_panel.h"
#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/textures.h"
#include "persistence/mod_packer.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

constexpr float kPreviewSide = 110;  // canvas units of a picture's preview
constexpr float kFieldWidth = 420;
// The range of the picture tab's scale slider. More pixels per unit makes the same picture smaller
// in the world: 200 texels span 20 units at 10, 2 units at 100 and half a unit at 400.
constexpr float kMinPixelsPerUnit = 10;
constexpr float kMaxPixelsPerUnit = 400;
constexpr float kStartPixelsPerUnit = 100;
constexpr float kPresetSide = 112;         // canvas units of a preset button
// With a diagonal of 100 a 4:3 picture is 80 by 60, and even a long thin one stays inside the 112
// unit button.
constexpr float kPresetPictureSide = 100;  // the diagonal of a preset's picture in it

// A tab's root: it builds its panels when it is made, so every opening reads the selection afresh.
class TabContent : public Component {
 public:
  // Set by MakeTab after the component is added. It gets the tab's own root as the parent for the
  // panels; an empty function leaves the tab blank.
  std::function<void(Ref<SceneObject>)> build;
  void OnCreate() override {
    if (build) build(ObjectRef());
  }
};

// The player's file picker on the builder's screen canvas, starting in the download folder.
void OpenImageFile(ImagePicker::PickDone done) {
  // Without a main canvas no picker opens and `done` is dropped uncalled, so a caller must not
  // count on an answer.
  if (Hub::mainCanvas) ui::ImagePicker(Hub::mainCanvas, std::move(done));
}

// A picture button: a preview of the current picture and a button that picks a new one.
ImagePicker& PictureRow(Ref<SceneObject> parent, const std::string& label, const Sprite& placeholder) {
  // The ImagePicker and the IconPreview both sit on the row object, so a caller can reach the
  // preview from the returned picker through its Object(), as the file tab does for the icon.
  Ref<SceneObject> row = ui::Row(parent);
  row->name = label;
  ImagePicker& picker = row->Add<ImagePicker>();
  picker.localSprite = placeholder;
  picker.openPicker = OpenImageFile;
  Image& preview = ui::Icon(row, placeholder, label + " preview", kPreviewSide);
  IconPreview& shows = row->Add<IconPreview>();
  shows.imagePicker = Ref<ImagePicker>(&picker);
  shows.image = Ref<Image>(&preview);
  Ref<ImagePicker> self(&picker);
  ui::IconTextButton(row, "image", label, [self] { self->ShowMediaPicker(); });
  return picker;
}

Sprite CurrentSprite() {
  // Empty when nothing is selected or the object has no SpriteRenderer. The scale slider in
  // BuildPictureTab tests for that before it asks the sprite for its PixelsPerUnit.
  if (!Hub::selectedObject) return {};
  auto* renderer = Hub::selectedObject->Get<SpriteRenderer>();
  return renderer ? renderer->sprite : Sprite{};
}

// A limb's flesh or bone picture, or the picture icon for an object without a wound model.
Sprite LayerSprite(Sprite Pixel::*layer) {
  // The member pointer lets one function serve both layers: secondSprite for flesh, thirdSprite
  // for bone. The icon also stands in when nothing is selected or when the model's layer is empty.
  const Pixel* pixel = Hub::selectedObject ? Hub::selectedObject->Get<Pixel>() : nullptr;
  return pixel && pixel->*layer ? pixel->*layer : ui::IconSprite("image");
}

// The preset pictures, with the words a search finds them by.
std::vector<textureAdv> PresetTextures() {
  // A tag holds several words so that one search can match several presets: "wood" is in the
  // crate, plank, barrel and frame tags, "glass" in the window pane and the bottle.
  const struct {
    const char* tag;
    const char* sprite;
  } presets[] = {
      {"crate wood box", "misc/crate"},        {"plank wood board", "misc/plank"},
      {"barrel wood", "misc/barrel"},          {"frame wood picture", "misc/frame"},
      {"brick stone wall", "misc/brick"},      {"concrete block stone", "misc/concrete_block"},
      {"steel beam metal", "misc/steel_beam"}, {"wheel rubber tyre", "misc/wheel"},
      {"ball rubber toy", "misc/ball"},        {"glass pane window", "misc/glass_pane"},
      {"bottle glass", "misc/bottle"},         {"book paper", "misc/book"},
      {"melon fruit food", "misc/melon"},      {"plush toy soft", "misc/plush_toy"},
      {"snowball snow ice", "misc/snowball"},
  };
  std::vector<textureAdv> list;
  for (const auto& preset : presets) list.push_back({preset.tag, GameSprite(preset.sprite)});
  return list;
}

// One preset button: the picture, sized to its shape, in the middle of a square button.
Template PresetButtonTemplate(World& world) {
  // ui::Button adds to a parent's layout, so the button is built under a throwaway holder that is
  // dormant and has a layout group.
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  holder->Add<HorizontalLayoutGroup>();
  kb::Button& button = ui::Button(holder, "", {});
  SceneObject& root = button.Object();
  root.name = "Preset";
  ui::LayoutOf(root).preferredWidth = ui::LayoutOf(root).minWidth = kPresetSide;
  ui::LayoutOf(root).preferredHeight = ui::LayoutOf(root).minHeight = kPresetSide;
  // The button's own row layout would place the picture itself; with it off, the centred anchors
  // and pivot below decide the position.
  if (auto* row = root.Get<HorizontalLayoutGroup>()) row->SetEnabled(false);
  SceneObject& picture = CreateUiObject("Picture", root.Self());
  RectTransform& rect = *picture.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.5f);
  Image& image = picture.Add<Image>();
  // The picture covers much of the button, so it must let touches through to it.
  image.raycastTarget = false;
  picture.Add<ImageScale>().multiplier = kPresetPictureSide;
  root.Add<ChangePreviewObjectSprite>().image = Ref<Image>(&image);
  // Detach before destroying the holder, or the button would go with it.
  root.SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root.Self());
}

const Template& PresetButton() {
  static Template made;
  if (!made) made = PresetButtonTemplate(World::Get());  // first use, or the world was reset
  return made;
}

void PresetRow(Ref<SceneObject> parent, Textures& textures) {
  Ref<Textures> texturesRef(&textures);
  // The spawner and the search below both hold a Ref to this one Textures, so they work from the
  // same list.
  textures.textures = PresetTextures();
  Ref<SceneObject> searchRow = ui::Row(parent);
  searchRow->name = "Presets";
  ui::Label(searchRow, "Presets");
  InputField& search = ui::TextField(searchRow, "Search presets", "", "Search: wood, metal, glass...");
  ui::LayoutOf(search.Object()).flexibleWidth = 1;

  // The strip is as high as one preset button, and the minimum height keeps the column from
  // squeezing it when the tab is crowded.
  ScrollRect& strip = CreateScrollView("Preset strip", parent, Vec2(0, kPresetSide), true, false);
  ui::LayoutOf(strip.Object()).preferredHeight = ui::LayoutOf(strip.Object()).minHeight = kPresetSide;
  SceneObject& buttons = strip.content->Object();
  buttons.name = "Preset buttons";
  auto& row = buttons.Add<HorizontalLayoutGroup>();
  row.spacing = ui::Theme::kSpacing;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  SpawnTextureButton& spawn = buttons.Add<SpawnTextureButton>();
  spawn.defaultTextureButton = PresetButton();
  spawn.textures = texturesRef;

  FindObjects& find = searchRow->Add<FindObjects>();
  find.inputField = Ref<InputField>(&search);
  find.textures = texturesRef;
  // The search works on the same object that SpawnTextureButton sits on, the content of the strip.
  find.container = buttons.Self();
  Ref<FindObjects> findRef(&find);
  // FindObject takes no text: the field reaches it through inputField, which therefore has to be
  // set. The Ref is also passed as the subscription's owner.
  search.onValueChanged.Subscribe(findRef, [findRef](const std::string&) { findRef->FindObject(); });
}

void BloodColourRow(Ref<SceneObject> parent) {
  Ref<SceneObject> row = ui::Row(parent);
  row->name = "Blood";
  SetHumanBloodColor& blood = row->Add<SetHumanBloodColor>();
  // The dialog comes from the UI kit of the current world; this row makes no dialog of its own.
  blood.colorPickerObject = ui::Kit(World::Get()).colorDialog;
  ui::Label(row, "Blood colour");
  blood.swatch = Ref<Image>(&ColourSwatch(row, "Blood swatch"));
  ui::Spacer(row);
  Ref<SetHumanBloodColor> bloodRef(&blood);
  ui::IconTextButton(row, "drop", "Choose", [bloodRef] { bloodRef->OpenColorPicker(); }).Object().name =
      "Blood colour";
}

void BuildPictureTab(Ref<SceneObject> tab) {
  Textures& textures = tab->Add<Textures>();
  // Everything in one scrolling column: a living limb's panels do not fit a short screen at once.
  Ref<SceneObject> body = TabBody(tab);
  ui::Heading(body, "Picture");
  ui::Caption(body, "PNG pictures of at most 1024 x 1024 texels, or a preset.");
  ImagePicker& main = PictureRow(body, "Main picture", CurrentSprite());
  PresetRow(body, textures);

  Ref<SceneObject> scaleRow = ui::Column(body);
  SetTexturePixelsPerUnit& scale = scaleRow->Add<SetTexturePixelsPerUnit>();
  Ref<SetTexturePixelsPerUnit> scaleRef(&scale);
  Ref<Textures> texturesRef(&textures);
  // The callback needs the scale component, so that is made first and gets its slider afterwards.
  // The handle starts at the selected picture's own value, or at 100 when there is no picture. A
  // change goes to the scale component first and then to Textures.
  kb::Slider& slider =
      ui::Slider(scaleRow, "Pixels per unit",
                 {.min = kMinPixelsPerUnit,
                  .max = kMaxPixelsPerUnit,
                  .value = CurrentSprite() ? CurrentSprite().PixelsPerUnit() : kStartPixelsPerUnit,
                  .wholeNumbers = true},
                 [scaleRef, texturesRef](float value) {
                   scaleRef->Set();
                   texturesRef->OnSliderValueChanged(value);
                 });
  scale.slider = Ref<kb::Slider>(&slider);
  main.slider = Ref<kb::Slider>(&slider);

  Ref<SceneObject> layers = ui::Column(body);
  layers->name = "Wound layers";
  ui::Heading(layers, "Under the skin");
  ImagePicker& flesh = PictureRow(layers, "Flesh layer", LayerSprite(&Pixel::secondSprite));
  ImagePicker& bone = PictureRow(layers, "Bone layer", LayerSprite(&Pixel::thirdSprite));
  // The main, flesh and bone pickers share one slider, so the three pictures of a limb go by one
  // scale. The glow map's picker below gets none.
  flesh.slider = bone.slider = Ref<kb::Slider>(&slider);
  BloodColourRow(layers);
  textures.mainImagePicker = Ref<ImagePicker>(&main);
  textures.secondImagePicker = Ref<ImagePicker>(&flesh);
  textures.thirdImagePicker = Ref<ImagePicker>(&bone);
  // The whole column is handed over as one object, so the flesh row, the bone row and the blood
  // colour belong to the living-only part together. A panel meant for lifeless objects too must go
  // into `body` instead.
  textures.livingOnly = layers;

  Ref<SceneObject> glowBlock = ui::Column(body);
  ui::Heading(glowBlock, "Glow, fire and water");
  AddGlowSettings& glow = glowBlock->Add<AddGlowSettings>();
  Ref<AddGlowSettings> glowRef(&glow);
  // One row for three switches: "Burns" and "Floats" are added to it further down, yet stand
  // beside "Glows" and above the glow map.
  Ref<SceneObject> switches = ui::Row(glowBlock);
  glow.toggle =
      Ref<kb::Toggle>(&ui::Toggle(switches, "Glows", false, [glowRef](bool) { glowRef->OnValueChanged(); }));
  ImagePicker& glowMap = PictureRow(glowBlock, "Glow map", ui::IconSprite("image"));
  glow.imagePicker = Ref<ImagePicker>(&glowMap);
  // The click action is left empty; the GlowPreview component added to the button is there to
  // answer the press.
  kb::Button& hold = ui::Button(glowBlock, "Hold to see the glow", {});
  hold.Object().name = "Glow preview";
  hold.Object().Add<GlowPreview>();

  CanBurn& burn = switches->Add<CanBurn>();
  Ref<CanBurn> burnRef(&burn);
  burn.toggle =
      Ref<kb::Toggle>(&ui::Toggle(switches, "Burns", false, [burnRef](bool) { burnRef->OnValueChanged(); }));
  CanFloat& floats = switches->Add<CanFloat>();
  Ref<CanFloat> floatRef(&floats);
  floats.toggle = Ref<kb::Toggle>(
      &ui::Toggle(switches, "Floats", false, [floatRef](bool) { floatRef->OnValueChanged(); }));
}

// The spawn menu's pages with the categories its entries use, each page offering "Custom" too.
std::vector<TypeCategories> CatalogueTypes() {
  // Categories keep the order in which the catalogue first names them. Entries of one page with
  // the categories A, B, A give A, B and then the custom category.
  std::vector<TypeCategories> types;
  for (std::string_view page : kCataloguePages) {
    TypeCategories type{std::string(page), {}};
    // Started anew for each page, so a category used on two pages is listed on both.
    std::set<std::string> seen;
    for (const CatalogueEntry& entry : CatalogueEntries())
      if (entry.page == page && seen.insert(std::string(entry.category)).second)
        type.categories.emplace_back(entry.category);
    // The default category must be on offer on the default page even when no catalogue entry uses
    // it.
    if (page == Hub::kDefaultType && !seen.count(Hub::kDefaultCategory))
      type.categories.emplace_back(Hub::kDefaultCategory);
    type.categories.emplace_back(Hub::kCustomCategory);
    types.push_back(std::move(type));
  }
  return types;
}

void StoreMod() {
  // The packer is looked up on the main camera's object at the moment of storing. With no camera
  // or no packer there, nothing is stored.
  ModPacker* packer =
      GlobalSetting::mainCamera ? GlobalSetting::mainCamera->Object().Get<ModPacker>() : nullptr;
  if (packer) packer->StoreOnceSoundsAreIn();
}

void BuildFileTab(Ref<SceneObject> tab) {
  ui::Heading(tab, "File");
  GetModFileInfo& info = tab->Add<GetModFileInfo>();
  Ref<GetModFileInfo> infoRef(&info);
  // Shared by the controls below: after a change it has the panel take in the fields. Where a
  // control has its own component to update, that one runs first.
  auto set = [infoRef] { infoRef->Set(); };

  Ref<SceneObject> nameRow = ui::Row(tab);
  ui::Label(nameRow, "Name");
  InputField& name = ui::TextField(nameRow, "File name", Hub::fileName, "Name of the mod");
  ui::LayoutOf(name.Object()).preferredWidth = kFieldWidth;
  // A file name: letters, digits and spaces only, filtered as typed and before the panel reads it.
  InputFieldFoolTest& nameFilter = name.Object().Add<InputFieldFoolTest>();
  nameFilter.inputField = Ref<InputField>(&name);
  nameFilter.defaultText = Hub::kDefaultFileName;
  Ref<InputFieldFoolTest> filterRef(&nameFilter);
  name.onValueChanged.Subscribe([filterRef](const std::string&) { filterRef->Set(); });
  // EndSet comes before set(), so the panel reads the name as the filter leaves it at the end of
  // editing, not as it was typed.
  name.onEndEdit.Subscribe([filterRef, set](const std::string&) {
    filterRef->EndSet();
    set();
  });
  info.fileName = Ref<InputField>(&name);

  // The dropdown's names and byType's list are made from the same vector in the same order, so
  // option number n is page number n in both.
  std::vector<TypeCategories> types = CatalogueTypes();
  std::vector<std::string> typeNames;
  for (const TypeCategories& type : types) typeNames.push_back(type.name);
  Ref<SceneObject> typeRow = ui::Row(tab);
  ui::Label(typeRow, "Page");
  FileCategoryFromType& byType = typeRow->Add<FileCategoryFromType>();
  byType.typeCategories = types;
  Ref<FileCategoryFromType> byTypeRef(&byType);
  // The page's categories are brought up to date before the panel reads the two dropdowns; the
  // other way round it would read the old page's category.
  kb::Dropdown& type = ui::Dropdown(typeRow, "Page", typeNames, 0, [byTypeRef, set](int) {
    byTypeRef->Set();
    set();
  });
  Ref<SceneObject> categoryRow = ui::Row(tab);
  ui::Label(categoryRow, "Category");
  CustomCategoryDropDown& custom = categoryRow->Add<CustomCategoryDropDown>();
  Ref<CustomCategoryDropDown> customRef(&custom);
  // Made without options: the lists belong to byType, which is given this dropdown just below.
  kb::Dropdown& category = ui::Dropdown(categoryRow, "Category", {}, 0, [customRef, set](int) {
    customRef->CheckCategory();
    set();
  });
  ui::LayoutOf(type.Object()).preferredWidth = ui::LayoutOf(category.Object()).preferredWidth = kFieldWidth;
  byType.typeDropdown = info.typeDropdown = Ref<kb::Dropdown>(&type);
  // One category dropdown, three users: byType for its options, the panel for its value, `custom`
  // to notice the custom category.
  byType.categoryDropdown = info.categoryDropdown = custom.dropdown = Ref<kb::Dropdown>(&category);
  info.fileCategoryFromType = byTypeRef;

  Ref<SceneObject> customRow = ui::Row(tab);
  customRow->name = "Custom category";
  ui::Label(customRow, "Own category");
  InputField& customField = ui::TextField(customRow, "Custom category field", Hub::customCategory,
                                          "e.g. my stuff", [set](const std::string&) { set(); });
  ui::LayoutOf(customField.Object()).preferredWidth = kFieldWidth;
  info.customCategoryInputField = Ref<InputField>(&customField);
  custom.smoothScalerOpen = [customRow] { customRow->SetActive(true); };
  custom.smoothScalerClose = [customRow] { customRow->SetActive(false); };
  // The two hooks above act on later changes; the row's first state has to come from the stored
  // category.
  customRow->SetActive(Hub::category == Hub::kCustomCategory);

  ImagePicker& icon = PictureRow(tab, "Icon", Hub::defaultIconSprite);
  info.iconPicker = Ref<ImagePicker>(&icon);
  // PictureRow put the preview on the same object as the picker, so it is found there.
  info.iconPreview = Ref<IconPreview>(icon.Object().Get<IconPreview>());
  // The name as the spawn menu will write it beside the icon, following the field as it is typed.
  Text& shownName = ui::Label(icon.Object().Self(), Hub::fileName);
  shownName.Object().name = "Name beside the icon";
  shownName.color = ui::Theme::AccentColor();
  ApplyRichText& mirror = shownName.Object().Add<ApplyRichText>();
  mirror.thisRichText = Ref<Text>(&shownName);
  // The source is the field's own text component, so the label follows the typing without a
  // subscription here.
  mirror.thisText = name.textComponent;

  ui::Spacer(tab);
  CheckObjectBeforeSave& check = tab->Add<CheckObjectBeforeSave>();
  OpenConfirmation& ask = ui::AddConfirmation(*tab, "A mod of this name exists. Replace it?", StoreMod);
  Ref<OpenConfirmation> askRef(&ask);
  // A new name is stored straight away. A taken one opens the question first, and confirming it
  // runs the same StoreMod.
  check.writeEvent = StoreMod;
  check.overwriteEvent = [askRef] { askRef->Open(); };
  Ref<CheckObjectBeforeSave> checkRef(&check);
  ui::IconTextButton(
      tab, "check", "Store mod",
      [checkRef, set] {
        set();
        // Comes after set(), so that the check and the stored mod use what the fields show now.
        checkRef->Check();
      },
      ui::ButtonStyle::Accent)
      .Object()
      .name = "Store mod";
}

}  // namespace

Template MakeTab(World& world, const char* name, std::function<void(Ref<SceneObject>)> build) {
  // The root must stay dormant while it is put together: if OnCreate ran as TabContent is added,
  // `build` would still be empty and the tab would have no panels.
  Ref<SceneObject> root = world.CreateDormant(name);
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  auto& group = root->Add<VerticalLayoutGroup>();
  group.spacing = ui::Theme::kSpacing;
  ui::LayoutOf(*root).flexibleHeight = 1;
  root->Add<TabContent>().build = std::move(build);
  return world.MakeTemplate(root);
}

std::vector<Template> BuilderTabTemplates() {
  World& world = World::Get();
  // Sized by Count and filled by enumerator, so Picture is slot 0, Eyes is slot 6 and the order of
  // the lines below does not matter. A new enumerator without a line here leaves an empty template
  // in its slot.
  std::vector<Template> tabs(size_t(BuilderTab::Count));
  tabs[int(BuilderTab::Picture)] = MakeTab(world, "Picture tab", BuildPictureTab);
  tabs[int(BuilderTab::File)] = MakeTab(world, "File tab", BuildFileTab);
  tabs[int(BuilderTab::Behaviour)] = MakeTab(world, "Behaviour tab", BuildBehaviourTab);
  tabs[int(BuilderTab::Firearm)] = MakeTab(world, "Firearm tab", BuildFirearmTab);
  tabs[int(BuilderTab::FirearmPoints)] = MakeTab(world, "Points tab", BuildPointsTab);
  tabs[int(BuilderTab::Colliders)] = MakeTab(world, "Colliders tab", BuildCollidersTab);
  tabs[int(BuilderTab::Eyes)] = MakeTab(world, "Eyes tab", BuildEyesTab);
  return tabs;
}

}  // namespace kb
