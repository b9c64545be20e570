/*
 * Builds the administration screen as a tab widget with one page per kAdministrationPages entry.
 * The entries are added in enum order, so Page() can index pages_ by the enum value. The firm,
 * logo and about panels are built here; the language, bill layout, backup and printer pages are
 * handed to their own classes. Refresh loads the firm text and the logo, then runs PageShown,
 * which also runs on every tab change so each page rereads its data when it comes up. Relayout
 * sizes the tab widget and centres each panel on its page. The checkboxes write straight to the
 * user settings, and ApplyCreationSettings sets them from those settings.
 */
#include "gui/admin/AdministrationScreen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "core/bills/FirmDataStore.h"
#include "core/common/UserError.h"
#include "core/station/ProductInfo.h"
#include "core/station/StationContext.h"
#include "gui/admin/AdministrationLines.h"
#include "gui/admin/BackupPage.h"
#include "gui/admin/BillLayoutPage.h"
#include "gui/admin/LanguageEditorPage.h"
#include "gui/admin/PrinterListPage.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Half.h"
#include "gui/shell/Prompts.h"

namespace corvena {

namespace {

// The panel gets a fixed size and no layout in its page. Its position comes only from Relayout's
// centring.
QFrame* CentredPanel(QWidget* page, const QString& name, QSize size) {
    auto* panel = new QFrame(page);
    panel->setObjectName(name);
    panel->resize(size);
    return panel;
}
}  // namespace

AdministrationScreen::AdministrationScreen(StationContext& context, QWidget* parent)
    : StationScreen(Screen::Administration, parent), context_(context) {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // This must run before the Build calls, because they find their pages through Page(). That
    // lookup relies on the array listing its entries in enum order.
    for (const AdministrationPageInfo& info : kAdministrationPages) {
        auto* page = new QWidget();
        page->setObjectName(QString::fromLatin1(info.name));
        PageControl1->addTab(page, QString::fromLatin1(info.caption));
        pages_ << page;
    }
    BuildFirmPage();
    BuildLogoPage();
    BuildLanguagesPage();
    BuildAboutPage();
    // The bill layout and printer pages are themselves the panels that Relayout centres. The
    // backup page instead lives in a fixed 740 by 400 frame.
    billLayout_ = new BillLayoutPage(context_, Page(AdministrationPage::BillLayout));
    panelAdministrationBill = billLayout_;
    panelBackup = CentredPanel(Page(AdministrationPage::Backup), QStringLiteral("panelBackup"),
                               QSize(740, 400));
    backupPage_ = new BackupPage(context_, panelBackup);
    printerList_ = new PrinterListPage(context_, Page(AdministrationPage::Printers));
    panelPrinter = printerList_;
    // Connected only after the tabs exist, so selecting the first tab while adding it runs no page
    // action.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            ErrorGuard::Slot([this] { PageShown(); }));
}

QWidget* AdministrationScreen::Page(AdministrationPage page) const {
    // The seven enum values 0 to 6 map to the seven pages. at() needs an index in that range.
    return pages_.at(static_cast<int>(page));
}

void AdministrationScreen::BuildFirmPage() {
    PanelAdministrationFirm = CentredPanel(
        Page(AdministrationPage::Firm), QStringLiteral("PanelAdministrationFirm"), QSize(520, 380));
    auto* layout = new QVBoxLayout(PanelAdministrationFirm);
    auto* caption = new QLabel(QStringLiteral("Firma"), PanelAdministrationFirm);
    caption->setObjectName(QStringLiteral("Flabel44"));
    memoAdminFirma = new QPlainTextEdit(PanelAdministrationFirm);
    memoAdminFirma->setObjectName(QStringLiteral("memoAdminFirma"));
    btnFirmSave = new QPushButton(QStringLiteral("Snimi"), PanelAdministrationFirm);
    btnFirmSave->setObjectName(QStringLiteral("btnFirmSave"));
    checkPotrebnaSifra = new QCheckBox(
        QStringLiteral("Potrebna sifra kada konobari unose narudzbine"), PanelAdministrationFirm);
    checkPotrebnaSifra->setObjectName(QStringLiteral("checkPotrebnaSifra"));
    checkPrintNewBill =
        new QCheckBox(QStringLiteral("Odstampaj novokreirani racun"), PanelAdministrationFirm);
    checkPrintNewBill->setObjectName(QStringLiteral("checkPrintNewBill"));
    layout->addWidget(caption);
    layout->addWidget(memoAdminFirma);
    layout->addWidget(btnFirmSave, 0, Qt::AlignRight);
    layout->addWidget(checkPotrebnaSifra);
    layout->addWidget(checkPrintNewBill);
    // Only a UserError is caught and shown here. Any other exception leaves the lambda.
    connect(btnFirmSave, &QPushButton::clicked, this, ErrorGuard::Slot([this] {
                try {
                    FirmDataStore(context_.Database()).SaveFirmData(memoAdminFirma->toPlainText());
                } catch (const UserError& error) {
                    Prompts::Get().Error(error.Text());
                }
            }));
    // Each change is stored at once, also when set from code.
    connect(checkPotrebnaSifra, &QCheckBox::toggled, this,
            ErrorGuard::Slot([this](bool on) { context_.User().SetPasswordRequired(on); }));
    connect(checkPrintNewBill, &QCheckBox::toggled, this,
            ErrorGuard::Slot([this](bool on) { context_.User().SetPrintNewBill(on); }));
}

void AdministrationScreen::BuildLogoPage() {
    PanelAdministrationLogo = CentredPanel(
        Page(AdministrationPage::Logo), QStringLiteral("PanelAdministrationLogo"), QSize(420, 300));
    auto* layout = new QVBoxLayout(PanelAdministrationLogo);
    imgAdminLogo = new QLabel(PanelAdministrationLogo);
    imgAdminLogo->setObjectName(QStringLiteral("imgAdminLogo"));
    imgAdminLogo->setAlignment(Qt::AlignCenter);
    imgAdminLogo->setMinimumSize(300, 150);
    btnLoadLogo = new QPushButton(QStringLiteral("Load logo"), PanelAdministrationLogo);
    btnLoadLogo->setObjectName(QStringLiteral("btnLoadLogo"));
    layout->addWidget(imgAdminLogo, 1);
    layout->addWidget(btnLoadLogo, 0, Qt::AlignCenter);
    connect(btnLoadLogo, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &AdministrationScreen::ChooseLogo));
}

