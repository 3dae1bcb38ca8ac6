/*
 * Checks how clips come into being: read from WAV files under a content root, registered in code,
 * or created silent and filled by hand. The tests write their own files into the engine's data
 * folder, and must set the content root before loading by a path without extension. Failures show
 * up as a null clip, with the log telling a missing file from a broken or refused one.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::AudioClip;

// Appends the lowest `bytes` bytes of the value, least significant first: 8000 (0x1F40) in 4 bytes
// becomes 40 1F 00 00.
void PutLittle(std::vector<char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV file with the given interleaved samples.
void WriteWav(const std::filesystem::path& file, int channels, int frequency, const std::vector<std::int16_t>& values)
{
    const auto dataBytes = static_cast<std::uint32_t>(values.size() * 2);
    std::vector<char> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, then the samples. Eight samples give 36 + 16 = 52.
    PutLittle(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittle(bytes, 16, 4);
    PutLittle(bytes, 1, 2);  // PCM
    PutLittle(bytes, static_cast<std::uint32_t>(channels), 2);
    PutLittle(bytes, static_cast<std::uint32_t>(frequency), 4);
    // Bytes per second: 8000 Hz with 2 channels of 2 bytes is 32000.
    PutLittle(bytes, static_cast<std::uint32_t>(frequency * channels * 2), 4);
    PutLittle(bytes, static_cast<std::uint32_t>(channels * 2), 2);
    PutLittle(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLittle(bytes, dataBytes, 4);
    for (std::int16_t value : values)
        PutLittle(bytes, static_cast<std::uint16_t>(value), 2);
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    // Binary mode keeps sample bytes that look like line ends unchanged.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class AudioClipTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    std::filesystem::path content = engine.DataFolder() / "content";
};

TEST_F(AudioClipTest, LoadsAWavFromTheContentFolderAsFloats)
{
    std::filesystem::create_directories(content / "Sounds");
    // Two channels, four samples at 8000 Hz: half a millisecond.
    WriteWav(content / "Sounds" / "click.wav", 2, 8000, {16384, -16384, 0, 32767, -32768, 0, 8192, 0});
    Engine::Resources::SetContentRoot(content);

    auto clip = AudioClip::Load("Sounds/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    // Samples are counted per channel: eight interleaved values over two channels make four.
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 8000);
    // The buffer holds values for both channels, so it needs 4 * 2 entries.
    std::vector<float> values(8);
    ASSERT_TRUE(clip->GetData(values, 0));
    // 16-bit values are scaled by 32768, so 16384 reads as 0.5 and -32768 as -1. The largest
    // positive value, 32767, falls just short of 1, within the wider tolerance below.
    EXPECT_NEAR(values[0], 0.5f, 1e-4f);
    EXPECT_NEAR(values[1], -0.5f, 1e-4f);
    EXPECT_NEAR(values[3], 1.0f, 1e-3f);
    EXPECT_NEAR(values[4], -1.0f, 1e-4f);
    EXPECT_NEAR(values[6], 0.25f, 1e-4f);
}

TEST_F(AudioClipTest, MissingBrokenAndEscapingPathsGiveNoClip)
{
    std::filesystem::create_directories(content);
    std::ofstream(content / "broken.wav") << "not a wave file";
    Engine::Resources::SetContentRoot(content);

    EXPECT_EQ(AudioClip::Load("missing"), nullptr);
    // A file that does not exist gives null without an error; only the unreadable one below is
    // logged as such.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(AudioClip::Load("broken"), nullptr);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(AudioClip::Load("../secret"), nullptr);
    EXPECT_EQ(AudioClip::Load("/etc/passwd"), nullptr);
    // One warning for each of the two paths that lead out of the content root, the relative and
    // the absolute one.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 2u);
}

TEST_F(AudioClipTest, RegisteredClipComesFirst)
{
    auto clip = AudioClip::Create("beep", 44100, 1, 44100);
    Engine::Resources::Register<AudioClip>("Sounds/beep", clip);
    // Compares pointers, so Load must hand back the registered clip itself.
    EXPECT_EQ(AudioClip::Load("Sounds/beep"), clip);
}

TEST_F(AudioClipTest, SilentClipReadsZerosUntilWritten)
{
    auto clip = AudioClip::Create("silence", 4, 1, 4);
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_FALSE(clip->hasData());
    // Starting from 9 proves that GetData writes the zeros.
    std::vector<float> values(4, 9.0f);
    ASSERT_TRUE(clip->GetData(values, 0));
    EXPECT_EQ(values, (std::vector<float>{0, 0, 0, 0}));
    const std::vector<float> written{0.5f, 0.25f, 1.0f};
    // Offset 2 in a four-sample clip leaves room for 0.5 and 0.25; the rest is dropped and the
    // call still succeeds.
    ASSERT_TRUE(clip->SetData(written, 2));  // the last value falls past the end
    ASSERT_TRUE(clip->GetData(values, 0));
    EXPECT_EQ(values, (std::vector<float>{0, 0, 0.5f, 0.25f}));
    // Offset 4 equals the sample count, so there is nothing to read and the call fails.
    EXPECT_FALSE(clip->GetData(values, 4));

    // No samples, nine channels and a zero frequency are each refused with null and one logged
    // error.
    EXPECT_EQ(AudioClip::Create("bad", 0, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 10, 9, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 10, 1, 0), nullptr);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 3u);
}

}  // namespace
