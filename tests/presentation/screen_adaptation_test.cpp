// The small components that fit the picture to the screen: scale by aspect, show by orientation
// or platform, fixed rotation against the turned view, curves and off-screen markers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_service.h"
#include "platform/services/os/operating_system.h"
#include "presentation/activator_by_frame.h"
#include "presentation/bezier_curve.h"
#include "presentation/camera_border.h"
#include "presentation/desktop_only.h"
#include "presentation/global_fixed_rotation.h"
#include "presentation/mobile_only.h"
#include "presentation/out_of_screen_displayer.h"
#include "presentation/rotation_visibility_switcher.h"
#include "presentation/screen_ratio_scaler.h"
#include "presentation/web_only.h"

namespace klonkaro {
namespace {

class ScreenAdaptationTest : public ::testing::Test {
 protected:
  void Frame() { world.Tick(1.0 / 60); }
  RenderService& render() { return world.Service<RenderService>(); }
  World world;
};

// The scale grows with the aspect and is held at both ends. The expected values fit a straight
// line from scale 1 at aspect 0.5 to scale 2 at 16:9: for 1024x768, (1.3333 - 0.5) / (1.7778 -
// 0.5) = 0.652, so 1.652. 2340x1080 is wider than that range and stays at 2; 1080x2340 is narrower
// and stays at 1.
TEST_F(ScreenAdaptationTest, AspectScaleRunsFromPortraitToWideScreens) {
  auto& scaler = world.CreateObject("Badge").AddComponent<ScreenRatioScaler>();
  struct Case {
    int width, height;
    float scale;
  };
  for (Case c : {Case{1024, 768, 1.6521739f}, Case{1920, 1080, 2}, Case{2340, 1080, 2}, Case{1080, 2160, 1},
                 Case{1080, 2340, 1}}) {
    render().SetScreenSize(c.width, c.height);
    Frame();
    EXPECT_NEAR(scaler.transform().localScale().x, c.scale, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(scaler.transform().localScale().z, c.scale, 1e-5f);
  }
  // Equal ends make the range empty. The aspect of 3 lies above it, yet the smallest scale is
  // expected and not the largest.
  scaler.minAspect = scaler.maxAspect = 1;
  EXPECT_EQ(scaler.ScaleFor(3), scaler.minScale) << "no range: no division by zero";
}

TEST_F(ScreenAdaptationTest, OrientationShowsOnlyTheTargetsOfThatOrientation) {
  render().SetScreenSize(1280, 720);
  auto& switcher = world.CreateObject("Switcher").AddComponent<RotationVisibilitySwitcher>();
  switcher.visibleIfVertical = true;
  GameObject& portraitHint = world.CreateObject("PortraitHint");
  switcher.targets = {&portraitHint};
  Frame();
  EXPECT_FALSE(RotationVisibilitySwitcher::isRotated);
  EXPECT_FALSE(portraitHint.activeSelf());
  // Capturing starts after the landscape frame, and the portrait size then lasts for two frames; a
  // single line shows that only the change is reported.
  LogCapture log;
  render().SetScreenSize(1080, 2340);
  Frame();
  Frame();
  EXPECT_TRUE(RotationVisibilitySwitcher::isRotated);
  EXPECT_TRUE(portraitHint.activeSelf());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Screen size changed! True");
}

TEST_F(ScreenAdaptationTest, FixedRotationFollowsTheTurnedViewNotItsParent) {
  GameObject& body = world.CreateObject("Body");
  // If the pivot followed this turn, the shadow would end up at x = cos 37 = 0.8 instead of 1.
  body.transform().SetEulerAngles({0, 37, 0});
  GameObject& pivot = world.CreateObject("Pivot", &body.transform());
  pivot.AddComponent<GlobalFixedRotation>();
  GameObject& shadow = world.CreateObject("Shadow", &pivot.transform());
  shadow.transform().SetLocalPosition({1, 0, 0});
  Frame();
  EXPECT_NEAR(shadow.transform().position().x, 1, 1e-5f);
  EXPECT_NEAR(shadow.transform().position().z, 0, 1e-5f);
  // Set by hand in place of a border reacting to a portrait screen. The pivot then has to face 270
  // degrees whatever the body's angle, and that turn takes the shadow's local (1, 0, 0) to (0, 0,
  // 1) in the world.
  CameraBorder::isRotated = true;
  body.transform().SetEulerAngles({0, -120, 0});
  Frame();
  EXPECT_NEAR(pivot.transform().eulerAngles().y, 270, 1e-3f);
  EXPECT_NEAR(shadow.transform().position().x, 0, 1e-5f);
  EXPECT_NEAR(shadow.transform().position().z, 1, 1e-5f);
}

class BezierCurveTest : public ScreenAdaptationTest {
 protected:
  Transform& Point(const char* name, Vector3 at) {
    Transform& t = world.CreateObject(name).transform();
    t.SetPosition(at);
    return t;
  }
  // Builds the curve on an inactive object and switches it on once the points and the offset are
  // set, because the line is already laid out on activation: the tests read its points without
  // running a frame first.
  BezierCurve& Curve(bool withControl) {
    GameObject& go = world.CreateObject("Curve");
    go.SetActive(false);
    line = &go.AddComponent<LineRenderer>();
    auto& curve = go.AddComponent<BezierCurve>();
    curve.startPoint = &Point("Start", {0, 0, 0});
    curve.endPoint = &Point("End", {4, 0, 0});
    if (withControl) curve.controlPoint = &Point("Control", {2, 0, 4});
    curve.offset = {0, 1, 0.5f};
    go.SetActive(true);
    return curve;
  }
  LineRenderer* line = nullptr;
};

TEST_F(BezierCurveTest, ABentCurveRunsFromStartToEndShiftedByTheOffset) {
  Curve(true);
  ASSERT_EQ(line->positionCount(), 10);
  EXPECT_EQ(line->GetPosition(0), (Vector3{0, 1, 0.5f}));
  EXPECT_EQ(line->GetPosition(9), (Vector3{4, 1, 0.5f}));
  // Half way along a symmetric bend: half way up toward the control point.
  const Vector3 mid = (line->GetPosition(4) + line->GetPosition(5)) * 0.5f;
  EXPECT_NEAR(mid.x, 2, 1e-4f);
  // Ten points have none at t = 0.5, so the two beside it, at 4/9 and 5/9, are averaged. On a
  // quadratic curve each has z = 2 * 4/9 * 5/9 * 4 = 1.975 before the offset, just short of 2,
  // hence the bound of 1.9.
  EXPECT_GT(mid.z, 0.5f + 1.9f);
}

TEST_F(BezierCurveTest, WithoutAControlPointItIsStraightAndOnePointDoesNotBreakIt) {
  BezierCurve& curve = Curve(false);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(line->GetPosition(i).x, 4.0f * float(i) / 9.0f, 1e-5f) << i;
    EXPECT_EQ(line->GetPosition(i).z, 0.5f);
  }
  // With a single point a step of i / (numPoints - 1) would be 0 / 0; the point must land on the
  // start plus the offset. The new count shows only after the next frame, which lays the line out
  // again.
  curve.numPoints = 1;
  Frame();
  ASSERT_EQ(line->positionCount(), 1);
  EXPECT_EQ(line->GetPosition(0), (Vector3{0, 1, 0.5f}));
}

TEST_F(ScreenAdaptationTest, AMarkerShowsOnTheViewsEdgeOnlyWhileItsTargetIsOutside) {
  render().SetScreenSize(1600, 900);
  GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetPosition({0, 20, 0});
  cam.AddComponent<Camera>().orthographicSize = 5;  // the view: x -8.9..8.9, z -5..5
  Transform& target = world.CreateObject("Target").transform();
  Transform& marker = world.CreateObject("Marker").transform();
  auto& displayer = world.CreateObject("Displayer").AddComponent<OutOfScreenDisplayer>();
  displayer.target = &target;
  displayer.marker = &marker;
  Frame();
  EXPECT_FALSE(marker.gameObject().activeSelf());
  target.SetPosition({30, 0, 2});
  Frame();
  ASSERT_TRUE(marker.gameObject().activeSelf());
  // The target at x = 30 is beyond the right edge, which is at 16 / 9 * 5 = 8.889. The marker is
  // held half a unit inside it, at 8.389, and keeps the target's z of 2, which lies within the
  // view.
  EXPECT_NEAR(marker.position().x, 16.0f / 9.0f * 5 - 0.5f, 1e-3f);
  EXPECT_NEAR(marker.position().z, 2, 1e-3f);
  target.SetPosition({1, 0, 1});
  Frame();
  EXPECT_FALSE(marker.gameObject().activeSelf());
}

// Writes down, late in every frame (after updates, before drawing), which targets are shown.
class ShownProbe final : public Component {
 public:
  void LateUpdate() override {
    std::string now;
    for (GameObject* t : targets)
      if (t->activeSelf()) now += t->name();
    // A frame with nothing shown still writes an empty pair of brackets, so the string also tells
    // how many frames passed and where the gaps are.
    frames += "[" + now + "]";
  }
  std::vector<GameObject*> targets;
  std::string frames;
};

TEST_F(ScreenAdaptationTest, SpaceShowsEachTargetForExactlyOneFrameInTurn) {
  auto& activator = world.CreateObject("Activator").AddComponent<ActivatorByFrame>();
  auto& probe = world.CreateObject("Probe").AddComponent<ShownProbe>();
  for (const char* name : {"A", "B"}) {
    GameObject& target = world.CreateObject(name);
    target.SetActive(false);
    activator.targets.emplace_back(&target);
    probe.targets.push_back(&target);
  }
  Frame();
  // The key is not released, so the four frames below run with it held down. The two empty frames
  // at the end show that holding it doesn't start the sequence again.
  world.Service<InputService>().keyboard().SetKey(KeyCode::Space, true);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(probe.frames, "[][A][B][][]");
}

// Answers with a chosen kind and browser flag, the two values the platform test varies; the other
// answers are fixed, and its actions do nothing.
class FakeOs final : public OperatingSystem {
 public:
  FakeOs(PlatformKind kind, bool browser) : kind_(kind), browser_(browser) {}
  PlatformKind kind() const override { return kind_; }
  bool inBrowser() const override { return browser_; }
  std::string version() const override { return "1.0.0"; }
  bool OpenURL(std::string_view) override { return false; }
  void RequestQuit() override {}
  bool quitRequested() const override { return false; }
  ScreenSize screenSize() const override { return {1280, 720}; }
  Rect safeArea() const override { return {0, 0, 1280, 720}; }

