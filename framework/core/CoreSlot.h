#pragma once

namespace Halvern {

/// The facade's well-known service slots (`Core::GetSlot`): the start-up binds each discovered service whose
/// identifying interface is a slot's interface to that slot. Slots whose interface has no implementation in the
/// program stay empty, so every user tests for presence.
enum class CoreSlot {
    Data,                ///< "Halvern.Data.IDataService"
    EngineHost,          ///< "Halvern.Engine.IEngineHostService"
    Activity,            ///< "Halvern.IActivityService"
    States,              ///< "Halvern.States.IStateService"
    Input,               ///< "Halvern.Input.IInputService"
    Assets,              ///< "Halvern.Assets.IAssetsService"
    Adverts,             ///< "Halvern.Advertisements.IAdvertsService"
    Audio,               ///< "Halvern.Audio.IAudioService"
    Localization,        ///< "Halvern.Localization.ILocalizationService" (also read as the locale)
    Plugins,             ///< "Halvern.Plugins.IPluginsService"
    Store,               ///< "Halvern.Store.IStoreService"
    UI,                  ///< "Halvern.UI.IUIService"
    LoggerConfigurator,  ///< "Halvern.FilteredLoggerConfigurator.ILoggerConfiguratorService"
};

}  // namespace Halvern
