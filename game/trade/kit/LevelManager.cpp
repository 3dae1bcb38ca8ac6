#include "game/trade/kit/LevelManager.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/AsyncOperation.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/trade/internal/RunScoped.h"

namespace Game {

namespace {

struct Flags {
    bool isVIPLevel = false;
};

}  // namespace

bool& LevelManager::isVIPLevel()
{
    return internal::RunScoped<Flags>().isVIPLevel;
}

int LevelManager::level()
{
    return Engine::PlayerPrefs::GetInt(kLevelKey, kDefaultLevel);
}

void LevelManager::SetLevel(int value)
{
    Engine::PlayerPrefs::SetInt(kLevelKey, value);
}

int LevelManager::prestige()
{
    return Engine::PlayerPrefs::GetInt(kPrestigeKey, kDefaultPrestige);
}

void LevelManager::SetPrestige(int value)
{
    Engine::PlayerPrefs::SetInt(kPrestigeKey, value);
}

double LevelManager::prestigeMultiplier()
{
    return std::pow(2.0, prestige() - 1);
}

double LevelManager::nextPrestigeMultiplier()
{
    return std::pow(2.0, prestige());
}

double LevelManager::nextPrestigeCost() const
{
    return prestigeCost * prestige();
}

std::size_t LevelManager::LevelIndex(std::int64_t offset, std::size_t count)
{
    // 64-bit, so no stored level overflows; the positive remainder makes level 0 the last entry.
    const auto size = static_cast<std::int64_t>(count);
    const std::int64_t index = ((static_cast<std::int64_t>(level()) + offset - 1) % size + size) % size;
    return static_cast<std::size_t>(index);
}

std::optional<LevelManager::Level> LevelManager::currentLevel() const
{
    if (isVIPLevel()) return vipLevel;
    if (levels.empty()) return std::nullopt;
    return levels[LevelIndex(0, levels.size())];
}

std::optional<LevelManager::Level> LevelManager::nextLevel() const
{
    if (levels.empty()) return std::nullopt;
    return levels[LevelIndex(1, levels.size())];
}

bool LevelManager::nextLevelExists() const
{
    return static_cast<std::int64_t>(level()) < static_cast<std::int64_t>(levels.size());
}

void LevelManager::Awake()
{
    instance = *this;
}

void LevelManager::LoadCurrentLevel(std::function<void()> callback)
{
    isVIPLevel() = false;
    if (levels.empty()) {
        Engine::Debug::LogWarning(kNoLevels, this);
        return;
    }
    Load(levels[LevelIndex(0, levels.size())].scene.scenePath, std::move(callback));
}

void LevelManager::LoadVIPLevel(std::function<void()> callback)
{
    isVIPLevel() = true;
    Load(vipLevel.scene.scenePath, std::move(callback));
}

void LevelManager::Load(std::string scenePath, std::function<void()> callback)
{
    const Engine::RoutineHandle started = StartRoutine(
        LoadLevelScene(Engine::Ref<LevelManager>(*this), loading, std::move(scenePath), std::move(callback)));
    if (started) loading = started;
}

Engine::Routine LevelManager::LoadLevelScene(Engine::Ref<LevelManager> self, Engine::RoutineHandle previous,
                                             std::string scenePath, std::function<void()> callback)
{
    if (previous.IsRunning()) co_await previous;  // one swap at a time: the earlier one unloads and loads first
    LevelManager* manager = self.Get();
    if (manager == nullptr) co_return;
    const std::string last = manager->lastLoadedScene;
    if (!last.empty()) {
        // The engine refuses, with an error line, a scene that is not loaded: then there is nothing to wait for.
        const std::shared_ptr<Engine::AsyncOperation> unload = Engine::SceneManager::UnloadSceneAsync(last);
        while (unload && !unload->isDone())
            co_await Engine::NextFrame{};
    }
    const std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(scenePath, Engine::LoadSceneMode::Additive);
    while (load && !load->isDone())
        co_await Engine::NextFrame{};
    manager = self.Get();
    if (manager == nullptr) co_return;
    // A scene the engine refused (logged there) is not loaded: nothing is left to unload next time, and the level
    // the callback waits for never came.
    manager->lastLoadedScene = load ? scenePath : std::string();
    if (load && callback) callback();
}

}  // namespace Game
