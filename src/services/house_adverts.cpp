/*
 * Load hands out a HouseAdvert, whose Show puts the card on screen and connects the card's two
 * callbacks to the reward and to the closed event. Initialise and Load both call back before they
 * return, so callers must be ready for the answer inside the call.
 */
#include "services/house_adverts.h"

#include <string>

#include "build_settings.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "services/house_advert_card.h"

namespace klonkaro {

namespace {

// Good for one showing: shown_ is never cleared, so another showing needs another Load.
class HouseAdvert final : public RewardedAdvert {
 public:
  explicit HouseAdvert(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  ~HouseAdvert() override {
    // card_ is empty if no card was opened or the player has closed it. Otherwise Detach comes
    // before Destroy, because the card's close callback holds a pointer to this advert.
    if (!card_) return;
    if (auto* card = card_->GetComponent<HouseAdvertCard>()) card->Detach();
    card_->world().Destroy(*card_);
  }

  bool CanShow() const override { return !shown_ && World::exists(); }
  std::string responseInfo() const override { return "house advert for " + adUnitId_; }

  void Show(std::function<void(const AdvertReward&)> onReward) override {
    // Set before the checks, so a failed opening uses the advert up as well.
    shown_ = true;
    World& world = World::current();
    Content& content = world.Service<Content>();
    if (!content.Exists(HouseAdverts::kCardTemplate)) {
      return RaiseFailedToOpen(std::string("no ") + HouseAdverts::kCardTemplate + " in the content");
    }
    GameObject& card = world.Instantiate(content.Template(HouseAdverts::kCardTemplate));
    HouseAdvertCard* view = card.GetComponent<HouseAdvertCard>();
    if (!view) {
      // Without its component the card would have no countdown and no way to close, so it is
      // removed before the failure is raised.
      world.Destroy(card);
      return RaiseFailedToOpen(std::string(HouseAdverts::kCardTemplate) + " has no HouseAdvertCard");
    }
    world.DontDestroyOnLoad(card);  // a reload under the card would cut it short
    card_ = &card;
    view->Begin(
        [onReward = std::move(onReward)] {
          onReward({"house", 1});
        },
        [this] {
          // Cleared first, because RaiseClosed may run the destructor, which would otherwise
          // destroy the card a second time.
          card_ = nullptr;
          RaiseClosed();  // the owner may destroy this advert here: nothing may follow
        });
  }

 private:
  std::string adUnitId_;
  bool shown_ = false;
  Ref<GameObject> card_;
};

}  // namespace

void HouseAdverts::Install() {
  // A function-local static is built once and lasts until the process exits, so the pointer given
  // to SetCurrent stays valid.
  static HouseAdverts adverts;
  SetCurrent(&adverts);
}

void HouseAdverts::Initialise(std::function<void()> onComplete) {
  Log::Info("Adverts: house adverts for " + std::string(BuildSettings::kAdvertsAppId));
  if (onComplete) onComplete();
}

void HouseAdverts::Load(std::string_view adUnitId, LoadCallback onLoaded) {
  if (!onLoaded) return;
  if (failLoads) return onLoaded(nullptr, "no house advert: loads are switched to fail");
  onLoaded(std::make_unique<HouseAdvert>(std::string(adUnitId)), {});
}

}  // namespace klonkaro
