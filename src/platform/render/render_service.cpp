/*
 * Assembles a frame from renderers and cameras that it lists by pointer but does not own. Draw
 * rebuilds the pose corrections before any renderer runs, because renderers read them through
 * DrawPoint and its siblings. The draw list and corrections then stay in place until the next
 * Draw, which lets Screenshot repeat the frame.
 */
#include "platform/render/render_service.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_backend.h"

namespace klonkaro {

namespace {

// Content names resources; a name must stay inside the resources folder.
bool SafeResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The <= lets a trailing slash yield one last empty part, so "a/" is refused; "ui/../x" fails at
  // its second part.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

RenderService::RenderService(World& world) : world_(world) {}

RenderService::~RenderService() = default;

void RenderService::SetScreenSize(int width, int height) {
  // At least one pixel, so the size getters never return zero.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

int RenderService::screenWidth() const {
  return backend_ ? std::max(backend_->width(), 1) : width_;
}

int RenderService::screenHeight() const {
  return backend_ ? std::max(backend_->height(), 1) : height_;
}

void RenderService::Add(Renderer& renderer) {
  renderers_.push_back(&renderer);
}

void RenderService::Remove(Renderer& renderer) {
  std::erase(renderers_, &renderer);
}

void RenderService::AddCamera(Camera& camera) {
  cameras_.push_back(&camera);
}

void RenderService::RemoveCamera(Camera& camera) {
  std::erase(cameras_, &camera);
}

TextureId RenderService::SpriteTexture(std::string_view name) {
  std::string key(name);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second;
  TextureId id = kNoTexture;
  if (!SafeResourceName(name)) {
    Log::Error("sprite name leaves the resources folder: " + key);
  } else {
    std::string path = world_.Service<Content>().assetsFolder() + "/resources/" + key + ".png";
    if (std::optional<Image> image = PngCodec::Load(path))
      id = textures_.Add("sprite:" + key, std::move(*image));
  }
  // Failures are cached as kNoTexture too, so a missing file is tried and logged once, not every
  // frame. The key is moved only after its last use.
  sprites_.emplace(std::move(key), id);
  return id;
}

const RenderService::Correction* RenderService::CorrectionFor(const Transform& t) const {
  if (corrections_.empty()) return nullptr;
  // The nearest ancestor wins and the walk stops there: corrections are world-space moves and must
  // not be stacked.
  for (const Transform* a = &t; a; a = a->parent()) {
    auto it = corrections_.find(a);
    if (it != corrections_.end()) return &it->second;
  }
  return nullptr;
}

Vector3 RenderService::DrawPoint(const Transform& t, Vector3 world) const {
  const Correction* c = CorrectionFor(t);
  // With from (2,0,0), to (3,0,0) and no turn, a point at (2,1,0) is drawn at (3,1,0).
  return c ? c->to + c->turn * (world - c->from) : world;
}

Vector3 RenderService::DrawPosition(const Transform& t) const {
  return DrawPoint(t, t.position());
}

Vector3 RenderService::DrawDirection(const Transform& t, Vector3 worldDirection) const {
  const Correction* c = CorrectionFor(t);
  // Directions have no place, so they are turned but not shifted.
  return c ? c->turn * worldDirection : worldDirection;
}

void RenderService::Draw(float interpolationAlpha) {
  list_.Clear();
  corrections_.clear();
  if (poseSource_) {
    poses_.clear();
    poseSource_(interpolationAlpha, poses_);
    for (const DrawPose& p : poses_) {
      if (!p.transform) continue;
      // The turn undoes the current rotation, then applies the drawn one. A later pose for the
      // same transform replaces an earlier one.
      corrections_[p.transform] = {p.transform->position(), p.position,
                                   (p.rotation * Quaternion::Inverse(p.transform->rotation())).normalized()};
    }
  }
  Camera* camera = mainCamera();
  background_ = camera ? camera->backgroundColor : Color::black();
  if (camera) {
    list_.SetLayer(kWorldLayer);
    const CameraView view = camera->view();
    DrawContext context{view, painter_, *this};
    for (Renderer* r : renderers_) r->Render(context);
  }
  list_.SetLayer(kScreenLayer);
  // A clip left by a world renderer would otherwise cut the screen layer, which is drawn even
  // without a camera.
  list_.SetClip(std::nullopt);
  onDrawScreen_.Raise(*this);
  if (backend_) {
    backend_->Render(list_, textures_, background_);
    backend_->Present();
  }
}

bool RenderService::Screenshot(const std::string& path) {
  if (!backend_) {
    Log::Error("no renderer to take a screenshot with: " + path);
    return false;
  }
  // SDL does not guarantee the back buffer's contents after presenting, so the frame is drawn anew
  // before it is read.
  backend_->Render(list_, textures_, background_);
  return backend_->Screenshot(path);
}

}  // namespace klonkaro
