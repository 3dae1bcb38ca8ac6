/*
 * Routes each log call through an immutable list of outputs, and rebuilds that list when a
 * configuration is added, removed or replaced. The writing methods load the current list and hand
 * it to `Dispatch`, which tests each entry with `Passes` and builds the text only for entries that
 * pass. The configuration methods go through `Change`, which copies the list under a lock, edits
 * the copy with `RemoveFrom` and then `AddTo`, and stores it in one step. `Process` turns a
 * configuration into a list entry, and `UpdateDefault` must follow each edit because the short
 * queries test only the default entry.
 */
#include "framework/core/logging/Logger.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "framework/core/logging/CallSite.h"
#include "framework/core/logging/DefaultOutputConfig.h"
#include "framework/core/logging/EngineConsoleOutput.h"
#include "framework/core/logging/LoggerOutputInitializer.h"
#include "framework/core/logging/internal/Diagnostics.h"
#include "framework/core/logging/internal/LoggerConstruction.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern::FilteredLogger {

namespace {

constexpr std::string_view kAlreadyLoaded = "You are trying to load already loaded config.";

// Depth of a dotted category, used to sort filters: "Halvern.Assets.Cache" has two dots and gives
// 3. An empty string gives 1.
std::size_t PartCount(const std::string& category)
{
    return static_cast<std::size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

}  // namespace

/// One published list: the active outputs and the default one. Never changed once published.
struct Logger::State {
    std::vector<std::shared_ptr<const OutputConfiguration>> outputs;
    // Null in the first list, which makes the short `CanDisplayLog` forms return true;
    // `UpdateDefault` fills it on each successful add or remove.
    std::shared_ptr<const OutputConfiguration> defaultOutput;
};

/// The categories of one call: derived from the call site at most once, and only when an output with category
/// filters has passed the severity test.
class Logger::CallCategories {
public:
    CallCategories(const char* callSite, bool autogenerate) : callSite(callSite), autogenerate(autogenerate) {}

