#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/json/JsonUtility.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::internal {

/// Read the JSON record `File` authored at `resource` and hand it to `apply` (`bool(const File&, std::string&
/// error)`), which takes it or says why it does not fit. Log "<what> not found: <path>" or "<what> of <path> are not
/// valid: <reason>" and return false on any fault. Main thread.
template <class File, class Apply>
bool LoadAuthored(std::string_view resource, std::string_view what, Apply&& apply)
{
    const std::string path(resource);
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        Engine::Debug::LogError(std::string(what) + " not found: " + path);
        return false;
    }
    std::string error;
    try {
        if (apply(Engine::JsonUtility::FromJson<File>(*text), error)) return true;
    } catch (const Engine::JsonMappingError& thrown) {
        error = thrown.what();
    }
    Engine::Debug::LogError(std::string(what) + " of " + path + " are not valid: " + error);
    return false;
}

/// Return the template registered under `name`, registering `builder` there at first use in an engine run.
[[nodiscard]] std::shared_ptr<Engine::Template> RegisteredTemplate(const char* name, Engine::TemplateBuilder builder);

/// Build an inactive copy of `source` under `parent`, for a scene object's template field, and return it.
Engine::GameObject& BuildInactive(const Engine::Template& source, Engine::Transform& parent);

}  // namespace Game::internal
