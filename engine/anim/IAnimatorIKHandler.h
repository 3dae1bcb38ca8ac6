#pragma once

namespace Engine {

/// A behaviour that aims parts of its character once per animator step (the original's inverse-kinematics pass):
/// implement it beside `Behaviour` on the animator's object. Called only while the behaviour is enabled, for every
/// layer whose `iKPass` is on, after that layer has stepped; set the aim with `Animator::SetLookAtWeight` and
/// `SetLookAtPosition`.
class IAnimatorIKHandler {
public:
    virtual ~IAnimatorIKHandler() = default;

    /// Handle the inverse-kinematics pass of layer `layerIndex`.
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

}  // namespace Engine
