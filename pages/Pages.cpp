/*
 * Creates one FormPage object for each run of consecutive page-table entries that share a group,
 * and maps every PageIndex to the object of its run. Window events and per-page prepare, encode,
 * decode and live calls are forwarded to that object. The page objects are QObject children of
 * TPages. Their panels are unparented widgets that the window takes into its editor area.
 */
#include "Pages.h"

#include "ClockPage.h"
#include "ConnectionsPages.h"
#include "FormPage.h"
#include "InputPages.h"
#include "OutputPages.h"
#include "ProfilePages.h"
#include "ScenarioPage.h"
#include "PerimeterPages.h"
#include "PowerPage.h"
#include "RootPage.h"
#include "SystemParametersPage.h"

#include <QLabel>
#include <QWidget>

namespace krv {
namespace {

// The page of a group; groups without a page of their own yet show an empty
// panel with their header.
FormPage* MakeGroupPage(PageGroup group, QObject* parent)
{
    // Groups without a case of their own get a plain FormPage of that group.
    switch (group) {
    case PageGroup::Root: return new RootPage(parent);
    case PageGroup::ConnectionsCommon: return new ConnectionsCommonPage(parent);
    case PageGroup::Connection: return new ConnectionPage(parent);
    case PageGroup::InputsCommon: return new InputsCommonPage(parent);
    case PageGroup::Input: return new InputPage(parent);
    case PageGroup::Outputs: return new OutputsPage(parent);
    case PageGroup::Output: return new OutputPage(parent);
    case PageGroup::Scenarios: return new ScenarioPage(parent);
    case PageGroup::Profiles: return new ProfilesPage(parent);
    case PageGroup::Profile: return new ProfilePage(parent);
    case PageGroup::SystemParameters: return new SystemParametersPage(parent);
    case PageGroup::Clock: return new ClockPage(parent);
    case PageGroup::Power: return new PowerPage(parent);
    case PageGroup::Perimeter: return new PerimeterPages(parent);
    default: return new FormPage(group, parent);
    }
}

} // namespace

TPages::TPages(ConfigStore& store, QObject* parent) : QObject(parent), m_store(store)
{
    // A new object is made only where the group changes from the previous entry. For example,
    // groups Root, Input, Input, Output give three objects, and nodes 1 and 2 share the Input
    // page.
    for (int n = 0; n < kNodeCount; ++n) {
        const PageGroup group = PageAt(n).group;
        if (n == 0 || PageAt(n - 1).group != group)
            m_groups.push_back(MakeGroupPage(group, this));
        m_pages[std::size_t(n)] = m_groups.back();
    }
    // The cast holds only while the entry at kRootPage belongs to PageGroup::Root, which builds a
    // RootPage.
    m_root = static_cast<RootPage*>(m_pages[kRootPage]);
}

// Page objects die with this QObject. Panels taken into a layout have a parent that deletes them,
// so only unparented panels are deleted here.
TPages::~TPages()
{
    // Panels nobody took into an editor area are still ours.
    for (QWidget* w : Panels())
        if (!w->parent())
            delete w;
}

QList<QWidget*> TPages::Panels() const
{
    QList<QWidget*> list;
    for (const FormPage* g : m_groups)
        list << g->Panel();
    return list;
}

FormPage* TPages::GroupFor(int pageIndex) const
{
    return IsPageIndex(pageIndex) ? m_pages[std::size_t(pageIndex)] : nullptr;
}

QWidget* TPages::PanelFor(int pageIndex) const
{
    const FormPage* g = GroupFor(pageIndex);
    return g ? g->Panel() : nullptr;
}

QLabel* TPages::HeaderFor(int pageIndex) const
{
    const FormPage* g = GroupFor(pageIndex);
    // The first character tells whether the table gives the entry a header text. An empty one
    // means the page keeps its fixed caption, and nullptr is returned.
    return g && *PageAt(pageIndex).header ? g->Header() : nullptr;
}

void TPages::WindowCreated()
{
    for (FormPage* g : m_groups)
        g->WindowCreated();
}

void TPages::SetHost(PageHost* host)
{
    for (FormPage* g : m_groups)
        g->SetHost(host);
}

void TPages::ShowLive(const LiveStep& step)
{
    if (FormPage* g = GroupFor(step.pageIndex))
        g->ShowLive(step);
}

void TPages::PreparePage(int pageIndex)
{
    if (FormPage* g = GroupFor(pageIndex))
        g->Prepare(pageIndex);
}

void TPages::EncodePage(int pageIndex)
{
    if (FormPage* g = GroupFor(pageIndex))
        g->Encode(pageIndex, m_store);
    // The signal is emitted even for an index with no group, so listeners see every call.
    emit PageEncoded(pageIndex);
}

void TPages::DecodePage(int pageIndex)
{
    if (FormPage* g = GroupFor(pageIndex))
        g->Decode(pageIndex, m_store);
    emit PageDecoded(pageIndex);
}

} // namespace krv