    /// Return the call's categories, or null when there are none to match.
    const std::vector<std::string>* Get()
    {
        if (!autogenerate || callSite == nullptr) return nullptr;
        if (!derived) {
            // Set before parsing, so a call site that yields no categories is not parsed again for
            // the next output.
            derived = true;
            if (std::optional<CallSite> site = CallSite::Parse(callSite)) {
                const std::string typeName = site->TypeFullName();
                if (typeName != kLogClassName && typeName != kLoggerClassName) categories = site->Categories();
            }
        }
        // Empty becomes null, which `Passes` takes as "nothing to match" and lets through the
        // category filters.
        return categories.empty() ? nullptr : &categories;
    }

private:
    // Borrowed, not copied: this object lives on `Dispatch`'s stack, within the call that supplied
    // the text.
    const char* callSite;
    bool autogenerate;
    bool derived = false;
    std::vector<std::string> categories;
};

Logger::Logger()
{
    const internal::LoggerConstruction building;  // the registry and the loaders may log while we build
    Start(LoggerOutputInitializer::FindLoaders());
}

Logger::Logger(std::vector<std::shared_ptr<ILoggerOutputConfigLoader>> loaders)
{
    const internal::LoggerConstruction building;
    Start(std::move(loaders));
}

// Defined here because the header only forward-declares `LoggerOutputInitializer`, and destroying
// the `unique_ptr` needs the complete type.
Logger::~Logger() = default;

void Logger::Start(std::vector<std::shared_ptr<ILoggerOutputConfigLoader>> loaders)
{
    // The built-in output is made directly, not through the registry: the logger must be able to write even when
    // nothing is registered.
    auto builtIn = std::make_shared<OutputConfiguration>();
    builtIn->config = std::make_shared<DefaultOutputConfig>();
    builtIn->output = std::make_shared<EngineConsoleOutput>();
    // Recorded so that `Process` can match it: a configuration naming the same type shares this
    // output while the built-in entry is listed.
    builtIn->outputType = builtIn->config->OutputProviderType();
    builtIn->typeFilter = builtIn->config->TypeFilter();
    builtIn->disablesBuiltInOutput = builtIn->config->DisableBuiltInOutput();
    builtInOutputConfiguration = builtIn;
    // The first list must be stored before the initializer is made, because the initializer
    // receives this logger and the loaders' configurations are added to an existing list.
    state.Store(std::make_shared<const State>(State{{builtInOutputConfiguration}, nullptr}));
    initializer = std::make_unique<LoggerOutputInitializer>(*this, std::move(loaders));
}

/* WRITING */

void Logger::Log(std::string_view message, Priority priority, Severity severity, const Engine::Object* context,
                 const char* callSite) const
{
    // The pointer returned by `Load` is a temporary that lives until the end of this statement, so
    // the list stays alive through `Dispatch` even if another thread replaces it meanwhile.
    Dispatch(*state.Load(), severity, priority, context, callSite, LogMessage::OfText(message));
}

void Logger::Log(const MessageBuilder& messageBuilder, Priority priority, Severity severity,
                 const Engine::Object* context, const char* callSite) const
{
    Dispatch(*state.Load(), severity, priority, context, callSite, LogMessage::OfBuilder(messageBuilder));
}

void Logger::LogFormat(const LogMessage& message, Priority priority, Severity severity, const Engine::Object* context,
                       const char* callSite) const
{
    Dispatch(*state.Load(), severity, priority, context, callSite, message);
}

void Logger::Write(Severity severity, Priority priority, const Engine::Object* context, const char* callSite,
                   const LogMessage& message)
{
    Dispatch(*state.Load(), severity, priority, context, callSite, message);
}

void Logger::Dispatch(const State& list, Severity severity, Priority priority, const Engine::Object* context,
                      const char* callSite, const LogMessage& message) const noexcept
{
    // The flag is read once, so all outputs of one call see the same setting. Nothing is parsed
    // yet; `Passes` triggers that when it needs categories.
    CallCategories categories(callSite, autogenerateCategories.load());
    for (const auto& outputConfiguration : list.outputs) {
        try {
            // Inside the `try` because deriving categories allocates and may throw; such an error
            // then costs only this output its line.
            if (!Passes(*outputConfiguration, priority, severity, &categories)) continue;
            const std::string text = message.Text();  // once per output that passes: never for none
            if (context != nullptr) {
                outputConfiguration->output->Log(text, priority, severity, context);
            } else {
                outputConfiguration->output->Log(text, priority, severity);
            }
        } catch (...) {  // one failing output must not silence the others, nor reach the caller
            Engine::Debug::LogError("Log output failed: " + internal::ErrorText(std::current_exception()));
        }
    }
}

// Tests severity first, then category filters. Null `categories`, or a call that has none, skips
// the category filters, so priority is compared only within a filter that matches.
bool Logger::Passes(const OutputConfiguration& outputConfiguration, Priority priority, Severity severity,
                    CallCategories* categories) const
{
    if (!Overlaps(severity, outputConfiguration.typeFilter)) return false;
    if (outputConfiguration.sortedCategories.empty()) return true;
    const std::vector<std::string>* callCategories = categories != nullptr ? categories->Get() : nullptr;
    if (callCategories == nullptr) return true;
    // Sorted most specific first: the first match is the method's filter, else the type's, else a namespace's.
    for (const CategoryConfig& category : outputConfiguration.sortedCategories) {
        if (std::find(callCategories->begin(), callCategories->end(), category.category) == callCategories->end())
            continue;
        // The first match is final. With filters "Halvern.Assets.Cache" at minimum priority 5 and
        // "Halvern" at 0, a priority 3 call from `Cache::Load` is refused by the first, and the
        // second is never consulted. The severity must overlap this filter as well as the output's
        // own.
        return Overlaps(severity, category.logTypeFilter) &&
               static_cast<std::uint32_t>(priority) >= category.minimumPriority;
    }
    // No filter names this call, so it passes: filters restrict only the categories they list.
    return true;
}

/* CONFIGURATIONS */

std::shared_ptr<const OutputConfiguration> Logger::Process(const State& list,
                                                           const std::shared_ptr<ILoggerOutputConfig>& config,
                                                           PendingWarnings& warnings) const
{
    // Compares by identity, not content: two configuration objects with equal settings can both be
    // listed.
    const bool loaded = std::any_of(list.outputs.begin(), list.outputs.end(),
                                    [&](const auto& active) { return active->config == config; });
    if (loaded) {
        // Queued rather than logged, because `Change` holds its lock here and writes the warnings
        // after releasing it.
        warnings.push_back([] { return std::string(kAlreadyLoaded); });
        return nullptr;
    }

    auto made = std::make_shared<OutputConfiguration>();
    made->config = config;
    std::optional<std::vector<CategoryConfig>> categories;
    // The configuration's own code runs here and may throw. Nothing has touched the list yet, so
    // returning null leaves it as it was.
    try {
        made->outputType = config->OutputProviderType();
        made->typeFilter = config->TypeFilter();
        made->disablesBuiltInOutput = config->DisableBuiltInOutput();
        categories = config->Categories();
    } catch (...) {
        Engine::Debug::LogError("Output config '" + internal::TypeDisplayName(*config) +
                                "' could not be read and is skipped: " + internal::ErrorText(std::current_exception()));
        return nullptr;
    }
    // A bad output type can arrive with a patch: skip the configuration, keep logging to what is there.
    if (made->outputType == nullptr) {
        Engine::Debug::LogError("Output config '" + internal::TypeDisplayName(*config) +
                                "' names no output type and is skipped.");
        return nullptr;
    }
    // In a replacement the old entry has already left this list, so its output is reused only if
    // another entry still holds the same type.
    for (const auto& active : list.outputs) {
        if (active->outputType == made->outputType && active->output) {
            made->output = active->output;
            break;
        }
    }
    if (!made->output) {
        try {
            made->output = Utility::ReflectionUtility::CreateInstance<ILoggerOutput>(made->outputType);
        } catch (...) {
            Engine::Debug::LogError(
                "Output '" + made->outputType->FullName() + "' of output config '" +
                internal::TypeDisplayName(*config) +
                "' could not be created; the config is skipped: " + internal::ErrorText(std::current_exception()));
            return nullptr;
        }
        // The factory can fail by throwing or by giving null; both skip the configuration, so an
        // entry in the list has an output to call.
        if (!made->output) {
            Engine::Debug::LogError("Output '" + made->outputType->FullName() + "' of output config '" +
                                    internal::TypeDisplayName(*config) +
                                    "' could not be created; the config is skipped.");
            return nullptr;
        }
    }

    if (categories) {
        std::vector<CategoryConfig> sorted = std::move(*categories);
        // Stability matters for duplicates: equal names have equal depth, so they keep the
        // configuration's order and the loop below keeps the first. "A", "A.B", "C" sorts to
        // "A.B", "A", "C".
        std::stable_sort(sorted.begin(), sorted.end(), [](const CategoryConfig& a, const CategoryConfig& b) {
            return PartCount(a.category) > PartCount(b.category);
        });
        std::vector<std::string> duplicates;
        for (const CategoryConfig& category : sorted) {
            const bool seen =
                std::any_of(made->sortedCategories.begin(), made->sortedCategories.end(),
                            [&](const CategoryConfig& kept) { return kept.category == category.category; });
            if (!seen) {
                made->sortedCategories.push_back(category);
            } else if (std::find(duplicates.begin(), duplicates.end(), category.category) == duplicates.end()) {
                // Each name is reported once: a category given three times loses two entries but
                // appears on one line of the warning.
                duplicates.push_back(category.category);
            }
        }
        if (!duplicates.empty()) {
            // Captures copies, since the builder runs after `Process` has returned and its locals
            // are gone.
            warnings.push_back([typeName = internal::TypeDisplayName(*config), duplicates] {
                std::string text = "Output config '" + typeName + "' contains duplicate categories:\n";
                for (const std::string& name : duplicates)
                    text += name + "\n";
                text +=
                    "First found category will be used and duplicates will be removed. Remove duplicates from config "
                    "to get rid of this warning.";
                return text;
            });
        }
    }
    return made;
}

// Returns false, with the list untouched, when `Process` yields no entry.
bool Logger::AddTo(State& list, const std::shared_ptr<ILoggerOutputConfig>& config, PendingWarnings& warnings) const
{
    std::shared_ptr<const OutputConfiguration> made = Process(list, config, warnings);
    if (!made) return false;
    // Must come before the move below, which leaves `made` null. Erasing does nothing if an
    // earlier configuration already took the built-in entry out.
    if (made->disablesBuiltInOutput) std::erase(list.outputs, builtInOutputConfiguration);
    list.outputs.push_back(std::move(made));
    UpdateDefault(list);
    return true;
}

bool Logger::RemoveFrom(State& list, const std::shared_ptr<ILoggerOutputConfig>& config) const
{
    const auto found = std::find_if(list.outputs.begin(), list.outputs.end(),
                                    [&](const auto& active) { return active->config == config; });
    if (found == list.outputs.end()) return false;
    // Copied before the erase, which invalidates `found` and may destroy the entry.
    const bool disabledBuiltIn = (*found)->disablesBuiltInOutput;
    list.outputs.erase(found);
    const bool stillDisabled = std::any_of(list.outputs.begin(), list.outputs.end(),
                                           [](const auto& active) { return active->disablesBuiltInOutput; });
    const bool builtInListed =
        std::find(list.outputs.begin(), list.outputs.end(), builtInOutputConfiguration) != list.outputs.end();
    // The built-in entry returns at the end, not at its old place: removing disabling X from [X,
    // A] gives [A, built-in]. The listed check prevents a second copy, which would write each
    // message twice.
    if (disabledBuiltIn && !stillDisabled && !builtInListed) list.outputs.push_back(builtInOutputConfiguration);
    UpdateDefault(list);
    return true;
}

void Logger::UpdateDefault(State& list) const
{
    // With several disabling configurations, the earliest in the list becomes the default.
    const auto disabling = std::find_if(list.outputs.begin(), list.outputs.end(),
                                        [](const auto& active) { return active->disablesBuiltInOutput; });
    list.defaultOutput = disabling != list.outputs.end() ? *disabling : builtInOutputConfiguration;
}

void Logger::Change(const std::shared_ptr<ILoggerOutputConfig>& removed,
                    const std::shared_ptr<ILoggerOutputConfig>& added)
{
    PendingWarnings warnings;
    std::shared_ptr<const State> before;
    {
        const std::lock_guard lock(changing);
        // Loaded under the lock, so that two writers cannot start from the same list and lose one
        // of the changes.
        before = state.Load();
        auto next = std::make_shared<State>(*before);
        bool changed = false;
        // Removal comes first, so that replacing a configuration with itself is not refused by
        // `Process` as already loaded, and its settings are read again.
        if (removed) changed = RemoveFrom(*next, removed);
        // `AddTo` stands on the left of `||` so that it runs even after a successful removal. If
        // the addition then fails, `changed` stays true and the removal is still published.
        if (added) changed = AddTo(*next, added, warnings) || changed;
        if (changed) state.Store(std::move(next));
    }
    // Written through the list as it was, as if logged while the change was being made; outside the lock, so an
    // output that changes the configuration cannot deadlock.
    for (const MessageBuilder& warning : warnings)
        Dispatch(*before, Severity::Warning, kDefaultPriority, nullptr, nullptr, LogMessage::OfBuilder(warning));
}

void Logger::AddConfig(const std::shared_ptr<ILoggerOutputConfig>& config)
{
    Change(nullptr, config);
}

void Logger::RemoveConfig(const std::shared_ptr<ILoggerOutputConfig>& config)
{
    Change(config, nullptr);
}

void Logger::ReplaceConfig(const std::shared_ptr<ILoggerOutputConfig>& oldConfig,
                           const std::shared_ptr<ILoggerOutputConfig>& newConfig)
{
    Change(oldConfig, newConfig);
}

/* QUERIES */

bool Logger::CanDisplayLog(Severity severity) const
{
    return CanDisplayLog(kDefaultPriority, severity);
}

bool Logger::CanDisplayLog(Priority priority, Severity severity) const
{
    // The temporary list outlives the call, which keeps the raw pointer valid until the result is
    // known.
    return CanDisplayLog(state.Load()->defaultOutput.get(), priority, severity);
}

bool Logger::CanDisplayLog(const OutputConfiguration* outputConfiguration, Severity severity) const
{
    return CanDisplayLog(outputConfiguration, kDefaultPriority, severity);
}

bool Logger::CanDisplayLog(const OutputConfiguration* outputConfiguration, Priority priority, Severity severity) const
{
    if (outputConfiguration == nullptr) return true;
    // No categories are passed, so the severity filter alone decides and the priority has no
    // effect on the answer.
    return Passes(*outputConfiguration, priority, severity, nullptr);
}

std::shared_ptr<const OutputConfiguration> Logger::DefaultOutputConfiguration() const
{
    // Shares ownership, so the caller's configuration stays valid after the list is replaced.
    return state.Load()->defaultOutput;
}

std::vector<std::shared_ptr<const OutputConfiguration>> Logger::OutputConfigurations() const
{
    // Copies the vector: a caller can iterate over it while the list changes, but does not see
    // later changes.
    return state.Load()->outputs;
}

}  // namespace Halvern::FilteredLogger
