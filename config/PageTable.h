#pragma once
// The navigation tree's 44 nodes: one row per PageIndex with its node text,
// nesting level, the page group that edits it, the record of that group it
// shows, whether entering decodes and leaving encodes, and the panel and header
// label that serve it. The tree, the page framework, the window's page switch,
// the field catalogue and the device procedures all read this one table.
#include <array>
#include <cstdint>
#include <string>

namespace krv {

inline constexpr int kNodeCount = 44;

enum class PageGroup : std::uint8_t {
    Root,
    ConnectionsCommon,
    Connection,
    Clock,
    Power,
    Perimeter,
    InputsCommon,
    Input,
    Outputs,
    Output,
    Scenarios,
    Profiles,
    Profile,
    SystemParameters,
};

struct PageNode {
    int level;        // 0 the root, 1 its children, 2 their children
    const char* text; // built-in node text (UTF-8)
    PageGroup group;
    int record;               // the group's record the page shows (0 for single pages)
    bool decodeOnEnter;       // entering the page decodes it
    bool encodeOnLeave;       // leaving the page encodes it
    const char* panel;        // object name of the panel shown
    const char* header;       // header label that takes the node text; "" for a fixed caption
    const char* fixedCaption; // the fixed caption, where there is one (UTF-8)
};

// The rows in PageIndex order.
const std::array<PageNode, kNodeCount>& PageTable();

inline constexpr bool IsPageIndex(int pageIndex) { return pageIndex >= 0 && pageIndex < kNodeCount; }
// The row of a valid PageIndex.
const PageNode& PageAt(int pageIndex);

// The page's name as the tree shows it with the built-in texts (UTF-8); "" for
// an index outside the tree.
std::string PageName(int pageIndex);

// The PageIndex of a group's record; -1 when the group has no such record.
int PageOf(PageGroup group, int record = 0);
// The number of pages (records) a group has in the tree.
int PageCount(PageGroup group);
inline bool InGroup(int pageIndex, PageGroup group)
{
    return IsPageIndex(pageIndex) && PageAt(pageIndex).group == group;
}

inline constexpr int kRootPage = 0;
inline constexpr int kSystemParametersPage = kNodeCount - 1;

// The built-in tree text: one line per node, the level as leading tab
// characters, lines separated by CR LF (UTF-8).
std::string NodeTextLines();

} // namespace krv
