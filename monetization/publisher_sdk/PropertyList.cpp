/*
 * Parses a property list in one pass: expat calls back for each tag and run of text, the callbacks
 * cast their user data to a `Builder`, and the builder turns the sequence into the dictionary. The
 * stack `open` decides what a new element may be, and `key` joins a finished key to the value
 * after it. A breach of the expected shape only sets `failed`; expat is not stopped, later
 * callbacks do nothing, and `ParseDictionary` discards the result.
 */
#include "monetization/publisher_sdk/PropertyList.h"

#include <expat.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/NumberText.h"

namespace Lx {

namespace {

// What each open element is, as far as the dictionary cares.
enum class Element { Plist, RootDict, Key, Scalar, Other };

// Builds the root dictionary from expat's callbacks. Anything outside the shape the reader accepts sets `failed`.
struct Builder {
    std::vector<Element> open;
    std::string text;                // character data of the open key or scalar
    std::string scalarName;          // element name of the open scalar
    // Set when `<key>` closes and reset once its value is stored, so it tells `Start` whether a
    // key or a value is due.
    std::optional<std::string> key;  // the key waiting for its value
    int otherDepth = 0;              // nesting inside an "other" value
    bool sawRoot = false;
    bool rootDone = false;
    bool failed = false;
    PropertyListDictionary dictionary;

    void Start(std::string_view name)
    {
        if (failed) return;
        // Nothing inside an "other" value is checked; counting tags is enough to find its own end.
        // For `<array><dict/></array>` the depth goes 1, 2, back to 1 when the dict ends, and the
        // next end tag closes the array.
        if (otherDepth > 0) {
            ++otherDepth;
            return;
        }
        if (open.empty()) {
            if (name != "plist") return Fail();
            open.push_back(Element::Plist);
            return;
        }
        switch (open.back()) {
            case Element::Plist:
                // `sawRoot` is set when the dictionary opens, so a second `<dict>` beside it fails
                // rather than adding to the first.
                if (name != "dict" || sawRoot) return Fail();
                sawRoot = true;
                open.push_back(Element::RootDict);
                return;
            case Element::RootDict:
                if (name == "key") {
                    if (key) return Fail();  // two keys in a row
                    text.clear();
                    open.push_back(Element::Key);
                    return;
                }
                if (!key) return Fail();  // a value without its key
                if (name == "string" || name == "integer" || name == "real" || name == "true" || name == "false") {
                    text.clear();
                    scalarName = std::string(name);
                    open.push_back(Element::Scalar);
                    return;
                }
                otherDepth = 1;
                open.push_back(Element::Other);
                return;
            // `Other` is listed only to complete the switch: while one is open, `otherDepth` is at
            // least 1 and the check above has returned.
            case Element::Key:
            case Element::Scalar:
            case Element::Other:
                return Fail();  // markup inside a key or a scalar
        }
    }

    void End()
    {
        if (failed) return;
        if (otherDepth > 1) {
            --otherDepth;
            return;
        }
        // `open` cannot be empty here: expat reports balanced tags, and a `Start` that pushed
        // nothing either failed or raised `otherDepth`.
        const Element closing = open.back();
        open.pop_back();
        switch (closing) {
            case Element::Plist:
                return;
            case Element::RootDict:
                if (key) return Fail();  // a key without its value
                rootDone = true;
                return;
            case Element::Key:
                key = std::move(text);
                return;
            case Element::Scalar: {
                std::optional<PropertyListValue> value = Scalar();
                if (!value) return Fail();
                dictionary.insert_or_assign(std::move(*key), std::move(*value));
                // Moving from `*key` leaves the optional engaged, so without the reset the next
                // `<key>` would count as two in a row.
                key.reset();
                return;
            }
            case Element::Other:
                otherDepth = 0;
                dictionary.insert_or_assign(std::move(*key), PropertyListOther{});
                key.reset();
                return;
        }
    }

    void Characters(std::string_view data)
    {
        if (failed || otherDepth > 0 || open.empty()) return;
        // Appends because expat may deliver one run of text in several calls. Text elsewhere, such
        // as the indentation between elements, is dropped.
        if (open.back() == Element::Key || open.back() == Element::Scalar) text.append(data);
    }

    [[nodiscard]] std::optional<PropertyListValue> Scalar() const
    {
        if (scalarName == "string") return PropertyListValue(text);
        // `<true/>` arrives with empty text; even a space between separate tags makes the value,
        // and so the whole document, fail.
        if (scalarName == "true") return text.empty() ? std::optional<PropertyListValue>(true) : std::nullopt;
        if (scalarName == "false") return text.empty() ? std::optional<PropertyListValue>(false) : std::nullopt;
        if (scalarName == "integer") {
            const std::optional<std::int64_t> parsed = Engine::NumberText::TryParseInt64(text);
            if (!parsed) return std::nullopt;
            return PropertyListValue(*parsed);
        }
        const std::optional<double> parsed = Engine::NumberText::TryParseDouble(text);
        if (!parsed) return std::nullopt;
        return PropertyListValue(*parsed);
    }

    void Fail() { failed = true; }
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** /*attributes*/)
{
    static_cast<Builder*>(data)->Start(name);
}

void XMLCALL OnEnd(void* data, const XML_Char* /*name*/)
{
    static_cast<Builder*>(data)->End();
}

void XMLCALL OnCharacters(void* data, const XML_Char* characters, int length)
{
    static_cast<Builder*>(data)->Characters(std::string_view(characters, static_cast<std::size_t>(length)));
}

// Refuse a document type declaration: a property list needs no entities, and none may expand.
void XMLCALL OnDoctype(void* data, const XML_Char* /*name*/, const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
                       int hasInternalSubset)
{
    // A declaration that only names an external DTD, as property lists usually carry, has no
    // internal subset and passes.
    if (hasInternalSubset != 0) static_cast<Builder*>(data)->Fail();
}

void XMLCALL OnEntityDeclaration(void* data, const XML_Char* /*entityName*/, int /*isParameterEntity*/,
                                 const XML_Char* /*value*/, int /*valueLength*/, const XML_Char* /*base*/,
                                 const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
                                 const XML_Char* /*notationName*/)
{
    static_cast<Builder*>(data)->Fail();
}

}  // namespace

std::optional<PropertyListDictionary> PropertyList::ParseDictionary(std::string_view document)
{
    if (document.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) return std::nullopt;
    Builder builder;
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnCharacters);
    XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
    XML_SetEntityDeclHandler(parser, OnEntityDeclaration);
    // `XML_TRUE` marks this as the last piece, so elements still open at the end of the input are
    // an error.
    const XML_Status status = XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE);
    XML_ParserFree(parser);
    // `rootDone` catches input that is well formed but holds no dictionary, such as `<plist/>`; an
    // empty `<dict/>` gives an empty dictionary instead.
    if (status != XML_STATUS_OK || builder.failed || !builder.rootDone) return std::nullopt;
    return std::move(builder.dictionary);
}

std::string PropertyList::ToText(const PropertyListValue& value)
{
    // One overload per alternative, each an exact match, so a bool gives "True" and does not slip
    // into a number overload.
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const { return Engine::NumberText::FormatRoundTrip(number); }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(const PropertyListOther&) const { return {}; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Lx
