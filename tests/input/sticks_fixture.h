/*
 * MakeSticks sets the screen size, builds the canvas, the container and the panels from the
 * outside in, and adds the controllers last, when the panels they list exist. What it returns only
 * points into the world it was given, so it must not be used after that world is gone.
 */
#pragma once
// The HUD's stick panels built in code: a container of 800x200 units along the bottom of an
// 800x600 screen (scale 1), with one panel per player, each holding a 200-unit stick and its
// stand-by picture.

#include <string>
#include <vector>

#include "input/player_input_controllers.h"
#include "input/player_input_ui.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/virtual_joystick.h"

namespace klonkaro::testing {

// Plain pointers that own nothing: the objects belong to the world. An index in panels is also the
// player's index.
struct Sticks {
  PlayerInputControllers* controllers = nullptr;
  std::vector<PlayerInputUI*> panels;
};

// The size is added to the span between the anchors. Anchors from {0, 0} to {1, 0} with size {0,
// 200} give the parent's full width of 800 and a height of 200, while equal anchors make the size
// absolute.
inline ui::RectTransform& AddRect(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
  auto& rect = go.AddComponent<ui::RectTransform>();
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetSizeDelta(size);
  return rect;
}

inline Sticks MakeSticks(World& world, int players) {
  world.Service<RenderService>().SetScreenSize(800, 600);
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::Canvas>();
  GameObject& container = world.CreateObject("Sticks", &canvas.transform());
  // A pivot on the lower edge makes the strip stand on the bottom of the screen instead of being
  // centred on it.
  AddRect(container, {0, 0}, {1, 0}, {0, 200}).SetPivot({0.5f, 0});
  Sticks sticks;
  for (int i = 0; i < players; ++i) {
    GameObject& panel = world.CreateObject("Panel" + std::to_string(i), &container.transform());
    // Panels start hidden, and one that no player asks for stays so.
    panel.SetActive(false);
    panel.AddComponent<ui::RectTransform>();
    auto& ui = panel.AddComponent<PlayerInputUI>();
    ui.canvasGroup = &panel.AddComponent<ui::CanvasGroup>();
    GameObject& stick = world.CreateObject("Stick", &panel.transform());
    AddRect(stick, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    stick.AddComponent<ui::Image>();
    ui.joystick = &stick.AddComponent<ui::VirtualJoystick>();
    ui.realView = &stick;
    GameObject& standBy = world.CreateObject("StandBy", &panel.transform());
    AddRect(standBy, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    ui.fakeView = &standBy;
    sticks.panels.push_back(&ui);
  }
  sticks.controllers = &container.AddComponent<PlayerInputControllers>();
  sticks.controllers->layoutContainer = &container;
  // Added in the order of the panels, so that GetJoystick(i) leads to panels[i].
  for (PlayerInputUI* panel : sticks.panels) sticks.controllers->inputs.emplace_back(panel);
  return sticks;
}

}  // namespace klonkaro::testing
