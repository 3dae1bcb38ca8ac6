#pragma once

#include <filesystem>
#include <string_view>

#include "tests/support/TempDir.h"

namespace Engine {

/// A content root of a test's own: a temporary folder that `Resources` reads from while this object lives; the
/// previous root returns when it goes. Declare it before the test's engine, so the engine stops first.
class TestContent {
public:
    TestContent();
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;
    ~TestContent();

    /// Write `text` byte for byte to the file at `relativePath` (folders made as needed).
    void Write(const std::filesystem::path& relativePath, std::string_view text) const;
    /// Return the folder's absolute path.
    [[nodiscard]] const std::filesystem::path& Path() const { return folder.Path(); }

private:
    TempDir folder;
    std::filesystem::path previousRoot;
};

}  // namespace Engine
