#pragma once

#include "gui/shell/TfPopUpDefault.h"

class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace corvena {

class LanguageLines;
class OrderViewPanel;
class StationContext;
class CatalogueListPanel;

// The dialog form for tables, categories and warehouse items, the password prompt and
// the order view; `Kind()` tells which one it shows.
class TfPopUp : public TfPopUpDefault {
    Q_OBJECT

public:
    enum Kind { kNone = -1, kWarehouse = 0, kGroup = 1, kTable = 2, kPassword = 3, kOrder = 4 };

    explicit TfPopUp(StationContext& context, QWidget* parent = nullptr);
    ~TfPopUp() override;

    // The dialog form created at start, if any.
    static TfPopUp* Instance();

    int Kind() const { return kind_; }
    // Asks for a waiter's password (masked with "*"); the text typed, however the prompt
    // was closed (empty when nothing was typed).
    QString AskWaiterPassword(const QString& title);
    // Shows a saved bill's text, modally (defined with OrderViewPanel).
    void ShowOrder(int billId);

    // The list dialogs of categories, warehouse items and tables; each returns when the
    // form closes.
    void OpenCategories();
    void OpenWarehouseItems();
    void OpenTables();
    // The list panel of a kind (made when first asked for), null for other kinds.
    CatalogueListPanel* ListPanel(int kind);
    void ApplyDialogLanguage(const LanguageLines& lines) override;

Q_SIGNALS:
    // `btnHelp`: the help page of the dialog now shown (by `Kind()`).
    void HelpRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Sizes the form to the panel, shows it alone.
    void ShowPanel(QWidget* panel);

    StationContext& context_;
    int kind_ = kNone;

private:
    QFrame* panelLozinka = nullptr;
    QLineEdit* edLozinka = nullptr;
    QPushButton* btnLozinkaOk = nullptr;
    QToolButton* btnHelp = nullptr;
    OrderViewPanel* orderView_ = nullptr;
    CatalogueListPanel* panelMagacin = nullptr;
    CatalogueListPanel* panelGroup = nullptr;
    CatalogueListPanel* panelTable = nullptr;
    const LanguageLines* language_ = nullptr;  // the lines applied last

    void OpenList(int kind);
};

}  // namespace corvena
