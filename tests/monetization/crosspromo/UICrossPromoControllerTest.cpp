/*
 * Checks the shop's cross-promotion square from its creation to its last creative, with a recorded
 * game and a real service over test doubles. A test sets the game's facts, usually feeds the
 * service through Serve, then calls Make, which wires the controller and runs its creation. After
 * that it calls the controller or raises the shop event, and compares the object's active state,
 * the current ad and the exact list of analytics events. Since whole lists are compared, an extra
 * or repeated event fails a test as surely as a missing one.
 */
#include "monetization/crosspromo/UICrossPromoController.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "engine/world/RenderTexture.h"
#include "monetization/crosspromo/EmbeddedSquare.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/SquareTestService.h"
#include "tests/support/Files.h"

namespace {

using Halvern::CrossPromo::UICrossPromoController;
using Strings = std::vector<std::string>;

// The literal is split because a hex escape takes in every hex digit that follows, and the next
// letter, "f", is one. It starts with zero bytes, so its length has to be given when it is copied:
// 4 bytes and then 8 make 12.
constexpr const char* kMp4 =
    "\0\0\0\x18"
    "ftypisom";

/// The game as a test sets it: review mode, the publisher SDK's start, the shop screen's state and a table of remote
/// values; the analytics events are recorded as "<name> <key>=<value> ..." (keys in order).
class RecordingShopGame final : public Halvern::CrossPromo::IShopSquareGame {
public:
    [[nodiscard]] bool ReviewMode() const override { return reviewMode; }
    [[nodiscard]] bool AdsInitializationStarted() const override { return adsStarted; }
    [[nodiscard]] bool ShopScreenActive() const override { return shopActive; }
    // Only the exact texts "true" and "false" count; an absent key or any other text gives the
    // caller's default. The cases below without a remote value report tovix_active=True, so the
    // controller's default for that key is true.
    [[nodiscard]] bool GetRemoteSwitch(const std::string& key, bool defaultValue) const override
    {
        const auto found = remote.find(key);
        if (found == remote.end()) return defaultValue;
        if (found->second == "true") return true;
        if (found->second == "false") return false;
        return defaultValue;
    }
    // Appends each parameter to the name, so one parameter `platform` with the value "Android"
    // gives "cross_promo_attempt platform=Android". Each value must hold a string: std::get throws
    // for any other alternative.
    void TrackEvent(const std::string& name, const Halvern::Firebase::AnalyticsParameters& parameters) override
    {
        std::string line = name;
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + std::get<std::string>(value);
        events.push_back(line);
    }
    [[nodiscard]] Engine::Event<>& ShopShown() override { return shopShown; }

    bool reviewMode = false;
    bool adsStarted = true;
    bool shopActive = true;
    std::map<std::string, std::string> remote;
    Strings events;
    Engine::Event<> shopShown;
};

class UICrossPromoControllerTest : public CrossPromoTests::CrossPromoTest {
protected:
    UICrossPromoControllerTest() { WriteConfig(R"({"waterfallsSource":"Tests.SquareSource"})"); }

    /// Make the controller on an active object, wired to the doubles, and run its creation.
    void Make()
    {
        // These fields must be set before the step, since the controller's creation runs in it and
        // uses them; a controller without a game disables itself there.
        controller.game = game;
        controller.adSquare = image;
        controller.findService = [this] { return service.Shared(); };
        engine.Step(0.1);
    }

    /// Start the service with a ready creative of each package.
    void Serve(const Strings& packages)
    {
        service.Start();
        std::vector<CrossPromoTests::SquareTestService::Creative> creatives;
        for (const std::string& package : packages) {
            const std::string path = (engine.DataFolder() / (package + ".mp4")).string();
            Engine::Put(path, std::string(kMp4, 12));
            creatives.push_back({package, path});
        }
        service.Deliver(creatives);
    }

