// The UI kit's colour widgets and value widgets, driven frame by frame on the world's clock.
#include "ui_kit_fixture.h"

namespace kb {

// ---- colour widgets ----

class ColorEditorTest : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    Ref<SceneObject> editor = Ui("Editor");
    Slider* sliders[3];
    // Made in the order red, green, blue, which the preview's links below rely on.
    for (Slider*& s : sliders) {
      s = &Ui("Slider", editor)->Add<Slider>();
      // The full byte range must be set for the tests to give a channel values such as 255.
      s->SetRange(0, 255);
    }
    Ref<SceneObject> swatch = Ui("Preview", editor);
    swatch->Add<Image>();
    preview = &swatch->Add<ColorPreview>();
    preview->redSlider = sliders[0];
    preview->greenSlider = sliders[1];
    preview->blueSlider = sliders[2];
    Ref<SceneObject> fieldObject = Ui("Hex", editor);
    Ref<SceneObject> textObject = Ui("Text", fieldObject);
    field = &fieldObject->Add<InputField>();
    field->textComponent = &textObject->Add<Text>();
    toHex = &fieldObject->Add<ColorToHex>();
    toHex->colorPreview = preview;
    toHex->inputField = field;
    fromHex = &fieldObject->Add<HexToColor>();
    fromHex->colorPreview = preview;
    fromHex->colorToHex = toHex;
    fromHex->inputField = field;
    // Lets the widgets start and the first colour settle before a test types into the field.
    Frames(2);
  }
  Ref<ColorPreview> preview;
  Ref<InputField> field;
  Ref<ColorToHex> toHex;
  Ref<HexToColor> fromHex;
};

// Repair upper-cases the text, turns letters past F into F and the "#" into 0, drops the signs
// between "9" and "A", and pads with zeros to six digits. It does not shorten: "#1a2b3c" becomes
// seven digits, of which the first six are read as 01, A2, B3, that is 1, 162, 179.
TEST_F(ColorEditorTest, TypedDigitsAreRepairedReadAndShownAsSixDigits) {
  struct Case {
    const char* typed;
    const char* repaired;
    Vec3 color;
    const char* shown;
  };
  for (Case c :
       {Case{"ff8000", "FF8000", {255, 128, 0}, "FF8000"}, Case{"12", "120000", {18, 0, 0}, "120000"},
        Case{"#1a2b3c", "01A2B3C", {1, 162, 179}, "01A2B3"}, Case{"xyz", "FFF000", {255, 240, 0}, "FFF000"},
        Case{":;@9", "900000", {144, 0, 0}, "900000"}, Case{"", "000000", {0, 0, 0}, "000000"}}) {
    EXPECT_EQ(HexToColor::Repair(c.typed), c.repaired) << c.typed;
    // Set without an event, so that the Apply below is the one reading of the text.
    field->SetTextWithoutNotify(c.typed);
    fromHex->Apply();
    EXPECT_EQ(preview->color, c.color) << c.typed;
    EXPECT_EQ(field->GetText(), c.shown) << c.typed;
    EXPECT_FLOAT_EQ(preview->redSlider->Value(), c.color.x) << "the sliders follow";
  }
}

TEST_F(ColorEditorTest, MovingASliderShowsTheHexOnTheNextFrame) {
  preview->redSlider->SetValue(255);
  preview->greenSlider->SetValue(0);
  preview->blueSlider->SetValue(0);
  // Two frames, as the preview first takes the sliders' values and the hex text follows it.
  Frames(2);
  EXPECT_EQ(field->GetText(), "FF0000");
  EXPECT_EQ(preview->Get<Image>()->color, Color(1, 0, 0, 1));
  // 15.9 is cut to 15 and gives 0F, 300 is held at 255 and gives FF, and NaN gives 00.
  EXPECT_EQ(ColorToHex::Hex(Vec3(15.9f, 300, NAN)), "0FFF00") << "cut towards zero, kept in range";
}

