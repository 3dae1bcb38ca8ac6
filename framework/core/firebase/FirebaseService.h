#pragma once

#include <memory>
#include <string>

#include "framework/core/firebase/IFirebase.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "framework/core/services/CoreService.h"

namespace Halvern::Firebase {

/// The analytics service over the device's analytics client (`FirebaseWrapper`); requires the consent service.
/// Its start fails when no client implementation exists. Calls while it is not started are dropped. Main thread.
class FirebaseService : public CoreService, public virtual IFirebaseService {
    HALVERN_OBJECT(FirebaseService)

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void LogEventOnce(const std::string& name) override;
    void SetConsent(bool granted) override;
    void SetUserId(const std::string& userId) override;
    void SetUserPropertyString(const std::string& name, const std::string& value) override;
    [[nodiscard]] std::string AppInstanceId() const override;
    void SetAppInstanceId(const std::string& id) override;

protected:
    /// Take the client and start it.
    void OnInitialize() override;
    /// Stop the client.
    void OnDeinitialize() override;

private:
    std::shared_ptr<IFirebase> firebase;
};

}  // namespace Halvern::Firebase
