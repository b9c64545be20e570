#pragma once

#include "gui/shell/TfPopUpDefault.h"

class QLineEdit;
class QPushButton;

namespace corvena {

class StationContext;

// Asks for the title, the footer and the file of an export.
class TfExportData : public TfPopUpDefault {
    Q_OBJECT

public:
    explicit TfExportData(StationContext& context, QWidget* parent = nullptr);

    // Opens modally with the proposed file (folder and name) and title; returns the
    // dialog's result. `filter` is the save dialog's filter for "...".
    int AskExportData(const QString& proposedFile, const QString& filter,
                      const QString& proposedTitle = {});

    QString Title() const { return title_; }
    QString Footer() const { return footer_; }
    QString FileName() const { return fileName_; }

    static constexpr int kNoFileLine = 253;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseFile();
    void Save();

    StationContext& context_;
    QLineEdit* edHeader = nullptr;
    QLineEdit* edFooter = nullptr;
    QLineEdit* edFilename = nullptr;
    QPushButton* btnTraziFajl = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose1 = nullptr;
    QString filter_;
    QString title_;
    QString footer_;
    QString fileName_;
};

}  // namespace corvena
