// StatisticManagerController: the game's analytics facade. Senders reach it through `_instance`,
// which is empty while no facade exists in the process, and test it before sending.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/services/analytics_service.h"

namespace kb {

class StatisticManagerController : public Component {
 public:
  static inline Ref<StatisticManagerController> _instance;

  // The event `_event` with one parameter, key `_param`, value "true", to both services.
  void sendEventWithParam(const std::string& _event, const std::string& _param);
  // The event `_event` with one parameter, key `_param0`, value `_param1`, to both services.
  void sendEventWithTwinParams(const std::string& _event, const std::string& _param0,
                               const std::string& _param1);

  // A level progression event (a map started) to the first service.
  void sendProgressionEvent(ProgressionStatus status, const std::string& level);

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace kb
