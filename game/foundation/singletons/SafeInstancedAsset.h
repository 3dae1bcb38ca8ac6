#pragma once

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

/// Base of a data-asset singleton, loaded from the application's built-in resources under its short type name.
///
/// T derives from `SafeInstancedAsset<T>`, declares `static constexpr const char* kTypeName = "...";` and is
/// registered with `Engine::Resources::Register<T>` under that name. Main thread.
template <class T>
class SafeInstancedAsset {
public:
    virtual ~SafeInstancedAsset() = default;

    /// Return the asset: the one already loaded, else the T registered under the type name. When there is none,
    /// log an error naming the type and answer null (and look again at the next call).
    [[nodiscard]] static std::shared_ptr<T> instance()
    {
        std::shared_ptr<T>& held = Held();
        if (held) return held;
        held = Engine::Resources::Load<T>(T::kTypeName);
        if (!held) {
            Engine::Debug::LogError(std::string("SafeInstancedAsset: no asset of type ") + T::kTypeName +
                                    " was found in the resources");
        }
        return held;
    }

private:
    static std::shared_ptr<T>& Held()
    {
        static std::shared_ptr<T> held;
        internal::ResetWithEngine(&held, [] { held.reset(); });
        return held;
    }
};

}  // namespace Game
