/*
 * Holds the navigation tree's rows as one compile-time array and answers lookups over it: a row by
 * index, a page by group and record, a group's page count, and the whole tree as text. The
 * static_asserts check the table's shape at build time, so a row moved or added in the wrong place
 * stops the build instead of misrouting pages at run time. Every lookup scans or indexes the same
 * array, which lives for the whole program.
 */
#include "PageTable.h"

namespace krv {
namespace {

using G = PageGroup;

// level, text, group, record, decode on entry, encode on leave, panel, header, fixed caption
constexpr std::array<PageNode, kNodeCount> kPages{{
    {0, "GSM контроллер KRV614-TQ", G::Root, 0, false, false, "Panel10", "Label30", ""},
    {1, "Общие параметры соединений", G::ConnectionsCommon, 0, true, true, "Panel1", "Label15", ""},
    {2, "Соединение 1", G::Connection, 0, true, true, "Panel5", "Label74", ""},
    {2, "Соединение 2", G::Connection, 1, true, true, "Panel5", "Label74", ""},
    {2, "Соединение 3", G::Connection, 2, true, true, "Panel5", "Label74", ""},
    {2, "Соединение 4", G::Connection, 3, true, true, "Panel5", "Label74", ""},
    {2, "Соединение 5", G::Connection, 4, true, true, "Panel5", "Label74", ""},
    {2, "Соединение 6", G::Connection, 5, true, true, "Panel5", "Label74", ""},
    {2, "Соединение 7", G::Connection, 6, true, true, "Panel5", "Label74", ""},
    {2, "Соединение 8", G::Connection, 7, true, true, "Panel5", "Label74", ""},
    {1, "Часы, планировщик задач", G::Clock, 0, true, true, "Panel2", "Label5", ""},
    {1, "Питание, температура, индикация, контроль вскрытия", G::Power, 0, true, true, "Panel3", "Label23", ""},
    {1, "Периметр 1", G::Perimeter, 0, true, true, "PanelPerimeters", "Label163", ""},
    {1, "Периметр 2", G::Perimeter, 1, true, true, "PanelPerimeters", "Label163", ""},
    {1, "Периметр 3", G::Perimeter, 2, true, true, "PanelPerimeters", "Label163", ""},
    {1, "Периметр 4", G::Perimeter, 3, true, true, "PanelPerimeters", "Label163", ""},
    {1, "Входы", G::InputsCommon, 0, true, true, "Panel7", "", "Входы - общие параметры"},
    {2, "Вход 1", G::Input, 0, true, true, "Panel6", "Label10", ""},
    {2, "Вход 2", G::Input, 1, true, true, "Panel6", "Label10", ""},
    {2, "Вход 3", G::Input, 2, true, true, "Panel6", "Label10", ""},
    {2, "Вход 4", G::Input, 3, true, true, "Panel6", "Label10", ""},
    {2, "Вход 5", G::Input, 4, true, true, "Panel6", "Label10", ""},
    {2, "Вход 6", G::Input, 5, true, true, "Panel6", "Label10", ""},
    {2, "Вход 7", G::Input, 6, true, true, "Panel6", "Label10", ""},
    {2, "Вход 8", G::Input, 7, true, true, "Panel6", "Label10", ""},
    {1, "Выходы", G::Outputs, 0, false, false, "Panel8", "Label1", ""},
    {2, "Реле 1", G::Output, 0, true, true, "Panel9", "Label6", ""},
    {2, "Реле 2", G::Output, 1, true, true, "Panel9", "Label6", ""},
    {2, "Выход 1", G::Output, 2, true, true, "Panel9", "Label6", ""},
    {2, "Выход 2", G::Output, 3, true, true, "Panel9", "Label6", ""},
    {2, "Выход 3", G::Output, 4, true, true, "Panel9", "Label6", ""},
    {2, "Выход 4", G::Output, 5, true, true, "Panel9", "Label6", ""},
    {2, "Выход 5", G::Output, 6, true, true, "Panel9", "Label6", ""},
    {2, "Сценарии управления", G::Scenarios, 0, true, true, "Panel12", "Label79", ""},
    {1, "Профили", G::Profiles, 0, true, true, "PanelProfileMain", "Label66", ""},
    {2, "Профиль 1", G::Profile, 0, true, true, "PanelProfile", "Label221", ""},
    {2, "Профиль 2", G::Profile, 1, true, true, "PanelProfile", "Label221", ""},
    {2, "Профиль 3", G::Profile, 2, true, true, "PanelProfile", "Label221", ""},
    {2, "Профиль 4", G::Profile, 3, true, true, "PanelProfile", "Label221", ""},
    {2, "Профиль 5", G::Profile, 4, true, true, "PanelProfile", "Label221", ""},
    {2, "Профиль 6", G::Profile, 5, true, true, "PanelProfile", "Label221", ""},
    {2, "Профиль 7", G::Profile, 6, true, true, "PanelProfile", "Label221", ""},
    {2, "Профиль 8", G::Profile, 7, true, true, "PanelProfile", "Label221", ""},
    {1, "Системные параметры", G::SystemParameters, 0, true, true, "Panel11", "Label86", ""},
}};

// Every group's pages form one run of consecutive rows, records in order.
constexpr bool GroupsAreRuns()
{
    // Each row whose record k is above 0 must directly follow the same group's row for record k-1.
    // For example, row 27 "Реле 2" (record 1) follows row 26 "Реле 1" (record 0) and passes;
    // putting "Сценарии управления" between the two relays would fail the build.
    for (int i = 0; i < kNodeCount; ++i) {
        const PageNode& n = kPages[std::size_t(i)];
        // The i == 0 test comes first so that row -1 is never read. Rows with record 0 are not
        // checked against their neighbours.
        if (n.record > 0 && (i == 0 || kPages[std::size_t(i - 1)].group != n.group ||
                             kPages[std::size_t(i - 1)].record != n.record - 1))
            return false;
    }
    return true;
}
static_assert(GroupsAreRuns());
// kRootPage is 0 and kSystemParametersPage is kNodeCount - 1 (43). These asserts catch a reordered
// table in which those constants no longer point at their rows.
static_assert(kPages[kRootPage].group == PageGroup::Root);
static_assert(kPages[kSystemParametersPage].group == PageGroup::SystemParameters);

} // namespace

const std::array<PageNode, kNodeCount>& PageTable() { return kPages; }

// at() throws std::out_of_range outside 0..43, so callers holding an unchecked index test
// IsPageIndex first, as PageName does.
const PageNode& PageAt(int pageIndex) { return kPages.at(std::size_t(pageIndex)); }

std::string PageName(int pageIndex) { return IsPageIndex(pageIndex) ? PageAt(pageIndex).text : ""; }

int PageOf(PageGroup group, int record)
{
    for (int i = 0; i < kNodeCount; ++i)
        if (kPages[std::size_t(i)].group == group && kPages[std::size_t(i)].record == record)
            return i;
    return -1;
}

// This counts rows of the group across the whole table, so Connection gives 8 and Root gives 1.
int PageCount(PageGroup group)
{
    int count = 0;
    for (const PageNode& n : kPages)
        count += n.group == group ? 1 : 0;
    return count;
}

std::string NodeTextLines()
{
    std::string text;
    // The separator goes before every line but the first, so the text ends without a CR LF. A
    // level-2 node such as "Соединение 1" starts with two tab characters.
    for (const PageNode& n : kPages) {
        if (!text.empty())
            text += "\r\n";
        text.append(std::size_t(n.level), '\t');
        text += n.text;
    }
    return text;
}

} // namespace krv
