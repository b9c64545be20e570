// Opening the menu-items screen with 200 items in 15 categories, 3-line recipes and 200
// pictures, offscreen on a new SQLite database, and choosing an item (record, recipe,
// picture).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

#include "BenchStation.h"
#include "LatencyStats.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/MenuItemScreen.h"
#include "gui/main/ScreenTable.h"
#include "gui/main/TfMainMenu.h"

using namespace corvena;

namespace {

// Builds 60 stock rows, 15 categories and 200 menu items with three menu_data lines each, all
// inside one transaction that is committed only after the last insert.
void FillCatalogue(const Tbaze& baze) {
    RecordWriter writer(baze);
    TransactionGuard transaction(baze);
    QList<int> mags;
    for (int m = 1; m <= 60; ++m) {
        mags << writer.Insert(QStringLiteral("mag"), QStringLiteral("mag_id"),
                              {{QStringLiteral("mag_name"), QStringLiteral("Stock %1").arg(m)},
                               {QStringLiteral("mag_count"), 100.0},
                               {QStringLiteral("random"), 100}});
    }
    QList<int> groups;
    for (int c = 1; c <= 15; ++c) {
        // The numbers are zero-padded ("Category 01" to "Category 15"), so text order matches
        // number order.
        groups << writer.Insert(QStringLiteral("grupe"), QStringLiteral("group_id"),
                                {{QStringLiteral("group_name"),
                                  QStringLiteral("Category %1").arg(c, 2, 10, QLatin1Char('0'))},
                                 {QStringLiteral("random"), 100}});
    }
    for (int i = 1; i <= 200; ++i) {
        const int menu =
            writer.Insert(QStringLiteral("menu"), QStringLiteral("menu_id"),
                          {{QStringLiteral("menu_name"), QStringLiteral("Item %1").arg(i)},
                           {QStringLiteral("price"), 100.0 + i},
                           {QStringLiteral("f_group_id"), groups.at(i % groups.size())},
                           {QStringLiteral("pic_name"), QStringLiteral("item%1.bmp").arg(i)},
                           {QStringLiteral("random"), 100}});
        for (int r = 0; r < 3; ++r) {
            writer.Insert(QStringLiteral("menu_data"), QStringLiteral("id"),
                          {{QStringLiteral("f_menu_id"), menu},
                           {QStringLiteral("f_mag_id"), mags.at((i + 7 * r) % mags.size())},
                           {QStringLiteral("col"), 0.25 * (r + 1)}});
        }
    }
    transaction.Commit();
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchStation station;
    StationContext& context = station.Context();
    TfMainMenu& window = station.Window();
    QDir().mkpath(station.FilePath(QStringLiteral("pics")));
    // Each item gets a small 33×25 BMP in its own hue. Since i is at most 200, i % 360 gives every
    // picture a different colour.
    QImage picture(33, 25, QImage::Format_RGB32);
    for (int i = 1; i <= 200; ++i) {
        picture.fill(QColor::fromHsv(i % 360, 200, 200));
        picture.save(station.FilePath(QStringLiteral("pics/item%1.bmp").arg(i)), "BMP");
    }
    FillCatalogue(*context.Baze());
    window.show();
    window.FormActivate();
    // The first argument is the round count; without one it is 100.
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100;
    LatencyStats opening;
    LatencyStats choosing;
    window.OpenScreen(Screen::MenuItems);  // built once, as at the first opening
    MenuItemScreen* screen = window.Screens().MenuItems();
    auto* categories = screen->findChild<QComboBox*>(QStringLiteral("cbMenuGroupId"));
    int listed = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            // Choosing an item selects its category, which filters the list: all again.
            const QSignalBlocker quiet(categories);
            // With signals blocked, no slot connected to the combo box runs on this reset, so its
            // work falls into nothing timed here.
            categories->setCurrentIndex(0);
        }
        QElapsedTimer timer;
        timer.start();
        window.OpenScreen(Screen::MenuItems);
        opening.Add(timer.nsecsElapsed() / 1000);
        // Read each round; the printed figure is the count from the last opening.
        listed = screen->List()->rowCount();
        timer.restart();
        // Cycles through the listed rows: 100 rounds over 200 items choose rows 0 to 99.
        screen->ChooseItem(round % screen->List()->rowCount());
        choosing.Add(timer.nsecsElapsed() / 1000);
        // Runs after the timer is read, so events posted by the choice are handled before the next
        // timed opening instead of inside it.
        QCoreApplication::processEvents();
    }
    std::printf(
        "%d rounds, 200 items in 15 categories, 3-line recipes, 200 pictures "
        "(offscreen, %d listed)\n",
        rounds, listed);
    std::printf("opening the screen:  p50 %.3f ms, p99 %.3f ms\n", opening.PercentileMs(50),
                opening.PercentileMs(99));
    std::printf("choosing an item:    p50 %.3f ms, p99 %.3f ms\n", choosing.PercentileMs(50),
                choosing.PercentileMs(99));
    return 0;
}
