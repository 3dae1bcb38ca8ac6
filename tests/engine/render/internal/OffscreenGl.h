#pragma once

#include <memory>
#include <string>

#include "engine/render/internal/GlContext.h"
#include "engine/render/internal/GlPainter.h"
#include "engine/render/internal/GlTarget.h"

namespace Engine::internal {

/// What a test of the renderer's pieces draws with: an offscreen context, a painter and a target. Members that hold
/// GL objects of a fixture go after it, so that they are released while the context lives.
struct OffscreenGl {
    std::string error;  ///< Why `Make` failed.
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlPainter> painter;
    std::unique_ptr<GlTarget> target;

    /// Make the three, the target `width` x `height` pixels; false when one cannot be had.
    bool Make(int width, int height)
    {
        context = GlContext::Offscreen(error);
        if (context != nullptr) painter = GlPainter::Make(error);
        if (painter != nullptr) target = GlTarget::Make(width, height, error);
        return target != nullptr;
    }
};

}  // namespace Engine::internal