    // The order of declaration matters: the square object must exist before the image and the
    // controller are added to it, and both references are bound to components of that object. The
    // engine comes from the base class, so it is already there.
    CrossPromoTests::SquareTestService service;
    std::shared_ptr<RecordingShopGame> game = std::make_shared<RecordingShopGame>();
    Engine::GameObject& square = engine.CreateObject("CrossPromoSquare");
    Engine::RawImage& image = square.AddComponent<Engine::RawImage>();
    UICrossPromoController& controller = square.AddComponent<UICrossPromoController>();
};

// Creation subscribes to the shop event once and makes a 512 by 512 target without depth or
// multisampling. Four bytes a pixel give 512 * 512 * 4 = 1,048,576 bytes, and the image must show
// that very texture, not a copy.
TEST_F(UICrossPromoControllerTest, CreationPublishesMakesTheTargetAndHides)
{
    Make();
    EXPECT_TRUE(UICrossPromoController::instance.Is(&controller));
    EXPECT_FALSE(square.activeSelf());
    EXPECT_EQ(game->shopShown.HandlerCount(), 1u);
    const std::shared_ptr<Engine::RenderTexture>& texture = controller.RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(image.texture, texture);
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 512);
    EXPECT_TRUE(texture->IsCreated());
    const Engine::RenderTextureDescriptor& made = texture->descriptor();
    EXPECT_EQ(made.depthBufferBits, 0);
    EXPECT_FALSE(made.sRGB);
    EXPECT_EQ(made.msaaSamples, 1);
    EXPECT_TRUE(made.memorylessDepth);
    EXPECT_TRUE(made.memorylessMsaa);
    EXPECT_EQ(texture->rawPixels().size(), 512u * 512u * 4u);
}

TEST_F(UICrossPromoControllerTest, InReviewModeNothingIsFollowedAndShowAdOnlyHides)
{
    game->reviewMode = true;
    Serve({"com.drosk.A"});
    Make();
    EXPECT_EQ(game->shopShown.HandlerCount(), 0u);
    // Activated by hand so that the check after ShowAd proves that the call hid the object, rather
    // than finding it hidden already.
    square.SetActive(true);
    controller.ShowAd();
    EXPECT_FALSE(square.activeSelf());
    EXPECT_EQ(controller.CurrentAd(), nullptr);
    EXPECT_EQ(game->events, Strings{});
    EXPECT_EQ(service.impressions, Strings{});

    controller.ShowObject();  // nor does the shop's object show
    EXPECT_FALSE(square.activeSelf());
    EXPECT_EQ(game->events, Strings{});
}

// One way for an ask to fail. `creative` matters only when `initialized` is true, because a
// service that isn't started is given no waterfall.
struct FailCase {
    const char* name;
    bool initialized;
    bool creative;
    const char* tovixActive;  // the remote value; empty: absent
    Strings events;
};

class UICrossPromoControllerFailTest : public UICrossPromoControllerTest,
                                       public testing::WithParamInterface<FailCase> {};

TEST_P(UICrossPromoControllerFailTest, TheSquareStaysHiddenAndTheReasonIsReported)
{
    const FailCase& row = GetParam();
    if (row.initialized) Serve(row.creative ? Strings{"com.drosk.A"} : Strings{});
    // An empty text leaves the key out of the table instead of storing an empty value, so the row
    // exercises the default.
    if (*row.tovixActive != '\0') game->remote["tovix_active"] = row.tovixActive;
    Make();
    square.SetActive(true);
    controller.ShowAd();
    EXPECT_FALSE(square.activeSelf());
    EXPECT_EQ(controller.CurrentAd(), nullptr);
    EXPECT_EQ(game->events, row.events);
    // AdsShown is static and so is not tied to this fixture's controller; the check also relies on
    // a show in an earlier test not carrying over.
    EXPECT_FALSE(UICrossPromoController::AdsShown());
    EXPECT_EQ(service.impressions, Strings{});
}

