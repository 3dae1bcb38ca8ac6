#pragma once

namespace Halvern::Initialization {

/// Which remote-configuration client settings a desktop editor would use; nothing in the program reads it.
enum class RemoteConfigEditorMode { Disabled = 0, UseAndroidConfiguration = 1, UseWebglConfiguration = 2 };

}  // namespace Halvern::Initialization