 private:
  PlatformKind kind_;
  bool browser_;
};

TEST_F(ScreenAdaptationTest, PlatformFiltersKeepTheirObjectOnlyWhereTheyBelong) {
  struct Case {
    const char* platform;
    PlatformKind kind;
    bool browser;
    bool desktop, mobile, web, webBothFlags, webNotMobile;
  };
  // kind and browser are separate answers: a phone browser has the kind Phone but isn't a phone
  // app, so MobileOnly hides its object there while WebOnly shows it.
  const Case cases[] = {
      {"desktop app", PlatformKind::Desktop, false, true, false, false, false, false},
      {"phone app", PlatformKind::Phone, false, false, true, false, false, false},
      {"desktop browser", PlatformKind::Browser, true, false, false, true, false, false},
      {"phone browser", PlatformKind::Phone, true, false, false, true, true, false},
  };
  for (const Case& c : cases) {
    FakeOs os(c.kind, c.browser);
    // os lives for one pass of the loop, so the previous system must be put back before the pass
    // ends, or the current one would point to a destroyed object. The checks are EXPECT and not
    // ASSERT because a failed ASSERT would return before reaching that line.
    OperatingSystem* previous = OperatingSystem::SetCurrent(&os);
    auto web = [&](bool mobileOnly, bool notMobileOnly) -> GameObject& {
      // The flags are set after the component is added but before Frame(); the filter's decision
      // is read only after that frame.
      auto& filter = world.CreateObject("Web").AddComponent<WebOnly>();
      filter.isMobileOnly = mobileOnly;
      filter.isNotMobileOnly = notMobileOnly;
      return filter.gameObject();
    };
    GameObject& desktop = world.CreateObject("Desktop").AddComponent<DesktopOnly>().gameObject();
    GameObject& mobile = world.CreateObject("Mobile").AddComponent<MobileOnly>().gameObject();
    GameObject& plain = web(false, false);
    GameObject& mobileFlagAlone = web(true, false);
    GameObject& both = web(true, true);
    GameObject& notMobile = web(false, true);
    Frame();
    EXPECT_EQ(desktop.activeSelf(), c.desktop) << c.platform;
    EXPECT_EQ(mobile.activeSelf(), c.mobile) << c.platform;
    EXPECT_EQ(plain.activeSelf(), c.web) << c.platform;
    EXPECT_EQ(mobileFlagAlone.activeSelf(), c.web) << c.platform << ": isMobileOnly alone changes nothing";
    EXPECT_EQ(both.activeSelf(), c.webBothFlags) << c.platform;
    EXPECT_EQ(notMobile.activeSelf(), c.webNotMobile) << c.platform;
    OperatingSystem::SetCurrent(previous);
  }
}

}  // namespace
}  // namespace klonkaro
