// The grid kit over a million rows: opening and painting the first screen, scrolling one page,
// and the memory the grid takes as the user reaches rows.
//
// The source is synthetic and shaped like the time grid's: seven columns of formatted texts
// and a number, a keyset that grows with the rows reached, and the row count a dynaset gives
// after the 30-step walk (31), growing through FetchMoreRows. For comparison a source that
// answers the whole count at once, and one of a hundred rows.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "hvgrid/GridControl.h"
#include "hvgrid/GridDataSource.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kMillion = 1000000;

std::map<std::string, double> g_best; // best milliseconds per measure
std::map<std::string, double> g_mean;
std::map<std::string, double> g_worst;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void record(const std::string &name, const std::vector<double> &ms)
{
    if (ms.empty())
        return;
    double sum = 0;
    for (double m : ms)
        sum += m;
    g_best[name] = *std::min_element(ms.begin(), ms.end());
    g_mean[name] = sum / double(ms.size());
    g_worst[name] = *std::max_element(ms.begin(), ms.end());
}

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Rows of time entries. The keyset holds one key per row reached, as a dynaset's does.
class SyntheticSource : public GridDataSource
{
public:
    SyntheticSource(long total, bool countAll) : m_total(total), m_countAll(countAll) {}

    long GetRowCount() override
    {
        reach(m_countAll ? m_total : qMin(31L, m_total));
        return long(m_keys.size());
    }
    int GetColumnCount() override { return 7; }
    int GetColumnName(int col, QString *text) override
    {
        static const char *names[] = {"Date",     "Time",      "Client", "Project",
                                      "Activity", "Reference", "Total"};
        *text = QString::fromLatin1(names[col]);
        return 0;
    }
    int GetCell(int col, long row, GridCell *cell) override
    {
        ++cellCalls;
        if (row >= long(m_keys.size()))
            return 1;
        const qint64 key = m_keys[size_t(row)];
        static const char *clients[] = {"Acme Corporation", "Northwind Traders", "Globex"};
        switch (col) {
        case 0:
            cell->SetText(QStringLiteral("%1/%2/26").arg(1 + key % 12).arg(1 + key % 28));
            break;
        case 1:
            cell->SetText(QStringLiteral("%1:%2 am-%3:%4 am")
                              .arg(8 + key % 3)
                              .arg(key % 60, 2, 10, QLatin1Char('0'))
                              .arg(10 + key % 2)
                              .arg((key * 7) % 60, 2, 10, QLatin1Char('0')));
            break;
        case 2:
        case 3:
        case 4:
            cell->SetText(QString::fromLatin1(clients[(key + col) % 3]));
            break;
        case 5:
            cell->SetText(QStringLiteral("Entry %1").arg(key));
            break;
        default:
            cell->SetNumber(double(key % 500) / 100.0);
            cell->SetNumberDecimals(2);
            break;
        }
        return 0;
    }
    int FetchMoreRows(long known, long wanted, long *found) override
    {
        reach(known + wanted);
        *found = qBound(0L, long(m_keys.size()) - known, wanted);
        return *found == wanted ? 0 : 1;
    }

    long reached() const { return long(m_keys.size()); }
    long cellCalls = 0;

private:
    void reach(long rows)
    {
        rows = qMin(rows, m_total);
        while (long(m_keys.size()) < rows)
            m_keys.push_back(qint64(m_keys.size()) * 3 + 1);
    }

    long m_total;
    bool m_countAll;
    std::vector<qint64> m_keys;
};

