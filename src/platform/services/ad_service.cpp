/*
 * Simulates interstitial ads as timed state changes. Requests change a unit's state and queue
 * closures with absolute due times; Update, hooked to the end of the frame, runs those that have
 * come due, and they raise the events. A unit goes from Idle through Loading to Ready and back to
 * Idle when shown, while one showing id keeps ads of different units from overlapping. A load
 * needs Initialize first, and a show needs a delivered load.
 */
#include "platform/services/ad_service.h"

#include <algorithm>
#include <chrono>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr const char* kNoKey = "no ad key configured";

}  // namespace

AdService& AdService::Get() {
  static AdService service;
  return service;
}

AdService::AdService() : now_(SteadySeconds) {}

void AdService::Initialize(const AdSettings& settings) {
  if (initialized_) {
    Log::Warning("Ads: initialised already; the new settings are ignored");
    return;
  }
  // Reset leaves this flag set, so initialising again afterwards does not add a second Update to
  // each frame.
  if (!updateInstalled_) {
    World::Get().AddSystem(Phase::FrameEnd, [this] { Update(); });
    updateInstalled_ = true;
  }
  key_ = settings.key;
  userId_ = settings.userId;
  initialized_ = true;
  if (key_.empty()) Log::Info("Ads: no ad key configured; no ad will be ready");
  Later(0, [this] { OnInitialized.Raise(); });
}

AdService::Unit* AdService::FindUnit(std::string_view unitId) {
  for (Unit& u : units_)
    if (u.id == unitId) return &u;
  return nullptr;
}

const AdService::Unit* AdService::FindUnit(std::string_view unitId) const {
  return const_cast<AdService*>(this)->FindUnit(unitId);
}

void AdService::LoadInterstitial(std::string_view unitId) {
  std::string id(unitId);
  auto fail = [this, id](std::string reason) {
    Later(0, [this, id, reason] { OnLoadFailed.Raise(id, reason); });
  };
  if (!initialized_) return fail("not initialised");
  if (key_.empty()) return fail(kNoKey);
  if (id.empty()) return fail("no ad unit id");
  Unit* unit = FindUnit(id);
  if (!unit) {
    if (units_.size() >= kMaxAdUnits) return fail("too many ad units");
    unit = &units_.emplace_back(Unit{id});
  }
  if (unit->state != UnitState::Idle) return;
  unit->state = UnitState::Loading;
  // The closure carries the id and looks the unit up again: units_ may grow or be cleared before
  // it runs, which would leave a kept pointer dangling.
  Later(kLoadSeconds, [this, id] {
    Unit* u = FindUnit(id);
    if (!u || u->state != UnitState::Loading) return;  // forgotten by Reset meanwhile
    u->state = UnitState::Ready;
    OnLoaded.Raise(id);
  });
}

bool AdService::IsInterstitialReady(std::string_view unitId) const {
  const Unit* unit = FindUnit(unitId);
  return unit && unit->state == UnitState::Ready;
}

void AdService::ShowInterstitial(std::string_view unitId) {
  std::string id(unitId);
  auto fail = [this, id](std::string reason) {
    Later(0, [this, id, reason] { OnDisplayFailed.Raise(id, reason); });
  };
  if (IsShowing()) return fail("another ad is on screen");
  Unit* unit = FindUnit(id);
  if (!unit || unit->state != UnitState::Ready) return fail(key_.empty() ? kNoKey : "no ad loaded");
  unit->state = UnitState::Idle;  // an ad is shown once
  showingUnit_ = id;
  showStartedAt_ = Now();
  Later(0, [this, id] { OnDisplayed.Raise(id); });
  Later(kShowSeconds, [this, id] {
    if (showingUnit_ != id) return;
    // Cleared before the event, so that a subscriber can show another ready ad from inside
    // OnDismissed.
    showingUnit_.clear();
    OnDismissed.Raise(id);
  });
}

float AdService::ShowProgress() const {
  if (!IsShowing()) return 0;
  // The ad counts as showing until an Update delivers its dismissal, so the elapsed time can pass
  // kShowSeconds: 1.5 s gives 0.5, 3.2 s gives 1.
  return float(std::clamp((Now() - showStartedAt_) / kShowSeconds, 0.0, 1.0));
}

void AdService::Later(double delay, std::function<void()> deliver) {
  pending_.push_back({Now() + delay, std::move(deliver)});
}

void AdService::Update() {
  double now = Now();
  // Deliver in the order due, then in the order queued; a callback may queue more, which wait for
  // the next Update even when due at once, so a load that fails at once cannot loop here.
  std::vector<Pending> due;
  // Entries not yet due move to the front. With now at 2, due times 1, 5, 0.5 become 5, 1, 0.5;
  // the last two leave the queue and run as 0.5, then 1.
  std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.at > now; });
  auto firstDue =
      std::find_if(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.at <= now; });
  due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
  pending_.erase(firstDue, pending_.end());
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
  for (Pending& p : due) p.deliver();
}

// Due times already queued are readings of the previous clock and are not converted.
void AdService::SetTimeSource(TimeSource now) {
  now_ = now ? std::move(now) : TimeSource(SteadySeconds);
}

void AdService::Reset() {
  units_.clear();
  pending_.clear();
  key_.clear();
  userId_.clear();
  showingUnit_.clear();
  initialized_ = false;
}

}  // namespace kb
