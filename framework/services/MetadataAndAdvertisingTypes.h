#pragma once

namespace Halvern {

class TypeRegistrar;

/// Register the application metadata, advertising-identifier and privacy-popup types (services, their
/// interfaces, configuration nodes and the two consent views) with halvern_services' registrar. Called from
/// `RegisterFrameworkServicesTypes`.
void RegisterMetadataAndAdvertisingTypes(TypeRegistrar& types);

}  // namespace Halvern
