/*
 * Points `Resources` at a temporary folder and later restores the root it found, so nested
 * instances must end in reverse order.
 */
#include "tests/support/TestContent.h"

#include <fstream>

#include "engine/Resources.h"

namespace Engine {

TestContent::TestContent() : previousRoot(Resources::ContentRoot())
{
    Resources::SetContentRoot(folder.Path());
}

TestContent::~TestContent()
{
    // Runs before `folder` is destroyed, so the root never names a deleted folder.
    Resources::SetContentRoot(previousRoot);
}

void TestContent::Write(const std::filesystem::path& relativePath, std::string_view text) const
{
    const std::filesystem::path file = folder.Path() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Engine
