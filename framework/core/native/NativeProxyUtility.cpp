/*
 * Keeps a table of receiver components for one engine run, keyed by the requested type and then by
 * object name, and serves the templates in the header. GetOrAddNativeProxy goes through Find,
 * CreateInactive and Adopt in that order and activates the object last. The table stores Ref
 * handles, and a null from Get is treated as having no receiver.
 */
#include "framework/core/native/NativeProxyUtility.h"

#include <map>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Halvern::Native {

namespace {

struct Proxies {
    ::Engine::Ref<::Engine::GameObject> parent;
    std::map<std::type_index, std::map<std::string, ::Engine::Ref<::Engine::Component>, std::less<>>> byType;
    bool resetOnShutdown = false;
};

Proxies& State()
{
    static Proxies proxies;
    if (!proxies.resetOnShutdown && ::Engine::IsRunning()) {
        // Assigning a fresh Proxies at shutdown also clears this flag, so the next run registers
        // its own reset.
        proxies.resetOnShutdown = true;  // receivers belong to one engine run
        ::Engine::OnShutdown([] { State() = Proxies(); });
    }
    return proxies;
}

}  // namespace

::Engine::GameObject& NativeProxyUtility::NativeProxyParent()
{
    Proxies& proxies = State();
    if (::Engine::GameObject* parent = proxies.parent.Get()) return *parent;
    ::Engine::GameObject& parent = ::Engine::CreateObject(std::string(NativeProxyParentName));
    parent.transform().SetPosition(::Engine::Vector3(0, 0, 0));
    parent.transform().SetRotation(::Engine::Quaternion::identity);
    ::Engine::DontDestroyOnLoad(parent);
    proxies.parent = parent;
    return parent;
}

::Engine::Component* NativeProxyUtility::Find(std::type_index type, const std::string& objectName)
{
    // The key is the exact type asked for: a receiver adopted as T is not found under a base class
    // of T.
    Proxies& proxies = State();
    const auto named = proxies.byType.find(type);
    if (named == proxies.byType.end()) return nullptr;
    const auto entry = named->second.find(objectName);
    return entry == named->second.end() ? nullptr : entry->second.Get();
}

::Engine::GameObject& NativeProxyUtility::CreateInactive(const std::string& objectName)
{
    ::Engine::GameObject& parent = NativeProxyParent();
    ::Engine::GameObject& object = parent.CreateChild(objectName, false);
    object.transform().SetLocalPosition(::Engine::Vector3(0, 0, 0));
    return object;
}

void NativeProxyUtility::Adopt(std::type_index type, const std::string& objectName, ::Engine::Component& proxy)
{
    // This overwrites an entry left behind by a destroyed receiver of the same type and name.
    State().byType[type][objectName] = ::Engine::Ref<::Engine::Component>(proxy);
}

void NativeProxyUtility::Remove(std::type_index type, const std::string& objectName)
{
    Proxies& proxies = State();
    const auto named = proxies.byType.find(type);
    if (named == proxies.byType.end()) return;
    const auto entry = named->second.find(objectName);
    if (entry == named->second.end()) return;
    ::Engine::Component* proxy = entry->second.Get();
    // The pointer is read before this because erasing destroys the Ref. Destroying the game object
    // then takes any additional components with it.
    named->second.erase(entry);
    if (proxy != nullptr) ::Engine::Destroy(proxy->gameObject());
}

}  // namespace Halvern::Native
