#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class GameObject;

/// Fills a new root object with components and children. It runs for every instance (and once for the prototype);
/// the instance's creation hooks run after it returns.
using TemplateBuilder = std::function<void(GameObject& root)>;

/// A registered object template (a prefab): a named builder plus a prototype object built from it on first use.
///
/// The prototype lives outside every scene, never runs hooks and is never active in the hierarchy; read it (its
/// components, its local scale) as the template's data. `Engine::Instantiate` builds a fresh copy by running the
/// builder again. Register with `Template::Register`, look up with `Template::Find` (or `Resources::Load<Template>`).
class Template {
public:
    Template(std::string name, TemplateBuilder builder);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    /// Register a template under `name` in the resources registry and return it.
    static std::shared_ptr<Template> Register(const std::string& name, TemplateBuilder builder);
    /// Return the registered template with this name, or null.
    [[nodiscard]] static std::shared_ptr<Template> Find(const std::string& name);

    /// Return the template's name.
    [[nodiscard]] const std::string& Name() const { return name; }
    /// Return the template's identity, unique in the process: its prototype is kept under it, so a template made
    /// where a released one lived never finds the other's prototype.
    [[nodiscard]] std::uint64_t Id() const { return id; }
    /// Return the prototype object, building it on first use (null without a running engine).
    [[nodiscard]] GameObject* Prototype() const;
    /// Run the builder on `root`.
    void Build(GameObject& root) const;

private:
    std::string name;
    TemplateBuilder builder;
    std::uint64_t id;
};

}  // namespace Engine
