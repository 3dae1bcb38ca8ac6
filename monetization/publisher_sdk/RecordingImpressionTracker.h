#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/json/JsonNode.h"
#include "monetization/publisher_sdk/IImpressionTracker.h"

namespace Lx {

/// The impression tracker of this build: it keeps every impression the mediation provider hands it, in order, and
/// sends nothing anywhere (the lifetime revenue, its milestones and the upload to the impression server are not part
/// of this build). The provider makes it on its child object "AdImpressionTracker". Main thread.
class RecordingImpressionTracker final : public Engine::Behaviour, public IImpressionTracker {
public:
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

}  // namespace Lx
