// OK at the bar with printing of new orders on (routing to a bar and a kitchen printer
// besides the whole bill on the default printer) against printing off: from the click
// until the screen is ready for the next order. Needs a print server with the queues
// PDF (default), BAR and KITCHEN: run scripts/cups-test-server and set CUPS_SERVER.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "BenchStation.h"
#include "LatencyStats.h"
#include "core/bills/PrinterListStore.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeStore.h"
#include "core/staff/TEmployee.h"
#include "core/station/StationContext.h"
#include "gui/bar/BarScreen.h"
#include "gui/bar/TMenuItemButton.h"
#include "gui/bills/BillPrinting.h"
#include "gui/main/ScreenTable.h"
#include "gui/main/TfMainMenu.h"
#include "gui/shell/Prompts.h"
#include "gui/staff/LoginScreen.h"

using namespace corvena;

namespace {

// Finds a button by its object name anywhere under `root` and clicks it; a missing button ends the
// bench with status 1.
void Click(QWidget* root, const QString& name) {
    auto* button = root->findChild<QAbstractButton*>(name);
    if (button == nullptr) {
        std::fprintf(stderr, "no button %s\n", qPrintable(name));
        std::exit(1);
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// Only a visible item button with that name is clicked, so the buttons of a category that is not
// shown are passed over.
void ClickItem(BarScreen* bar, const QString& name) {
    for (TMenuItemButton* b : bar->findChildren<TMenuItemButton*>()) {
        if (b->itemName == name && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    std::fprintf(stderr, "no item %s\n", qPrintable(name));
    std::exit(1);
}

// A bench has nobody to answer: every message goes to stderr.
class PrintedPrompts : public Prompts {
public:
    void Info(const QString& text) override { Say("info", text); }
    void Error(const QString& text) override { Say("error", text); }
    void Critical(const QString& text) override { Say("critical", text); }
    // Any question is printed and answered no.
    bool Confirm(const QString& text) override {
        Say("question", text);
        return false;
    }
    // Answers every password prompt with the waiter's password set in main.
    std::optional<QString> AskPassword(const QString&) override { return QStringLiteral("pw"); }
    QString ChooseFile(const QString&, const QString&) override { return {}; }
    QString ChooseSaveFile(const QString&, const QString&) override { return {}; }

private:
    static void Say(const char* kind, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", kind, qPrintable(text));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    // Set before QApplication is built, so the screens run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Installed before the station is built, so every prompt from then on goes to stderr.
    Prompts::Install(std::make_unique<PrintedPrompts>());
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        std::fprintf(stderr, "set CUPS_SERVER to a print server with PDF, BAR and KITCHEN\n");
        return 1;
    }
    // Orders per mode, 30 by default; text that isn't a number gives 0 and so no orders at all.
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 30;
    BenchStation station(
        "name=Bar\nformat=#,##0.00\nnet=disabled\nfolder=\nhost=\nport=99\nprint=\nlog=\n"
        "stock=disabled\nrouting=enabled\nedition=\nvat=\npercent=\nunused=\nwidth=90\n"
        "height=30\nalign=left\nfont=Courier new\nsize=10\n");
    StationContext& context = station.Context();
    TfMainMenu& window = station.Window();
    const Tbaze& baze = *context.Baze();
    RecordWriter writer(baze);
    // Insert returns the new row's key, which the items use as their group.
    const int group = writer.Insert(
        QStringLiteral("grupe"), QStringLiteral("group_id"),
        {{QStringLiteral("group_name"), QStringLiteral("All")}, {QStringLiteral("random"), 100}});
    // Beer routes to BAR, Steak to KITCHEN and Bread to no printer, so one order reaches both
    // routed queues besides the default one.
    for (const auto& [name, description] :
         {std::pair{"Beer", "BAR"}, std::pair{"Steak", "KITCHEN"}, std::pair{"Bread", ""}}) {
        writer.Insert(QStringLiteral("menu"), QStringLiteral("menu_id"),
                      {{QStringLiteral("menu_name"), QString::fromLatin1(name)},
                       {QStringLiteral("price"), 100.0},
                       {QStringLiteral("f_group_id"), group},
                       {QStringLiteral("printerDesc"), QString::fromLatin1(description)},
                       {QStringLiteral("random"), 100}});
    }
    writer.Insert(
        QStringLiteral("stolovi"), QStringLiteral("table_id"),
        {{QStringLiteral("table_name"), QStringLiteral("T1")}, {QStringLiteral("random"), 100}});
    TEmployee waiter;
    waiter.SetFirstName(QStringLiteral("Ana"));
    waiter.SetLastName(QStringLiteral("Anic"));
    waiter.SetUserName(QStringLiteral("ana"));
    waiter.SetPassword(QStringLiteral("pw"));
    EmployeeStore(baze).SaveEmployee(waiter, 1);
    // Maps the descriptions used by the items to the print queues of the same names.
    PrinterListStore(baze).SavePrinterList(
        {{QStringLiteral("BAR"), QStringLiteral("BAR")},
         {QStringLiteral("KITCHEN"), QStringLiteral("KITCHEN")}});
    window.show();
    window.FormActivate();
    LoginScreen* login = window.Screens().Login();
    // Logs the waiter in through the login screen's own fields and button.
    login->findChild<QLineEdit*>(QStringLiteral("edLoginUserName"))->setText(QStringLiteral("ana"));
    login->findChild<QLineEdit*>(QStringLiteral("edLoginPassword"))->setText(QStringLiteral("pw"));
    Click(login, QStringLiteral("btnLogin"));
    Click(&window, QStringLiteral("btnMenuSank"));
    BarScreen* bar = window.Screens().Bar();

    // The table and the waiter stay chosen from one order to the next.
    Click(bar, QStringLiteral("table1"));
    Click(bar, QStringLiteral("group1"));
    Click(bar, QStringLiteral("konobar1"));
    LatencyStats off;
    LatencyStats on;
    // Rounds alternate, even ones with printing off and odd ones with it on, so any drift over the
    // run falls on both sides alike.
    for (int round = 0; round < 2 * rounds; ++round) {
        const bool printing = round % 2 == 1;
        // Only this user's setting changes between the two kinds of round.
        context.User().SetPrintNewBill(printing);
        // Three lines per order, one per item.
        for (const char* item : {"Beer", "Steak", "Bread"}) {
            ClickItem(bar, QString::fromLatin1(item));
        }
        QElapsedTimer timer;
        timer.start();
        // The time covers the OK click and one pass over the queued events, until the screen is
        // ready for the next order.
        Click(bar, QStringLiteral("btnSankSnimi"));
        QCoreApplication::processEvents();
        (printing ? on : off).Add(timer.nsecsElapsed() / 1000);
    }
    std::printf("%d orders each way, 3 lines, routing to BAR and KITCHEN (offscreen, CUPS)\n",
                rounds);
    // Percentile 100 is reported as the maximum.
    const auto report = [](const char* what, const LatencyStats& stats) {
        std::printf("%-22s p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", what, stats.PercentileMs(50),
                    stats.PercentileMs(99), stats.PercentileMs(100));
    };
    report("OK, printing off:", off);
    report("OK, printing on:", on);
    // The cost of printing, as the difference of the two medians.
    std::printf("%-22s %.1f ms\n",
                "printing adds (p50):", on.PercentileMs(50) - off.PercentileMs(50));
    return 0;
}
