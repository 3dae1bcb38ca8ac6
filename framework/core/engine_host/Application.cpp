/*
 * Holds the engine's folder paths in an immutable record behind an atomic shared pointer. The
 * before-first-scene hook fills it through ReadEngine and Publish, shutdown clears it through
 * Reset, and readers go through Values.
 */
#include "framework/core/engine_host/Application.h"

#include <atomic>
#include <utility>

#include "engine/Application.h"
#include "engine/Engine.h"

namespace Halvern::Engine {

namespace {

// First of the before-first-scene hooks, so every other one already reads the record.
constexpr int kCacheHookOrder = -1'000'000;

// Null means nothing is published. Replacing the record leaves readers of the old one unharmed,
// since their shared pointers keep it alive.
std::atomic<std::shared_ptr<const Application::RuntimeValues>>& Published()
{
    static std::atomic<std::shared_ptr<const Application::RuntimeValues>> published;
    return published;
}

Application::RuntimeValues ReadEngine()
{
    Application::RuntimeValues values;
    values.dataPath = ::Engine::Application::dataPath();
    values.persistentDataPath = ::Engine::Application::persistentDataPath();
    values.temporaryCachePath = ::Engine::Application::temporaryCachePath();
    values.streamingAssetsPath = ::Engine::Application::streamingAssetsPath();
    return values;
}

}  // namespace

void Application::InstallEngineHooks()
{
    ::Engine::AddLoadHook(
        ::Engine::LoadHook::BeforeFirstScene, [] { CacheRuntimeValues(); }, kCacheHookOrder);
    ::Engine::OnShutdown([] { Reset(); });  // the next run has folders of its own
}

void Application::CacheRuntimeValues()
{
    Publish(ReadEngine());
}

void Application::Publish(RuntimeValues values)
{
    Published().store(std::make_shared<const RuntimeValues>(std::move(values)));
}

void Application::Reset()
{
    Published().store(nullptr);
}

std::shared_ptr<const Application::RuntimeValues> Application::Values()
{
    // A single load both tests and returns the record, so a Reset on another thread cannot turn
    // the result null in between. The fallback record is not published.
    if (auto values = Published().load()) return values;
    return std::make_shared<const RuntimeValues>(ReadEngine());
}

}  // namespace Halvern::Engine
