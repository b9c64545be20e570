#pragma once

#include <QFrame>

class QPushButton;
class QTableWidget;

namespace corvena {

class StationContext;

// The printers page (panelPrinter): one row per installed queue in the print system's
// order with the description menu items name it by, how it is fed (page printer or an
// ESC/POS receipt printer) and the receipt printer's code page.
class PrinterListPage : public QFrame {
    Q_OBJECT

public:
    enum Column { ColPrinter = 0, ColDescription, ColKind, ColCodePage, ColumnCount };

    PrinterListPage(StationContext& context, QWidget* parent);

    // Shows the station's printer list.
    void ShowPrinterList();
    // Stores the list (descriptions trimmed and upper-cased, an empty one replaced by the
    // printer's name) and refills the printer choice of the menu-item screen.
    void SavePrinterList();

private:
    StationContext& context_;
    QTableWidget* sgPrinterList = nullptr;
    QPushButton* btnPrinterSave = nullptr;
};

}  // namespace corvena