TEST_F(ColorEditorTest, WheelPicksStayInsideThePicture) {
  auto wheel = std::make_shared<Picture>(400, 400, Color32{0, 0, 255, 255});
  for (int y = 0; y < 400; y++) wheel->Set(399, y, Color32{255, 0, 0, 255});  // the right rim
  // Points of a 200-unit rectangle, pivot at the centre.
  EXPECT_EQ(GetPointerColor::PixelAt(Vec2(0), Vec2(200), *wheel), Vec2(200, 200));
  // The corner maps to x = (100 + 100) / 200 * 400 = 400, one past the last column, so it is held
  // at 399. At y = -100 the row is 0.
  EXPECT_EQ(GetPointerColor::PixelAt(Vec2(100, -100), Vec2(200), *wheel), Vec2(399, 0))
      << "the rim, not past it";
  // A far-off x is held at the same rim and NaN falls to 0, so no input leads outside the picture.
  EXPECT_EQ(GetPointerColor::PixelAt(Vec2(1e9f, NAN), Vec2(200), *wheel), Vec2(399, 0));
  Ref<SceneObject> o = Ui("Wheel");
  o->Get<RectTransform>()->sizeDelta = Vec2(200);
  auto& pick = o->Add<GetPointerColor>();
  pick.tex = wheel;
  pick.colorPreview = preview;
  pick.colorToHex = toHex;
  Frames(1);
  std::array<Vec3, 4> corners = o->Get<RectTransform>()->WorldCorners();
  // The whole last column is red, so the result does not depend on the row that the corner falls
  // in.
  pick.GetColor(Vec2(corners[2]) + Vec2(50, 0));  // past the right edge
  EXPECT_EQ(preview->color, Vec3(255, 0, 0)) << "the rim's colour, not the transparent black outside";
  EXPECT_EQ(field->GetText(), "FF0000");
}

class ColorDialogTest : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    root = Ui("Dialog");
    Ref<SceneObject> swatch = Ui("Swatch", root);
    Image& image = swatch->Add<Image>();
    image.material = Material().Instance();
    dialog = &root->Add<ColorPickerDialog>();
    dialog->image = &image;
    dialog->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    // Keeps a list and not just the last colour, so that a second report would show.
    dialog->onApply.Subscribe([this](Color c) { applied.push_back(c); });
    Frames(1);
  }
  Ref<SceneObject> root;
  Ref<ColorPickerDialog> dialog;
  std::vector<Color> applied;
};

TEST_F(ColorDialogTest, ApplyReportsTheMaterialColourOnceAndClosesWithOneClick) {
  // Half a second, enough for the opening animation to reach its full scale.
  Frames(30);
  EXPECT_EQ(root->LocalScale(), Vec3(2.8f, 2.8f, 1));
  // Differs from the colour given in SetUp, so the report must come from the material at the
  // moment of applying.
  dialog->image->material.SetColor(ColorPickerDialog::kColorParameter, Color(1, 0.5f, 0, 1));
  int before = Voices();
  dialog->Apply();
  dialog->Apply();
  // Neither the second Apply nor the Close after it may click again, hence the single extra voice
  // below.
  dialog->Close();
  ASSERT_EQ(applied.size(), 1u) << "a closing dialog applies no second time";
  EXPECT_EQ(applied[0], Color(1, 0.5f, 0, 1));
  EXPECT_EQ(Voices(), before + 1);
  Frames(25);
  EXPECT_FALSE(root);
}

TEST_F(ColorDialogTest, ClosedWhileOpeningItShrinksFromWhereItStood) {
  Frames(5);
  float partly = root->LocalScale().x;
  EXPECT_GT(partly, 0);
  EXPECT_LT(partly, 2.8f);
  dialog->Close();
  // The shrinking begins at the scale reached so far. Starting from 2.8 would make the half-open
  // dialog jump to full size first.
  EXPECT_FLOAT_EQ(dialog->startScale.x, partly);
  Frames(1);
  EXPECT_LT(root->LocalScale().x, partly);
  Frames(25);
  EXPECT_FALSE(root);
  // Closing is a cancel: the listener hears nothing.
  EXPECT_TRUE(applied.empty());
}

// ---- value widgets ----

