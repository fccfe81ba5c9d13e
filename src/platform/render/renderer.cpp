/*
 * Keeps registration in step with the enabled state; subclasses overriding these hooks must call
 * them, or they are never drawn or removed.
 */
#include "platform/render/renderer.h"

#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {

void Renderer::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("sortingOrder", sortingOrder);
}

void Renderer::OnEnable() {
  world().Service<RenderService>().Add(*this);
}

void Renderer::OnDisable() {
  world().Service<RenderService>().Remove(*this);
}

}  // namespace klonkaro