// The fail event reports the fetch and the remote switch separately: a ready creative that is
// switched off gives current_ad=fetched with tovix_active=False, while an empty waterfall gives
// current_ad=null whatever the switch says. A service that was not started gets its own event in
// place of the fail event.
INSTANTIATE_TEST_SUITE_P(
    Cases, UICrossPromoControllerFailTest,
    testing::Values(
        FailCase{"SwitchedOffRemotely",
                 true,
                 true,
                 "false",
                 {"cross_promo_attempt platform=Android",
                  "cross_promo_ad_fail current_ad=fetched platform=Android review_mode=False tovix_active=False"}},
        FailCase{"NoReadyCreative",
                 true,
                 false,
                 "",
                 {"cross_promo_attempt platform=Android",
                  "cross_promo_ad_fail current_ad=null platform=Android review_mode=False tovix_active=True"}},
        FailCase{"NoCreativeAndSwitchedOff",
                 true,
                 false,
                 "false",
                 {"cross_promo_attempt platform=Android",
                  "cross_promo_ad_fail current_ad=null platform=Android review_mode=False tovix_active=False"}},
        FailCase{"ServiceNotStarted",
                 false,
                 false,
                 "",
                 {"cross_promo_attempt platform=Android", "cross_promo_core_not_initialised platform=Android"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one controller through a whole run: creative A plays, a tap moves on to B, the shop
// event shows the object again, and the end of a video with both packages blocked hides it.
TEST_F(UICrossPromoControllerTest, AFetchedSquarePlaysIntoTheTargetOnTheControllersObject)
{
    Serve({"com.drosk.A", "com.drosk.B"});
    Make();
    controller.ShowAd();
    EXPECT_TRUE(square.activeSelf());
    EXPECT_EQ(game->events,
              (Strings{"cross_promo_attempt platform=Android", "cross_promo_ad_fetched platform=Android"}));
    EXPECT_TRUE(UICrossPromoController::AdsShown());
    ASSERT_NE(controller.CurrentAd(), nullptr);
    Engine::VideoPlayer* player = square.GetComponent<Engine::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->targetTexture, controller.RenderTexture());
    // The texture gets its picture only as the engine advances, so a frame has to pass before a
    // pixel can differ from the default colour.
    engine.Step(0.1);
    EXPECT_NE(controller.RenderTexture()->GetPixel(100, 100), Engine::Color32());
    EXPECT_EQ(service.impressions, Strings{"EmbeddedSquare:default:com.drosk.A"});

    // A tap reaches the square: its click walk runs, and the next creative plays.
    Engine::PointerEventData tap;
    controller.OnPointerClick(tap);
    // The walk is still pending, as EndClick is never called here; the next creative does not wait
    // for it.
    EXPECT_EQ(service.clicks, Strings{"EmbeddedSquare:default:com.drosk.A"});
    EXPECT_EQ(controller.CurrentAd()->Info().promotedAppId, "com.drosk.B");

    // Once a square has shown in this run, the shop only shows the object again.
    square.SetActive(false);
    game->shopShown.Raise();
    EXPECT_TRUE(square.activeSelf());
    // Still the two events of the first ask, so showing the object again made no new attempt.
    EXPECT_EQ(game->events.size(), 2u);

    // Out of creatives: the square hides, and so does the object.
    service.Block("com.drosk.A");
    service.Block("com.drosk.B");
    // Raised by hand to stand for the video reaching its end, which makes the square look for
    // another creative; with both packages blocked it finds none.
    player->loopPointReached.Raise(*player);
    EXPECT_EQ(controller.CurrentAd(), nullptr);
    EXPECT_FALSE(square.activeSelf());
    controller.OnPointerClick(tap);  // no square: ignored
    EXPECT_EQ(service.clicks.size(), 1u);
}

// An inactive shop screen keeps the object hidden but does not stop the fetch: the events are
// those of a visible square, the ad stays current and the frames still reach the texture.
TEST_F(UICrossPromoControllerTest, ASquarePlayingWhileTheShopIsInactiveFillsTheTextureUnseen)
{
    game->shopActive = false;
    Serve({"com.drosk.A"});
    Make();
    controller.ShowAd();
    EXPECT_FALSE(square.activeSelf());
    EXPECT_EQ(game->events,
              (Strings{"cross_promo_attempt platform=Android", "cross_promo_ad_fetched platform=Android"}));
    engine.Step(0.1);
    EXPECT_NE(controller.RenderTexture()->GetPixel(0, 0), Engine::Color32());
    EXPECT_FALSE(square.activeSelf());
    EXPECT_NE(controller.CurrentAd(), nullptr);
}

TEST_F(UICrossPromoControllerTest, ShowObjectWithNothingToShowMakesOneAttempt)
{
    Serve({});
    Make();
    controller.ShowObject();
    EXPECT_EQ(game->events,
              (Strings{"cross_promo_attempt platform=Android",
                       "cross_promo_ad_fail current_ad=null platform=Android review_mode=False tovix_active=True"}));
    EXPECT_FALSE(square.activeSelf());
}

struct ShowObjectCase {
    const char* name;
    bool adsStarted;
    bool shown;
};

class UICrossPromoControllerShowObjectTest : public UICrossPromoControllerTest,
                                             public testing::WithParamInterface<ShowObjectCase> {};

// Both rows expect the same two events, so the SDK's start decides only whether the object shows,
// not whether an ad is fetched. With the SDK started the object shows even though the shop screen
// counts as inactive.
TEST_P(UICrossPromoControllerShowObjectTest, TheShopShownEventShowsTheObjectOnceTheSdkStarted)
{
    Serve({"com.drosk.A"});
    game->adsStarted = GetParam().adsStarted;
    game->shopActive = false;  // only the shop event may show the object
    Make();
    game->shopShown.Raise();
    EXPECT_EQ(square.activeSelf(), GetParam().shown);
    EXPECT_EQ(game->events,
              (Strings{"cross_promo_attempt platform=Android", "cross_promo_ad_fetched platform=Android"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UICrossPromoControllerShowObjectTest,
                         testing::Values(ShowObjectCase{"SdkStarted", true, true},
                                         ShowObjectCase{"SdkNotStarted", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UICrossPromoControllerTest, ANewAskHidesTheSquarePlayingFirst)
{
    Serve({"com.drosk.A", "com.drosk.B"});
    Make();
    controller.ShowAd();
    // Sharing ownership keeps the first square alive after the controller lets go of it, so its
    // disposal can be checked and its address cannot be reused by the second one.
    const std::shared_ptr<Halvern::CrossPromo::EmbeddedSquare> first = controller.CurrentAd()->shared_from_this();
    controller.ShowAd();
    EXPECT_TRUE(first->IsDisposed());
    ASSERT_NE(controller.CurrentAd(), nullptr);
    EXPECT_NE(controller.CurrentAd(), first.get());
    EXPECT_EQ(controller.CurrentAd()->Info().promotedAppId, "com.drosk.B");
    EXPECT_TRUE(square.activeSelf());
}

// Make is not used, because it would supply the game. The step runs creation with only the image
// set: the controller logs an error, disables itself and is not published as the instance.
TEST_F(UICrossPromoControllerTest, WithoutTheGameItDisablesItself)
{
    controller.adSquare = image;
    engine.Step(0.1);
    EXPECT_FALSE(controller.enabled);
    EXPECT_FALSE(UICrossPromoController::instance);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "UICrossPromoController on 'CrossPromoSquare' has no game facts; disabled."))
        << engine.Log().Dump();
    controller.ShowAd();  // a call from the overlay changes nothing
    EXPECT_FALSE(square.activeSelf());
}

}  // namespace
