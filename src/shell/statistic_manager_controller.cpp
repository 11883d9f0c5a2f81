/*
 * Turns the game's send calls into events for the analytics services. The send methods differ only
 * in how they build the parameter list and whether they go through ToBoth or to the tracker alone.
 * The first component created becomes the shared instance and starts the design-event service at
 * its own start, unless that is already running. SendFileSizeEvent uses the same instance to
 * report a file's size.
 */
#include "shell/statistic_manager_controller.h"

#include <filesystem>
#include <system_error>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// The parameter's name carries the information; the value "true" only marks it as present.
AnalyticsParams Flag(const std::string& param) {
  return {{param, "true"}};
}

// Names come from the position, so the order of `params` matters: {"a", "b"} becomes param_0 =
// "a", param_1 = "b". An empty list gives no parameters.
AnalyticsParams Indexed(const std::vector<std::string>& params) {
  AnalyticsParams indexed;
  indexed.reserve(params.size());
  for (size_t i = 0; i < params.size(); i++) indexed.emplace_back("param_" + std::to_string(i), params[i]);
  return indexed;
}

// Both services get the same event name and parameter list, so a change here affects every send
// method that feeds both.
void ToBoth(const std::string& event, const AnalyticsParams& params) {
  AnalyticsService& service = AnalyticsService::Get();
  service.TrackerEvent(event, params);
  service.DesignEvent(event, params);
}

// The tracker receives progression as an ordinary named event, so the status is translated into a
// name here. A status without its own case still gives a valid string.
const char* ProgressionTrackerEvent(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "LevelStart";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    default:
      return "Undefined";
  }
}

}  // namespace

void StatisticManagerController::sendEvent(const std::string& _event) {
  ToBoth(_event, {});
}

void StatisticManagerController::sendEventWithParam(const std::string& _event, const std::string& _param) {
  ToBoth(_event, Flag(_param));
}

void StatisticManagerController::sendEventWithTwinParams(const std::string& _event,
                                                         const std::string& _param0,
                                                         const std::string& _param1) {
  // The inner braces form one name and value pair, the outer ones the list holding it: the first
  // text becomes the parameter's name, the second its value.
  ToBoth(_event, {{_param0, _param1}});
}

void StatisticManagerController::sendEventWithParams(const std::string& _event,
                                                     const std::vector<std::string>& params) {
  ToBoth(_event, Indexed(params));
}

void StatisticManagerController::sendTrackerEvent(const std::string& _event) {
  AnalyticsService::Get().TrackerEvent(_event);
}

void StatisticManagerController::sendTrackerEventWithParam(const std::string& _event,
                                                           const std::string& _param) {
  AnalyticsService::Get().TrackerEvent(_event, Flag(_param));
}

void StatisticManagerController::sendTrackerEventWithTwinParam(const std::string& _event,
                                                               const std::string& _param0,
                                                               const std::string& _param1) {
  AnalyticsService::Get().TrackerEvent(_event, {{_param0, _param1}});
}

void StatisticManagerController::sendTrackerEventWithParams(const std::string& _event,
                                                            const std::vector<std::string>& params) {
  AnalyticsService::Get().TrackerEvent(_event, Indexed(params));
}

void StatisticManagerController::sendProgressionEvent(ProgressionStatus status,
                                                      const std::string& levelName) {
  AnalyticsService& service = AnalyticsService::Get();
  // This service takes the status itself, while the tracker call below needs it as an event name,
  // with the level as a flag.
  service.ProgressionEvent(status, levelName);
  service.TrackerEvent(ProgressionTrackerEvent(status), Flag(levelName));
}

void StatisticManagerController::OnCreate() {
  if (_instance && _instance.Get() != this) {
    World::Get().Destroy(Object().Self());  // the first facade keeps serving
    return;
  }
  _instance = this;
  World::Get().KeepAcrossScenes(Object());
}

void StatisticManagerController::OnStart() {
  // A copy that lost to the first facade in OnCreate must not start the service.
  if (_instance.Get() != this) return;
  AnalyticsService& service = AnalyticsService::Get();
  if (service.IsStarted()) return;  // once per process, even when a test rebuilds the world
  Log::Info("Analytics: starting the design-event service");
  service.Start();
}

void StatisticManagerController::OnDestroy() {
  // Only the registered facade clears the reference; the removal of a later copy leaves Instance()
  // working.
  if (_instance.Get() == this) _instance = {};
}

// Upper limits are inclusive and tested in rising order, so the first match is the smallest class
// that fits: 50 gives "50", 51 gives "250", 1001 gives "100000".
std::string FileSizeClass(uintmax_t bytes) {
  if (bytes == 0) return "";
  if (bytes <= 50) return "50";
  if (bytes <= 250) return "250";
  if (bytes <= 1000) return "1000";
  return "100000";
}

void SendFileSizeEvent(const std::string& event, const std::string& path) {
  StatisticManagerController* analytics = StatisticManagerController::Instance();
  if (!analytics) return;
  std::error_code error;
  // The overload with an error code reports a missing or unreadable file without throwing; no
  // event is sent then.
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error) return;
  const std::string sizeClass = FileSizeClass(bytes);
  // The class is the parameter's name and the exact size its value: a file of 120 bytes sends {
  // "250": "120" }.
  if (!sizeClass.empty()) analytics->sendEventWithTwinParams(event, sizeClass, std::to_string(bytes));
}

}  // namespace kb
