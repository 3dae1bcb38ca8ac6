#pragma once

#include <string>

namespace Halvern::Bench {

/// The JSON documents the text benchmarks read and write, generated from fixed seeds so every run and every
/// library measures the same bytes. Each is made once, on first use.
class JsonDocuments {
public:
    JsonDocuments() = delete;

    /// About 1 MB shaped like a configuration: nested objects under many keys, arrays, numbers, booleans, null
    /// and strings with escapes and non-ASCII text.
    [[nodiscard]] static const std::string& Config();
    /// About 800 KB: an array of many small objects whose strings are mostly non-ASCII, with escapes.
    [[nodiscard]] static const std::string& SmallObjects();
    /// About 10 MB: an array of numbers, doubles in their shortest round-trip text and integers.
    [[nodiscard]] static const std::string& Numbers();
};

}  // namespace Halvern::Bench
