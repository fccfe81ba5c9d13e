/*
 * Sends pointers, touches and mouse events through the event system and checks which control hears
 * them. A hit test picks the topmost raycast target under a point, and the press then goes to the
 * control that owns it, so a label can stand in for its button. MakeButton counts clicks by name,
 * which lets a test tell a control that was hit from one that acted on it. Tests that call Tap or
 * PointerDown see the result at once, while those feeding the input service or mouse motion tick
 * the world before they look.
 */
#include "platform/ui/event_system.h"

#include <string>
#include <vector>

#include "platform/input/input_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

// Writes the pointer hooks it gets into a shared log.
class PointerProbe final : public Component {
 public:
  // Not owned. It must be set before the first pointer event, since both hooks write through it
  // unchecked.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEventData& d) override {
    log->push_back(gameObject().name() + ".down" + std::to_string(d.pointerId));
  }
  void OnPointerUp(const PointerEventData&) override { log->push_back(gameObject().name() + ".up"); }
};

class EventTest : public UiTest {
 protected:
  EventTest() : canvas(MakeCanvas()) {}
  Button& MakeButton(GameObject& parent, const std::string& name, Vector2 position = {},
                     Vector2 size = {100, 40}) {
    GameObject& go = Panel(parent, name, position, size);
    auto& b = go.AddComponent<Button>();
    clicks[name] = 0;
    // The lambda copies name, since it runs long after the argument of this call may be gone.
    subs.push_back(b.onClick.Subscribe([this, name] { ++clicks[name]; }));
    return b;
  }
  GameObject& canvas;
  std::map<std::string, int> clicks;
  // Declared after clicks, so the subscriptions are destroyed before the map their handlers write
  // to.
  std::vector<Subscription> subs;
};

TEST_F(EventTest, TapClicksAButtonThroughItsLabel) {
  Button& play = MakeButton(canvas, "Play");
  Panel(play.gameObject(), "Label", {}, {80, 20});  // a raycast target child, as labels are
  // This counts as a hit although the label covers the button's centre, because the label is the
  // button's child.
  EXPECT_TRUE(events().Tap(play.gameObject()));
  EXPECT_EQ(clicks["Play"], 1);
  EXPECT_EQ(events().PointerAt({400, 300})->name(), "Label");
  EXPECT_EQ(events().PointerAt({10, 10}), nullptr);
}

TEST_F(EventTest, DisabledButtonsAndNonInteractableGroupsIgnoreClicks) {
  GameObject& menu = Element(canvas, "Menu", {}, {800, 600});
  auto& group = menu.AddComponent<CanvasGroup>();
  group.interactable = false;
  Button& inGroup = MakeButton(menu, "InGroup", {0, 100});
  Button& off = MakeButton(canvas, "Off", {0, -100});
  off.interactable = false;

  EXPECT_TRUE(events().Tap(inGroup.gameObject()));  // it is hit, and ignores the click
  EXPECT_TRUE(events().Tap(off.gameObject()));
  EXPECT_EQ(clicks["InGroup"], 0);
  EXPECT_EQ(clicks["Off"], 0);
  EXPECT_EQ(inGroup.state(), Selectable::State::kDisabled);
  EXPECT_EQ(inGroup.GetComponent<Image>()->tint(), inGroup.colors.disabledColor);

  // A nested group that ignores its parents is interactable again.
  GameObject& island = Element(menu, "Island", {}, {800, 600});
  island.AddComponent<CanvasGroup>().ignoreParentGroups = true;
  Button& free = MakeButton(island, "Free", {200, 0});
  events().Tap(free.gameObject());
  EXPECT_EQ(clicks["Free"], 1);
  group.interactable = true;
  events().Tap(inGroup.gameObject());
  EXPECT_EQ(clicks["InGroup"], 1);
}

TEST_F(EventTest, OverlaysSwallowClicksUnlessTheyLetRaycastsThrough) {
  Button& under = MakeButton(canvas, "Under");
  GameObject& overlay = Panel(canvas, "Overlay", {}, {800, 600}, Color(0, 0, 0, 0.5f));
  // The overlay was made later on the same canvas, so it lies over the button and takes the hit
  // even though it is half transparent.
  EXPECT_FALSE(events().Tap(under.gameObject()));
  EXPECT_EQ(clicks["Under"], 0);

  auto& group = overlay.AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_TRUE(events().Tap(under.gameObject()));
  EXPECT_EQ(clicks["Under"], 1);

  // A higher canvas covers a lower one even if it was made first.
  group.blocksRaycasts = true;
  overlay.SetActive(false);
  GameObject& popup = MakeCanvas("Popup", 10);
  Panel(popup, "Dim", {}, {800, 600});
  // Lifts the button's canvas to 20, above the popup's 10, so the tap lands; back at 0 the popup
  // covers it again. The total of two comes from this tap and the earlier one that passed through
  // the overlay.
  canvas.GetComponent<Canvas>()->sortingOrder = 20;
  EXPECT_TRUE(events().Tap(under.gameObject()));
  canvas.GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_FALSE(events().Tap(under.gameObject()));
  EXPECT_EQ(clicks["Under"], 2);
}

TEST_F(EventTest, ANonRaycastGraphicDoesNotBlock) {
  Button& under = MakeButton(canvas, "Under");
  Panel(canvas, "Glow", {}, {300, 300}).GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(events().Tap(under.gameObject()));
  EXPECT_EQ(clicks["Under"], 1);
}

