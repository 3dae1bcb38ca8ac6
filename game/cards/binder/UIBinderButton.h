#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace Game {

/// The binder button's badge and count on the shop overlay: "u / t" sleeves, and a badge with the number of new
/// sleeves while there are any. It follows `Binder::onTotalChanged` from its creation for as long as it exists.
/// Main thread.
class UIBinderButton final : public Engine::Behaviour {
public:
    /// Preference of `previousBinderUnlockCount`, which nothing uses.
    static constexpr const char* kPreviousUnlockCountKey = "previousBinderUnlockCount";

    Engine::Ref<Engine::GameObject> binderNewIcon;   ///< The badge.
    Engine::Ref<Engine::Text> binderNewNumberLabel;  ///< The badge's count.
    Engine::Ref<Engine::Text> buttonText;            ///< "totalUnlocked / totalCards".
    int previousSavedCards = 0;                      ///< Not used.

    /// Return the stored "previousBinderUnlockCount" (default 0).
    [[nodiscard]] static int previousBinderUnlockCount();
    /// Store "previousBinderUnlockCount".
    static void SetPreviousBinderUnlockCount(int value);

    /// Show the badge with the count of the binder's new sleeves (hidden when there are none or no binder), and
    /// write the totals.
    void Refresh();

protected:
    /// Follow `Binder::onTotalChanged`.
    void Awake() override;
};

}  // namespace Game
