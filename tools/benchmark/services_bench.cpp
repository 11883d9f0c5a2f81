// The expression evaluator against strtod on the same plain numbers: what typing an expression
// into a field costs beyond parsing a number. And one analytics event appended to the file,
// against an append of the same line (the JSON building and the ring on top of it).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "benchmark/bench.h"
#include "platform/services/analytics_service.h"
#include "platform/services/expression_evaluator.h"
#include "platform/storage/file.h"

namespace kb {
namespace {

constexpr int kEvaluations = 100000;
constexpr int kEvents = 2000;

std::vector<bench::Figure> ServicesSuite() {
  volatile double sink = 0;
  double plain = bench::BestSeconds([&] {
    for (int i = 0; i < kEvaluations; i++) sink = sink + std::strtod("12.5", nullptr);
  });
  double number = bench::BestSeconds([&] {
    for (int i = 0; i < kEvaluations; i++) sink = sink + ExpressionEvaluator::Evaluate("12.5").Value();
  });
  double expression = bench::BestSeconds([&] {
    for (int i = 0; i < kEvaluations; i++)
      sink = sink + ExpressionEvaluator::Evaluate("-(2.5+3)*4%7").Value();
  });

  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("kb-bench-analytics-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::string eventsPath = (folder / "a.jsonl").string();
  std::string linesPath = (folder / "b.jsonl").string();
  AnalyticsService& analytics = AnalyticsService::Get();
  analytics.SetFilePath(eventsPath);
  double events = bench::BestSeconds(
      [&] {
        for (int i = 0; i < kEvents; i++) analytics.DesignEvent("ObjectSpawned", {{"Pistol", "true"}});
      },
      1);
  std::string line =
      "{\"seq\":1,\"time\":\"2026-12-29T08:44:25\",\"service\":\"design\",\"event\":\"ObjectSpawned\","
      "\"params\":{\"Pistol\":\"true\"}}\n";
  double appends = bench::BestSeconds(
      [&] {
        for (int i = 0; i < kEvents; i++) (void)AppendFile(linesPath, line);
      },
      1);
  analytics.Reset();
  fs::remove_all(folder);

  return {
      {"evaluate \"12.5\" / strtod", number / plain, 0, "x"},
      {"evaluate \"-(2.5+3)*4%7\": microseconds each", expression / kEvaluations * 1e6, 0, "us"},
      {"analytics event / bare append of its line", events / appends, 0, "x"},
      {"analytics event: microseconds each", events / kEvents * 1e6, 0, "us"},
  };
}

int registered = bench::Register("services", ServicesSuite);

}  // namespace
}  // namespace kb
