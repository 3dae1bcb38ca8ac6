#pragma once

#include <string>
#include <vector>

#include "framework/core/reflection/Object.h"

namespace Halvern::Config {

/// Editor data of a configuration node: where its values were last fetched from a spreadsheet. A value record;
/// nothing at run time reads it.
class GoogleSheetsCache : public Object {
    HALVERN_OBJECT(GoogleSheetsCache)

    std::string url;                       ///< The spreadsheet's address.
    std::vector<std::string> sheetsNames;  ///< The names of its sheets.
    std::vector<std::string> sheetsGuids;  ///< The identifiers of its sheets, in the order of `sheetsNames`.
    std::string preferredSheet;            ///< The name of the sheet to use.

    /// Return the identifier of the preferred sheet: the entry of `sheetsGuids` at the first index where
    /// `sheetsNames` holds `preferredSheet`; empty when no name matches or the identifier list is too short.
    [[nodiscard]] std::string PreferredSheetGuid() const;
};

}  // namespace Halvern::Config
