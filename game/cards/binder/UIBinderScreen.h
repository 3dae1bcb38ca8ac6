#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/cards/binder/Binder.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

/// The binder's overlay screen: one pagination dot per family (its child "Fill" marks the page shown, and the dot
/// turns red while its family holds new sleeves), the family title, the sleeves collected and the pack a family
/// comes from. Shown and hidden with the book. Main thread.
class UIBinderScreen final : public UIBaseScreen {
public:
    /// Name of a dot's child that marks the page shown.
    static constexpr const char* kFillName = "Fill";

    Engine::Ref<Engine::GameObject>
        paginationTemplate;                     ///< One dot, with a child "Fill"; hidden when the screen starts.
    Engine::Ref<Engine::Text> monsterType;      ///< The family title.
    Engine::Ref<Engine::Text> numberCollected;  ///< "n / 9 Collected".
    Engine::Ref<Engine::Text> availableFrom;    ///< "Available from Pack t", or empty.
    std::map<std::string, Engine::Ref<Engine::GameObject>> pageDict;  ///< The dot of each family.

    /// The screen of the loaded shop scene, or none.
    static inline Engine::InstanceSlot<UIBinderScreen> instance;

    /// Make one dot per family: a copy of the template beside it, active, entered in `pageDict` under the family.
    void SetNumberPages(const std::vector<Binder::CardFamily>& families);
    /// Mark the dot of `familyName` as the page shown (its "Fill" on, every other dot's off).
    void SetActivePage(const std::string& familyName);
    /// Colour every dot and its "Fill" red (1, 0, 0, 1) while the binder's `newBinderCards` holds a card of its
    /// family, else white.
    void RefreshNewFamilies();

protected:
    /// The base creation, publish `instance`, and hide the template.
    void OnCreated() override;
};

}  // namespace Game
