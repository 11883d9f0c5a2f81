#include "shell/statistic_manager_controller.h"

#include "platform/services/analytics_service.h"

namespace kb {

void StatisticManagerController::sendEventWithParam(const std::string& _event, const std::string& _param) {
  sendEventWithTwinParams(_event, _param, "true");
}

void StatisticManagerController::sendEventWithTwinParams(const std::string& _event,
                                                         const std::string& _param0,
                                                         const std::string& _param1) {
  const AnalyticsParams params = {{_param0, _param1}};
  AnalyticsService::Get().DesignEvent(_event, params);
  AnalyticsService::Get().TrackerEvent(_event, params);
}

void StatisticManagerController::sendProgressionEvent(ProgressionStatus status, const std::string& level) {
  AnalyticsService::Get().ProgressionEvent(status, level);
}

void StatisticManagerController::OnCreate() {
  if (!_instance) _instance = this;  // the first facade is the one
}

void StatisticManagerController::OnDestroy() {
  if (_instance == this) _instance = {};
}

}  // namespace kb
