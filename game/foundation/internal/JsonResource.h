#pragma once

#include <memory>
#include <string_view>

#include "framework/core/PropertyTree.h"

namespace Game::internal {

/// Return the JSON tree of the text resource at `resource`, or null after logging the error "<what> not found:
/// <resource>" or "<what> of <resource> are not JSON: <reason>" (`what` names the content, e.g. "Screen
/// animations"). Main thread.
[[nodiscard]] std::shared_ptr<Halvern::PropertyTree> LoadJsonResource(std::string_view resource, std::string_view what);

}  // namespace Game::internal
