/*
 * Holds one constant table of names and version texts and hands it out by reference; the core
 * start in `LxSDK` writes each row as a crash-report key and its value.
 */
#include "monetization/publisher_sdk/LxCoreModules.h"

namespace Lx {

const std::vector<LxCoreModules::Module>& LxCoreModules::Modules()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference and loop over it without copying. The first text of a row serves as a key, so
    // names need to stay distinct. The last three rows describe the application rather than a
    // module.
    static const std::vector<Module> modules = {
        {"logger", "3.0.0.1/beta"},
        {"core_main", "3.4.2.0/beta"},
        {"core_json_serializer", "0.17.4.0/beta"},
        {"core_engine", "4.5.4.0/beta"},
        {"data_interface", "0.7.0.0/beta"},
        {"core_modules_facade", "0.86.1.0/beta"},
        {"core_logger_configurator", "2.0.4.0/beta"},
        {"core_engine_host", "0.16.7.1/beta"},
        {"core_assets", "0.7.8.0/beta"},
        {"build_defines", "3.0.1.1/beta"},
        {"consent_interface", "2.0.0.0/beta"},
        {"core_native_utilities", "0.4.0.1/beta"},
        {"core_android_build_tools", "1.9.22.0/beta"},
        {"decoreator_cross_promotion", "1.5.14.0/beta"},
        {"skadnetwork_support", "1.0.0.29/beta"},
        {"consent", "2.0.4.0/beta"},
        {"pptos_consent_native", "3.0.12.0/beta"},
        {"core_android_main_activity", "1.5.0.0/beta"},
        {"cross_promo_tovix", "2.0.5.0/beta"},
        {"plugins_interface", "0.33.0.0/beta"},
        {"idfa_consent_native", "3.0.13.0/beta"},
        {"core_localization", "2.1.12.0/beta"},
        {"application_metadata_interface", "1.0.1.0/beta"},
        {"application_metadata", "1.0.9.0/beta"},
        {"apple_build_tools", "1.3.21.0/beta"},
        {"firebase_sdk", "1.0.13.0/beta"},
        {"firebase_remote_config", "1.0.13.1/beta"},
        {"firebase_crashlytics", "1.0.1.0/beta"},
        {"advertising_id", "1.0.2.0/beta"},
        {"Bundle Version", "2.2"},
        {"Product Name", "Gildmoor"},
        {"Application Identifier", "com.drosk.Gildmoor"},
    };
    return modules;
}

}  // namespace Lx
