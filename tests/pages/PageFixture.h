#pragma once
// A page group on a fresh factory store, for the tests of one group: its
// controls by name, entering a page (preparation and decode) and leaving it
// (encode), as the window's page switch does.
#include "ConfigStore.h"
#include "FormPage.h"

#include <QtGlobal>

#include <memory>

namespace krv::test {

template <typename Page> class PageFixture {
public:
    void Make(PageHost* host = nullptr)
    {
        store = std::make_unique<ConfigStore>();
        page = std::make_unique<Page>();
        page->SetHost(host);
        page->WindowCreated();
    }
    void Drop()
    {
        page.reset();
        store.reset();
    }
    void Enter(int pageIndex)
    {
        page->Prepare(pageIndex);
        page->Decode(pageIndex, *store);
    }
    void Leave(int pageIndex) { page->Encode(pageIndex, *store); }

    // A control of the page's panel; a missing one stops the test program.
    template <typename T> T* C(const char* name) const
    {
        T* w = page->Panel()->template findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    std::uint8_t& B(std::size_t offset) { return store->MainImage[offset]; }

    std::unique_ptr<ConfigStore> store;
    std::unique_ptr<Page> page;
};

} // namespace krv::test
