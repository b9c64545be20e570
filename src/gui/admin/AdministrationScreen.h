#pragma once

#include <QStringList>

#include "gui/shell/StationScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace corvena {

class StationContext;

// The administration screen: firm, logo, languages, about, bill layout, backup and
// printers, one page each.
class AdministrationScreen : public StationScreen {
    Q_OBJECT

public:
    enum Page { kFirm = 0, kLogo, kLanguages, kAbout, kBillLayout, kBackup, kPrinters };

    AdministrationScreen(StationContext& context, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Opening() override;
    // Reads the firm data and the logo; a failure is shown and the screen stays open.
    void Refresh() override;
    void Relayout() override;
    // Shows "logo.jpg" of the program folder in `imgAdminLogo` (line 244 when missing).
    void LoadLogo();
    // Copies a chosen picture over "logo.jpg" and shows it.
    void ChooseLogo();
    void SelectPage(int page);
    // Fills `cbLanguage` with the names of the language files and selects the user's one
    // (exact name) or else the first.
    void FillLanguageList(const QStringList& files, const QString& selected);
    void HidePrinterRouting();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;  // firm
    QWidget* TabSheet3 = nullptr;  // logo
    QWidget* TabSheet4 = nullptr;  // languages
    QWidget* TabSheet5 = nullptr;  // about
    QWidget* TabSheet1 = nullptr;  // bill layout
    QWidget* TabSheet6 = nullptr;  // backup
    QWidget* TabSheet7 = nullptr;  // printers
    QFrame* PanelAdministrationFirm = nullptr;
    QFrame* PanelAdministrationLogo = nullptr;
    QFrame* PanelAutors = nullptr;
    QFrame* panelAdministrationBill = nullptr;
    QFrame* panelBackup = nullptr;
    QFrame* panelPrinter = nullptr;
    QPlainTextEdit* memoAdminFirma = nullptr;
    QPushButton* btnFirmSave = nullptr;
    QCheckBox* checkPotrebnaSifra = nullptr;
    QCheckBox* checkPrintNewBill = nullptr;
    QLabel* imgAdminLogo = nullptr;
    QPushButton* btnLoadLogo = nullptr;
    QListWidget* JEZIK = nullptr;
    QComboBox* cbLanguage = nullptr;
    QComboBox* ComboCharSet = nullptr;

private:
    QWidget* AddPage(const QString& name, const QString& caption);
    void BuildFirmPage();
    void BuildLogoPage();
    void BuildLanguagesPage();
    void BuildAboutPage();

    StationContext& context_;
    int printersPageIndex_ = -1;
};

}  // namespace corvena
