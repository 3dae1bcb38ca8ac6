#pragma once

namespace Halvern::Config {

/// A configuration node whose stored values have versions: the upgrade hook rewrites outdated values. Declared
/// for the nodes of later libraries; nothing in the framework's start calls it.
class IVersionedConfigNode {
public:
    virtual ~IVersionedConfigNode() = default;

    /// Rewrite outdated stored values; return whether anything changed.
    virtual bool UpgradeVersion() = 0;
};

}  // namespace Halvern::Config
