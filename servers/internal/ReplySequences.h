#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "servers/HttpReply.h"

namespace Servers::internal {

/// Replies a test put in front of paths: the next requests of a path take them in turn, then the path answers as
/// it normally does again. Not locked: its owner guards it with the lock of its own state.
class ReplySequences {
public:
    /// Put `replies` in front of `path` (exact, without query), replacing what was left of an earlier sequence.
    void Set(std::string path, std::vector<HttpReply> replies)
    {
        sequences[std::move(path)] = std::deque<HttpReply>(replies.begin(), replies.end());
    }
    /// Return the next reply scripted for `path` and forget it, or none when nothing is left.
    [[nodiscard]] std::optional<HttpReply> TakeNext(std::string_view path)
    {
        const auto sequence = sequences.find(path);
        if (sequence == sequences.end() || sequence->second.empty()) return std::nullopt;
        HttpReply reply = std::move(sequence->second.front());
        sequence->second.pop_front();
        return reply;
    }

private:
    std::map<std::string, std::deque<HttpReply>, std::less<>> sequences;
};

}  // namespace Servers::internal
