// Reads a screenshot of the real program and checks the 32 x 32 table in it against the table
// painted from the layout. The deck is shuffled from the clock, so the probe finds which cards
// lie on the table (each hand's first card is seen whole in the opening) and then demands that
// every pixel is what that state must show.
//
//   table_probe opening SHOT X Y                 prints the four opening card codes seen
//   table_probe bet SHOT X Y C0 C1 C2 HAND BET   the opening table with one bet placed
//   table_probe settled SHOT X Y                 prints the result badge seen: win, lost, draw

#include <QImage>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/table_state.h"
#include "tests/support/expected_table.h"

namespace {

using testsupport::ExpectedTable;

platform::Image Crop(const QImage& shot, int left, int top) {
    platform::Image image{testsupport::kTableSize, testsupport::kTableSize, {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const QRgb c = shot.pixel(left + x, top + y);
            image.pixels.push_back(platform::Rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return image;
}

game::TableState Opening(const std::array<int, 3>& cards) {
    game::TableState s;
    for (int hand = 0; hand < 3; ++hand) {
        s.Pslot[static_cast<std::size_t>(3 * hand)] = cards[static_cast<std::size_t>(hand)];
    }
    s.Pslot[9] = 0;  // face down: any card looks the same
    s.Pphase = "bet";
    s.Phand = 0;
    return s;
}

// Pixels that differ inside the columns of one player hand.
int ColumnDifferences(const platform::Image& a, const platform::Image& b, int hand) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        const int left = view::kHandColumnWidth * hand;
        for (int x = left; x < left + view::kHandColumnWidth && x < a.width; ++x) {
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return count;
}

int Report(const platform::Image& seen, const platform::Image& expected) {
    const int differing = testsupport::DifferingPixels(seen, expected);
    if (differing != 0) {
        std::fprintf(stderr, "%d pixels differ from the expected table:\n%s", differing,
                     testsupport::DifferenceMap(seen, expected).c_str());
        return 1;
    }
    return 0;
}

int ProbeOpening(const platform::Image& seen) {
    std::array<int, 3> cards{0, 0, 0};
    for (int hand = 0; hand < 3; ++hand) {
        int best = -1;
        for (int code = 0; code < game::kDeckSize; ++code) {
            std::array<int, 3> trial = cards;
            trial[static_cast<std::size_t>(hand)] = code;
            if (ColumnDifferences(seen, ExpectedTable(Opening(trial)), hand) == 0) {
                best = code;
                break;
            }
        }
        if (best < 0) {
            std::fprintf(stderr, "hand %d shows no card of the deck\n", hand);
            return Report(seen, ExpectedTable(Opening(cards)));
        }
        cards[static_cast<std::size_t>(hand)] = best;
    }
    if (Report(seen, ExpectedTable(Opening(cards))) != 0) {
        return 1;
    }
    std::printf("%d %d %d\n", cards[0], cards[1], cards[2]);
    return 0;
}

int ProbeBet(const platform::Image& seen, const std::array<int, 3>& cards, int hand, int bet) {
    game::TableState s = Opening(cards);
    s.Pbet[static_cast<std::size_t>(hand)] = bet;
    return Report(seen, ExpectedTable(s));
}

int ProbeSettled(const platform::Image& seen) {
    // The badge is the topmost view: its rectangle shows whatever lies beneath.
    for (const char* result : {"win", "lost", "draw"}) {
        game::TableState s = Opening({0, 0, 0});
        s.Pphase = "get0";
        s.Phand = 4;
        s.Presult = result;
        const platform::Image expected = ExpectedTable(s);
        bool same = true;
        const rgn::PieceRect& badge = rgn::kBadgeRect;
        for (int y = view::kStatusY + badge.top; y < view::kStatusY + badge.bottom && same; ++y) {
            for (int x = badge.left; x < badge.right && same; ++x) {
                same = seen.At(x, y) == expected.At(x, y);
            }
        }
        if (same) {
            std::printf("%s\n", result);
            return 0;
        }
    }
    std::fprintf(stderr, "no result badge on the table\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: table_probe opening|bet|settled SHOT X Y ...\n");
        return 2;
    }
    const std::string mode = argv[1];
    const QImage shot(QString::fromLocal8Bit(argv[2]));
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    if (shot.isNull() || x < 0 || y < 0 || x + view::kTableSize > shot.width() ||
        y + view::kTableSize > shot.height()) {
        std::fprintf(stderr, "cannot read the table from %s at (%d, %d)\n", argv[2], x, y);
        return 2;
    }
    const platform::Image seen = Crop(shot, x, y);
    if (mode == "opening") {
        return ProbeOpening(seen);
    }
    if (mode == "bet" && argc == 10) {
        return ProbeBet(seen, {std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])},
                        std::atoi(argv[8]), std::atoi(argv[9]));
    }
    if (mode == "settled") {
        return ProbeSettled(seen);
    }
    std::fprintf(stderr, "unknown probe %s\n", mode.c_str());
    return 2;
}
