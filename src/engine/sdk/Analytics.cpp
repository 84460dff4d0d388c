/*
 * Gives dependency statuses their names, and copies each analytics event to the run's trace on its
 * way to the wrapped service.
 */
#include "engine/sdk/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace engine::sdk {

const char* StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            // Leaves the switch for the return below it, which also answers for a value outside
            // the enumerators, so a caller gets a string in either case.
            break;
    }
    return "UnavailableOther";
}

void TracedAnalytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
    // Traced first, so the event is in the trace whatever the wrapped service then does with it.
    trace_.Event("analytics", {{"name", name}, {"param", parameter}, {"value", value}});
    inner_.LogEvent(name, parameter, value);
}

}  // namespace engine::sdk
