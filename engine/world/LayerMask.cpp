/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. Lookups
 * scan the table in index order and masks are built from those lookups, so renaming a layer leaves
 * masks computed earlier unchanged. The first accepted rename while the engine runs also registers
 * the callback that restores the built-in table at shutdown.
 */
#include "engine/world/LayerMask.h"

#include <array>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Engine {

namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names BuiltInNames()
{
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

bool IsBuiltIn(int layer)
{
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

struct Table {
    Names names = BuiltInNames();
    bool resetRegistered = false;
};

Table& State()
{
    static Table table;
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const Names& names = State().names;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= kLayerCount) return {};
    return State().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    // Unsigned, so that layer 31 can be shifted into the top bit. "Default" and "UI" give 1 | 32 =
    // 33.
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    if (IsBuiltIn(layer)) {
        Debug::LogError("SetLayerName: layer " + std::to_string(layer) + " is a built-in layer and keeps its name");
        return;
    }
    Table& table = State();
    // The names are project settings of one run: the next engine starts from the built-in table.
    if (!table.resetRegistered && IsRunning()) {
        // The flag sits inside the table, so the reset clears it too and the next run registers
        // its own callback.
        table.resetRegistered = true;
        OnShutdown([] { State() = Table{}; });
    }
    table.names[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace Engine
