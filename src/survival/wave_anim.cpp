/*
 * Plays the wave banner as a chain of tweens. StartWave sets the text, and Play resets the three
 * animated parts and starts the entrance, whose completion starts the drift, whose completion
 * starts the exit.
 */
#include "survival/wave_anim.h"

#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(WaveAnim);

namespace {
// Keeps the current x and z, so the background opens and closes in height alone.
Tween ScaleY(Transform& t, float to, float duration) {
  const Vector3 s = t.localScale();
  return Tween::Scale(t, Vector3{s.x, to, s.z}, duration);
}
}  // namespace

void WaveAnim::Reflect(Visitor& v) {
  v.Field("bgPane", bgPane);
  v.Field("slidePane", slidePane);
  v.Field("slideCanvasGroup", slideCanvasGroup);
  v.Field("label", label);
}

void WaveAnim::StartWave(int index, bool isBoss) {
  if (label) label->Show(isBoss ? std::string("BOSS") : CompositeFormat::Format("WAVE {0}", index + 1));
  Play();
}

void WaveAnim::Play() {
  if (!bgPane || !slidePane || !slideCanvasGroup) return;
  Transform& bg = bgPane->transform();
  ui::RectTransform& slide = *slidePane;
  ui::CanvasGroup& group = *slideCanvasGroup;
  // Stops what is left of an earlier banner, which would otherwise go on moving the same parts
  // after the reset below.
  Tween::Kill(bg);
  Tween::Kill(slide);
  Tween::Kill(group);
  bg.SetLocalScale({1, 0, 1});
  slide.SetAnchoredPosition({-amplitude_, 0});
  group.alpha = 0;
  gameObject().SetActive(true);
  ScaleY(bg, 1, 0.25f);
  ui::FadeAlpha(group, 1, 0.2f);
  // The text goes from -200 to -20 in 0.25 s, to 20 in 1 s and to 200 in 0.25 s: 1.5 s in all.
  ui::MoveAnchored(slide, {-mid_, 0}, 0.25f).OnComplete([this, &bg, &slide, &group] {
    ui::MoveAnchored(slide, {mid_, 0}, 1).SetEase(Ease::Linear).OnComplete([this, &bg, &slide, &group] {
      ScaleY(bg, 0, 0.2f);
      ui::FadeAlpha(group, 0, 0.2f);
      ui::MoveAnchored(slide, {amplitude_, 0}, 0.25f).SetEase(Ease::InQuad);
    });
  });
}

}  // namespace klonkaro
