// Entering and leaving every page of the tree: the page's preparation and
// decode on entry, its encode on leave, on the real widgets (offscreen).
// One benchmark per PageIndex, so the slowest page stands out.
#include "ConfigStore.h"
#include "PageTable.h"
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
BENCHMARK(EnterAndLeaveShown)->DenseRange(PageOf(PageGroup::Clock), PageOf(PageGroup::Perimeter, 3))
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Window window;
    g_window = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
