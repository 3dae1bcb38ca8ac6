/*
 * Creates templates, files them by name in the resources registry and runs their builders. The
 * prototype is held by the runtime's object store, not by the template.
 */
#include "engine/Template.h"

#include <atomic>

#include "engine/Resources.h"
#include "engine/internal/Runtime.h"

namespace Engine {

namespace {

// Ids start at 1 and are handed out atomically, so templates constructed on different threads
// still get distinct ones.
std::atomic<std::uint64_t> nextId{1};

}  // namespace

Template::Template(std::string name, TemplateBuilder builder)
    : name(std::move(name)), builder(std::move(builder)), id(nextId.fetch_add(1))
{
}

std::shared_ptr<Template> Template::Register(const std::string& name, TemplateBuilder builder)
{
    auto source = std::make_shared<Template>(name, std::move(builder));
    Resources::Register<Template>(name, source);
    return source;
}

std::shared_ptr<Template> Template::Find(const std::string& name)
{
    return Resources::Load<Template>(name);
}

GameObject* Template::Prototype() const
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr ? runtime->Objects().Prototype(*this) : nullptr;
}

void Template::Build(GameObject& root) const
{
    // Calling an empty `std::function` would throw; without a builder the root simply stays as it
    // is.
    if (builder) builder(root);
}

}  // namespace Engine
