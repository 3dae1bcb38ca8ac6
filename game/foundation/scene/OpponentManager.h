#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/world/Sprite.h"

namespace Game {

/// Makes up the name and flag of the trade partner shown while a partner is being searched for, so that the
/// computer opponent looks like another player: a name from `names` with some letters swapped for look-alike digits
/// and perhaps a number appended, and a flag from `flags`.
///
/// The lists are scene data; the shipped ones are authored in content/ ("Game/opponents") and handed over by the
/// scene builder through `LoadLists`. Main thread.
class OpponentManager final : public Engine::Behaviour {
public:
    /// A made-up partner.
    struct User {
        std::string name;
        std::shared_ptr<Engine::Sprite> flag;  ///< None without flags.
    };

    /// The name of a partner when there is no manager or no names.
    static constexpr const char* kDefaultName = "OPPONENT";
    /// The resource path of the authored lists.
    static constexpr std::string_view kListsResource = "Game/opponents";

    std::vector<std::shared_ptr<Engine::Sprite>> flags;  ///< Flags to pick from (scene data).
    std::vector<std::string> names;                      ///< Names to pick from (scene data).

    /// The manager of the loaded scenes, or none.
    static inline Engine::InstanceSlot<OpponentManager> instance;

    /// Return a made-up partner from the current manager's lists, drawn from the engine's random source: a name in
    /// which, each with a chance of 0.3, every "i" becomes "1", every "a" "4" and every "e" "3" (lower case only),
    /// followed with a chance of 0.5 by "_" and with a chance of 0.5 by a number in [0, 10000); and a flag. Without
    /// a manager the partner is "OPPONENT" without a flag; without names as well, without flags the flag is none,
    /// each with a warning.
    [[nodiscard]] static User GetRandomUser();

    /// Fill `names` and `flags` from the JSON object at `resource`: {"names": [text, ...], "flags": [sprite resource
    /// path, ...]}. A missing or malformed resource is logged and changes nothing; a flag whose sprite is not there
    /// is logged and skipped.
    void LoadLists(std::string_view resource = kListsResource);

protected:
    /// Publish the instance.
    void Awake() override;
};

}  // namespace Game
