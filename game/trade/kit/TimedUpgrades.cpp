/*
 * Keeps the boosts of one engine run in memory, backed by one JSON text in the preferences. The
 * first call that reaches the store loads that text, drops what has expired and raises the change
 * event of each boost left. `Add` extends or creates a boost, announces it, then saves;
 * `ClearExpired` removes boosts, raises their expiry and then announces the change with a null
 * boost. Boosts are shared pointers, so a holder keeps its object after the list lets it go.
 */
#include "game/trade/kit/TimedUpgrades.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonUtility.h"
#include "game/trade/internal/RunScoped.h"
#include "game/trade/kit/internal/BoostClock.h"
#include "game/trade/spin/LocalClock.h"

namespace Game {

namespace {

// The stored form of one boost; the events are not stored.
struct StoredBoost {
    std::string id;
    std::string endTime;
    double maxSeconds = 0;
    static constexpr auto JsonFields()
    {
        // These names are the keys of the stored text, so renaming one parts the code from boosts
        // already saved.
        return std::tuple{Engine::JsonField{"id", &StoredBoost::id},
                          Engine::JsonField{"endTime", &StoredBoost::endTime},
                          Engine::JsonField{"maxSeconds", &StoredBoost::maxSeconds}};
    }
};

struct SaveFile {
    std::vector<StoredBoost> data;
    static constexpr auto JsonFields() { return std::tuple{Engine::JsonField{"data", &SaveFile::data}}; }
};

struct Store {
    std::vector<std::shared_ptr<TimedUpgrade>> list;
    // The built-in handler passes a change on to the boost's own event; null, raised after boosts
    // expire, names no boost and stops here.
    MulticastEvent<const std::shared_ptr<TimedUpgrade>&> onUpgradeChanged{
        [](const std::shared_ptr<TimedUpgrade>& boost) {
            if (boost) boost->onValueChanged.Raise();
        }};
    bool ready = false;
};

// The store of this engine run, loaded at its first use (marked first, so the loading calls find it ready).
Store& TheStore()
{
    Store& store = internal::RunScoped<Store>();
    if (!store.ready) {
        store.ready = true;
        TimedUpgrades::Load();
        TimedUpgrades::ClearExpired();
        // A handler may add or clear boosts, which would upset a walk over the live list, so a
        // copy is walked.
        const std::vector<std::shared_ptr<TimedUpgrade>> loaded = store.list;
        for (const std::shared_ptr<TimedUpgrade>& boost : loaded)
            boost->onValueChanged.Raise();
    }
    return store;
}

}  // namespace

const std::vector<std::shared_ptr<TimedUpgrade>>& TimedUpgrades::list()
{
    return TheStore().list;
}

MulticastEvent<const std::shared_ptr<TimedUpgrade>&>& TimedUpgrades::onUpgradeChanged()
{
    return TheStore().onUpgradeChanged;
}

void TimedUpgrades::Load()
{
    std::vector<std::shared_ptr<TimedUpgrade>>& list = TheStore().list;
    // Emptied before reading, so an empty or unreadable text leaves no boosts rather than the
    // earlier ones.
    list.clear();
    const std::string text = Engine::PlayerPrefs::GetString(kKey);
    if (text.empty()) return;
    SaveFile file;
    try {
        file = Engine::JsonUtility::FromJson<SaveFile>(text);
    } catch (const Engine::JsonMappingError& error) {
        // The text stays in the store until the next save; no boost is made up from it.
        Engine::Debug::LogError(std::string("TimedUpgrades: the stored boosts cannot be read: ") + error.what());
        return;
    }
    for (StoredBoost& stored : file.data) {
        auto boost = std::make_shared<TimedUpgrade>();
        boost->id = std::move(stored.id);
        boost->endTime = std::move(stored.endTime);
        boost->maxSeconds = stored.maxSeconds;
        list.push_back(std::move(boost));
    }
}

void TimedUpgrades::Save()
{
    SaveFile file;
    for (const std::shared_ptr<TimedUpgrade>& boost : TheStore().list)
        file.data.push_back(StoredBoost{boost->id, boost->endTime, boost->maxSeconds});
    Engine::PlayerPrefs::SetString(kKey, Engine::JsonUtility::ToJson(file));
}

void TimedUpgrades::ClearExpired()
{
    Store& store = TheStore();
    // Holds its own pointers, so the boosts outlive their removal from the list until their
    // handlers have run.
    std::vector<std::shared_ptr<TimedUpgrade>> expired;
    for (const std::shared_ptr<TimedUpgrade>& boost : store.list) {
        if (boost->GetSecondsLeft() <= 0) expired.push_back(boost);
    }
    if (expired.empty()) return;
    // Removed before the handlers run, so one that adds the boost again starts it afresh.
    std::erase_if(store.list, [&](const std::shared_ptr<TimedUpgrade>& boost) {
        return std::find(expired.begin(), expired.end(), boost) != expired.end();
    });
    for (const std::shared_ptr<TimedUpgrade>& boost : expired)
        boost->onExpire.Raise();
    store.onUpgradeChanged.Raise(nullptr);
}

std::shared_ptr<TimedUpgrade> TimedUpgrades::Add(const std::string& id, double seconds, double maxSeconds)
{
    Store& store = TheStore();
    const Engine::DateTime now = internal::BoostNow();
    std::shared_ptr<TimedUpgrade> boost = Get(id);
    if (boost) {
        // An expired boost still in the list counts as zero left, not as a debt.
        const double left = std::max(boost->GetSecondsLeft(), 0.0);
        const bool capped = boost->maxSeconds != 0;
        if (!capped || left < boost->maxSeconds) {
            // With a cap of 600, 400 left and 300 asked, min(300, 600 - 400) adds 200. The cap is
            // the one kept in the boost; the `maxSeconds` argument matters only for a new one.
            const double added = capped ? std::min(seconds, boost->maxSeconds - left) : seconds;
            // Counts from now when the old end has passed, else part of the added time would
            // already be spent.
            const Engine::DateTime from = std::max(boost->GetEndTime(), now);
            boost->endTime = LocalClock::FormatDate(internal::AddSecondsSaturated(from, added));
        }
    } else {
        boost = std::make_shared<TimedUpgrade>();
        boost->id = id;
        boost->endTime = LocalClock::FormatDate(internal::AddSecondsSaturated(now, seconds));
        boost->maxSeconds = maxSeconds;
        store.list.push_back(boost);
    }
    // Raised even when the cap left the end unchanged, and before saving, so a handler's changes
    // to the list are saved too.
    store.onUpgradeChanged.Raise(boost);
    Save();
    return boost;
}

std::shared_ptr<TimedUpgrade> TimedUpgrades::Get(const std::string& id)
{
    for (const std::shared_ptr<TimedUpgrade>& boost : TheStore().list) {
        if (boost->id == id) return boost;
    }
    return nullptr;
}

}  // namespace Game
