// Entering and leaving every page of the tree: the page's preparation and
// decode on entry, its encode on leave, on the real widgets (offscreen).
// One benchmark per PageIndex, so the slowest page stands out.
#include "ChangeMarks.h"
#include "ConfigStore.h"
#include "PageTable.h"
#include "Records.h"
#include "Pages.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace krv;

struct Window {
    ConfigStore store;
    TPages pages{store};
    Window() { pages.WindowCreated(); }
};

Window* g_window = nullptr; // made in main, after the application object

void EnterAndLeave(benchmark::State& state)
{
    const int n = int(state.range(0));
    TPages& pages = g_window->pages;
    for (auto _ : state) {
        pages.PreparePage(n);
        if (PageAt(n).decodeOnEnter)
            pages.DecodePage(n);
        if (PageAt(n).encodeOnLeave)
            pages.EncodePage(n);
    }
    state.SetLabel(PageAt(n).text);
}
BENCHMARK(EnterAndLeave)->DenseRange(0, kNodeCount - 1)->Unit(benchmark::kMicrosecond);

// What the change marks add to entering a page, at their busiest: every byte
// of the image differs from the factory configuration, so every field the
// page shows is marked (goal: under 1 ms). The marks of the page entered are
// found; the tree is left out (it changes with edits, not with a switch).
struct MarkedWindow {
    ConfigStore store;
    TPages pages{store};
    ChangeMarks marks{pages, store, nullptr};
    MarkedWindow()
    {
        for (auto& b : store.MainImage)
            b ^= 0xFF;
        for (auto& b : store.SystemParameters)
            b ^= 0xFF;
        pages.WindowCreated();
    }
};
MarkedWindow* g_marked = nullptr;

void MarksOnEntry(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::size_t marked = 0;
    for (auto _ : state) {
        g_marked->marks.ShowPage(n);
        marked = g_marked->marks.MarkRects().size();
    }
    state.counters["marked"] = double(marked);
    state.SetLabel(PageAt(n).text);
}
BENCHMARK(MarksOnEntry)->DenseRange(0, kNodeCount - 1)->Unit(benchmark::kMicrosecond);

// The output pages at their slowest: every event source of the configuration
// acts on relay 1, so its stimulus list has every line it can have.
void EnterAndLeaveBusyOutput(benchmark::State& state)
{
    ConfigStore store;
    auto& m = store.MainImage;
    for (int r = 0; r < kTaskRows.count; ++r) {
        const std::size_t row = kTaskRows.At(r);
        m[row] = 1;
        m[row + 4] = 0x7F;
        m[row + 12] = 3 << 2;
        m[row + 13] = 0;
        m[row + 14] = 1;
    }
    for (std::size_t at : {2846u, 2848u, 2850u})
        m[at] = 1 << 3;
    for (int p = 0; p < kPerimeterRecords.count; ++p)
        for (std::size_t at : {19u, 26u, 33u})
            m[kPerimeterRecords.At(p) + at] = 2;
    for (int n = 0; n < 8; ++n)
        m[kInputRecords.At(n) + 76] = m[kInputRecords.At(n) + 83] = 3;
    for (int q = 0; q < kProfileRecords.count; ++q)
        m[kProfileRecords.At(q) + 114] = 16;
    TPages pages(store);
    pages.WindowCreated();
    const int n = PageOf(PageGroup::Output, 0);
    for (auto _ : state) {
        pages.PreparePage(n);
        pages.DecodePage(n);
        pages.EncodePage(n);
    }
}
BENCHMARK(EnterAndLeaveBusyOutput)->Unit(benchmark::kMicrosecond);

// The same with the page's panel shown at the window's editor size, its
// layout and painting included (the pages with grids and track bars).
void EnterAndLeaveShown(benchmark::State& state)
{
    const int n = int(state.range(0));
    TPages& pages = g_window->pages;
    QWidget* panel = pages.PanelFor(n);
    panel->resize(715, 500);
    panel->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        pages.PreparePage(n);
        pages.DecodePage(n);
        QCoreApplication::processEvents(); // layout and paint of what changed
        pages.EncodePage(n);
    }
    panel->hide();
    state.SetLabel(PageAt(n).text);
}
BENCHMARK(EnterAndLeaveShown)
    ->DenseRange(PageOf(PageGroup::Clock), PageOf(PageGroup::Perimeter, 3))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(EnterAndLeaveShown)
    ->DenseRange(PageOf(PageGroup::InputsCommon), PageOf(PageGroup::Profile, 7))
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Window window;
    g_window = &window;
    MarkedWindow marked;
    g_marked = &marked;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
