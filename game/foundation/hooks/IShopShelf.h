#pragma once

namespace Game {

/// The pack shop's shelf, as the screens over the shop see it: they turn its input off while they show. The shelf
/// of a higher library implements it and registers through `UpwardHook<IShopShelf>`. Main thread.
class IShopShelf {
public:
    /// The line logged once when the shelf is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No pack shop shelf is registered; screens go on without it.";

    virtual ~IShopShelf() = default;
    /// Turn the shelf's input on (true) or off (`ShopShelf.isActive`).
    virtual void SetActive(bool active) = 0;
};

}  // namespace Game
