#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

/// A text-mesh label: the second kind of text widget beside `Text`, as screens built for a text-mesh package
/// carry one. Game code writes its text and colour (`Graphic::color`), and tests read them.
///
/// The renderer does not lay it out yet, so it draws nothing; code that changes `text` and wants a cached drawing
/// refreshed calls `SetDirty`, as for any graphic.
class TextMeshLabel final : public Graphic {
public:
    std::string text;  ///< UTF-8.
};

}  // namespace Engine
