// Minimal body: the services work completes this class.
#pragma once

#include "engine/core/component.h"

namespace common {

class NotificationManager : public engine::Component {
public:
    static void CancelLocalNotificationAll() {}
    static void AddLocalNotifications() {}
};

}  // namespace common
