#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::Privacy {

/// Register the consent service's types: the consent enumerations, the view and store interfaces, the "consent"
/// node, the two stores and the service with its start declarations. Called from the module's registration,
/// after `IConsentService` and before the views that implement `IConsentView`.
void RegisterConsentTypes(TypeRegistrar& types);

}  // namespace Halvern::Privacy
