/*
 * Plays a video as a timeline filled with one colour, without decoding pictures. Length, frame
 * rate and colour come from a small text header; for an MP4, WebM or Matroska file the length is
 * set by the player's owner and the colour is derived from the first bytes. Calls such as Play and
 * Prepare only set flags and list the player in the shared VideoState. StepVideoPlayers then runs
 * Step on the enabled players, which loads the file, shows frames, advances the time and raises
 * the events.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/video/internal/VideoState.h"

namespace Engine {

namespace {

// Our header files are a few lines; anything larger is a real video (or something else) we cannot play.
constexpr std::uintmax_t kLargestHeaderBytes = 4096;
constexpr double kLargestFrameRate = 1000.0;
constexpr std::string_view kIsoBoxType = "ftyp";             // the first box of an MP4 file, after its 4-byte size
constexpr std::string_view kEbmlMagic = "\x1A\x45\xDF\xA3";  // the start of a WebM or Matroska file

// The defaults serve for lines the header leaves out; only the duration must be given. A full
// header has the lines duration=2.5, fps=24 and color=255,128,0 in any order.
struct Header {
    double duration = 0.0;
    double fps = VideoPlayer::kDefaultFrameRate;
    Color32 color{0, 0, 0, 255};
};

std::string_view Trim(std::string_view text)
{
    // Counting the carriage return as blank lets files with Windows line ends parse, as lines are
    // split at the newline only.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseNumber(std::string_view text)
{
    text = Trim(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as 2.5s, and isfinite refuses inf and nan, which
    // from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Color32> ParseColor(std::string_view text)
{
    std::uint8_t channels[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i == 2;
        // The first two parts must be followed by a comma and the third must not: 1,2 fails at its
        // second part and 1,2,3,4 at its third.
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        const std::string_view part = Trim(last ? text : text.substr(0, comma));
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || value < 0 || value > 255) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(value);
        if (!last) text.remove_prefix(comma + 1);
    }
    return Color32(channels[0], channels[1], channels[2], 255);
}

// Return the header, or the reason it is malformed.
std::optional<Header> ParseHeader(std::string_view text, std::string& problem)
{
    Header header;
    bool hasDuration = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines are counted too, so the number in a message matches what a text editor
        // shows.
        ++lineNumber;
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem = "line " + std::to_string(lineNumber) + " is not \"key=value\"";
            return std::nullopt;
        }
        // Keys are case-sensitive. One that matches no branch below is skipped without an error,
        // and a repeated key overrides the earlier value.
        const std::string_view key = Trim(line.substr(0, equals));
        // Left untrimmed, since ParseNumber and ParseColor trim for themselves.
        const std::string_view value = line.substr(equals + 1);
        if (key == "duration") {
            const auto seconds = ParseNumber(value);
            if (!seconds || *seconds <= 0.0) {
                problem = "the duration on line " + std::to_string(lineNumber) + " is not a number of seconds above 0";
                return std::nullopt;
            }
            header.duration = *seconds;
            hasDuration = true;
        } else if (key == "fps") {
            const auto rate = ParseNumber(value);
            if (!rate || *rate <= 0.0 || *rate > kLargestFrameRate) {
                problem = "the fps on line " + std::to_string(lineNumber) + " is not a frame rate above 0";
                return std::nullopt;
            }
            header.fps = *rate;
        } else if (key == "color") {
            const auto color = ParseColor(value);
            if (!color) {
                problem = "the color on line " + std::to_string(lineNumber) + " is not \"r,g,b\" with 0..255 each";
                return std::nullopt;
            }
            header.color = *color;
        }
    }
    if (!hasDuration) {
        problem = "it has no duration";
        return std::nullopt;
    }
    return header;
}

bool IsContainer(std::string_view start)
{
    // The box type fills bytes 4 to 7, so 8 bytes must be there; substr would throw on fewer than
    // 4.
    return (start.size() >= 8 && start.substr(4, 4) == kIsoBoxType) || start.starts_with(kEbmlMagic);
}

// A colour of the file's first bytes (FNV-1a), kept bright enough to read as a picture.
Color32 PlaceholderColor(std::string_view start)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : start) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Seven bits of the hash plus 64 keep each channel within 64 to 191. The same first bytes give
    // the same colour on every load.
    const auto channel = [hash](int shift) { return static_cast<std::uint8_t>(64 + ((hash >> shift) & 0x7F)); };
    return Color32(channel(0), channel(8), channel(16), 255);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text. In a%2 the sign is at 1 and 1 + 2 reaches the size
        // 3, so it fails; a%20 has size 4 and decodes to a and a space (2 * 16 + 0 = 32).
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // A zero byte would end the path early wherever it is passed on as a C string.
    if (decoded.find('\0') != std::string::npos) return std::nullopt;
    return decoded;
}

// Return the file an address names, or the reason it cannot be played.
std::optional<std::filesystem::path> FileOf(const std::string& address, std::string& problem)
{
    const std::size_t separator = address.find("://");
    // Without a scheme the text is a plain path and is not percent-decoded, so a file name may
    // contain a percent sign.
    if (separator == std::string::npos) return std::filesystem::path(address);
    std::string scheme = address.substr(0, separator);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme == "http" || scheme == "https") {
        problem = "network addresses are not played (the stand-in player reads local files only)";
        return std::nullopt;
    }
    if (scheme != "file") {
        problem = "the scheme \"" + scheme + "\" is not supported";
        return std::nullopt;
    }
    std::string_view rest = std::string_view(address).substr(separator + 3);
    // Removes the 9 letters of the host but keeps the slash, so localhost/a.mp4 becomes /a.mp4.
    // With another host in front the rest does not start with a slash and is refused below.
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) {
        problem = "a file address names no other host than this one";
        return std::nullopt;
    }
    const auto decoded = PercentDecode(rest);
    if (!decoded) {
        problem = "the address has a broken %-escape";
        return std::nullopt;
    }
    return std::filesystem::path(*decoded);
}

template <class... Args>
void RaiseGuarded(const VideoPlayer& player, const Event<Args...>& event, Args... args)
{
    // A handler's std::exception is logged here, so it does not end the frame's stepping of the
    // other players. Callers spell out the argument types because deduction from the by-value
    // parameters would give VideoPlayer where the event has VideoPlayer&.
    try {
        event.Raise(args...);
    } catch (const std::exception& error) {
        Debug::LogException(error, &player);
    }
}

}  // namespace

void VideoPlayer::SetUrl(std::string value)
{
    // Drops what was loaded from the old address, so the next Play or Prepare reads the file
    // again, even when the same address is set.
    Stop();
    address = std::move(value);
    if (playOnAwake && enabled && !address.empty()) Play();
}

void VideoPlayer::Prepare()
{
    if (prepared || prepareRequested) return;
    prepareRequested = true;
    // Only listed players are stepped, and the file is read in Step, so an unlisted player would
    // never become prepared.
    Track();
}

void VideoPlayer::Play()
{
    if (!enabled) {
        Debug::LogWarning("VideoPlayer.Play: can not play a disabled video player", this);
        return;
    }
    Track();
    // Resuming keeps the time reached and does not raise started again.
    if (paused) {
        paused = false;
        return;
    }
    if (playRequested) return;
    playRequested = true;
    // A video that ran to its end is still prepared: it restarts at frame 0 without reading the
    // file. Otherwise Step loads first and sets startPending itself.
    if (prepared) {
        startPending = true;
    } else {
        prepareRequested = true;
    }
}

void VideoPlayer::Pause()
{
    // A pause kept without a play request would make the next Play return early as a mere resume.
    if (playRequested) paused = true;
}

void VideoPlayer::Stop()
{
    // Unlike Pause, this also forgets the loaded file's data, so playing again goes through Load.
    prepareRequested = playRequested = paused = prepared = startPending = false;
    duration = fps = seconds = 0.0;
    frames = 0;
    shownFrame = -1;
}

void VideoPlayer::Track()
{
    internal::VideoState& video = internal::Video();
    const bool listed = std::any_of(video.players.begin(), video.players.end(),
                                    [this](const Ref<VideoPlayer>& entry) { return entry.Get() == this; });
    // A second entry would step the player twice per frame and double its speed.
    if (!listed) video.players.emplace_back(*this);
}

void VideoPlayer::OnEnable()
{
    Track();
    if (playOnAwake && !address.empty()) Play();
}

void VideoPlayer::OnDisable()
{
    // Also called when the object goes inactive, which only holds the video (see the top of the header).
    if (!enabled) Stop();
}

void VideoPlayer::Fail(const std::string& message)
{
    // Stops before the event is raised, so a handler of errorReceived can call SetUrl or Play and
    // keep the flags these set.
    Stop();
    const std::string text = "VideoPlayer cannot play '" + address + "': " + message;
    Debug::LogError(text, this);
    RaiseGuarded<VideoPlayer&, const std::string&>(*this, errorReceived, *this, text);
}

bool VideoPlayer::Load()
{
    // Each refusal below reports itself through Fail before false is returned, so the caller only
    // has to leave. The playback values are written only once all checks have passed.
    if (source != VideoSource::Url) {
        Fail("it has no video clip (the stand-in player plays addresses only)");
        return false;
    }
    if (address.empty()) {
        Fail("it has no address");
        return false;
    }
    std::string problem;
    const auto file = FileOf(address, problem);
    if (!file) {
        Fail(problem);
        return false;
    }
    std::error_code error;
    // The overloads taking an error code do not throw. A folder is refused here as well.
    if (!std::filesystem::is_regular_file(*file, error)) {
        Fail("there is no such file");
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(*file, error);
    if (error) {
        Fail("the file cannot be read");
        return false;
    }
    if (size == 0) {
        Fail("the file is empty");
        return false;
    }
    // The start tells a container from a header; only a header is read whole.
    std::ifstream in(*file, std::ios::binary);
    // Reads at most 4096 bytes, so a large video costs little, while a header within the limit is
    // held complete for ParseHeader.
    std::string start(static_cast<std::size_t>(std::min(size, kLargestHeaderBytes)), '\0');
    if (!in.read(start.data(), static_cast<std::streamsize>(start.size()))) {
        Fail("the file cannot be read");
        return false;
    }
    if (IsContainer(start)) {
        // The negated comparison refuses NaN along with zero and negative values; isfinite then
        // refuses infinity.
        if (!(containerSeconds > 0.0) || !std::isfinite(containerSeconds)) {
            Fail("its play time (containerSeconds) is not a number of seconds above 0");
            return false;
        }
        duration = containerSeconds;
        fps = kDefaultFrameRate;
        fill = PlaceholderColor(start);
        frames = static_cast<std::uint64_t>(std::max(1.0, std::round(duration * fps)));
        return true;
    }
    // A zero byte marks binary data, which the line parser should not be given.
    if (size > kLargestHeaderBytes || start.find('\0') != std::string::npos) {
        Fail("it is not a video this player can read (neither an MP4 or WebM file nor a video header)");
        return false;
    }
    const auto header = ParseHeader(start, problem);
    if (!header) {
        Fail("the header is malformed: " + problem);
        return false;
    }
    duration = header->duration;
    fps = header->fps;
    fill = header->color;
    // At least one frame, so that the last index, frames - 1, is never negative: 0.01 seconds at
    // 24 fps is 0.24, which rounds to 0 and is raised to 1.
    frames = static_cast<std::uint64_t>(std::max(1.0, std::round(duration * fps)));
    return true;
}

void VideoPlayer::ShowFrame(std::int64_t index)
{
    // The fill is the same for all frames of a video, so the texture is written only when the
    // index changes. A target assigned later is first painted at the next change.
    if (index == shownFrame) return;
    shownFrame = index;
    if (renderMode == VideoRenderMode::RenderTexture && targetTexture) targetTexture->Fill(fill);
}

void VideoPlayer::Step(double realSeconds)
{
    if (prepareRequested && !prepared) {
        // Cleared before loading, so a request made by an errorReceived handler is not wiped
        // afterwards.
        prepareRequested = false;
        if (!Load()) return;
        prepared = true;
        // Set before the raise, so a handler that calls Stop cancels the start. A handler that
        // calls Play sets it too, and frame 0 then appears within this same step.
        if (playRequested) startPending = true;
        RaiseGuarded<VideoPlayer&>(*this, prepareCompleted, *this);
    }
    // Handlers may have stopped, paused or re-addressed the player: read the state afresh after every raise.
    if (!prepared || !playRequested || paused) return;
    if (startPending) {
        startPending = false;
        seconds = 0.0;
        // No frame has index -1, so the ShowFrame call paints even when frame 0 was the last one
        // shown.
        shownFrame = -1;
        ShowFrame(0);
        RaiseGuarded<VideoPlayer&>(*this, started, *this);
        // The start uses up the whole step: frame 0 is shown and this frame's time is not counted.
        return;
    }
    if (!gameObject().activeInHierarchy()) return;  // held where it stands
    // Written as negations so that NaN holds the video just as zero and negative values do.
    if (!(realSeconds > 0.0) || !(playbackSpeed > 0.0f)) return;
    seconds += realSeconds * static_cast<double>(playbackSpeed);
    if (seconds >= duration) {
        if (isLooping) {
            // The remainder carries the overshoot into the next round: at 1.9 of 2 seconds, a step
            // of 0.3 lands on 0.2. A step that spans several rounds still raises loopPointReached
            // once.
            seconds = std::fmod(seconds, duration);
        } else {
            seconds = duration;
            // The player stays prepared and rests on its last frame until Play is called again.
            playRequested = false;
        }
        ShowFrame(isLooping ? static_cast<std::int64_t>(std::floor(seconds * fps))
                            : static_cast<std::int64_t>(frames) - 1);
        RaiseGuarded<VideoPlayer&>(*this, loopPointReached, *this);
        return;
    }
    const auto index = static_cast<std::int64_t>(std::floor(seconds * fps));
    // The frame count is rounded, so the index can pass the end: 1.04 seconds at 10 fps make 10
    // frames, and at 1.02 seconds the floor gives 10, which is cut to 9.
    ShowFrame(std::min(index, static_cast<std::int64_t>(frames) - 1));
}

/// Steps every enabled player once per frame; a friend, so the per-frame work stays private.
struct VideoPlayerStepper {
    static void Step(VideoPlayer& player, double realSeconds) { player.Step(realSeconds); }
};

namespace internal {

void StepVideoPlayers(VideoState& video, double realSeconds)
{
    std::erase_if(video.players, [](const Ref<VideoPlayer>& entry) { return entry.Get() == nullptr; });
    const std::vector<Ref<VideoPlayer>> players = video.players;  // handlers may add or remove players
    for (const Ref<VideoPlayer>& entry : players) {
        // An inactive object's player still reads its file and shows its first frame; its step holds the time.
        VideoPlayer* player = entry.Get();
        // Checked just before each step, because the handlers of a player stepped earlier may have
        // destroyed or disabled this one.
        if (player != nullptr && player->enabled) VideoPlayerStepper::Step(*player, realSeconds);
    }
}

}  // namespace internal

}  // namespace Engine
