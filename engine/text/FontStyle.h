#pragma once

namespace Engine {

/// The style text is drawn in.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

}  // namespace Engine
