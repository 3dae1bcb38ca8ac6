#pragma once

namespace Game {

/// The first-trade tutorial, as the stage runner sees it: before the first trade was completed, the end of the
/// shop's stages puts it at its introduction. The tutorial manager of a higher library implements it and registers
/// through `UpwardHook<ITutorial>`. Main thread.
class ITutorial {
public:
    /// The line logged once when the tutorial is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No first-trade tutorial is registered; the trade starts without it.";

    virtual ~ITutorial() = default;
    /// Return whether the first trade has been completed (`FTUEManager.isFTUEComplete`).
    [[nodiscard]] virtual bool isFTUEComplete() const = 0;
    /// Put the tutorial at its introduction (`FTUEManager.stage` = `INTRO`).
    virtual void SetIntroStage() = 0;
};

}  // namespace Game
