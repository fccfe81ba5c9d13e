#pragma once
// Submits a DrawList to an SDL_Renderer: one SDL_RenderGeometryRaw call per batch, textures
// uploaded from the TextureRegistry the first time a batch uses them and again when they change
// (just the changed part when the registry knows it).
//
// For the app (window and frame loop):
//   auto backend = SdlBackend::ForWindow(window, /*vsync=*/true);   // after SDL_CreateWindow
//   world.Service<RenderService>().SetBackend(backend.get());       // Draw renders and presents
//   ... on SDL_WINDOWEVENT_SIZE_CHANGED nothing is needed: the output size is read every frame.
// Headless (screenshots with no display):
//   auto backend = SdlBackend::Offscreen(1280, 720, /*gpu=*/false);  // software renderer
// `gpu` = true asks the current video driver for an accelerated renderer drawing into a target
// texture (SDL_VIDEODRIVER=offscreen gives EGL/GLES with no X server) and falls back to software.
// The backend must outlive the services that point at it and be destroyed before SDL_Quit.

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture_registry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace klonkaro {

class SdlBackend {
 public:
  // Null, with an error logged, when no renderer can be created.
  static std::unique_ptr<SdlBackend> ForWindow(SDL_Window* window, bool vsync);
  static std::unique_ptr<SdlBackend> Offscreen(int width, int height, bool gpu);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Clears to `background` and draws every batch. Batches with an unknown texture are skipped.
  void Render(DrawList& list, const TextureRegistry& textures, Color background);
  // Shows the frame in the window; nothing for offscreen targets.
  void Present();
  // The pixels last rendered (call before Present for a window: a presented frame is gone).
  Image ReadPixels() const;
  bool Screenshot(const std::string& path) const;

  int width() const;
  int height() const;
  bool software() const { return software_; }
  // Draw calls the last Render issued.
  int drawCalls() const { return drawCalls_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct SoftwareLimits;
  SdlBackend() = default;
  SDL_Texture* Upload(TextureId id, const TextureRegistry& textures);
  bool Init(SDL_Renderer* renderer, int targetWidth, int targetHeight);
  // Keeps a batch within what the software renderer's integer arithmetic holds: triangles too
  // large or too far out are cut into pieces (into safeVertices_ / safeIndices_), non-finite ones
  // dropped. False when nothing is left to draw.
  bool FitForSoftware(SDL_Texture* texture, std::span<const DrawVertex>& vertices,
                      std::span<const uint32_t>& indices);
  void AddSafeTriangle(uint32_t a, uint32_t b, uint32_t c, const SoftwareLimits& limits, int depth);

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
  };

  SDL_Window* window_ = nullptr;
  bool ownsWindow_ = false;
  bool videoInit_ = false;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  bool software_ = false;
  int drawCalls_ = 0;
  std::unordered_map<TextureId, Uploaded> uploaded_;
  std::vector<DrawVertex> safeVertices_;
  std::vector<uint32_t> safeIndices_;
};

}  // namespace klonkaro
