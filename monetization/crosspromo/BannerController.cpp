#include "monetization/crosspromo/BannerController.h"

#include <mutex>

#include "engine/Engine.h"

namespace Halvern::CrossPromo {

namespace {

constexpr float kUnsetSquaredLength = 1e-10f;

struct SharedSize {
    std::mutex mutex;
    ::Engine::Vector2 size;        // (0, 0): not set
    bool resetRegistered = false;  // the running engine forgets the size when it ends
};

SharedSize& Shared()
{
    static SharedSize shared;
    return shared;
}

}  // namespace

::Engine::Vector2 BannerController::GetSupportedBannerSize()
{
    SharedSize& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    if (shared.size.sqrMagnitude() < kUnsetSquaredLength) shared.size = kDefaultBannerSize;
    return shared.size;
}

void BannerController::SetSupportedBannerSize(::Engine::Vector2 size)
{
    SharedSize& shared = Shared();
    bool registerReset = false;
    {
        const std::lock_guard lock(shared.mutex);
        shared.size = size;
        registerReset = !shared.resetRegistered && ::Engine::IsRunning();
        if (registerReset) shared.resetRegistered = true;
    }
    if (registerReset) {
        ::Engine::OnShutdown([] {
            SharedSize& ended = Shared();
            const std::lock_guard lock(ended.mutex);
            ended.size = ::Engine::Vector2{};
            ended.resetRegistered = false;
        });
    }
}

}  // namespace Halvern::CrossPromo
