#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/crosspromo/IClickTarget.h"
#include "monetization/crosspromo/IImpressionTarget.h"
#include "monetization/crosspromo/IWaterfallsSource.h"

namespace Halvern::CrossPromo {

/// The factories of the service's pluggable parts, keyed by full type name: waterfall sources (one is chosen by the
/// configured name) and impression and click targets (every one is made). Factories are kept in the order they were
/// added, which is the order the service makes the targets in and keeps among equal priorities.
///
/// The program's registry is `FromTypeRegistry`: the types registered with the framework's type registry, made by
/// their registered factories. A test builds its own. Filled before use, then only read; any thread may read it.
class FactoryRegistry {
public:
    /// A factory with its full type name.
    template <class T>
    struct Named {
        std::string fullName;
        std::function<std::shared_ptr<T>()> create;  ///< May return null (the service then skips it) or throw.
    };

    /// Return a registry of every type registered with the framework's type registry that implements
    /// `IWaterfallsSource`, `IImpressionTarget` or `IClickTarget` (concrete classes only), in registration order.
    [[nodiscard]] static FactoryRegistry FromTypeRegistry();

    /// Add a waterfall source factory.
    void AddWaterfallsSource(std::string fullName, std::function<std::shared_ptr<IWaterfallsSource>()> create);
    /// Add an impression target factory.
    void AddImpressionTarget(std::string fullName, std::function<std::shared_ptr<IImpressionTarget>()> create);
    /// Add a click target factory.
    void AddClickTarget(std::string fullName, std::function<std::shared_ptr<IClickTarget>()> create);

    /// Return a new source made by the first factory named `fullName`; null when none has that name or it made
    /// nothing. An error of the factory reaches the caller.
    [[nodiscard]] std::shared_ptr<IWaterfallsSource> CreateWaterfallsSource(std::string_view fullName) const;
    /// Return the impression target factories, in order.
    [[nodiscard]] const std::vector<Named<IImpressionTarget>>& ImpressionTargets() const { return impressionTargets; }
    /// Return the click target factories, in order.
    [[nodiscard]] const std::vector<Named<IClickTarget>>& ClickTargets() const { return clickTargets; }

private:
    std::vector<Named<IWaterfallsSource>> sources;
    std::vector<Named<IImpressionTarget>> impressionTargets;
    std::vector<Named<IClickTarget>> clickTargets;
};

}  // namespace Halvern::CrossPromo
