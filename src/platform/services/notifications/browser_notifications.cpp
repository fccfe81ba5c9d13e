/*
 * Bridges the notification interface to JavaScript held in the page. The browser answers a
 * permission request later, so the script stores the answer on Module and permission() polls it.
 * Schedule turns a clock time into a page timer, and delivered notifications are found again by
 * their shared tag.
 */
#include "platform/services/notifications/browser_notifications.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

// clang-format off
// 0 pending, 1 granted, 2 denied; -1 while no request has been made.
EM_JS(int, klonkaro_notification_permission, (), {
  if (typeof Notification === 'undefined') return 2;
  if (Notification.permission === 'granted') return 1;
  if (Notification.permission === 'denied') return 2;
  return Module.klonkaroNotificationAnswer === undefined ? -1 : Module.klonkaroNotificationAnswer;
});
// Sets the answer to pending before asking, so a permission() call straight afterwards reads 0
// rather than -1.
EM_JS(void, klonkaro_request_notification_permission, (), {
  if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
  Module.klonkaroNotificationAnswer = 0;
  try {
    Promise.resolve(Notification.requestPermission()).then(function(answer) {
      // A dismissed prompt leaves the browser's own permission at 'default', so this stored 2 is
      // what reports the refusal.
      Module.klonkaroNotificationAnswer = answer === 'granted' ? 1 : 2;
    }, function() { Module.klonkaroNotificationAnswer = 2; });
  } catch (e) { Module.klonkaroNotificationAnswer = 2; }
});
// The text is copied into JavaScript strings before the timer starts, because the C++ buffers are
// gone once the call returns.
EM_JS(void, klonkaro_schedule_notification, (const char* title, const char* body, double delayMs), {
  var heading = UTF8ToString(title), text = UTF8ToString(body);
  setTimeout(function() {
    // Checked when the timer fires, since permission may have been granted or withdrawn after
    // scheduling.
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
    var plain = function() { try { new Notification(heading, {body: text, tag: 'klonkaro'}); } catch (e) {} };
    if (!navigator.serviceWorker) return plain();
    navigator.serviceWorker.getRegistration().then(function(registration) {
      if (registration) registration.showNotification(heading, {body: text, tag: 'klonkaro'}); else plain();
    }, plain);
  }, delayMs);
});
EM_JS(void, klonkaro_close_delivered_notifications, (), {
  if (!navigator.serviceWorker) return;
  navigator.serviceWorker.getRegistration().then(function(registration) {
    // Only notifications shown through the registration can be listed here; plain ones are not
    // reached.
    if (!registration) return;
    registration.getNotifications({tag: 'klonkaro'}).then(function(shown) {
      shown.forEach(function(n) { n.close(); });
    });
  }, function() {});
});
// clang-format on

namespace klonkaro {

namespace {
// setTimeout takes a signed 32-bit delay; a longer one would fire at once.
constexpr double kLongestDelayMs = 2147483647.0;
}  // namespace

void BrowserNotifications::CancelAllDelivered() {
  klonkaro_close_delivered_notifications();
}

NotificationPermission BrowserNotifications::RequestPermission() {
  klonkaro_request_notification_permission();
  return permission();
}

NotificationPermission BrowserNotifications::permission() const {
  switch (klonkaro_notification_permission()) {
    case 0:
      return NotificationPermission::Pending;
    case 1:
      return NotificationPermission::Granted;
    // Covers 2 and also -1, so before any request the answer reads as Denied.
    default:
      return NotificationPermission::Denied;
  }
}

void BrowserNotifications::Schedule(std::string_view header, std::string_view body, DateTime time) {
  const double delayMs = DateTime::Now().SecondsUntil(time) * 1000.0;
  // The limit is a little under 25 days: 24 days is 2073600000 ms and is scheduled, 25 days is
  // 2160000000 ms and is dropped. A time already past becomes a delay of 0.
  if (delayMs > kLongestDelayMs) return;
  klonkaro_schedule_notification(std::string(header).c_str(), std::string(body).c_str(),
                                 delayMs < 0 ? 0 : delayMs);
}

}  // namespace klonkaro

#endif
