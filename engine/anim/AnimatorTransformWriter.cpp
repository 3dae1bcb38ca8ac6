/*
 * Copies the animator's sampled curve values onto transforms once per frame. LateUpdate walks the
 * clips playing on each layer, lets Parse pick out the curves that name a transform axis, and
 * collects the values in one pose per target. Only after all curves are read does it write the
 * poses back, and only the channels that a curve touched.
 */
#include "engine/anim/AnimatorTransformWriter.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"

namespace Engine {

namespace {

// In the order of `Pose::channels`.
enum class Channel { LocalPosition = 0, LocalEulerAngles = 1, LocalScale = 2 };

struct Property {
    Channel channel;
    int axis;  // 0 x, 1 y, 2 z
};

// Accepts a known prefix plus exactly one axis letter: "localPosition.y" is the 14-character
// prefix and 'y', which gives axis 'y' - 'x' = 1. Other names give no value.
std::optional<Property> Parse(std::string_view propertyName)
{
    static constexpr std::array<std::pair<std::string_view, Channel>, 3> kChannels{{
        {"localPosition.", Channel::LocalPosition},
        {"localEulerAngles.", Channel::LocalEulerAngles},
        {"localScale.", Channel::LocalScale},
    }};
    for (const auto& [prefix, channel] : kChannels) {
        if (propertyName.size() != prefix.size() + 1 || !propertyName.starts_with(prefix)) continue;
        const char axis = propertyName.back();
        if (axis >= 'x' && axis <= 'z') return Property{channel, axis - 'x'};
    }
    return std::nullopt;
}

float& Axis(Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

bool AnimatorTransformWriter::IsTransformProperty(std::string_view propertyName)
{
    return Parse(propertyName).has_value();
}

void AnimatorTransformWriter::LateUpdate()
{
    const Animator* animator = GetComponent<Animator>();
    // Without an active, enabled animator the transforms keep what they have.
    if (animator == nullptr || !animator->isActiveAndEnabled()) return;
    // Each transform is read once and written once, so several curves of one rotation compose from one pose.
    struct Pose {
        Transform* target;
        std::array<Vector3, 3> channels;  // by `Channel`
        std::array<bool, 3> animated{};
    };
    std::vector<Pose> poses;
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
        for (const AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(layer)) {
            for (const AnimationClip::CurveBinding& binding : info.clip->curves()) {
                const std::optional<Property> property = Parse(binding.propertyName);
                if (!property) continue;
                Transform* target = binding.path.empty() ? &transform() : transform().Find(binding.path);
                // Sampled by path and property, not by clip, so a curve met again in another layer
                // or fading clip asks for the same blended value and just rewrites it.
                const std::optional<float> value = animator->SampleProperty(binding.path, binding.propertyName);
                if (target == nullptr || !value) continue;
                auto pose =
                    std::find_if(poses.begin(), poses.end(), [target](const Pose& p) { return p.target == target; });
                if (pose == poses.end()) {
                    // Starts from the transform's present values, so an axis without a curve is
                    // written back unchanged beside its animated neighbours.
                    poses.push_back(
                        {target, {target->localPosition(), target->localEulerAngles(), target->localScale()}});
                    pose = std::prev(poses.end());
                }
                const auto channel = static_cast<std::size_t>(property->channel);
                Axis(pose->channels[channel], property->axis) = *value;
                pose->animated[channel] = true;
            }
        }
    }
    for (const Pose& pose : poses) {
        // The indices follow Channel: 0 position, 1 Euler angles, 2 scale.
        if (pose.animated[0]) pose.target->SetLocalPosition(pose.channels[0]);
        if (pose.animated[1]) pose.target->SetLocalEulerAngles(pose.channels[1]);
        if (pose.animated[2]) pose.target->SetLocalScale(pose.channels[2]);
    }
}

}  // namespace Engine
