#pragma once
// The UI's per-world state and its drawing: the canvases, the layout controllers and the safe area.
// Each frame, when the RenderService draws the screen layer (after the world), the UI refreshes
// layout and emits every root canvas, bottom canvas first, each in hierarchy order (later siblings
// on top), with group alpha applied and masks as clip rectangles.
//
// The screen size is the RenderService's (its backend's output, or what SetScreenSize set when
// headless). The safe area comes from the platform layer (SetSafeArea; the whole screen unless set).

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/engine/event.h"
#include "platform/engine/world_service.h"

namespace klonkaro {
class DrawList;
class GameObject;
class RenderService;
class ShapeAtlas;
class World;
}  // namespace klonkaro

namespace klonkaro::ui {

class Canvas;
class LayoutController;
class UiDrawContext;

class UiSystem final : public WorldService {
 public:
  explicit UiSystem(World& world);

  // Pixels.
  Vector2 screenSize() const;
  // Pixels; none means the whole screen. Clamped to the screen when read.
  void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }
  Rect safeArea() const;

  // Refreshes the canvases from the screen and rebuilds the layouts whose inputs changed, parents
  // before children. Drawing and the event system call it; call it after changing a layout to
  // read the result at once.
  void UpdateLayout();
  // Every root canvas into `list`; the render service's screen pass calls it.
  void Emit(DrawList& list, const ShapeAtlas& shapes);

  // Active root canvases, bottom first.
  const std::vector<Canvas*>& canvases();

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddLayoutController(LayoutController& controller);
  void RemoveLayoutController(LayoutController& controller);

 private:
  void EmitObject(GameObject& go, UiDrawContext& ctx, float alpha);

  RenderService& render_;
  Subscription drawing_;
  std::optional<Rect> safeArea_;
  std::vector<Canvas*> canvases_;  // in order of enabling; sorted stably on use
  std::vector<Canvas*> sorted_;
  std::vector<LayoutController*> controllers_;
  std::vector<std::pair<int, LayoutController*>> order_;
};

}  // namespace klonkaro::ui
