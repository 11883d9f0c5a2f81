// StatisticManagerController: the game's analytics facade, the one way usage events reach the two
// analytics services (the design-event service and the tracker). It lives for the whole process:
// the first facade registers itself and survives scene loads, later copies remove themselves at
// creation. Senders reach it through Instance() (or `_instance`), which is empty while no facade
// exists, and skip the event then.
//
// Every parameter value is a text. Where one operation feeds both services, the tracker hears
// it first, then the design-event service, each with the same parameters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/services/analytics_service.h"

namespace kb {

class StatisticManagerController : public Component {
 public:
  static inline Ref<StatisticManagerController> _instance;
  static StatisticManagerController* Instance() { return _instance.Get(); }

  // Both services.
  void sendEvent(const std::string& _event);
  // { _param: "true" }.
  void sendEventWithParam(const std::string& _event, const std::string& _param);
  // { _param0: _param1 }.
  void sendEventWithTwinParams(const std::string& _event, const std::string& _param0,
                               const std::string& _param1);
  // { "param_0": params[0], "param_1": params[1], ... }.
  void sendEventWithParams(const std::string& _event, const std::vector<std::string>& params);

  // The tracker only, with the same parameters as the forms above.
  void sendTrackerEvent(const std::string& _event);
  void sendTrackerEventWithParam(const std::string& _event, const std::string& _param);
  void sendTrackerEventWithTwinParam(const std::string& _event, const std::string& _param0,
                                     const std::string& _param1);
  void sendTrackerEventWithParams(const std::string& _event, const std::vector<std::string>& params);

  // A progression event to the design-event service first, then the tracker event "LevelStart",
  // "Complete" or "Fail" (by status; "Undefined" for any other) with { levelName: "true" }.
  void sendProgressionEvent(ProgressionStatus status, const std::string& levelName);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
};

// The size class of a file of `bytes` bytes, as "SaveSize" and "ModSize" report it: "50" up to 50
// bytes, "250" up to 250, "1000" up to 1000, "100000" above; "" for an empty file, which is not
// reported.
std::string FileSizeClass(uintmax_t bytes);

// Sends `event` ("SaveSize", "ModSize") with { size class: size in bytes } for the file at `path`,
// when the facade exists and the file is not empty.
void SendFileSizeEvent(const std::string& event, const std::string& path);

}  // namespace kb
