// Find, change marks and undo on the real window (offscreen): a keystroke in
// the search field over every field (goal: under 20 ms), indexing anew after
// a language change, and the memory the undo history of 1,000 edits takes
// (goal: under 1 MB).
#include "Captions.h"
#include "Codecs.h"
#include "EditHistory.h"
#include "EditTools.h"
#include "FieldPlaces.h"
#include "FindPanel.h"
#include "MainWindow.h"
#include "PageTable.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using namespace krv;

TForm1* g_window = nullptr; // made in main, after the application object

// One keystroke: the query as typed so far matched over every field, the list filled.
void FindKeystroke(benchmark::State& state)
{
    static const char* const queries[] = {"н", "на", "название", "79991", "stringgrid3[2]", "периметр 3 назв"};
    const QString query = QString::fromUtf8(queries[state.range(0)]);
    FindPanel& find = g_window->Edits().Find();
    find.Search(query); // the index, once
    int lines = 0;
    for (auto _ : state)
        lines = int(find.Search(query).size());
    state.counters["fields"] = double(ShownFields().size());
    state.counters["lines"] = lines;
    state.SetLabel(queries[state.range(0)]);
}
BENCHMARK(FindKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The first keystroke after a language change: every caption, page name and value indexed anew.
void FindAfterLanguageChange(benchmark::State& state)
{
    FindPanel& find = g_window->Edits().Find();
    for (auto _ : state) {
        find.Invalidate();
        benchmark::DoNotOptimize(find.Search(QStringLiteral("вход")));
    }
}
BENCHMARK(FindAfterLanguageChange)->Unit(benchmark::kMillisecond);

// 1,000 edits of a text field (no two merged): the history's heap use.
void UndoHistoryOf1000Edits(benchmark::State& state)
{
    const CatalogueField* name = FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Perimeter, 0),
                                                "ComboBoxPerimetrName");
    EditHistory& history = g_window->Edits().History();
    std::size_t used = 0;
    for (auto _ : state) {
        history.Restart();
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 1000; ++i) {
            ShownValue v = ShownValue::Text(QStringLiteral("Периметр №%1").arg(i));
            EncodeShown(*name, v, g_window->Store().MainImage);
            history.RecordStore(name, false);
        }
        used = mallinfo2().uordblks - before;
    }
    state.counters["steps"] = history.Stack().count();
    state.counters["bytes"] = double(used);
    state.counters["bytes_per_edit"] = double(used) / 1000;
}
BENCHMARK(UndoHistoryOf1000Edits)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A working directory of its own: no "default.cnt" or language file is read or written.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    TForm1 window;
    g_window = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window = nullptr;
    return 0;
}
