/*
 * Modal dialog that asks for a header, a footer and a target file for an export. AskExportData
 * fills the fields, stores the file filter and runs the dialog, returning the code from exec. Save
 * accepts only when a file name is present, and then copies the three texts into title_, footer_
 * and fileName_. Close rejects without storing anything. The file name field is read-only, so it
 * changes only through AskExportData or the chooser button, which uses the filter saved by
 * AskExportData.
 */
#include "gui/reports/TfExportData.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/station/StationContext.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportFileChooser.h"
#include "gui/reports/ReportLines.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"

namespace corvena {

TfExportData::TfExportData(StationContext& context, QWidget* parent)
    : TfPopUpDefault(parent), context_(context) {
    setObjectName(QStringLiteral("fExportData"));
    setWindowTitle(QStringLiteral("Enter header and footer for document"));
    resize(471, 233);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 40, 12, 12);
    edHeader = new QLineEdit(this);
    edHeader->setObjectName(QStringLiteral("edHeader"));
    edFooter = new QLineEdit(this);
    edFooter->setObjectName(QStringLiteral("edFooter"));
    edFilename = new QLineEdit(this);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    // The file name is read-only, so it comes only from AskExportData or ChooseFile.
    edFilename->setReadOnly(true);
    btnTraziFajl = new QPushButton(QStringLiteral("..."), this);
    btnTraziFajl->setObjectName(QStringLiteral("btnTraziFajl"));
    btnSave = new QPushButton(context_.Texts().LineOrFallback(ReportLines::kSaveToFile), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose1 = new QPushButton(context_.Texts().LineOrFallback(CommonLines::kCloseLine), this);
    btnClose1->setObjectName(QStringLiteral("btnClose1"));
    const auto label = [this](const char* name, int line) {
        return new TFlabel(QString::fromLatin1(name), line, context_.Texts().LineOrFallback(line),
                           this);
    };
    grid->addWidget(label("labHeader", 250), 0, 0);
    grid->addWidget(edHeader, 0, 1, 1, 2);
    grid->addWidget(label("labFooter", 251), 1, 0);
    grid->addWidget(edFooter, 1, 1, 1, 2);
    grid->addWidget(label("labFilename", 252), 2, 0);
    grid->addWidget(edFilename, 2, 1);
    grid->addWidget(btnTraziFajl, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose1);
    grid->addLayout(buttons, 3, 0, 1, 3);
    connect(btnTraziFajl, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &TfExportData::ChooseFile));
    connect(btnSave, &QPushButton::clicked, this, ErrorGuard::Slot(this, &TfExportData::Save));
    // Close rejects, so exec returns QDialog::Rejected and title_, footer_ and fileName_ keep
    // their earlier values.
    connect(btnClose1, &QPushButton::clicked, this, ErrorGuard::Slot([this] { reject(); }));
}

int TfExportData::AskExportData(const QString& proposedFile, const QString& filter,
                                const QString& proposedTitle) {
    // The filter is kept for ChooseFile, which passes it to the chooser.
    filter_ = filter;
    edFilename->setText(proposedFile);
    // Nothing carries over from the last export.
    edHeader->setText(proposedTitle);
    edFooter->clear();
    // This blocks until Save accepts or Close rejects, and returns the exec code
    // (QDialog::Accepted or QDialog::Rejected).
    return exec();
}

void TfExportData::showEvent(QShowEvent* event) {
    TfPopUpDefault::showEvent(event);
    // Focus is set after the base showEvent, so the header field gets it every time the dialog
    // opens.
    edHeader->setFocus();
}

void TfExportData::ChooseFile() {
    // An empty result from the chooser leaves the current name in place.
    const QString chosen = ExportFileChooser::Choose(this, edFilename->text(), filter_);
    if (!chosen.isEmpty()) {
        edFilename->setText(chosen);
    }
}

void TfExportData::Save() {
    // A name of only spaces, such as "  ", trims to empty. The dialog then shows the message,
    // moves focus to the chooser button and stays open.
    if (edFilename->text().trimmed().isEmpty()) {
        ShowMessageLine(context_.Line(kNoFileLine));
        btnTraziFajl->setFocus();
        return;
    }
    // The results are stored only here, just before accept, so a rejected dialog never overwrites
    // them.
    title_ = edHeader->text();
    footer_ = edFooter->text();
    fileName_ = edFilename->text();
    accept();
}

}  // namespace corvena
