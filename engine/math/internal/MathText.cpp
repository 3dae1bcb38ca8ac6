/*
 * Formats floats as locale-independent text and joins them into parenthesised tuples.
 */
#include "engine/math/internal/MathText.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace Engine::internal {

std::string FormatFixed(float value, int decimals)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void WriteTuple(std::ostream& out, std::initializer_list<float> values, int decimals)
{
    std::string text = "(";
    bool first = true;
    for (float value : values) {
        if (!first) text += ", ";
        text += FormatFixed(value, decimals);
        first = false;
    }
    text += ")";
    // Inserted as one string, so a field width set on `out` pads the whole tuple. An empty list
    // gives "()".
    out << text;
}

}  // namespace Engine::internal
