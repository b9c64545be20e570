#pragma once

#include <QList>
#include <QStringList>

#include "gui/admin/AdministrationPage.h"
#include "gui/shell/StationScreen.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace corvena {

class BackupPage;
class BillLayoutPage;
class LanguageEditorPage;
class PrinterListPage;
class StationContext;

// The administration screen: firm, logo, languages, about, bill layout, backup and
// printers, one page each.
class AdministrationScreen : public StationScreen {
    Q_OBJECT

public:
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
    void SelectPage(AdministrationPage page);
    // Fills `cbLanguage` with the names of the language files and selects the one the
    // text table holds (the user's language), else the first.
    void FillLanguageList(const QStringList& files, const QString& selected);
    void HidePrinterRouting();
    // The printer routing controls outside this screen.
    static void HidePrinterRoutingIn(QWidget* window);

Q_SIGNALS:
    // The languages page set a default language: the table goes on every window.
    void ApplyLanguageRequested();

private:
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
    BackupPage* backupPage_ = nullptr;
    LanguageEditorPage* languagePage_ = nullptr;

    QWidget* Page(AdministrationPage page) const;
    // The page-change action: each page reads what it shows (archives, the language table,
    // the stored bill layout, the printer list).
    void PageShown();
    void BuildFirmPage();
    void BuildLogoPage();
    void BuildLanguagesPage();
    void BuildAboutPage();

    StationContext& context_;
    BillLayoutPage* billLayout_ = nullptr;
    PrinterListPage* printerList_ = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QList<QWidget*> pages_;  // in the order of AdministrationPage
};

}  // namespace corvena
