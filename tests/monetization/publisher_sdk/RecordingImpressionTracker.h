#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/json/JsonNode.h"
#include "monetization/publisher_sdk/IImpressionTracker.h"
#include "monetization/publisher_sdk/PartType.h"

namespace LxTests {

/// An impression tracker that keeps every impression the mediation provider hands it, in order, and sends nothing
/// anywhere. Put it in the real tracker's place with `LxSDK::SetImpressionTrackerType(Type())`; the provider makes it
/// on its child object "AdImpressionTracker". Main thread.
class RecordingImpressionTracker final : public Engine::Behaviour, public Lx::IImpressionTracker {
public:
    /// Return the part type that puts this double on the child object.
    [[nodiscard]] static Lx::PartType<Lx::IImpressionTracker> Type()
    {
        return {"AdImpressionTracker", [](Engine::GameObject& object) -> Lx::IImpressionTracker* {
                    return &object.AddComponent<RecordingImpressionTracker>();
                }};
    }

    /// One impression as it was handed over.
    struct Tracked {
        Engine::JsonNode impression;  ///< The network's fields.
        std::string mediation;        ///< The mediation network's name.
        double revenue = 0;           ///< US dollars.
    };

    void Initialize() override { ++initializations; }
    void TrackImpression(const Engine::JsonNode& impression, const std::string& mediation, double revenue) override
    {
        tracked.push_back(Tracked{impression, mediation, revenue});
    }

    /// Return how often `Initialize` was called.
    [[nodiscard]] int Initializations() const { return initializations; }
    /// Return every impression handed over, oldest first.
    [[nodiscard]] const std::vector<Tracked>& Impressions() const { return tracked; }

private:
    int initializations = 0;
    std::vector<Tracked> tracked;
};

}  // namespace LxTests
