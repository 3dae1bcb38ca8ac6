#pragma once

namespace Engine {

class RectTransform;

/// Runs layout passes: every enabled layout group and content size fitter of the loaded scenes is rebuilt once
/// per frame before drawing, from the top of each chain of nested groups, so the layout always reflects the frame's
/// children (added, removed, activated, deactivated, reordered) and values. A pass asks each element for its
/// horizontal sizes bottom-up, sets x top-down, then does the same for y, as the original does.
class LayoutRebuilder {
public:
    /// Rebuild the layout below `layoutRoot` now (its own controllers included), e.g. to read positions in the
    /// same frame a list was filled.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    /// Make sure the layout containing `rect` is rebuilt before the next drawing; since every layout is rebuilt
    /// once per frame, this only makes sure the frame's UI pass is attached.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Rebuild every layout root of the loaded scenes now (the frame's UI pass calls it).
    static void RebuildAll();
};

}  // namespace Engine
