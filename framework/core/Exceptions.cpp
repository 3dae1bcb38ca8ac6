#include "framework/core/Exceptions.h"

#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "framework/core/PropertyTree.h"

namespace Halvern {

namespace {

constexpr std::string_view kThrowExceptionsPropertyPath = "throwExceptions";

// Invariant lower-casing can only produce "true" from an ASCII spelling of it, so an ASCII comparison is exact.
bool IsTrueText(std::string_view value)
{
    constexpr std::string_view kTrue = "true";
    if (value.size() != kTrue.size()) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kTrue[i]) return false;
    }
    return true;
}

}  // namespace

/// The diagnostics value being followed and the handler subscribed to it.
struct Exceptions::Subscription {
    std::shared_ptr<SmartProperty<std::string>> property;
    Engine::Delegate<const std::string&> handler;
};

std::shared_ptr<Exceptions::Subscription> Exceptions::subscription;

void Exceptions::Initialize(PropertyTree* diagnostics)
{
    Deinitialize();
    if (diagnostics == nullptr) {  // nothing to follow: on for good
        Apply("true");
        return;
    }
    // A missing value is added holding the default, so that a later patch of it is followed as well.
    std::shared_ptr<SmartProperty<std::string>> property = diagnostics->GetProperty(kThrowExceptionsPropertyPath);
    if (!property && !diagnostics->ContainsPropertyTreeKey(kThrowExceptionsPropertyPath)) {
        property = diagnostics->AddProperty(std::string(kThrowExceptionsPropertyPath), "true");
    }
    if (!property) {  // the key names a sub-tree: no value to follow
        Apply("true");
        return;
    }
    auto handler = Engine::MakeDelegate<const std::string&>([](const std::string& value) { Apply(value); });
    property->ValueChanged.Add(handler);
    subscription = std::make_shared<Subscription>(Subscription{property, handler});
    Apply(property->Value());
}

void Exceptions::Deinitialize()
{
    if (!subscription) return;
    subscription->property->ValueChanged.Remove(subscription->handler);
    subscription.reset();
}

void Exceptions::Apply(const std::string& value)
{
    throwExceptions.store(IsTrueText(value));
}

void Exceptions::Report(const std::exception& error)
{
    try {
        WouldThrow.Raise(error);
    } catch (const std::exception& thrown) {  // a handler must not turn a report into a crash
        Engine::Debug::LogException(thrown);
    }
    Engine::Debug::LogError(std::string("Exception has not been thrown! ") + error.what());
}

}  // namespace Halvern
