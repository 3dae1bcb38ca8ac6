#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"

namespace Lx {

/// Tells whether one of the social network's apps is installed, through the package manager's launch-intent
/// query. The facade creates it on its child "WhitelistMechanism" and publishes it as `Instance`. Main thread.
class WhitelistMechanism final : public Engine::Behaviour {
public:
    /// The social network's apps, in the order they are asked about.
    static constexpr const char* kSocialApps[] = {"com.facebook.orca", "com.facebook.mlite", "com.facebook.lite",
                                                  "com.facebook.katana"};

    /// Return the published mechanism, or null.
    [[nodiscard]] static WhitelistMechanism* Instance() { return instance.Get(); }
    /// Publish `mechanism` as the instance (the facade does this when it creates it).
    static void Publish(WhitelistMechanism& mechanism) { instance = mechanism; }

    /// Return whether one of the social network's apps is installed; asks in order and stops at the first one.
    [[nodiscard]] bool IsFbInstalled() const;
    /// Return whether `package` has a launch intent; false when the package manager fails.
    [[nodiscard]] bool HasApp(const std::string& package) const;

private:
    static inline Engine::InstanceSlot<WhitelistMechanism> instance;
};

}  // namespace Lx
