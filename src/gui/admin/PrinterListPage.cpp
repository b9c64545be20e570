/*
 * Shows context_.Printers() in sgPrinterList, one row per printer. Each row has a read-only
 * printer key with its queue kept as item data, an editable description, and two combos for kind
 * and code page. Saving copies the rows back into the list by position, normalises the list and
 * stores it. It then redraws the table and refills the window's cbPrinterMenu combo when there is
 * one.
 */
#include "gui/admin/PrinterListPage.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/bills/EscPos.h"
#include "core/bills/PrinterListStore.h"
#include "core/common/UserError.h"
#include "core/station/StationContext.h"
#include "gui/bills/BillPrinting.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"

namespace corvena {

namespace {

// An entry's index is the PrinterKind value cast to int, in both directions; the code page combo
// is enabled for every entry but index 0.
const QStringList kKinds = {QStringLiteral("Page printer"),
                            QStringLiteral("ESC/POS 58 mm, 32 columns"),
                            QStringLiteral("ESC/POS 80 mm, 48 columns")};

}  // namespace

PrinterListPage::PrinterListPage(StationContext& context, QWidget* parent)
    : QFrame(parent), context_(context) {
    setObjectName(QStringLiteral("panelPrinter"));
    resize(720, 360);
    // Rows are added by ShowPrinterList, which the constructor calls last.
    sgPrinterList = new QTableWidget(0, ColumnCount, this);
    sgPrinterList->setObjectName(QStringLiteral("sgPrinterList"));
    sgPrinterList->setHorizontalHeaderLabels({QStringLiteral("Printer"),
                                              QStringLiteral("Description"), QStringLiteral("Kind"),
                                              QStringLiteral("Code page")});
    sgPrinterList->verticalHeader()->hide();
    sgPrinterList->setColumnWidth(ColPrinter, 185);
    sgPrinterList->setColumnWidth(ColDescription, 190);
    sgPrinterList->setColumnWidth(ColKind, 190);
    sgPrinterList->setColumnWidth(ColCodePage, 90);
    btnPrinterSave = new QPushButton(QStringLiteral("Save"), this);
    btnPrinterSave->setObjectName(QStringLiteral("btnPrinterSave"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgPrinterList, 1);
    layout->addWidget(btnPrinterSave, 0, Qt::AlignRight);
    connect(btnPrinterSave, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &PrinterListPage::SavePrinterList));
    ShowPrinterList();
}

void PrinterListPage::ShowPrinterList() {
    const QList<PrinterRow>& rows = context_.Printers().Rows();
    sgPrinterList->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const PrinterRow& row = rows.at(r);
        auto* printer = new QTableWidgetItem(row.Key());
        // Only ItemIsEnabled is set, so the printer cell can be neither edited nor selected; the
        // queue is kept under Qt::UserRole.
        printer->setFlags(Qt::ItemIsEnabled);
        printer->setData(Qt::UserRole, row.queue);
        sgPrinterList->setItem(r, ColPrinter, printer);
        sgPrinterList->setItem(r, ColDescription, new QTableWidgetItem(row.description));
        auto* kind = qobject_cast<QComboBox*>(sgPrinterList->cellWidget(r, ColKind));
        auto* codePage = qobject_cast<QComboBox*>(sgPrinterList->cellWidget(r, ColCodePage));
        // Combos are made once per row and reused on later redraws, such as after a save. Each
        // change of the kind combo enables or disables its code page combo.
        if (kind == nullptr || codePage == nullptr) {
            kind = new QComboBox(sgPrinterList);
            kind->setObjectName(QStringLiteral("cbPrinterKind%1").arg(r));
            kind->addItems(kKinds);
            codePage = new QComboBox(sgPrinterList);
            codePage->setObjectName(QStringLiteral("cbPrinterCodePage%1").arg(r));
            codePage->addItems(EscPos::CodePages());
            connect(kind, &QComboBox::currentIndexChanged, codePage,
                    ErrorGuard::Slot([codePage](int index) { codePage->setEnabled(index != 0); }));
            sgPrinterList->setCellWidget(r, ColKind, kind);
            sgPrinterList->setCellWidget(r, ColCodePage, codePage);
        }
        kind->setCurrentIndex(static_cast<int>(row.kind));
        // A code page not in EscPos::CodePages() gives indexOf -1, which max turns into the first
        // entry.
        codePage->setCurrentIndex(
            std::max(0, static_cast<int>(EscPos::CodePages().indexOf(row.codePage))));
        codePage->setEnabled(row.kind != PrinterKind::Page);
    }
}

void PrinterListPage::SavePrinterList() {
    PrinterList& list = context_.Printers();
    // Bounded by both the table and the list, so rows match by position. The casts rely on
    // ShowPrinterList having put a combo in each kind and code-page cell.
    for (int r = 0; r < sgPrinterList->rowCount() && r < list.Rows().size(); ++r) {
        PrinterRow& row = list.Rows()[r];
        row.description = sgPrinterList->item(r, ColDescription)->text();
        const auto* kind = static_cast<QComboBox*>(sgPrinterList->cellWidget(r, ColKind));
        row.kind = static_cast<PrinterKind>(kind->currentIndex());
        row.codePage =
            static_cast<QComboBox*>(sgPrinterList->cellWidget(r, ColCodePage))->currentText();
    }
    // The normalised rows replace the list before they are stored, and the table is redrawn
    // because normalising may change them.
    list.Rows() = list.Normalised();
    PrinterListStore(context_.Database()).SavePrinterList(list.Rows());
    ShowPrinterList();
    // Searched by object name among all children of the window; without such a combo nothing is
    // refilled.
    if (auto* combo = window()->findChild<QComboBox*>(QStringLiteral("cbPrinterMenu"))) {
        BillPrinting::FillPrinterCombo(*combo, context_);
    }
}

}  // namespace corvena
