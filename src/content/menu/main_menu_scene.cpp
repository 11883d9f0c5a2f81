/*
 * Builds the main menu as one tree of interface objects under a single canvas made for the menu's
 * camera. BuildMainMenu runs the helpers in turn, and each hangs its part on the canvas. Parts
 * added later lie over earlier ones, so the order of the calls is also the order of depth. Parts
 * that act on one another are joined by the handles the helpers return: the map list takes the
 * transition and the wipe, and the Play button is wired only once that list exists.
 */
#include "content/menu/main_menu_scene.h"

#include "content/eggs/eggs_content.h"
#include "content/files/files_screen.h"
#include "content/game/game_scene.h"
#include "content/impacts/impact_sounds.h"
#include "content/kit/ui_kit.h"
#include "content/maps/map_catalogue.h"
#include "content/menu/map_tile.h"
#include "content/menu/menu_art.h"
#include "content/menu/menu_demos.h"
#include "content/menu/mod_list.h"
#include "content/menu/transition.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/scene_start.h"
#include "content/shell/consent_window.h"
#include "content/shell/console.h"
#include "content/shell/settings_window.h"
#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/ui/smooth_panels.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/exit.h"
#include "shell/map_select_controller.h"
#include "shell/maps_scene.h"
#include "shell/menu_buttons_container.h"
#include "shell/player_model.h"

