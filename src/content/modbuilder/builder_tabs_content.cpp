#include "content/modbuilder/builder_tabs_content.h"

#include <algorithm>
#include <set>
#include <string>

#include "content/catalogue.h"
#include "content/kit/ui_kit.h"
#include "content/modbuilder/behaviour_tab.h"
#include "content/modbuilder/colliders_tab.h"
#include "content/modbuilder/firearm_tabs.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/file_picker.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "core/ui/open_confirmation.h"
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
#include "platform/ui/layout.h"

namespace kb {

namespace {

using Hub = ModMenuGlobalSettings;

constexpr float kPreviewSide = 110;  // canvas units of a picture's preview
constexpr float kFieldWidth = 420;
constexpr float kMinPixelsPerUnit = 10;
constexpr float kMaxPixelsPerUnit = 400;
constexpr float kStartPixelsPerUnit = 100;

// A tab's root: it builds its panels when it is made, so every opening reads the selection afresh.
class TabContent : public Component {
 public:
  std::function<void(Ref<SceneObject>)> build;
  void OnCreate() override {
    if (build) build(ObjectRef());
  }
};

// The player's file picker on the builder's screen canvas, starting in the download folder.
void OpenImageFile(ImagePicker::PickDone done) {
  if (Hub::mainCanvas) ui::ImagePicker(Hub::mainCanvas, std::move(done));
}

// A picture button: a preview of the current picture and a button that picks a new one.
ImagePicker& PictureRow(Ref<SceneObject> parent, const std::string& label, const Sprite& placeholder) {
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
  if (!Hub::selectedObject) return {};
  auto* renderer = Hub::selectedObject->Get<SpriteRenderer>();
  return renderer ? renderer->sprite : Sprite{};
}

void BuildPictureTab(Ref<SceneObject> tab) {
  ui::Caption(tab, "PNG pictures of at most 1024 x 1024 texels.");
  Textures& textures = tab->Add<Textures>();
  ImagePicker& main = PictureRow(tab, "Main picture", CurrentSprite());

  Ref<SceneObject> scaleRow = ui::Column(tab);
  SetTexturePixelsPerUnit& scale = scaleRow->Add<SetTexturePixelsPerUnit>();
  Ref<SetTexturePixelsPerUnit> scaleRef(&scale);
  Ref<Textures> texturesRef(&textures);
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

  Ref<SceneObject> layers = ui::Column(tab);
  layers->name = "Wound layers";
  ImagePicker& flesh = PictureRow(layers, "Flesh layer", ui::IconSprite("image"));
  ImagePicker& bone = PictureRow(layers, "Bone layer", ui::IconSprite("image"));
  flesh.slider = bone.slider = Ref<kb::Slider>(&slider);
  textures.mainImagePicker = Ref<ImagePicker>(&main);
  textures.secondImagePicker = Ref<ImagePicker>(&flesh);
  textures.thirdImagePicker = Ref<ImagePicker>(&bone);
  textures.livingOnly = layers;

  Ref<SceneObject> glowBlock = ui::Column(tab);
  AddGlowSettings& glow = glowBlock->Add<AddGlowSettings>();
  Ref<AddGlowSettings> glowRef(&glow);
  Ref<SceneObject> switches = ui::Row(glowBlock);
  glow.toggle =
      Ref<kb::Toggle>(&ui::Toggle(switches, "Glows", false, [glowRef](bool) { glowRef->OnValueChanged(); }));
  ImagePicker& glowMap = PictureRow(glowBlock, "Glow map", ui::IconSprite("image"));
  glow.imagePicker = Ref<ImagePicker>(&glowMap);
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
  std::vector<TypeCategories> types;
  for (std::string_view page : kCataloguePages) {
    TypeCategories type{std::string(page), {}};
    std::set<std::string> seen;
    for (const CatalogueEntry& entry : CatalogueEntries())
      if (entry.page == page && seen.insert(std::string(entry.category)).second)
        type.categories.emplace_back(entry.category);
    if (page == Hub::kDefaultType && !seen.count(Hub::kDefaultCategory))
      type.categories.emplace_back(Hub::kDefaultCategory);
    type.categories.emplace_back(Hub::kCustomCategory);
    types.push_back(std::move(type));
  }
  return types;
}

void StoreMod() {
  ModPacker* packer =
      GlobalSetting::mainCamera ? GlobalSetting::mainCamera->Object().Get<ModPacker>() : nullptr;
  if (packer) (void)packer->ConvertObjectToJson();
}

void BuildFileTab(Ref<SceneObject> tab) {
  ui::Heading(tab, "File");
  GetModFileInfo& info = tab->Add<GetModFileInfo>();
  Ref<GetModFileInfo> infoRef(&info);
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
  name.onEndEdit.Subscribe([filterRef, set](const std::string&) {
    filterRef->EndSet();
    set();
  });
  info.fileName = Ref<InputField>(&name);

  std::vector<TypeCategories> types = CatalogueTypes();
  std::vector<std::string> typeNames;
  for (const TypeCategories& type : types) typeNames.push_back(type.name);
  Ref<SceneObject> typeRow = ui::Row(tab);
  ui::Label(typeRow, "Page");
  FileCategoryFromType& byType = typeRow->Add<FileCategoryFromType>();
  byType.typeCategories = types;
  Ref<FileCategoryFromType> byTypeRef(&byType);
  kb::Dropdown& type = ui::Dropdown(typeRow, "Page", typeNames, 0, [byTypeRef, set](int) {
    byTypeRef->Set();
    set();
  });
  Ref<SceneObject> categoryRow = ui::Row(tab);
  ui::Label(categoryRow, "Category");
  CustomCategoryDropDown& custom = categoryRow->Add<CustomCategoryDropDown>();
  Ref<CustomCategoryDropDown> customRef(&custom);
  kb::Dropdown& category = ui::Dropdown(categoryRow, "Category", {}, 0, [customRef, set](int) {
    customRef->CheckCategory();
    set();
  });
  ui::LayoutOf(type.Object()).preferredWidth = ui::LayoutOf(category.Object()).preferredWidth = kFieldWidth;
  byType.typeDropdown = info.typeDropdown = Ref<kb::Dropdown>(&type);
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
  customRow->SetActive(Hub::category == Hub::kCustomCategory);

  ImagePicker& icon = PictureRow(tab, "Icon", Hub::defaultIconSprite);
  info.iconPicker = Ref<ImagePicker>(&icon);
  info.iconPreview = Ref<IconPreview>(icon.Object().Get<IconPreview>());

  ui::Spacer(tab);
  CheckObjectBeforeSave& check = tab->Add<CheckObjectBeforeSave>();
  OpenConfirmation& ask = ui::AddConfirmation(*tab, "A mod of this name exists. Replace it?", StoreMod);
  Ref<OpenConfirmation> askRef(&ask);
  check.writeEvent = StoreMod;
  check.overwriteEvent = [askRef] { askRef->Open(); };
  Ref<CheckObjectBeforeSave> checkRef(&check);
  ui::IconTextButton(
      tab, "check", "Store mod",
      [checkRef, set] {
        set();
        checkRef->Check();
      },
      ui::ButtonStyle::Accent)
      .Object()
      .name = "Store mod";
}

}  // namespace

Template MakeTab(World& world, const char* name, std::function<void(Ref<SceneObject>)> build) {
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
  std::vector<Template> tabs(size_t(BuilderTab::Count));
  tabs[int(BuilderTab::Picture)] = MakeTab(world, "Picture tab", BuildPictureTab);
  tabs[int(BuilderTab::File)] = MakeTab(world, "File tab", BuildFileTab);
  tabs[int(BuilderTab::Behaviour)] = MakeTab(world, "Behaviour tab", BuildBehaviourTab);
  tabs[int(BuilderTab::Firearm)] = MakeTab(world, "Firearm tab", BuildFirearmTab);
  tabs[int(BuilderTab::FirearmPoints)] = MakeTab(world, "Points tab", BuildPointsTab);
  tabs[int(BuilderTab::Colliders)] = MakeTab(world, "Colliders tab", BuildCollidersTab);
  return tabs;
}

}  // namespace kb
