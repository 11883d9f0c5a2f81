/*
 * Builds the modal consent window as a cached template and gives it to the scene's
 * OpenPrivacyPolicy component as the window to open. Inside the window, one button follows the
 * policy link and leaves the window open, while the other records the consent through
 * ApplyPrivacyPolicy and then destroys the window.
 */
#include "content/shell/consent_window.h"

#include "content/scene_start.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/exit.h"
#include "shell/privacy_policy.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{1040, 580};
// Room for the explanation wrapped into seven lines, as on a narrow screen.
constexpr float kExplanationHeight = 7 * 1.25f * ui::Theme::kLabelSize;
constexpr const char* kExplanation =
    "Knockabout keeps your settings, saves and mods on this device. To get better it counts which "
    "maps and objects are played, and now and then it shows an ad between rounds.\n\nPlease accept "
    "the privacy policy to play.";

}  // namespace

Template ConsentWindowTemplate() {
  static Template consent;
  // The template is empty on the first call and again after the world is reset, which is when it
  // has to be built anew.
  if (consent) return consent;
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("Consent");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  ui::AddFrame(*root, ui::Theme::kDimFrame);  // modal: the menu waits for the answer
  ApplyPrivacyPolicy& apply = root->Add<ApplyPrivacyPolicy>();
  // The close callback does nothing, so even a close that reached it would not dismiss the window.
  ui::WindowParts window = ui::Window(root, "Your privacy", kWindowSize, [] {});
  window.closeButton->Object().SetActive(false);  // there is no way round the question

  Text& explanation = ui::Label(window.body, kExplanation);
  ui::LayoutOf(explanation.Object()).minHeight = kExplanationHeight;
  ui::Spacer(window.body);

  Ref<SceneObject> buttons = ui::Row(window.body);
  buttons->name = "Consent buttons";
  kb::Button& policy = ui::Button(buttons, "Privacy policy", {});
  policy.Object().name = "Privacy policy";
  Link& link = policy.Object().Add<Link>();
  link.privacyPolicy = true;  // hides its button when the build has no address
  Ref<Link> linkRef = &link;
  // The handler is attached after the button is made, because it needs the Link, which sits on the
  // button's own object.
  policy.onClick.Subscribe(linkRef, [linkRef] { linkRef->GoPrivacy(); });
  ui::Spacer(buttons);
  Ref<ApplyPrivacyPolicy> applyRef = &apply;
  ui::IconTextButton(
      buttons, "check", "Accept",
      [applyRef, root] {
        // Apply comes before the destroy because the component lives on root and goes away with
        // it.
        applyRef->Apply();
        World::Get().Destroy(root);
      },
      ui::ButtonStyle::Accent)
      .Object()
      .name = "Accept";
  consent = world.MakeTemplate(root);
  return consent;
}

void AddConsentPrompt(SceneStart& scene) {
  Ref<SceneObject> holder = scene.Create("Privacy policy prompt");
  holder->Add<OpenPrivacyPolicy>().confirmWindow = ConsentWindowTemplate();
}

}  // namespace kb