namespace kb {

namespace {

constexpr float kReferenceHeight = 1080;
constexpr float kTitleSize = 120, kTaglineSize = 40;
constexpr float kMenuColumnWidth = 520;
constexpr float kMenuColumnHeight = 680;  // five buttons, the privacy link (when shown) and "Exit"
constexpr float kMenuMargin = 96;
constexpr int kMapColumns = 5;
constexpr float kTileSpacing = 24;
constexpr float kBackdropShade = 0.72f;  // the panoramas sit back behind the menu
constexpr Vec2 kDigitsCorner{-60, -60};  // canvas units from a panorama's top-right corner
constexpr float kWipeAlpha = 0.85f;      // the menu shows faintly through the band
constexpr float kWipeSeconds = 0.6f;     // twice the list's rise: the band covers while it moves

// One panorama of the backdrop with its number in the top-left corner.
Template BackdropTileTemplate() {
  // The static keeps the first result, so later calls return the same template instead of building
  // a second one.
  static Template tile;
  if (tile) return tile;
  Ref<SceneObject> root = World::Get().CreateDormant("Backdrop picture");
  root->SetLayer(kUiLayer);
  RectTransform& rect = root->Add<RectTransform>();
  // With anchors and pivot at zero, a picture's position is that of its lower left corner,
  // measured from the lower left corner of its parent.
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0, 0);
  Image& image = root->Add<Image>();
  // The tint multiplies the picture's colours: a channel of 200 shows as 144. Alpha stays 1, so
  // the fill behind does not show through.
  image.color = Color(kBackdropShade, kBackdropShade, kBackdropShade, 1);
  image.raycastTarget = false;
  auto& numbers = root->Add<GateNumbersMenu>();
  numbers.sprites = DigitSprites();
  SceneObject& digits = CreateUiObject("Number", root);
  // The box is held by the picture's top right corner, 60 units in and 60 down, and the row below
  // fills it from that side.
  digits.Get<RectTransform>()->AnchorAt({1, 1}, {200, 140}, kDigitsCorner);
  auto& row = digits.Add<HorizontalLayoutGroup>();
  row.spacing = 12;
  row.childAlignment = Alignment::UpperRight;
  // The row only sets the digits' places: their sizes stay their own, and spare room is not shared
  // out among them.
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  // The row places children in order of creation, so "Dec" stands to the left of "Num". The names
  // are compared through string_view because == on two char pointers would compare addresses.
  for (const char* name : {"Dec", "Num"}) {
    SceneObject& digit = CreateUiObject(name, digits.Self());
    Image& d = digit.Add<Image>();
    d.raycastTarget = false;
    (std::string_view(name) == "Dec" ? numbers.Dec : numbers.Num) = &d;
  }
  tile = World::Get().MakeTemplate(root);
  return tile;
}

void AddBackdrop(Ref<SceneObject> canvas) {
  SceneObject& backdrop = CreateUiObject("Backdrop", canvas);
  backdrop.Get<RectTransform>()->Stretch();
  Image& fill = backdrop.Add<Image>();
  // The same colour as the camera's background and the wipe band. Change all three together to
  // keep them matched.
  fill.color = Color::FromHex("#26282e");
  fill.raycastTarget = false;
  auto& maps = backdrop.Add<MapsScene>();
  maps.sprites = BackdropPictures();
  maps.rareSprites = RareBackdropPictures();
  maps.gateTemplate = BackdropTileTemplate();
  maps.backGround = &fill;
  maps.canvasHeight = kReferenceHeight;
}

void AddTitle(Ref<SceneObject> canvas) {
  SceneObject& block = CreateUiObject("Title", canvas);
  // Hung from the canvas's top left corner. The y margin is negative because y grows upwards.
  block.Get<RectTransform>()->AnchorAt({0, 1}, {1200, 260}, {kMenuMargin, -kMenuMargin});
  auto& column = block.Add<VerticalLayoutGroup>();
  column.childForceExpandHeight = false;
  Text& title = ui::Heading(block.Self(), "KNOCKABOUT");
  title.fontSize = kTitleSize;
  title.bold = true;
  // A fifth more than the type size, 144 units for 120, leaves the line some air above the
  // tagline.
  ui::LayoutOf(title.Object()).preferredHeight = kTitleSize * 1.2f;
  Text& tagline = ui::Label(block.Self(), "Build it, break it, knock it about.");
  tagline.fontSize = kTaglineSize;
}

// A band of the backdrop's colour that wipes across the menu while the map list rises, and back
// the other way when the list goes down. Touches pass through it.
Ref<GradientMenu> AddMapWipe(Ref<SceneObject> canvas) {
  SceneObject& band = CreateUiObject("Map wipe", canvas);
  RectTransform& rect = *band.Get<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.5f);
  rect.sizeDelta = Vec2(0);  // out of sight until the first sweep
  Image& image = band.Add<Image>();
  image.color = Color::FromHex("#26282e");
  // Set after the hex colour, since that assignment replaces the whole colour, alpha included.
  image.color.a = kWipeAlpha;
  image.raycastTarget = false;
  auto& wipe = band.Add<GradientMenu>();
  wipe.rectTransform = &rect;
  wipe.lerpTime = kWipeSeconds;
  // Both directions of the sweep go through this handle: Play opens the wipe and the list's Back
  // button closes it.
  return &wipe;
}

