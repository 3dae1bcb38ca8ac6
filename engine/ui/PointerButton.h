#pragma once

namespace Engine {

/// Which button a pointer event is for; touches report `Left`.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

}  // namespace Engine
