/*
 * Keeps a node's free-form data in two forms, a JSON text and a tree parsed from it once. Lookups
 * and edits work on the tree; MarkDirty has to follow an edit, or UpdateIfDirty skips the write
 * and the text stays old.
 */
#include "framework/core/config/SerializedConfigNode.h"

#include "framework/core/Exception.h"
#include "framework/core/config/internal/ConfigLog.h"
#include "framework/core/json/Json.h"

namespace Halvern::Config {

namespace {

// Return the next "/"-separated segment of `path` and drop it from the path.
std::string_view NextSegment(std::string_view& path)
{
    const std::size_t slash = path.find(PropertyTree::ConfigTreeSeparatorChar);
    const std::string_view segment = path.substr(0, slash);
    // "a/b" yields "a" and leaves "b"; the next call yields "b" and leaves nothing, which ends the
    // callers' loops.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return segment;
}

}  // namespace

std::shared_ptr<PropertyTree> SerializedConfigNode::GenericData()
{
    if (genericData) return genericData;
    if (!serializedGenericData.empty()) {
        try {
            genericData = Serialization::Json::Json::GetPropertyTreeFromJson(serializedGenericData);
        } catch (const Serialization::Json::InvalidJsonFormatException& error) {
            HALVERN_CONFIG_LOG.ErrorFormat("The generic data of config node {0} can't be read: {1}", Key(),
                                           error.what());
        }
    }
    // The empty tree is cached too, so malformed text is parsed and logged once.
    if (!genericData) genericData = std::make_shared<PropertyTree>();
    return genericData;
}

std::shared_ptr<PropertyTree> SerializedConfigNode::GetGenericData(std::string_view path)
{
    std::shared_ptr<PropertyTree> node = GenericData();
    while (node && !path.empty())
        node = node->PropertyTrees().Get(NextSegment(path));
    return node;
}

std::shared_ptr<PropertyTree> SerializedConfigNode::GetOrCreateGenericData(std::string_view path)
{
    std::shared_ptr<PropertyTree> node = GenericData();
    while (node && !path.empty()) {
        const std::string_view segment = NextSegment(path);
        std::shared_ptr<PropertyTree> next = node->PropertyTrees().Get(segment);
        // Adding a step doesn't set the dirty mark. A null result ends the loop, and steps created
        // before it remain.
        if (!next) next = node->AddPropertyTree(std::string(segment), std::make_shared<PropertyTree>());
        node = std::move(next);
    }
    return node;
}

void SerializedConfigNode::MarkDirty()
{
    isDirty = true;
    isUpToDateWithConfig = false;
}

void SerializedConfigNode::UpdateIfDirty()
{
    if (!isDirty) return;
    // GenericData parses the text first if nobody has read it yet, so marking an unread node keeps
    // its data.
    serializedGenericData = Serialization::Json::Json::GetJsonFromPropertyTree(*GenericData());
    isDirty = false;
}

}  // namespace Halvern::Config
