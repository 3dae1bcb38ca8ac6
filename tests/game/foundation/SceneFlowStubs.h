#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/IPackSelection.h"
#include "game/foundation/hooks/IShopShelf.h"
#include "game/foundation/hooks/ITutorial.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "game/foundation/stages/MiniGame.h"
#include "game/foundation/stages/SimpleStageManager.h"

namespace GameTests {

/// Every call the stubs of the higher libraries received, in order, as "ShowLoading(true)" and the like.
using CallLog = std::vector<std::string>;

/// Stands in for the loading overlays (the level complete screen), the shelf, the card game's pack selection, the
/// tutorial and the pack shop screen, recording every call in one log. `Install` registers it with every hook.
class HigherLibrariesStub final : public Game::ILoadingOverlay,
                                  public Game::IShopShelf,
                                  public Game::IPackSelection,
                                  public Game::ITutorial,
                                  public Game::ShopScreenHook::Toggles {
public:
    CallLog calls;
    bool ftueComplete = true;  ///< What `isFTUEComplete` answers.

    /// Register this stub with every hook; it must outlive the engine run (or the hooks' use).
    void Install()
    {
        Game::UpwardHook<Game::ILoadingOverlay>::Set([this] { return static_cast<Game::ILoadingOverlay*>(this); });
        Game::UpwardHook<Game::IShopShelf>::Set([this] { return static_cast<Game::IShopShelf*>(this); });
        Game::UpwardHook<Game::IPackSelection>::Set([this] { return static_cast<Game::IPackSelection*>(this); });
        Game::UpwardHook<Game::ITutorial>::Set([this] { return static_cast<Game::ITutorial*>(this); });
        Game::ShopScreenHook::Set([this] { return static_cast<Game::ShopScreenHook::Toggles*>(this); });
    }

    void ShowLoading(bool show) override { calls.push_back(Call("ShowLoading", show)); }
    void ShowLoadingOpponent(float searchingDelaySeconds) override
    {
        calls.push_back("ShowLoadingOpponent(" + std::to_string(static_cast<int>(searchingDelaySeconds)) + ")");
    }
    void SetActive(bool active) override { calls.push_back(Call("Shelf.SetActive", active)); }
    void SelectCurrentPacketAgain() override { calls.push_back("SelectCurrentPacketAgain"); }
    [[nodiscard]] bool isFTUEComplete() const override { return ftueComplete; }
    void SetIntroStage() override { calls.push_back("SetIntroStage"); }
    void ShowButtons(bool show) override { calls.push_back(Call("ShowButtons", show)); }
    void ShowOverlayCam(bool show) override { calls.push_back(Call("ShowOverlayCam", show)); }

private:
    static std::string Call(const char* name, bool value) { return std::string(name) + (value ? "(true)" : "(false)"); }
};

/// A stage that records its starts and, when `progressOnStart` is set, moves on at once.
class RecordingStage final : public Game::MiniGame {
public:
    int starts = 0;
    bool progressOnStart = false;

    void StartGame() override
    {
        ++starts;
        if (progressOnStart) Game::SimpleStageManager::instance->ProgressStage();
    }
};

}  // namespace GameTests
