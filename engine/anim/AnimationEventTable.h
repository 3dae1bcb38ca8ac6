#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace Engine {

/// The methods of a behaviour type that animation events may call, by name: the dispatch behind
/// `IAnimationEventReceiver::OnAnimationEvent`. A method takes no argument, or the event's int, float or text
/// argument, or the whole event. Keep one table per type as a function-local `static const`:
///
/// ```cpp
/// bool UIBaseScreen::OnAnimationEvent(const Engine::AnimationEvent& animationEvent)
/// {
///     static const Engine::AnimationEventTable<UIBaseScreen> table{
///         {"OnShowAnimationFinished", &UIBaseScreen::OnShowAnimationFinished},
///         {"OnHideAnimationFinished", &UIBaseScreen::OnHideAnimationFinished},
///     };
///     return table.Dispatch(*this, animationEvent);
/// }
/// ```
///
/// Virtual methods dispatch as usual, so a subclass that overrides one needs no table entry of its own; a
/// subclass with more events keeps its own table and falls back to the base's `OnAnimationEvent`.
template <class T>
class AnimationEventTable {
public:
    /// A method of T that an event may call.
    using Method = std::variant<void (T::*)(), void (T::*)(int), void (T::*)(float), void (T::*)(const std::string&),
                                void (T::*)(const AnimationEvent&)>;
    /// One entry: the event's function name and the method.
    struct Entry {
        std::string_view name;  ///< Must outlive the table (a literal).
        Method method;          ///< The method called.
    };

    AnimationEventTable(std::initializer_list<Entry> entries) : entries(entries) {}

    /// Call the method named by the event on `receiver` and return true, or return false when none has the name.
    bool Dispatch(T& receiver, const AnimationEvent& animationEvent) const
    {
        for (const Entry& entry : entries) {
            if (entry.name != animationEvent.functionName) continue;
            std::visit(
                [&](auto method) {
                    using M = decltype(method);
                    if constexpr (std::is_same_v<M, void (T::*)()>) {
                        (receiver.*method)();
                    } else if constexpr (std::is_same_v<M, void (T::*)(int)>) {
                        (receiver.*method)(animationEvent.intParameter);
                    } else if constexpr (std::is_same_v<M, void (T::*)(float)>) {
                        (receiver.*method)(animationEvent.floatParameter);
                    } else if constexpr (std::is_same_v<M, void (T::*)(const std::string&)>) {
                        (receiver.*method)(animationEvent.stringParameter);
                    } else {
                        (receiver.*method)(animationEvent);
                    }
                },
                entry.method);
            return true;
        }
        return false;
    }

private:
    std::vector<Entry> entries;
};

}  // namespace Engine
