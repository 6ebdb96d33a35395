// What a view costs to rebuild: one view's add-and-apply cycle, and the table's five views.
// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen kobanto_rgn_bench

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "rgn/rgn_user_function.h"

namespace {

using namespace mod_RGN_UserFunction;

struct Table {
    Table() : form("BenchForm") {
        form.Resize(PixelToTwipX(32), PixelToTwipY(32));
        for (int i = 0; i < 5; ++i) {
            views.push_back(std::make_unique<platform::PictureBox>(form));
            MakeRGNCanvas(*views.back(), rgn::CanvasMode::PaintPieces, PixelToTwipX(32),
                          PixelToTwipY(32));
        }
        form.Show();
    }
    platform::Form form;
    std::vector<std::unique_ptr<platform::PictureBox>> views;
};

void Card(platform::PictureBox& view, int code, int x, int y) {
    AddRGNPiece(12 + 13 * (code / 26) + code % 13, view, PixelToTwipX(x), PixelToTwipY(y));
    AddRGNPiece(4 + code / 13, view, PixelToTwipX(x), PixelToTwipY(y));
}

// One hand view: three cards and the coins, then applied.
void BM_OneViewCycle(benchmark::State& state) {
    Table table;
    platform::PictureBox& view = *table.views[1];
    for (auto _ : state) {
        Card(view, 7, 11, 8);
        AddRGNPiece(2, view, PixelToTwipX(11), PixelToTwipY(5));
        Card(view, 33, 11, 13);
        Card(view, 50, 11, 18);
        SetRGNCanvas(view);
    }
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_OneViewCycle);

// The whole table at its largest: 28 pieces over the five views, each view applied.
void BM_FiveViewRebuild(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        for (int h = 0; h < 3; ++h) {
            platform::PictureBox& view = *table.views[static_cast<std::size_t>(h)];
            Card(view, 3 * h, 11 * h, 8);
            AddRGNPiece(2, view, PixelToTwipX(11 * h), PixelToTwipY(5));
            Card(view, 3 * h + 20, 11 * h, 13);
            Card(view, 3 * h + 40, 11 * h, 18);
        }
        for (int k = 0; k < 3; ++k) {
            Card(*table.views[3], 10 + 13 * k, 9 * k + 2, -2);
        }
        AddRGNPiece(11, *table.views[4], 0, PixelToTwipY(18));
        for (auto& view : table.views) {
            SetRGNCanvas(*view);
        }
    }
    state.SetItemsProcessed(state.iterations() * 28);
}
BENCHMARK(BM_FiveViewRebuild);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
