// Interstitial ads, in the shape of the usual mediation SDKs: initialise with a key, load an ad for
// an ad unit, ask whether it is ready, show it, and hear back through events. This is a local
// stand-in that uses no network: with an empty key nothing is ever ready and every load fails with
// "no ad key configured"; with a key, a load succeeds after kLoadSeconds and a shown ad stays on
// screen for kShowSeconds, then is dismissed.
//
// Callbacks are never raised inside the call that causes them: they wait for the next Update(),
// which runs at the end of every world frame (installed at Initialize). Timing runs on real time,
// not game time (a paused world still loads ads); tests give it a simulated clock (SetTimeSource).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/event.h"

namespace kb {

struct AdSettings {
  std::string key;     // from BuildSettings::AdKey() in the game; never logged
  std::string userId;  // handed to the SDK as it is
};

class AdService {
 public:
  static constexpr double kLoadSeconds = 1.5;  // how long a stand-in load takes
  static constexpr double kShowSeconds = 3;    // how long the stand-in ad stays on screen
  static constexpr size_t kMaxAdUnits = 16;    // the game uses one or three

  using TimeSource = std::function<double()>;  // seconds, never decreasing

  static AdService& Get();

  // Sets key and user id and raises OnInitialized (at the next Update). Once initialised, further
  // calls are ignored with a warning: the SDK is initialised once per process.
  void Initialize(const AdSettings& settings);
  bool IsInitialized() const { return initialized_; }

  // Requests an ad for `unitId`. Ends in OnLoaded or OnLoadFailed(unitId, reason). A load for a
  // unit that is loading or loaded already is ignored.
  void LoadInterstitial(std::string_view unitId);
  bool IsInterstitialReady(std::string_view unitId) const;
  // Shows the loaded ad: OnDisplayed, then OnDismissed after kShowSeconds; the unit must then be
  // loaded again. Without a loaded ad, or while another is on screen: OnDisplayFailed.
  void ShowInterstitial(std::string_view unitId);
  // An ad is on screen; whatever draws the screen covers it with the stand-in while this holds.
  bool IsShowing() const { return !showingUnit_.empty(); }
  // 0..1 through the stand-in ad's time on screen; 0 when none shows.
  float ShowProgress() const;

  // Delivers every callback that is due. Safe to call from a callback.
  void Update();

  Event<> OnInitialized;
  Event<const std::string&> OnLoaded;
  Event<const std::string&, const std::string&> OnLoadFailed;  // unit, reason
  Event<const std::string&> OnDisplayed;
  Event<const std::string&, const std::string&> OnDisplayFailed;  // unit, reason
  Event<const std::string&> OnDismissed;
  Event<const std::string&> OnClicked;  // the stand-in is never clicked

  void SetTimeSource(TimeSource now);  // empty: the process's steady clock
  // Forgets key, units and pending callbacks; the events keep their subscribers (tests).
  void Reset();

 private:
  enum class UnitState { Idle, Loading, Ready };
  struct Unit {
    std::string id;
    UnitState state = UnitState::Idle;
  };
  struct Pending {
    double at;
    std::function<void()> deliver;
  };

  AdService();
  Unit* FindUnit(std::string_view unitId);
  const Unit* FindUnit(std::string_view unitId) const;
  void Later(double delay, std::function<void()> deliver);
  double Now() const { return now_(); }

  TimeSource now_;
  std::vector<Unit> units_;
  std::vector<Pending> pending_;
  std::string key_, userId_;
  std::string showingUnit_;
  double showStartedAt_ = 0;
  bool initialized_ = false;
  bool updateInstalled_ = false;
};

}  // namespace kb
