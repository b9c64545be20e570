#pragma once

#include <QWidget>
#include <memory>

#include "gui/handheld/HandheldPanels.h"

class QModelIndex;
class QTimer;

namespace corvena {

class LanguageLines;
class StationContext;
class TSpisakTuraZaStoModel;
class TStringGridTuraModel;
struct StationWindows;

// The compact window for a handheld device: one waiter logs in, then composes orders on
// one panel and sees, collects and prints a table's orders on the other. Its grids are
// its own; the hidden main window lends activation, settings and the shutdown.
class TfPocketPc : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultWidth = 480;
    static constexpr int kDefaultHeight = 800;
    // Finger-sized targets and text.
    static constexpr int kTarget = HandheldPanels::kTarget;
    static constexpr int kTextPixels = 16;
    static constexpr int kSumShownMs = 2000;

    TfPocketPc(StationContext& context, StationWindows& windows, QWidget* parent = nullptr);
    ~TfPocketPc() override;

    void FormCreate();
    // First activation only: the main window's activation, then the window's own set-up.
    void FormActivate();
    bool Activated() const { return activated_; }
    // Puts the language lines on the window's controls.
    void ApplyLanguage(const LanguageLines& lines);

    void btnLoginClick();
    // Enter moves from the user name to the password, and from the password logs in.
    void edLoginUserNameKeyDown(int key);
    void edLoginPasswordKeyDown(int key);
    void btnSwitchClick();
    void cbGroupChange();
    void lbMenuItemsClick();
    void gridTuraClick(const QModelIndex& index);
    void btnSankSnimiClick();
    void btnSankOtkaziClick();
    void cbTables1Change();
    void gridSpisakTuraZaStoClick(const QModelIndex& index);
    void btnSankNaplatiTuruClick();
    void btnPrintCurrentBillClick();
    void btnSankNaplatiSveClick();
    void btnSankClearClick();

    void setVisible(bool visible) override;

    TStringGridTuraModel* Order() const { return order_; }
    TSpisakTuraZaStoModel* Orders() const { return orders_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls, made when first needed.
    HandheldPanels& Ui();
    void Connect();
    // Portrait stacks each panel's parts; landscape puts them side by side.
    void ApplyOrientation();
    void ShowOrderPanel();
    void ShowTablePanel();
    void ShowOrderTotal();
    void ShowUnpaid(double value);
    // The table panel after a payment: its list's unpaid total, no order shown.
    void AfterPayment();
    void ShowError(const QString& text);
    // The collected sum in the top bar for a moment, then the panel's caption again.
    void ShowSum(const QString& text);
    // Lines of the window's order and list, the rest of the window's texts.
    void FillLists();
    // Pocket mode: the station's dialogs sized for fingers and for this window.
    void FitDialogs();
    int SelectedTable1() const;

    StationContext& context_;
    StationWindows& windows_;
    TStringGridTuraModel* order_ = nullptr;
    TSpisakTuraZaStoModel* orders_ = nullptr;
    std::unique_ptr<HandheldPanels> ui_;
    const LanguageLines* language_ = nullptr;  // the lines applied last
    QTimer* sumTimer_ = nullptr;
    QString panelCaption_;
    bool activated_ = false;
};

}  // namespace corvena
