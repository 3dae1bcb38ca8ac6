#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Drosk::Core {

/// What every reference to a typed item shares: the referenced id, and equality and hash by that id text exactly
/// (case-sensitive). `BaseScriptableTypeReference` and `BaseComponentTypeReference` add the item lookup.
///
/// Comparing with something absent (a null reference, an absent text) follows the rules of the game's callers:
/// an absent left reference equals only an absent right side; a reference compared with an absent text is
/// unequal, and so is a text (absent or not) compared with an absent reference.
class TypeReference {
public:
    static constexpr const char* kNone = "NONE";  ///< The id of a default reference.

    std::string type = kNone;  ///< The referenced item's id.

    TypeReference() = default;
    explicit TypeReference(std::string id) : type(std::move(id)) {}
    virtual ~TypeReference() = default;

    /// Return whether `other` is this reference or refers to the same id.
    [[nodiscard]] bool Equals(const TypeReference& other) const { return &other == this || other.type == type; }
    /// Return whether `text` is this reference's id.
    [[nodiscard]] bool Equals(std::string_view text) const { return text == type; }
    /// Return the hash of the id text.
    [[nodiscard]] std::size_t GetHashCode() const { return std::hash<std::string>{}(type); }

    /// Compare two references that may be absent (null).
    [[nodiscard]] static bool AreEqual(const TypeReference* left, const TypeReference* right)
    {
        if (left == nullptr) return right == nullptr;
        return right != nullptr && left->Equals(*right);
    }
    /// Compare a reference and a text, either of which may be absent.
    [[nodiscard]] static bool AreEqual(const TypeReference* left, const std::optional<std::string>& right)
    {
        if (left == nullptr) return !right;
        return right && left->Equals(*right);
    }
    /// Compare a text and a reference, either of which may be absent.
    [[nodiscard]] static bool AreEqual(const std::optional<std::string>& left, const TypeReference* right)
    {
        return right != nullptr && left && right->Equals(*left);
    }

    friend bool operator==(const TypeReference& left, const TypeReference& right) { return left.Equals(right); }
    friend bool operator==(const TypeReference& left, std::string_view right) { return left.Equals(right); }
};

}  // namespace Drosk::Core
