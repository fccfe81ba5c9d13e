#pragma once
// Notifications in a browser, through the page's standard calls: the permission is asked with
// Notification.requestPermission (pending until the player answers; dismissing the prompt counts
// as a refusal), and a reminder shows through the page's service worker when one is registered,
// else as a plain Notification. A page cannot wake itself, so a reminder shows only if the page is
// still open when its time comes. Delivered ones are closed through the service worker at start.

#ifdef __EMSCRIPTEN__

#include "platform/services/notifications/local_notifications.h"

namespace klonkaro {

class BrowserNotifications final : public LocalNotifications {
 public:
  void CancelAllDelivered() override;
  NotificationPermission RequestPermission() override;
  NotificationPermission permission() const override;
  void Schedule(std::string_view header, std::string_view body, DateTime time) override;
};

}  // namespace klonkaro

#endif
