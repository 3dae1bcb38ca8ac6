#include "framework/core/logging/CallSite.h"

#include <cstddef>

namespace Halvern::FilteredLogger {

namespace {

/// One "::"-separated part of a qualified name.
struct Segment {
    std::string_view name;
    bool anonymous = false;      // "(anonymous namespace)", "(anonymous class)", "(lambda at ...)"
    bool hasParameters = false;  // a function: the called one, or one that encloses a lambda or local class
};

bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '~';
}

bool IsIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

/// Reads the qualified name of the function out of a pretty-function text, left to right: return-type words
/// come first and end without a parameter list, the function's name ends with one.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text(text) {}

    /// Return the segments of the function's qualified name, or none.
    std::optional<std::vector<Segment>> FindFunction()
    {
        while (pos < text.size()) {
            if (text[pos] == ' ') {
                ++pos;
                continue;
            }
            const std::size_t before = pos;
            bool isFunction = false;
            std::optional<std::vector<Segment>> segments = ReadName(isFunction);
            if (segments && isFunction) return segments;
            if (pos == before) ++pos;  // '&', '*', the '(' of a function-pointer return type: not a name
        }
        return std::nullopt;
    }

private:
    bool StartsWith(std::string_view prefix) const { return text.substr(pos).starts_with(prefix); }
    bool At(char c) const { return pos < text.size() && text[pos] == c; }

    // At '(': move past its matching ')' (or to the end of truncated text).
    void SkipParentheses()
    {
        int depth = 0;
        for (; pos < text.size(); ++pos) {
            if (text[pos] == '(') {
                ++depth;
            } else if (text[pos] == ')' && --depth == 0) {
                ++pos;
                return;
            }
        }
    }

    // At '<': move past the matching '>'. Parentheses inside are skipped whole, so "(a > b)" closes nothing.
    void SkipTemplateArguments()
    {
        int depth = 0;
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '(') {
                SkipParentheses();
                continue;
            }
            ++pos;
            if (c == '<') {
                ++depth;
            } else if (c == '>' && --depth == 0) {
                return;
            }
        }
    }

    // Read one qualified name at `pos`; `isFunction` tells whether it ends with a parameter list. None when no
    // name starts here.
    std::optional<std::vector<Segment>> ReadName(bool& isFunction)
    {
        std::vector<Segment> segments;
        while (true) {
            Segment segment;
            const std::size_t start = pos;
            if (At('(') && (StartsWith("(anonymous ") || StartsWith("(lambda ") || StartsWith("(unnamed "))) {
                SkipParentheses();
                segment.name = text.substr(start, pos - start);
                segment.anonymous = true;
            } else if (pos < text.size() && IsIdentifierStart(text[pos])) {
                ++pos;
                while (pos < text.size() && IsIdentifierChar(text[pos]))
                    ++pos;
                const std::string_view identifier = text.substr(start, pos - start);
                if (identifier == "operator") {
                    // "operator()", "operator<", "operator<<=", "operator->", "operator bool": the name runs to
                    // the parameter list.
                    if (StartsWith("()")) {
                        pos += 2;
                    } else {
                        while (pos < text.size() && text[pos] != '(')
                            ++pos;
                    }
                    segment.name = TrimRight(text.substr(start, pos - start));
                } else if (identifier == "decltype") {
                    if (At('(')) SkipParentheses();  // "decltype(auto)": a return type, not a function
                    return std::nullopt;
                } else {
                    segment.name = identifier;
                    if (At('<')) SkipTemplateArguments();
                }
            } else {
                return segments.empty() ? std::nullopt : std::optional(segments);
            }
            if (At('(')) {
                SkipParentheses();
                segment.hasParameters = true;
            }
            segments.push_back(segment);
            if (StartsWith("::")) {
                pos += 2;
                continue;
            }
            isFunction = segment.hasParameters;
            return segments;
        }
    }

    std::string_view text;
    std::size_t pos = 0;
};

}  // namespace

std::optional<CallSite> CallSite::Parse(std::string_view prettyFunction)
{
    std::optional<std::vector<Segment>> segments = Scanner(prettyFunction).FindFunction();
    if (!segments) return std::nullopt;

    // The outermost function in the name is the one the code belongs to: "Load(int)::(anonymous class)::operator()"
    // is a lambda inside Load.
    std::size_t method = 0;
    while (!(*segments)[method].hasParameters)
        ++method;
    std::vector<std::string_view> scope;
    for (std::size_t i = 0; i < method; ++i) {
        if (!(*segments)[i].anonymous) scope.push_back((*segments)[i].name);
    }
    if (scope.empty() || (*segments)[method].name.empty()) return std::nullopt;

    CallSite site;
    site.methodName = std::string((*segments)[method].name);
    site.typeName = std::string(scope.back());
    for (std::size_t i = 0; i + 1 < scope.size(); ++i) {
        if (!site.namespaceName.empty()) site.namespaceName += '.';
        site.namespaceName += scope[i];
    }
    return site;
}

std::string CallSite::TypeFullName() const
{
    return namespaceName.empty() ? typeName : namespaceName + "." + typeName;
}

std::vector<std::string> CallSite::Categories() const
{
    if (namespaceName.empty()) return {typeName};
    const std::string name = namespaceName + "." + typeName + "." + methodName;
    std::vector<std::string> categories;
    for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1))
        categories.push_back(name.substr(0, dot));
    categories.push_back(name);
    return categories;
}

}  // namespace Halvern::FilteredLogger
