/*
 * Shares templates by name and builds switched-off copies of them under a given parent.
 */
#include "game/trade/internal/AuthoredContent.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Game::internal {

std::shared_ptr<Engine::Template> RegisteredTemplate(const char* name, Engine::TemplateBuilder builder)
{
    // Looked up first, so a name registered earlier keeps its template and the new `builder` goes
    // unused.
    if (std::shared_ptr<Engine::Template> found = Engine::Template::Find(name)) return found;
    return Engine::Template::Register(name, std::move(builder));
}

Engine::GameObject& BuildInactive(const Engine::Template& source, Engine::Transform& parent)
{
    Engine::GameObject& made = Engine::Instantiate(source, &parent);
    made.SetActive(false);
    return made;
}

}  // namespace Game::internal
