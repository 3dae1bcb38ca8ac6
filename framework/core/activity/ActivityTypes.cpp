/*
 * Describes the activity and input services and their configuration nodes to the type registrar.
 * Each chain names the type, its base and, for a node, the fields that reflection can reach, or,
 * for a service, its interface and the services it depends on.
 */
#include "framework/core/activity/ActivityTypes.h"

#include "framework/core/activity/ActivityConfig.h"
#include "framework/core/activity/ActivityService.h"
#include "framework/core/activity/IActivityService.h"
#include "framework/core/config/ConfigNode.h"
#include "framework/core/input/IInputService.h"
#include "framework/core/input/InputConfig.h"
#include "framework/core/input/InputService.h"
#include "framework/core/logger_configurator/ILoggerConfiguratorService.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/AsyncCoreService.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/IStateService.h"
#include "framework/core/services/IUIService.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/RequiredServicesAttribute.h"

namespace Halvern {

void RegisterActivityAndInputTypes(TypeRegistrar& types)
{
    using FilteredLoggerConfigurator::ILoggerConfiguratorService;

    // The updater in `Config.cpp` finds fields through reflection, so a member without a `Field`
    // entry can't be set by a patch. A new setting therefore needs both the member and an entry
    // here.
    types.Add<ActivityConfig>("Halvern.ActivityConfig")
        .Base<Config::ConfigNode>()
        .Field("activityStateKey", &ActivityConfig::activityStateKey);
    types.Add<Input::InputConfig>("Halvern.Input.InputConfig")
        .Base<Config::ConfigNode>()
        .Field("createEventSystem", &Input::InputConfig::createEventSystem);

    types.Add<Input::InputService>("Halvern.Input.InputService")
        .Base<CoreService>()
        .Interface<Input::IInputService>()
        .Attribute(RequiredServicesAttribute())
        .Attribute(InitializeAfterServicesAttribute::Of<ILoggerConfiguratorService>());
    // The activity service names the state and UI services here besides the logger configurator,
    // whereas the input service names the logger configurator alone.
    types.Add<ActivityService>("Halvern.ActivityService")
        .Base<AsyncCoreService>()
        .Interface<IActivityService>()
        .Attribute(RequiredServicesAttribute())
        .Attribute(
            InitializeAfterServicesAttribute::Of<ILoggerConfiguratorService, States::IStateService, UI::IUIService>());
}

}  // namespace Halvern