// The map list: a panel that rises from below the screen when "Play" is pressed.
Ref<MapSelectController> AddMapList(Ref<SceneObject> canvas, Ref<Animator> transition,
                                    Ref<GradientMenu> wipe) {
  // Room for 5 x 2 = 10 tiles. The panel's height is fixed from this number, so raise it before
  // the maps need a third row.
  constexpr float kRows = 2;
  // Gaps lie only between tiles, hence one fewer than the tiles: 5 * 330 + 4 * 24 = 1746 wide and
  // 2 * 270 + 24 = 564 high.
  const float gridWidth = kMapColumns * kMapTileWidth + (kMapColumns - 1) * kTileSpacing;
  const float gridHeight = kRows * kMapTileHeight + (kRows - 1) * kTileSpacing;
  // Besides the grid and the padding, the height counts one header row as tall as a touch target,
  // the column's spacing and 16 units to spare.
  const Vec2 panelSize(
      gridWidth + 2 * ui::Theme::kBodyPadding,
      gridHeight + 2 * ui::Theme::kBodyPadding + ui::Theme::kTouchTarget + ui::Theme::kSpacing + 16);

  SceneObject& panel = CreateUiObject("Map list", canvas);
  // At rest below the screen; open, centred on it.
  panel.Get<RectTransform>()->AnchorAt({0.5f, 0}, {0.5f, 1}, panelSize, {0, -8});
  ui::AddFrame(panel, ui::Theme::kPanelFrame);
  auto& column = panel.Add<VerticalLayoutGroup>();
  column.padding = {ui::Theme::kBodyPadding, ui::Theme::kBodyPadding, ui::Theme::kBodyPadding,
                    ui::Theme::kBodyPadding};
  column.spacing = ui::Theme::kSpacing;
  column.childForceExpandHeight = false;

  auto& select = panel.Add<MapSelectController>();
  auto& slide = panel.Add<UISmoothSlide>();
  slide.rectTransform = panel.Get<RectTransform>();
  // The pivot is the panel's top edge. Half the canvas height brings that edge to mid-screen, and
  // half the panel's height lifts it on until the panel's middle is there. A panel 700 high would
  // get 540 + 350 + 8 = 898.
  slide.targetPos = Vec2(0, kReferenceHeight / 2 + panelSize.y / 2 + 8);
  select.smoothSlide = &slide;
  select.transition = transition;

  Ref<SceneObject> header = ui::Row(panel.Self());
  Text& heading = ui::Heading(header, "Choose a map");
  // The heading takes the row's spare width, which pushes the Back button to the right-hand end.
  ui::LayoutOf(heading.Object()).flexibleWidth = 1;
  Ref<MapSelectController> selectRef = &select;
  // The handler runs long after this function has returned, so it holds its handles by value. It
  // is the counterpart of the Play handler in BuildMainMenu: a change to one usually needs the
  // same change in the other.
  ui::IconTextButton(header, "back", "Back", [selectRef, wipe] {
    selectRef->Deactivale();
    if (wipe) wipe->Close();
  });

  SceneObject& grid = CreateUiObject("Maps", panel.Self());
  auto& cells = grid.Add<GridLayoutGroup>();
  cells.cellSize = Vec2(kMapTileWidth, kMapTileHeight);
  cells.spacing = Vec2(kTileSpacing);
  cells.constraint = GridConstraint::FixedColumnCount;
  cells.constraintCount = kMapColumns;
  LayoutElement& gridSize = ui::LayoutOf(grid);
  // Minimum and preferred size are equal, so the column has no reason to squeeze the grid below
  // whole tiles.
  gridSize.preferredWidth = gridSize.minWidth = gridWidth;
  gridSize.preferredHeight = gridSize.minHeight = gridHeight;
  select.layoutGroup = grid.Self();
  return selectRef;
}

