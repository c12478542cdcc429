#pragma once
// A store and the whole set of pages over it (TPages, as the window holds
// them), made fresh for every test function: the page switch steps, live
// steps routed as the window routes them, and the controls of a group's panel by name.
#include "Bytes.h"
#include "ConfigStore.h"
#include "PageTable.h"
#include "Pages.h"

#include <QLocale>
#include <QString>
#include <QWidget>

#include <memory>

namespace krv::test {

struct PagesFixture {
    std::unique_ptr<ConfigStore> store;
    std::unique_ptr<TPages> pages;

    void Make()
    {
        store = std::make_unique<ConfigStore>();
        pages = std::make_unique<TPages>(*store);
        pages->WindowCreated();
    }
    void Drop()
    {
        pages.reset();
        store.reset();
    }
    // Entering page `record` of `group`: preparation, then decode.
    void Enter(PageGroup group, int record)
    {
        pages->PreparePage(PageOf(group, record));
        pages->DecodePage(PageOf(group, record));
    }
    void Leave(PageGroup group, int record) { pages->EncodePage(PageOf(group, record)); }
    // A control of the group's panel; a missing one stops the test program.
    template <typename T> T* Find(PageGroup group, const QString& name) const
    {
        auto* w = pages->PanelFor(PageOf(group))->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
};

// `text` with its decimal points in the locale's separator.
inline QString Local(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace krv::test