// Clears the old firm text; Refresh fills it again from the database.
void AdministrationScreen::Opening() {
    memoAdminFirma->clear();
}

void AdministrationScreen::Refresh() {
    try {
        // On a load failure the memo keeps what it had, and the logo and page action still run.
        memoAdminFirma->setPlainText(FirmDataStore(context_.Database()).LoadFirmData());
    } catch (const UserError& error) {
        Prompts::Get().Error(error.Text());
    }
    LoadLogo();
    PageShown();
}

void AdministrationScreen::LoadLogo() {
    // The file name is joined without a separator, so this relies on the program folder ending in
    // one.
    const QString path = context_.Folders().program + QStringLiteral("logo.jpg");
    if (!QFile::exists(path)) {
        Prompts::Get().Error(context_.Line(AdministrationLines::kLogoMissingLine));
        return;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        Prompts::Get().Error(reader.errorString());
        return;
    }
    // The picture is scaled to the label's size, but never below 300 by 150, keeping its shape.
    // For example, a 600 by 600 picture in a 300 by 150 label becomes 150 by 150.
    imgAdminLogo->setPixmap(
        QPixmap::fromImage(image).scaled(imgAdminLogo->size().expandedTo(QSize(300, 150)),
                                         Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AdministrationScreen::ChooseLogo() {
    const QString chosen = Prompts::Get().ChooseFile(QStringLiteral("Logo"),
                                                     QStringLiteral("JPEG Image File (*.jpg)"));
    if (chosen.isEmpty()) {
        return;
    }
    const QString target = context_.Folders().program + QStringLiteral("logo.jpg");
    // Choosing the current logo file itself skips the copy and only reloads it.
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        // The old logo stays until a sound JPEG picture stands complete beside it.
        QImageReader reader(chosen);
        // format() judges the file by its content. read() decodes the whole picture, so a wrong or
        // broken file is refused before anything is written.
        if (reader.format() != QByteArrayLiteral("jpeg") || reader.read().isNull()) {
            Prompts::Get().Error(QStringLiteral("%1 is not a JPEG picture: %2")
                                     .arg(QDir::toNativeSeparators(chosen), reader.errorString()));
            return;
        }
        // The file is copied to a hidden file beside the logo, then renamed onto logo.jpg, so
        // logo.jpg is not left half written by a failed copy. QFile::copy will not overwrite,
        // which is why any leftover partial file is removed first.
        const QString partial = context_.Folders().program + QStringLiteral(".logo.jpg.part");
        QFile::remove(partial);
        if (!QFile::copy(chosen, partial) ||
            std::rename(QFile::encodeName(partial).constData(),
                        QFile::encodeName(target).constData()) != 0) {
            // The partial file is removed after either kind of failure.
            QFile::remove(partial);
            Prompts::Get().Error(QStringLiteral("Cannot copy %1").arg(chosen));
            return;
        }
    }
    LoadLogo();
}

void AdministrationScreen::BuildLanguagesPage() {
    languagePage_ = new LanguageEditorPage(context_, Page(AdministrationPage::Languages));
    // The languages page's request is passed on unchanged as this screen's signal.
    connect(languagePage_, &LanguageEditorPage::ApplyLanguageRequested, this,
            &AdministrationScreen::ApplyLanguageRequested);
}

void AdministrationScreen::BuildAboutPage() {
    PanelAutors = CentredPanel(Page(AdministrationPage::About), QStringLiteral("PanelAutors"),
                               QSize(420, 160));
    auto* layout = new QVBoxLayout(PanelAutors);
    auto* title = new QLabel(ProductInfo::Title(), PanelAutors);
    title->setObjectName(QStringLiteral("labAboutTitle"));
    QFont f = title->font();
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);
    auto* version =
        new QLabel(QStringLiteral("Version %1").arg(ProductInfo::Version()), PanelAutors);
    version->setObjectName(QStringLiteral("labAboutVersion"));
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addWidget(version, 0, Qt::AlignCenter);
}

// A change made by setChecked also fires toggled, which writes the same value back to the
// settings. The dates are not used.
void AdministrationScreen::ApplyCreationSettings(StationContext& context, const StartingDates&) {
    checkPotrebnaSifra->setChecked(context.User().PasswordRequired());
    checkPrintNewBill->setChecked(context.User().PrintNewBill());
    languagePage_->ShowCharSet(context.User().CharSet());
}

void AdministrationScreen::Relayout() {
    // The tab widget fills the screen, less 5 pixels at the right.
    PageControl1->setGeometry(0, 0, width() - 5, height());
    const auto centre = [](QWidget* panel, int shift) {
        // Skips panels that were never built or have no page to centre on.
        if (panel == nullptr || panel->parentWidget() == nullptr) {
            return;
        }
        const QWidget* page = panel->parentWidget();
        panel->move(Half(page->width()) - Half(panel->width()) - shift,
                    Half(page->height()) - Half(panel->height()));
    };
    for (QWidget* panel :
         {static_cast<QWidget*>(PanelAutors), static_cast<QWidget*>(PanelAdministrationLogo),
          static_cast<QWidget*>(PanelAdministrationFirm), static_cast<QWidget*>(panelPrinter)}) {
        centre(panel, 0);
    }
    // The bill layout and backup panels sit 20 pixels left of centre.
    centre(panelAdministrationBill, 20);
    centre(panelBackup, 20);
}

void AdministrationScreen::SelectPage(AdministrationPage page) {
    // Setting the current widget to the page already shown emits no currentChanged, so the page
    // action is called directly.
    if (PageControl1->currentWidget() == Page(page)) {
        PageShown();  // no page change to announce it
    } else {
        PageControl1->setCurrentWidget(Page(page));
    }
}

void AdministrationScreen::PageShown() {
    // The firm, logo and about pages have no action here; Refresh loads what they show.
    if (PageControl1->currentWidget() == Page(AdministrationPage::Backup)) {
        backupPage_->ListBackups();
    } else if (PageControl1->currentWidget() == Page(AdministrationPage::Languages)) {
        languagePage_->ShowTable();
    } else if (PageControl1->currentWidget() == Page(AdministrationPage::BillLayout)) {
        billLayout_->Opened();
    } else if (PageControl1->currentWidget() == Page(AdministrationPage::Printers)) {
        printerList_->ShowPrinterList();
    }
}

void AdministrationScreen::FillLanguageList(const QStringList& files, const QString& selected) {
    languagePage_->FillLanguageList(files, selected);
}

void AdministrationScreen::HidePrinterRouting() {
    // Hides the printers tab and also the routing controls found anywhere in the window.
    PageControl1->setTabVisible(PageControl1->indexOf(Page(AdministrationPage::Printers)), false);
    HidePrinterRoutingIn(window());
}

void AdministrationScreen::HidePrinterRoutingIn(QWidget* window) {
    // The controls are found by object name anywhere under the window. A name that is not found is
    // skipped.
    for (const char* name : {"Flabel66", "cbPrinterMenu"}) {
        if (QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name))) {
            w->hide();
        }
    }
}

}  // namespace corvena
