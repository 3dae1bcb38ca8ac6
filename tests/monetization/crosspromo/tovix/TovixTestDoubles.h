#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Event.h"
#include "framework/core/tasks/Task.h"
#include "framework/services/advertising/IAdvertisingIdService.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/crosspromo/IAdUnitController.h"

namespace CrossPromoTests {

using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;

/// A consent service whose statuses the test sets, raising the change event on the main thread or, as the
/// advertising-identifier relay does, on a worker thread. Nothing is ever asked.
class FakeConsentService final : public Halvern::Privacy::IConsentService {
public:
    /// Set a status without an event.
    void Preset(ConsentType type, ConsentStatus status) { statuses[type] = status; }
    /// Set a status and raise the change on this thread.
    void Change(ConsentType type, ConsentStatus status)
    {
        statuses[type] = status;
        changed.Raise(type, status);
    }
    /// Set a status and raise the change on a worker thread, which has ended when this returns.
    void ChangeOnWorker(ConsentType type, ConsentStatus status)
    {
        statuses[type] = status;
        std::thread([this, type, status] { changed.Raise(type, status); }).join();
    }

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] Engine::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return changed; }
    [[nodiscard]] ConsentStatus GetConsentStatus(ConsentType type) const override
    {
        const auto found = statuses.find(type);
        return found == statuses.end() ? ConsentStatus::Unknown : found->second;
    }
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { statuses[type] = status; }
    [[nodiscard]] Halvern::Tasks::Task<Halvern::Privacy::ConsentViewResult> AskForConsentAsync(ConsentType) override
    {
        return {};
    }
    [[nodiscard]] Halvern::Tasks::Task<Halvern::Privacy::ConsentViewResult> OpenConsentManagementAsync() override
    {
        return {};
    }

private:
    std::map<ConsentType, ConsentStatus> statuses;
    Engine::Event<ConsentType, ConsentStatus> changed;
};

/// An advertising-identifier service that answers as scripted.
class ScriptedAdvertisingIdService final : public Halvern::AdvertisingId::IAdvertisingIdService {
public:
    /// How the next questions are answered.
    enum class Answer {
        Id,            ///< Supported, with `id`.
        Unsupported,   ///< The platform has none.
        ErrorMessage,  ///< Supported, with `errorMessage`.
        Throw,         ///< The call itself throws `errorMessage`.
        FailTask,      ///< The task ends with the error `errorMessage`.
    };

    Answer answer = Answer::Id;
    std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
    std::string errorMessage = "Play services are missing.";
    int questions = 0;

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] Engine::Event<ConsentStatus>& ConsentStatusChanged() override { return changed; }
    [[nodiscard]] ConsentStatus GetCachedConsentStatus() const override { return ConsentStatus::Granted; }
    [[nodiscard]] Halvern::Tasks::Task<std::shared_ptr<const Halvern::AdvertisingId::AdvertisingIdInfo>>
    GetAdvertisingIdInfoAsync() override;

private:
    Engine::Event<ConsentStatus> changed;
};

/// The application's metadata with a fixed store identifier.
class FixedMetadataService final : public Halvern::Metadata::IApplicationMetadataService {
public:
    std::string storeIdentifier = "com.drosk.Gildmoor";

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] const std::string& StoreApplicationIdentifier() const override { return storeIdentifier; }
    [[nodiscard]] std::string GetPrivacyPolicyUrl() const override { return {}; }
    [[nodiscard]] std::string GetPrivacyPolicyUrl(bool) const override { return {}; }
    [[nodiscard]] std::string GetTermsOfServiceUrl() const override { return {}; }
    [[nodiscard]] std::string GetTermsOfServiceUrl(bool) const override { return {}; }
};

/// A unit controller that records the waterfalls it is given, and whether they came on the main thread.
class RecordingController final : public Halvern::CrossPromo::IAdUnitController {
public:
    std::vector<std::vector<Halvern::CrossPromo::WaterfallEntry>> waterfalls;
    bool allOnMainThread = true;

    [[nodiscard]] bool IsAvailable() const override { return !waterfalls.empty(); }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::IAd> GetAdForPlacement(const std::string&) override
    {
        return nullptr;
    }
    void SetWaterfallsData(const std::vector<Halvern::CrossPromo::WaterfallEntry>& entries) override;
    [[nodiscard]] bool IsAdAvailableForPlacement(const std::string&) override { return false; }
    void AdvanceQueue(const std::string&) override {}
};

}  // namespace CrossPromoTests
