// Building the bar screen's buttons: one category panel of 30 menu items and the 40
// table buttons, offscreen, on a new SQLite database with 15 categories of 30 items,
// beside the same panel of 30 plain QPushButtons built the same way in the same run.
// `--grab FILE` also writes a picture of the window with a category shown.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextStream>
#include <cstdio>

#include "BenchStation.h"
#include "LatencyStats.h"
#include "core/db/RecordWriter.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"
#include "core/station/StationContext.h"
#include "gui/bar/BarScreen.h"
#include "gui/bar/TGroupButton.h"
#include "gui/main/ScreenTable.h"
#include "gui/main/TfMainMenu.h"

using namespace corvena;

namespace {

void FillCatalogue(const Tbaze& baze) {
    RecordWriter writer(baze);
    TransactionGuard transaction(baze);
    for (int c = 1; c <= 15; ++c) {
        const int group =
            writer.Insert(QStringLiteral("grupe"), QStringLiteral("group_id"),
                          {{QStringLiteral("group_name"),
                            QStringLiteral("Category %1").arg(c, 2, 10, QLatin1Char('0'))},
                           {QStringLiteral("random"), 100}});
        for (int i = 1; i <= 30; ++i) {
            writer.Insert(
                QStringLiteral("menu"), QStringLiteral("menu_id"),
                {{QStringLiteral("menu_name"), QStringLiteral("Item %1-%2").arg(c).arg(i)},
                 {QStringLiteral("price"), 100.0 + i},
                 {QStringLiteral("f_group_id"), group},
                 {QStringLiteral("random"), 100}});
        }
    }
    for (int t = 1; t <= 40; ++t) {
        writer.Insert(QStringLiteral("stolovi"), QStringLiteral("table_id"),
                      {{QStringLiteral("table_name"), QStringLiteral("T%1").arg(t)},
                       {QStringLiteral("random"), 100}});
    }
    transaction.Commit();
}

// The least a panel of 30 buttons costs: plain QPushButtons with the item buttons' size,
// text, tooltip and cursor, on a plain frame in a shown window of the strip's size that
// has no style sheet anywhere above it.
QWidget* PlainPanel(QWidget* parent, QSize size) {
    auto* panel = new QFrame(parent);
    int x = 3;
    int y = 3;
    for (int i = 1; i <= 30; ++i) {
        auto* button = new QPushButton(QStringLiteral("Item %1").arg(i), panel);
        button->setFixedSize(size);
        button->setToolTip(button->text());
        button->setCursor(Qt::PointingHandCursor);
        if (x + size.width() > parent->width()) {
            x = 3;
            y += size.height() + 3;
        }
        button->move(x, y);
        x += size.width() + 3;
    }
    panel->setGeometry(1, 1, parent->width() - 2, y + size.height() + 3);
    panel->show();
    return panel;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchStation station;
    StationContext& context = station.Context();
    TfMainMenu& window = station.Window();
    FillCatalogue(*context.Baze());
    window.show();
    window.FormActivate();
    window.OpenScreen(Screen::Bar);
    BarScreen* bar = window.Screens().Bar();
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype grab = arguments.indexOf(QStringLiteral("--grab"));
    if (grab > 0 && grab + 1 < arguments.size()) {
        bar->ShowCategory(bar->findChild<TGroupButton*>(QStringLiteral("group1"))->groupId);
        QCoreApplication::processEvents();
        if (!window.grab().save(arguments.at(grab + 1))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(grab + 1)));
            return 1;
        }
    }
    const int rounds = argc > 1 && grab != 1 ? QString::fromLatin1(argv[1]).toInt() : 200;
    QWidget plainWindow;
    plainWindow.resize(
        bar->findChild<QScrollArea*>(QStringLiteral("cbSankItems"))->viewport()->size());
    plainWindow.show();
    const QSize itemSize(context.Settings().menuButtonWidth, context.Settings().menuButtonHeight);
    LatencyStats plain;
    LatencyStats category;
    LatencyStats tables;
    LatencyStats opening;
    for (int round = 0; round < rounds; ++round) {
        bar->MenuChanged();  // frees the panels, as a menu change on another station does
        QElapsedTimer timer;
        timer.start();
        bar->ShowCategory(
            bar->findChild<TGroupButton*>(QStringLiteral("group%1").arg(round % 15 + 1))->groupId);
        category.Add(timer.nsecsElapsed() / 1000);
        timer.restart();
        QWidget* baseline = PlainPanel(&plainWindow, itemSize);
        plain.Add(timer.nsecsElapsed() / 1000);
        delete baseline;
        timer.restart();
        bar->RebuildTableButtons();
        tables.Add(timer.nsecsElapsed() / 1000);
        timer.restart();
        bar->CategoriesChanged();  // the category buttons again, with the screen shown
        opening.Add(timer.nsecsElapsed() / 1000);
        QCoreApplication::processEvents();
    }
    std::printf("%d rounds, 15 categories x 30 items, 40 tables (offscreen)\n", rounds);
    const auto report = [](const char* what, const LatencyStats& stats) {
        std::printf("%-28s p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", what, stats.PercentileMs(50),
                    stats.PercentileMs(99), stats.PercentileMs(100));
    };
    report("category panel of 30 items:", category);
    report("30 plain QPushButtons:", plain);
    std::printf("%-28s %.2fx\n",
                "items / plain (p50):", category.PercentileMs(50) / plain.PercentileMs(50));
    report("40 table buttons:", tables);
    report("15 category buttons:", opening);
    return 0;
}