Ref<SceneObject> AddMenuButtons(Ref<SceneObject> canvas, SettingsWindowParts settingsWindow) {
  SceneObject& block = CreateUiObject("Menu buttons", canvas);
  // Bottom left, under the title; the column's spare room sits between the menu's buttons and "Exit".
  block.Get<RectTransform>()->AnchorAt({0, 0}, {kMenuColumnWidth, kMenuColumnHeight},
                                       {kMenuMargin, kMenuMargin});
  auto& column = block.Add<VerticalLayoutGroup>();
  column.spacing = ui::Theme::kSpacing;
  column.childForceExpandHeight = false;
  column.childAlignment = Alignment::LowerLeft;
  // Made with an empty handler, because the map list it opens does not exist yet. BuildMainMenu
  // finds the button by the name set on the next line, so that name and the lookup must change
  // together.
  kb::Button& play = ui::IconTextButton(block.Self(), "play", "Play", {}, ui::ButtonStyle::Accent);
  play.Object().name = "Play";
  ui::IconTextButton(block.Self(), "settings", "Settings",
                     [settingsWindow] { OpenSettingsWindow(settingsWindow); })
      .Object()
      .name = "Settings";
  AddModListButton(block.Self(), canvas);
  Ref<SceneObject> canvasRef = canvas;
  kb::Button& files =
      ui::IconTextButton(block.Self(), "folder", "Files", [canvasRef] { OpenFilesScreen(canvasRef); });
  files.Object().name = "Files";
  if (files.Object().ChildCount() > 0)  // the icon is the button's child 0
    if (Image* icon = files.Object().Child(0).Get<Image>()) icon->sprite = GameSprite("files/folder");
  ui::IconTextButton(block.Self(), "plus", "Mod builder", [] { World::Get().LoadScene(kModBuilderScene); })
      .Object()
      .name = "Mod builder";
  ui::Spacer(block.Self());
  kb::Button& privacy = ui::Button(block.Self(), "Privacy policy", {});
  privacy.Object().name = "Privacy policy";
  // The button comes first with an empty handler, because its action needs the Link, which can
  // only be added once the button's object exists.
  auto& link = privacy.Object().Add<Link>();
  link.privacyPolicy = true;
  Ref<Link> linkRef = &link;
  privacy.onClick.Subscribe(linkRef, [linkRef] { linkRef->GoPrivacy(); });
  // Exit sits on the column rather than on its button, because the button's handler needs the
  // handle at the moment the button is made.
  auto& exit = block.Add<Exit>();
  Ref<Exit> exitRef = &exit;
  kb::Button& quit = ui::IconTextButton(block.Self(), "close", "Exit", [exitRef] { exitRef->GameExit(); });
  quit.Object().name = "Exit";
  if (quit.Object().ChildCount() > 0)  // the icon is the button's child 0
    if (Image* icon = quit.Object().Child(0).Get<Image>()) icon->sprite = GameSprite("menu/icon_exit");
  // An iPhone app is closed by the system, never by a button of its own.
  block.Add<MenuButtonsContainer>().iosButtons = {quit.Object().Self()};
  return block.Self();
}

Ref<SceneObject> MakeMenuCamera(SceneStart& scene) {
  Ref<SceneObject> cameraObject = scene.Create("Main Camera");
  Camera& camera = cameraObject->Add<Camera>();
  camera.backgroundColor = Color::FromHex("#26282e");
  // Set back along z, so that what lies at z = 0 is in front of the camera.
  cameraObject->SetLocalPosition(Vec3(0, 0, -10));
  cameraObject->Add<AudioListener>();
  scene.hub().mainCameraPublic = camera;
  return cameraObject;
}

}  // namespace

// The steps follow what each one needs: the camera before the canvas made for it, the curtain
// before the map list that takes its animator, and the list before the Play button's subscription.
// Finish comes last, when the other parts are in place.
void BuildMainMenu(World& world) {
  EnsurePlayerModel();
  SceneStart scene(world);
  scene.hub().levelsPublic = LevelCatalogue();
  Ref<SceneObject> camera = MakeMenuCamera(scene);
  Ref<SceneObject> canvas = ui::ScreenCanvas(camera);
  ui::AddUiKit(scene, camera);
  AddImpactSounds(scene, *camera->Get<Camera>());  // the demo's props knock as they fall
  AddAnalytics();
  AddBackdrop(canvas);
  AddTitle(canvas);
  AddMenuDemo(scene, canvas);
  AddMenuLabCode(canvas);
  Ref<Animator> transition = AddTransitionCurtain(canvas);
  SettingsWindowParts settingsWindow = AddSettingsWindow(scene, canvas);
  // The buttons first, so that the map list, when it rises, covers them.
  Ref<SceneObject> buttons = AddMenuButtons(canvas, settingsWindow);
  Ref<GradientMenu> wipe = AddMapWipe(canvas);
  Ref<MapSelectController> maps = AddMapList(canvas, transition, wipe);
  // Gives the Play button its action. The list and the wipe start on the same press, so the band
  // covers the menu while the panel moves.
  buttons->FindChild("Play")->Get<kb::Button>()->onClick.Subscribe(maps, [maps, wipe] {
    maps->Activate();
    if (wipe) wipe->Open();
  });
  // The curtain was made before the settings window, the buttons and the list, so it would lie
  // under them. Moving it to the end of the canvas's children puts it over them all.
  transition->Object().SetAsLastSibling();
  AddConsentPrompt(scene);
  AddConsole(canvas);
  scene.Finish();
}

}  // namespace kb
