/*
 * Awake prepares the notification channel, and Schedule starts a routine for each request that
 * waits for the permission's answer before scheduling.
 */
#include "services/notifications_manager.h"

#include "platform/engine/component_registry.h"
#include "platform/services/notifications/local_notifications.h"
#include "session/game.h"
#include "session/surviving_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(NotificationsManager);

void NotificationsManager::Awake() {
  // When registration returns false, the channel is not set up and delivered notifications are
  // left alone.
  if (!RegisterSurvivingManager(Game::notif, *this)) return;
  LocalNotifications& notifications = LocalNotifications::current();
  notifications.Initialise({"default", "Notifications", "Main notifications"});
  notifications.CancelAllDelivered();
}

void NotificationsManager::Schedule(const std::string& header, const std::string& body, DateTime dateTime) {
  StartRoutine(ScheduleAfterPermission(header, body, dateTime));
}

// The strings are taken by value because the routine outlives the call to Schedule; references
// could dangle after the first co_await.
Routine NotificationsManager::ScheduleAfterPermission(std::string header, std::string body,
                                                      DateTime dateTime) {
  co_await NextFrame{};
  // An answer already given skips the wait; otherwise the permission is polled until it is no
  // longer Pending.
  if (LocalNotifications::current().RequestPermission() == NotificationPermission::Pending) {
    co_await WaitUntil{
        [] { return LocalNotifications::current().permission() != NotificationPermission::Pending; }};
  }
  LocalNotifications::current().Schedule(header, body, dateTime);
}

}  // namespace klonkaro
