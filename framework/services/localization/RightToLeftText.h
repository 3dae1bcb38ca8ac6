#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Halvern::Localization {

/// Turns logical-order text into the visual order the engine's left-to-right text drawing needs.
///
/// Each paragraph (split at the bidirectional paragraph separators U+000A, U+000D, "\r\n" once, U+001C to
/// U+001E, U+0085 and U+2029, which keep their place) goes through the Unicode Bidirectional Algorithm with
/// Arabic shaping (FriBidi) on its own, so the order of the lines is kept. Before shaping, a canonical
/// composition pass over the right-to-left blocks (from the generated tables asset) turns combining sequences
/// such as U+0627 U+0653 into the precomposed letter U+0622, which the shaper knows a presentation form for;
/// without tables that pass is skipped. The U+FEFF fillers the shaper leaves after lam-alef ligatures are
/// removed.
///
/// Text is UTF-8; ill-formed bytes read as U+FFFD. An instance is immutable after `LoadTables`/`SetTables`, so
/// its const members may be called from any thread; copies share the tables.
class RightToLeftText {
public:
    /// The built-in resource path of the generated tables asset.
    static constexpr std::string_view kTablesResourcePath = "Localization/rtl_tables";

    /// The canonical decompositions and compositions of the right-to-left blocks.
    struct Tables {
        std::map<char32_t, std::u32string> decompositions;               ///< Letter to its canonical parts.
        std::map<std::pair<char32_t, char32_t>, char32_t> compositions;  ///< Adjacent pair to its composite.
    };

    /// Make a component without tables: reordering and shaping work, the composition pass is skipped.
    RightToLeftText() = default;

    /// Load the tables asset from the built-in resources, as at the localization service's start: a missing
    /// asset logs an Error naming its path, unreadable data logs an Error followed by a line break and the
    /// parser's message; in both cases the component goes on without tables. Then warm up the shaper's
    /// character tables so the first reordering on screen does not pay for it. Never throws. Return whether
    /// tables were loaded.
    bool LoadTables();
    /// Replace the tables with those read from the asset's JSON text ({"decompositions": {"0622": "0627 0653"},
    /// "compositions": {"0627 0653": "0622"}}, code points in hexadecimal). Throws `std::runtime_error` with a
    /// message for text that is no such object; the tables are unchanged then.
    void SetTablesFromJson(std::string_view json);
    /// Replace the tables (null: none).
    void SetTables(std::shared_ptr<const Tables> tables) { this->tables = std::move(tables); }
    /// Return the tables in use, or null.
    [[nodiscard]] const std::shared_ptr<const Tables>& GetTables() const { return tables; }

    /// Return the text in visual order: with U+200F in front when its first code point is a right-to-left letter
    /// (bidirectional class R or AL), then `Reorder`ed. The mark ends up at the visual end of a right-to-left
    /// paragraph. Empty text gives empty text.
    [[nodiscard]] std::string ApplyBiDi(std::string_view text) const;
    /// Return the text in visual order, paragraph by paragraph, without adding a mark.
    [[nodiscard]] std::string Reorder(std::string_view text) const;

private:
    std::shared_ptr<const Tables> tables;
};

}  // namespace Halvern::Localization