TEST_F(EventTest, MasksStopHitsOutsideThem) {
  GameObject& viewport = Element(canvas, "Viewport", {}, {100, 100});
  viewport.AddComponent<RectMask>();
  Button& half = MakeButton(viewport, "Half", {50, 0}, {100, 40});  // its right half is outside
  // The viewport spans x from 350 to 450 and the button from 400 to 500, so 420 is inside both,
  // while 480 is on the button but cut off by the mask.
  EXPECT_EQ(events().PointerAt({420, 300}), &half.gameObject());
  EXPECT_EQ(events().PointerAt({480, 300}), nullptr);
}

TEST_F(EventTest, AClickNeedsTheReleaseOverTheSameControl) {
  Button& a = MakeButton(canvas, "A", {-100, 0});
  MakeButton(canvas, "B", {100, 0});
  // Larger than the 200 pixel move below, so the travel does not count as a drag and the test is
  // about where the release happens.
  events().dragThreshold = 1000;
  events().PointerDown(0, {300, 300});
  events().PointerMove(0, {500, 300});
  EXPECT_EQ(a.state(), Selectable::State::kNormal);  // pressed, but the pointer left it
  events().PointerUp(0, {500, 300});
  EXPECT_EQ(clicks["A"], 0);
  EXPECT_EQ(clicks["B"], 0);
  events().PointerDown(0, {300, 300});
  EXPECT_EQ(a.state(), Selectable::State::kPressed);
  events().PointerUp(0, {310, 300});
  EXPECT_EQ(clicks["A"], 1);
}

TEST_F(EventTest, FingersPressingAButtonTogetherClickItOncePerPress) {
  MakeButton(canvas, "Next");
  auto& touches = world.Service<InputService>().touches();
  touches.Down(7, {400, 300});
  touches.Down(8, {410, 300});
  // Both fingers go down before one tick and lift before the next, yet they count as one press.
  world.Tick(1.0 / 60);
  touches.Up(7, {400, 300});
  touches.Up(8, {410, 300});
  world.Tick(1.0 / 60);
  EXPECT_EQ(clicks["Next"], 1);

  events().PointerDown(1, {400, 300});
  events().PointerDown(2, {410, 300});
  events().PointerUp(2, {410, 300});  // the finger that joined lifts first: still one press
  events().PointerUp(1, {400, 300});
  EXPECT_EQ(clicks["Next"], 2);

  events().PointerDown(1, {400, 300});  // presses one after the other click each
  events().PointerUp(1, {400, 300});
  events().PointerDown(2, {400, 300});
  events().PointerUp(2, {400, 300});
  EXPECT_EQ(clicks["Next"], 4);
}

TEST_F(EventTest, TheMouseHighlightsWhatItHovers) {
  Button& a = MakeButton(canvas, "A");
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 400;
  e.motion.y = 300;
  events().HandleEvent(e);
  world.Tick(1.0 / 60);
  EXPECT_EQ(a.state(), Selectable::State::kHighlighted);
  EXPECT_EQ(a.GetComponent<Image>()->tint(), a.colors.highlightedColor);
  // At x = 10 the pointer is well left of the button, which spans 350 to 450.
  e.motion.x = 10;
  events().HandleEvent(e);
  world.Tick(1.0 / 60);
  EXPECT_EQ(a.state(), Selectable::State::kNormal);
}

TEST_F(EventTest, PointerHooksReachThePressedObjectOnlyAndFingersAreSeparate) {
  std::vector<std::string> log;
  Button& a = MakeButton(canvas, "A", {-100, 0});
  a.gameObject().AddComponent<PointerProbe>().log = &log;
  GameObject& pad = Panel(canvas, "Pad", {100, 0}, {100, 100});
  pad.AddComponent<PointerProbe>().log = &log;
  GameObject& label = Panel(a.gameObject(), "Label", {}, {50, 20});
  // This probe must stay silent; an entry starting with "Label" would mean the press stopped at
  // the object that was hit.
  label.AddComponent<PointerProbe>().log = &log;

  events().PointerDown(1, {300, 300});  // on the label: the button above it is pressed
  events().PointerDown(2, {500, 300});
  events().PointerUp(2, {700, 100});  // released anywhere: the pad still hears it
  events().PointerUp(1, {300, 300});
  EXPECT_EQ(log, (std::vector<std::string>{"A.down1", "Pad.down2", "Pad.up", "A.up"}));
  EXPECT_EQ(clicks["A"], 1);
}

TEST_F(EventTest, TouchesOfTheInputServiceBecomePointers) {
  Toggle& toggle = Panel(canvas, "Sound", {}, {60, 60}).AddComponent<Toggle>();
  // Starts true, so the final false can only have come from the handler.
  bool heard = true;
  auto sub = toggle.onValueChanged.Subscribe([&](bool on) { heard = on; });
  auto& touches = world.Service<InputService>().touches();
  touches.Down(42, {400, 300});
  world.Tick(1.0 / 60);
  // The touch id 42 is not carried over as the pointer id: the first finger down becomes pointer
  // 0.
  EXPECT_TRUE(events().IsPointerDown(0));
  touches.Up(42, {400, 300});
  world.Tick(1.0 / 60);
  EXPECT_FALSE(events().IsPointerDown(0));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(heard);
}

TEST_F(EventTest, TapOnAHiddenOrDestroyedTargetIsHarmless) {
  Button& b = MakeButton(canvas, "B");
  events().PointerDown(0, {400, 300});
  world.Destroy(b.gameObject());
  // Completes the destruction while pointer 0 is still down, so the move and the release must cope
  // with a pressed object that is gone. b must not be used from here on.
  world.FlushDestroyed();
  events().PointerMove(0, {420, 300});
  events().PointerUp(0, {400, 300});
  GameObject& hidden = Panel(canvas, "Hidden");
  hidden.SetActive(false);
  EXPECT_FALSE(events().Tap(hidden));
  EXPECT_EQ(events().PointerAt({400, 300}), nullptr);
}

}  // namespace
}  // namespace klonkaro::ui::test
