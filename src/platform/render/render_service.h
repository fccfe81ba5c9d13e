#pragma once
// The world's drawing. Each frame, Draw(alpha) builds one DrawList:
//   layer kWorldLayer: every active and enabled Renderer, seen by the main camera;
//   layer kScreenLayer: whatever handlers of onDrawScreen add, in pixels (UI, text);
// then, when a backend is attached, renders it over the main camera's background and presents.
// With no backend (tests, headless runs without screenshots) the list is still built.
//
// For the app: SetBackend(backend) once the window's SdlBackend exists (it must outlive this
// service or be detached with SetBackend(nullptr)). Screenshot(path) works in every mode.
// For the UI and text: subscribe to onDrawScreen() and emit into drawList() (painter() for
// rounded panes, textures() for atlases); orders there sort among screen geometry only.
//
// Moving bodies are drawn between their last two physics steps when a pose source is set (by the
// layer that knows physics, as render does not): each Draw asks it for the bodies' poses at that
// frame's alpha, and everything at or below a body's object is drawn moved with it. Renderers
// place themselves with DrawPosition / DrawPoint / DrawDirection rather than the Transform.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/engine/event.h"
#include "platform/engine/world_service.h"
#include "platform/render/draw_list.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/shape_painter.h"
#include "platform/render/texture_registry.h"

namespace klonkaro {

class Camera;
class Renderer;
class SdlBackend;
class Transform;
class World;

// Where a body's object is drawn this frame.
struct DrawPose {
  const Transform* transform;
  Vector3 position;
  Quaternion rotation;
};

class RenderService final : public WorldService {
 public:
  static constexpr int kWorldLayer = 0;
  static constexpr int kScreenLayer = 1;

  explicit RenderService(World& world);
  ~RenderService() override;

  void SetBackend(SdlBackend* backend) { backend_ = backend; }
  SdlBackend* backend() const { return backend_; }
  // The target's size in pixels: the backend's output when attached, else this (1280 x 720 by
  // default), so cameras project the same way with or without a window.
  void SetScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;

  // The first enabled camera in the order they were enabled; null when there is none.
  Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

  DrawList& drawList() { return list_; }
  TextureRegistry& textures() { return textures_; }
  const ShapeAtlas& atlas() const { return atlas_; }
  ShapePainter& painter() { return painter_; }
  EventSink<RenderService&>& onDrawScreen() { return onDrawScreen_; }

  // Appends the drawing poses of the moving bodies for an interpolation alpha (0..1).
  using PoseSource = std::function<void(float alpha, std::vector<DrawPose>& out)>;
  void SetPoseSource(PoseSource source) { poseSource_ = std::move(source); }
  // Where a world point of an object at or below `t` is drawn: moved with the nearest body at or
  // above t that the pose source placed this frame, else as it is.
  Vector3 DrawPoint(const Transform& t, Vector3 world) const;
  Vector3 DrawPosition(const Transform& t) const;
  Vector3 DrawDirection(const Transform& t, Vector3 worldDirection) const;

  // The image assets/resources/<name>.png, loaded on first use. kNoTexture, with one error
  // logged, when it is missing, unreadable, or the name leaves the resources folder.
  TextureId SpriteTexture(std::string_view name);

  void Draw(float interpolationAlpha) override;
  // Renders the last frame again into the backend and writes it as PNG (false, logged, with no
  // backend or on a write error).
  bool Screenshot(const std::string& path);

  // Registration by the components themselves.
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);

 private:
  World& world_;
  SdlBackend* backend_ = nullptr;
  int width_ = 1280, height_ = 720;
  TextureRegistry textures_;
  ShapeAtlas atlas_{textures_};
  DrawList list_;
  ShapePainter painter_{list_, atlas_};
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::unordered_map<std::string, TextureId> sprites_;
  // A body's move from its Transform to its drawing pose: p -> to + turn * (p - from).
  struct Correction {
    Vector3 from, to;
    Quaternion turn;
  };
  const Correction* CorrectionFor(const Transform& t) const;
  PoseSource poseSource_;
  std::vector<DrawPose> poses_;
  std::unordered_map<const Transform*, Correction> corrections_;
  Event<RenderService&> onDrawScreen_;
  Color background_ = Color::black();
};

}  // namespace klonkaro
