#include "gui/reports/ExportFileChooser.h"

#include <QFileDialog>

namespace corvena {

namespace {

ExportFileChooser::Chooser& Installed() {
    static ExportFileChooser::Chooser chooser;
    return chooser;
}

}  // namespace

QString ExportFileChooser::Choose(QWidget* parent, const QString& proposed, const QString& filter) {
    if (Installed()) {
        return Installed()(proposed, filter);
    }
    // The platform dialog asks before replacing a file; its folder must exist.
    return QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
}

void ExportFileChooser::Install(Chooser chooser) {
    Installed() = std::move(chooser);
}

}  // namespace corvena
