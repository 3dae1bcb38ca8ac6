/*
 * Writes bundle files into a temporary folder and loads them through the asynchronous call, to
 * check which bytes become a bundle and how long its name stays taken. The fixture's Write and
 * Load helpers carry every load: a file is put on disk, the request is started, and frames are
 * stepped until it reports done. A load that fails still finishes, with a null bundle. The last
 * test checks the encoder alone, which needs neither engine nor folder.
 */
#include "engine/bundles/AssetBundle.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bundles/AssetBundleCreateRequest.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::AssetBundle;

class AssetBundleTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const auto path = folder.Path() / name;
        Engine::Put(path, bytes);
        return path.string();
    }

    // Start loading and step frames until the load is done: the read runs on a worker thread.
    std::shared_ptr<Engine::AssetBundleCreateRequest> Load(const std::string& path)
    {
        auto load = AssetBundle::LoadFromFileAsync(path);
        EXPECT_FALSE(load->isDone());  // never within the call
        EXPECT_TRUE(engine.RunUntilWorkers([&] { return load->isDone(); }));
        return load;
    }

    // GoogleTest builds a new fixture for each test, and the checks on the list of loaded bundles
    // count on starting with none.
    Engine::TestEngine engine;
    Engine::TempDir folder;
};

TEST_F(AssetBundleTest, LoadsIntoTheRegistryUntilUnloaded)
{
    // A line break inside one asset and no bytes in the other show that contents are measured by
    // their count, not split by lines.
    const auto bytes = AssetBundle::Encode("cards", {{"back", "png bytes\nwith a line"}, {"empty", ""}});
    ASSERT_TRUE(bytes.has_value());
    auto load = Load(Write("cards.bundle", *bytes));

    const auto bundle = load->assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(bundle->name(), "cards");
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"back", "empty"}));
    EXPECT_EQ(bundle->LoadAsset("back"), "png bytes\nwith a line");
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<std::shared_ptr<AssetBundle>>{bundle});

    // A second bundle of a loaded name does not load.
    EXPECT_EQ(Load(Write("again.bundle", *bytes))->assetBundle(), nullptr);

    // Unloading frees the name at once, so the same bytes load again below, while the pointer held
    // here can still read its assets.
    bundle->Unload(false);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(bundle->LoadAsset("back"), "png bytes\nwith a line");  // kept: its objects were not unloaded
    EXPECT_NE(Load(Write("again.bundle", *bytes))->assetBundle(), nullptr);
}

struct BadBundle {
    const char* name;
    std::string bytes;
};

class BadBundleTest : public AssetBundleTest, public testing::WithParamInterface<BadBundle> {};

TEST_P(BadBundleTest, DoesNotLoad)
{
    EXPECT_EQ(Load(Write("bad.bundle", GetParam().bytes))->assetBundle(), nullptr);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// A valid start shared by several rows, so that each of them fails only for what follows it.
const std::string kHead = "cardhaul-bundle 1\nname cards\n";

// An asset line gives a name and a byte count, then come that many bytes and a line break. In
// CountShort the count is 1 but two bytes follow, so a y stands where the line break belongs.
INSTANTIATE_TEST_SUITE_P(Table, BadBundleTest,
                         testing::Values(BadBundle{"Empty", ""},
                                         BadBundle{"OtherMagic", "cardhaul-bundle 2\nname cards\nend\n"},
                                         BadBundle{"NoEnd", kHead + "asset a 1\nx\n"},
                                         BadBundle{"CountBeyondTheFile", kHead + "asset a 999999999999\nx\nend\n"},
                                         BadBundle{"CountShort", kHead + "asset a 1\nxy\nend\n"},
                                         BadBundle{"DuplicateAsset", kHead + "asset a 1\nx\nasset a 1\ny\nend\n"},
                                         BadBundle{"NameWithSpace", "cardhaul-bundle 1\nname a b\nend\n"},
                                         BadBundle{"TrailingBytes", kHead + "end\nmore"},
                                         BadBundle{"Code", "#!/bin/sh\nrm -rf /\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetBundleTest, AMissingFileDoesNotLoad)
{
    // The path is never written, so the request has to finish with no bundle instead of staying
    // pending.
    EXPECT_EQ(Load((folder.Path() / "missing.bundle").string())->assetBundle(), nullptr);
}

TEST(AssetBundleEncodeTest, RefusesNamesTheFormatCannotHold)
{
    EXPECT_FALSE(AssetBundle::Encode("a b", {}).has_value());
    EXPECT_FALSE(AssetBundle::Encode("cards", {{"x", "1"}, {"x", "2"}}).has_value());
    // One character over the limit is enough to be refused.
    EXPECT_FALSE(AssetBundle::Encode(std::string(AssetBundle::kMaxNameLength + 1, 'a'), {}).has_value());
}

}  // namespace
