#pragma once

#include <functional>
#include <string>

namespace engine {
class Trace;
}

namespace engine::sdk {

// What the dependency check found: everything there (the first value), or what is missing.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* StatusName(DependencyStatus status);

// The analytics service: named events with one number each.
class Analytics {
  public:
    virtual ~Analytics() = default;
    // Checks (and on a phone repairs) what the service needs. The check completes on a worker
    // thread; `done` then runs on the main thread, in a later frame's Pump.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, double value) = 0;
    // Main thread, once a frame: runs the continuations of finished checks.
    virtual void Pump() = 0;
};

// Every event also goes to the run's trace.
class TracedAnalytics : public Analytics {
  public:
    TracedAnalytics(Analytics& inner, Trace& trace) : inner_(inner), trace_(trace) {}
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        inner_.CheckAndFixDependencies(std::move(done));
    }
    void LogEvent(const std::string& name, const std::string& parameter, double value) override;
    void Pump() override { inner_.Pump(); }

  private:
    Analytics& inner_;
    Trace& trace_;
};

}  // namespace engine::sdk
