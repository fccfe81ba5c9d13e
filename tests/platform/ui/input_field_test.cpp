/*
 * Types into a text field through the event system and checks its text, caret and notifications. A
 * tap gives the field focus, and TextInput and Key go to whatever is focused, so a test taps the
 * field before it types. The fixture records value changes and finished edits in two lists, which
 * show how often a handler ran as well as with what text.
 */
#include "platform/ui/input_field.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& go = Panel(canvas, "Field", {0, 100}, {200, 40});
    field = &go.AddComponent<InputField>();
    label = &Element(go, "Text", {}, {190, 30}).AddComponent<Text>();
    label->raycastTarget = false;
    label->fontSize = 20;
    field->textComponent = label;
    elsewhere = &Panel(canvas, "Elsewhere", {0, -100});
    subs.push_back(field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); }));
    subs.push_back(field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); }));
  }
  InputField* field;
  Text* label;
  GameObject* elsewhere;
  std::vector<std::string> changes, ended;
  std::vector<Subscription> subs;
};

TEST_F(InputFieldTest, IntegerFieldsRefuseLettersAndMisplacedSigns) {
  field->contentType = InputField::ContentType::kIntegerNumber;
  ASSERT_TRUE(events().Tap(field->gameObject()));
  ASSERT_EQ(events().focused(), field);
  // The letter is dropped and the digits are kept, as one change. The sign sent later is refused
  // because the caret then stands after "12".
  events().TextInput("1a2");
  events().TextInput("b");
  events().TextInput("-");
  EXPECT_EQ(field->text(), "12");
  events().Key(EditKey::kHome);
  events().TextInput("-");
  events().Key(EditKey::kHome);
  events().TextInput("5");  // not before the sign
  events().TextInput("-");  // nor a second one
  EXPECT_EQ(field->text(), "-12");
  EXPECT_EQ(changes, (std::vector<std::string>{"12", "-12"}));  // one change per accepted entry
  // SetText filters too: the letters go, and so does a sign that follows a digit.
  field->SetText("x7y-8");
  EXPECT_EQ(field->text(), "78");
}

TEST_F(InputFieldTest, TypingEditingAndTheCharacterLimitCountCharactersNotBytes) {
  field->characterLimit = 4;
  events().Tap(field->gameObject());
  events().TextInput("n\xc3\xa9");
  // The accented letter takes two bytes but counts as one character, so two places are left and
  // the x is dropped.
  events().TextInput("wsx");
  EXPECT_EQ(field->text(), "n\xc3\xa9ws");
  EXPECT_EQ(label->text, field->text());
  events().Key(EditKey::kLeft);
  events().Key(EditKey::kLeft);
  events().Key(EditKey::kBackspace);  // removes the two-byte é whole
  EXPECT_EQ(field->text(), "nws");
  EXPECT_EQ(field->caretPosition(), 1u);
  events().Key(EditKey::kDelete);
  EXPECT_EQ(field->text(), "ns");
}

TEST_F(InputFieldTest, BadBytesGoInAsReplacementCharacters) {
  events().Tap(field->gameObject());
  // The literals are split because b is a hexadecimal digit and would be read as part of the
  // escape before it. The stray byte gives one replacement character and the cut-off sequence
  // gives two, one per byte.
  events().TextInput(
      "a\x80"
      "b\xE2\x82");
  EXPECT_EQ(field->text(),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD");
  events().Key(EditKey::kBackspace);
  events().Key(EditKey::kBackspace);
  events().Key(EditKey::kLeft);
  events().Key(EditKey::kBackspace);  // only the replacement character, not the "a" before it
  EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, SdlTextAndKeyEventsReachTheFocusedField) {
  events().Tap(field->gameObject());
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "ok!");
  events().HandleEvent(e);
  // SDL_Event is a union, so the text is cleared before the key fields are filled in.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  events().HandleEvent(e);
  EXPECT_EQ(field->text(), "ok");
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  events().HandleEvent(e);
  EXPECT_EQ(ended, (std::vector<std::string>{"ok"}));
}

TEST_F(InputFieldTest, EditEndsOnSubmitOrAPressElsewhere) {
  events().Tap(field->gameObject());
  events().TextInput("abc");
  events().Key(EditKey::kSubmit);
  EXPECT_EQ(events().focused(), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  events().TextInput("ignored");
  EXPECT_EQ(field->text(), "abc");

  events().Tap(field->gameObject());
  // The press elsewhere ends the edit although nothing was typed, so onEndEdit has now run twice.
  events().Tap(*elsewhere);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, AFocusedFieldDrawsItsCaretAfterTheText) {
  // Finds the caret as the first vertex in opaque black and returns its x, or -1 if there is none.
  // This relies on nothing else in the scene being drawn in that colour.
  auto caretX = [this]() -> float {
    render().Draw(0);
    for (const DrawBatch& b : render().drawList().Batches())
      for (const DrawVertex& v : b.vertices)
        if (v.color == Rgba8{0, 0, 0, 255}) return v.position.x;
    return -1;
  };
  EXPECT_EQ(caretX(), -1);
  events().Tap(field->gameObject());
  float empty = caretX();
  EXPECT_GE(empty, 305);  // the label's left edge, (800 - 190) / 2
  events().TextInput("WIDE");
  float after = caretX();
  EXPECT_GT(after, empty + 20);
  // The label's right edge is at 305 + 190 = 495.
  EXPECT_LT(after, 495);
  events().Key(EditKey::kSubmit);
  EXPECT_EQ(caretX(), -1);
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
  field->interactable = false;
  events().Tap(field->gameObject());
  EXPECT_EQ(events().focused(), nullptr);
}

}  // namespace
}  // namespace klonkaro::ui::test