class ValueWidgetsTest : public UiKitTest {
 protected:
  void SetUp() override {
    UiKitTest::SetUp();
    Ref<SceneObject> row = Ui("Row");
    slider = &Ui("Slider", row)->Add<Slider>();
    slider->SetRange(0, 10);
    Ref<SceneObject> fieldObject = Ui("Field", row);
    field = &fieldObject->Add<InputField>();
    field->textComponent = &Ui("Text", fieldObject)->Add<Text>();
    toField = &row->Add<SliderToInputField>();
    toField->slider = slider;
    toField->inputField = field;
    toSlider = &row->Add<InputFieldToSlider>();
    toSlider->inputField = field;
    toSlider->slider = slider;
    toSlider->minMax = Vec2(0, 10);
    // Off, so that the empty field does not act on the slider at the start; the other direction
    // does apply then and writes the first "0".
    toSlider->applyOnStart = false;
    Frames(1);
  }
  void TearDown() override {
    // The separator is a static that two tests switch to a comma, so it is put back even when a
    // test fails.
    NumberFormat::decimalSeparator = '.';
    UiKitTest::TearDown();
  }
  // Acts as one finished edit: the text goes in without an event and is then applied once.
  void Type(const char* text) {
    field->SetTextWithoutNotify(text);
    toSlider->Apply();
  }
  Ref<Slider> slider;
  Ref<InputField> field;
  Ref<SliderToInputField> toField;
  Ref<InputFieldToSlider> toSlider;
};

// The text is cut to four characters, separator included: 12.3456 shows as "12.3", and 100.5 keeps
// a bare point as "100.".
TEST_F(ValueWidgetsTest, SliderValuesShowShortened) {
  EXPECT_EQ(field->GetText(), "0") << "applied once on start";
  for (auto [value, shown] :
       {std::pair{0.75f, "0.75"}, {12.3456f, "12.3"}, {100.5f, "100."}, {100.0f, "100"}}) {
    toField->Apply(value);
    EXPECT_EQ(field->GetText(), shown);
  }
  NumberFormat::decimalSeparator = ',';
  toField->Apply(0.5f);
  EXPECT_EQ(field->GetText(), "0,5");
  toField->Apply(NAN);
  EXPECT_EQ(field->GetText(), "0,5") << "not a number: refused";
  EXPECT_FALSE(warnings.empty());
}

// A value outside 0 to 10 lands on the nearer end, and the field is rewritten with what the slider
// took. Spaces and a leading plus are accepted but not kept. Unlike the slider's own writer, this
// one does not shorten.
TEST_F(ValueWidgetsTest, TypedNumbersAreClampedIntoTheSliderAndWrittenBackInFull) {
  struct Case {
    const char* typed;
    float value;
    const char* shown;
  };
  for (Case c : {Case{"25", 10, "10"}, Case{"-3", 0, "0"}, Case{" 3.14159 ", 3.14159f, "3.14159"},
                 Case{"+2", 2, "2"}}) {
    Type(c.typed);
    EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.typed;
    EXPECT_EQ(field->GetText(), c.shown) << c.typed;
  }
  NumberFormat::decimalSeparator = ',';
  Type("0,5");
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(ValueWidgetsTest, TextThatIsNotANumberChangesNothing) {
  // Starts from 4, so that a refused text cannot be mistaken for one read as 0 or clamped to an
  // end of the range.
  Type("4");
  // The infinities and NaN are refused rather than clamped, as is 1e999, which is too large for a
  // float. Numbers with anything left over, such as "4x" and "1.2.3", are refused whole.
  for (const char* typed : {"abc", "nan", "NaN", "inf", "-infinity", "1e999", "", "4x", "1.2.3"}) {
    Type(typed);
    EXPECT_FLOAT_EQ(slider->Value(), 4) << typed;
    EXPECT_EQ(field->GetText(), typed) << "the typed text stays";
  }
}

TEST_F(ValueWidgetsTest, APairedFieldEndsWithTheSlidersShortenedValue) {
  Ref<SliderToInputField> writer = toField;
  // Closes the circle: applying the field moves the slider, whose event writes the field again.
  // The short text must land last, so the full one has to be written before the slider is set.
  slider->onValueChanged.Subscribe([writer](float v) { writer->Apply(v); });
  Type("3.14159");
  EXPECT_EQ(field->GetText(), "3.14");
  // Shortening touches the text alone; the slider keeps the typed precision.
  EXPECT_FLOAT_EQ(slider->Value(), 3.14159f);
}

}  // namespace kb