// A grid as the time overview sets it up.
std::unique_ptr<GridControl> openGrid(SyntheticSource *source)
{
    auto grid = std::make_unique<GridControl>();
    grid->resize(800, 600);
    grid->SetUniformRowHeight(true);
    grid->SetDefRowHeight(16);
    grid->SetTH_Height(17);
    grid->SetMultiSelectMode(true);
    grid->EnableMenu(true);
    grid->SetDefDataSource(grid->AddDataSource(source));
    grid->ShapeFromDataSource();
    grid->SetSH_Width(17);
    const int widths[] = {65, 100, 90, 90, 90, 165, 40};
    for (int c = 0; c < 7; ++c)
        grid->SetColWidth(c, widths[c]);
    grid->SetHS_Height(0);
    grid->show();
    grid->FitToWindow(0, 6);
    grid->GotoRow(0);
    grid->RememberColumnProportions();
    // The window comes up and the view settles (it fetches more rows when its last row
    // shows), as in the program's event loop.
    for (int i = 0; i < 100 && !(grid->windowHandle() && grid->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return grid;
}

// Opening: the grid made, shaped from the source and its first screen painted.
void BM_OpenAndPaintFirstScreen(benchmark::State &state)
{
    const long rows = state.range(0);
    const bool countAll = state.range(1) != 0;
    std::vector<double> ms;
    long reached = 0;
    for (auto _ : state) {
        SyntheticSource source(rows, countAll);
        const auto start = Clock::now();
        auto grid = openGrid(&source);
        const QPixmap screen = grid->grab();
        const double t = msSince(start);
        benchmark::DoNotOptimize(screen.cacheKey());
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        reached = source.reached();
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["rows_reached"] = double(reached);
    record("open_" + std::to_string(rows) + (countAll ? "_counted" : "_lazy"), ms);
}

// One page down and the grid painted again (cells and side heading).
void BM_ScrollOnePage(benchmark::State &state)
{
    const bool countAll = state.range(0) != 0;
    SyntheticSource source(kMillion, countAll);
    auto grid = openGrid(&source);
    grid->grab();
    QScrollBar *bar = grid->verticalScrollBar();
    const int page = qMax(1, bar->pageStep());
    std::vector<double> ms;
    long calls = 0;
    for (auto _ : state) {
        const long before = source.cellCalls;
        const auto start = Clock::now();
        bar->setValue(bar->value() + page);
        grid->viewport()->repaint();
        grid->verticalHeader()->viewport()->repaint();
        QCoreApplication::processEvents(); // the view lays out the rows fetched on the way
        const double t = msSince(start);
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
        calls = source.cellCalls - before;
    }
    state.counters["rows_reached"] = double(source.reached());
    state.counters["cells_read_per_page"] = double(calls);
    record(countAll ? "scroll_counted" : "scroll_lazy", ms);
}

BENCHMARK(BM_OpenAndPaintFirstScreen)
    ->Args({100, 0})
    ->Args({kMillion, 0})
    ->Args({kMillion, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ScrollOnePage)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

struct MemoryFigures {
    double open = 0;        // growth after opening the lazy grid
    double at10k = 0;       // ... after reaching 10,000 rows
    double at100k = 0;      // ... after reaching 100,000 rows
    double atAll = 0;       // ... after reaching all rows (Ctrl+End)
    double countedOpen = 0; // growth after opening a grid told the whole count at once
};

// Measured first, in a fresh process, so that freed memory of other runs does not hide growth.
MemoryFigures measureMemory()
{
    MemoryFigures m;
    {
        SyntheticSource warmUp(100, false); // the first window's one-time costs
        openGrid(&warmUp)->grab();
    }
    {
        const double base = residentMiB();
        SyntheticSource source(kMillion, false);
        auto grid = openGrid(&source);
        grid->grab();
        m.open = residentMiB() - base;
        grid->GotoRow(9999);
        grid->grab();
        m.at10k = residentMiB() - base;
        grid->GotoRow(99999);
        grid->grab();
        m.at100k = residentMiB() - base;
        grid->GotoRow(kMillion - 1);
        grid->grab();
        m.atAll = residentMiB() - base;
    }
    {
        const double base = residentMiB();
        SyntheticSource source(kMillion, true);
        auto grid = openGrid(&source);
        grid->grab();
        m.countedOpen = residentMiB() - base;
    }
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const MemoryFigures memory = measureMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto best = [](const std::string &k) { return g_best.count(k) ? g_best[k] : 0.0; };
    const auto mean = [](const std::string &k) { return g_mean.count(k) ? g_mean[k] : 0.0; };
    const auto worst = [](const std::string &k) { return g_worst.count(k) ? g_worst[k] : 0.0; };
    std::printf("\nOpen and paint the first screen (800x600), best / mean of the iterations:\n");
    std::printf("  100 rows:                         %6.2f / %6.2f ms\n", best("open_100_lazy"),
                mean("open_100_lazy"));
    std::printf("  1,000,000 rows, count by the walk: %6.2f / %6.2f ms (target < 100 ms)\n",
                best("open_1000000_lazy"), mean("open_1000000_lazy"));
    std::printf("  1,000,000 rows, counted at once:   %6.2f / %6.2f ms\n",
                best("open_1000000_counted"), mean("open_1000000_counted"));
    std::printf("Scroll one page and repaint, best / mean / worst:\n");
    std::printf("  count by the walk (fetching on the way): %6.2f / %6.2f / %6.2f ms "
                "(target < 20 ms)\n",
                best("scroll_lazy"), mean("scroll_lazy"), worst("scroll_lazy"));
    std::printf("  counted at once:                         %6.2f / %6.2f / %6.2f ms\n",
                best("scroll_counted"), mean("scroll_counted"), worst("scroll_counted"));
    std::printf("Resident memory growth, grid and source together (MiB):\n");
    std::printf("  open over 1,000,000 rows: %.1f; rows reached 10,000: %.1f; 100,000: %.1f; "
                "all: %.1f\n",
                memory.open, memory.at10k, memory.at100k, memory.atAll);
    std::printf("  open with the whole count at once: %.1f\n", memory.countedOpen);
    return 0;
}
