#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;
class QPushButton;
class QTableView;
class QWidget;

namespace corvena {

class StationContext;
class TfExportData;

// The Export buttons of the list screens and their shared menu `menuExport`: a button
// drops the menu down under itself; the chosen format writes the button's grid.
class ExportMenu : public QObject {
    Q_OBJECT

public:
    enum class Format { Xml, Rtf, Html, Xls };

    ExportMenu(StationContext& context, QWidget* window);

    // The window's export menu, made on first use.
    static ExportMenu& Of(StationContext& context, QWidget* window);
    // The one line a screen needs: the button exports `grid` under the default file name
    // and XML element name of its screen; `tag` tells two grids of a screen apart;
    // `proposedTitle` gives the title the dialog starts with.
    static void Register(StationContext& context, QPushButton* button, QTableView* grid,
                         const QString& fileName, const QString& element, int tag = 0,
                         std::function<QString()> proposedTitle = {});

    QMenu* Menu() const { return menuExport; }
    int LastTag() const { return lastTag_; }
    // Writes the last pressed button's grid in `format` (asking as the menu entry does).
    void Export(Format format);

private:
    struct Entry {
        QPointer<QTableView> grid;
        QString fileName;
        QString element;
        int tag = 0;
        std::function<QString()> proposedTitle;
    };

    void ButtonClicked(QPushButton* button, const Entry& entry);
    TfExportData& Dialog();

    StationContext& context_;
    QWidget* window_;
    QMenu* menuExport = nullptr;
    TfExportData* dialog_ = nullptr;
    Entry current_;
    int lastTag_ = 0;
};

}  // namespace corvena
