/*
 * Keeps header fields in a plain list and finds them by a linear scan, comparing names through
 * NamesEqual so that lookup, removal and replacement agree on what counts as the same name.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>

namespace Engine {

namespace {

char LowerAscii(char c)
{
    // Bytes outside A-Z pass through unchanged, whatever the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b)
{
    // Passing both end iterators makes names of different length unequal instead of reading past
    // the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

void HttpHeaders::Add(std::string name, std::string value)
{
    fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Set(std::string name, std::string value)
{
    // Remove needs `name` intact, so it runs before the move. The new field goes last: setting A
    // in (A, B) gives (B, A).
    Remove(name);
    Add(std::move(name), std::move(value));
}

bool HttpHeaders::Remove(std::string_view name)
{
    return std::erase_if(fields, [&](const Field& field) { return NamesEqual(field.first, name); }) > 0;
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const
{
    for (const Field& field : fields) {
        if (NamesEqual(field.first, name)) return field.second;
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const
{
    std::vector<std::string> values;
    for (const Field& field : fields) {
        if (NamesEqual(field.first, name)) values.push_back(field.second);
    }
    return values;
}

bool HttpHeaders::Contains(std::string_view name) const
{
    return std::any_of(fields.begin(), fields.end(), [&](const Field& field) { return NamesEqual(field.first, name); });
}

}  // namespace Engine
