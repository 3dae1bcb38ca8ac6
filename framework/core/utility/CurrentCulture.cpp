#include "framework/core/utility/CurrentCulture.h"

#include <mutex>
#include <utility>

namespace Halvern::Utility {

namespace {

struct CultureState {
    std::mutex mutex;
    std::string name;  // "" until the localization service picks a language
};

// Built on first use, so a culture read during static initialisation finds it ready.
CultureState& State()
{
    static CultureState state;
    return state;
}

}  // namespace

std::string CurrentCulture::Name()
{
    CultureState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.name;
}

void CurrentCulture::Set(std::string name)
{
    CultureState& state = State();
    const std::lock_guard lock(state.mutex);
    state.name = std::move(name);
}

}  // namespace Halvern::Utility
