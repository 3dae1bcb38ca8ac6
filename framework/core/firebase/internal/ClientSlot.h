#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern::Firebase::internal {

/// The one client of interface I for the running engine: the first registered concrete type implementing I,
/// created on first use and kept until the engine shuts down (one engine run is one launch), or one set by a
/// test. No implementation raises `InvalidOperationError` with `missingMessage`. Main thread.
template <class I>
class ClientSlot {
public:
    /// Return the client, creating it on first use.
    static std::shared_ptr<I> Get(const char* missingMessage)
    {
        std::shared_ptr<I>& client = Held();
        if (client) return client;
        const auto implementations = Utility::ReflectionUtility::GetInheritingTypes(TypeOf<I>(), false, false);
        if (implementations.empty()) throw InvalidOperationError(missingMessage);
        const TypeInfo* type = implementations.front();
        std::shared_ptr<I> created = std::dynamic_pointer_cast<I>(Utility::ReflectionUtility::CreateInstance(type));
        if (!created) throw InvalidOperationError(missingMessage);
        HALVERN_LOG.InfoFormat("Created: {0}", type->FullName());
        Set(created);
        return created;
    }
    /// Use `client` from now on (null: find one again on next use); dropped when the engine shuts down.
    static void Set(std::shared_ptr<I> client)
    {
        Held() = std::move(client);
        if (Held() && Engine::IsRunning()) {
            Engine::OnShutdown([] { Held().reset(); });
        }
    }

private:
    static std::shared_ptr<I>& Held()
    {
        static std::shared_ptr<I> client;
        return client;
    }
};

}  // namespace Halvern::Firebase::internal
