#pragma once

#include <QFrame>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace corvena {

class StationContext;
struct BillTemplate;

// The bill layout editor (panelAdministrationBill): header, body and footer memos with
// placeholder menus, the item-name width, the time of the last save and a preview of a
// sample bill. The memos are the station's working copy: every bill is built from them,
// saved or not.
class BillLayoutPage : public QFrame {
    Q_OBJECT

public:
    static constexpr int kLeaveQuestionLine = 163;
    static constexpr int kDefaultPreviewWidth = 10;

    BillLayoutPage(StationContext& context, QWidget* parent);

    // Opening the page: the preview is emptied, the stored layout read and previewed.
    void Opened();
    // Leaving the page: with unsaved edits asks line 163; Yes saves, No reloads.
    void Leaving();
    // Database -> memos, width and last-change label; clears the modified flag.
    void LoadTemplate();
    // Memos and width -> database; clears the modified flag.
    void SaveTemplate();
    void BuildPreview();
    // Puts a placeholder at the memo's caret, replacing the selection.
    void InsertPlaceholder(QPlainTextEdit* memo, const QString& placeholder);
    bool IsModified() const { return modified_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QPlainTextEdit* Memo(const QString& name, int hintLine);
    QMenu* PlaceholderMenu(const QString& name, const QList<QPair<int, QString>>& entries,
                           bool body);
    void MemoChanged();
    void CopyToWorkingLayout();
    BillTemplate Layout() const;

    StationContext& context_;
    QPlainTextEdit* memoHeader = nullptr;
    QPlainTextEdit* memoBody = nullptr;
    QPlainTextEdit* memoFooter = nullptr;
    QPlainTextEdit* memoBillLook = nullptr;
    QSpinBox* edBillStavkaDuzina = nullptr;
    QLabel* labelZadnaIzmenaRacuna = nullptr;
    QPushButton* btnKreiranjeRacuna = nullptr;
    QMenu* popupBody = nullptr;
    QMenu* popupHeaderFooter = nullptr;
    QPlainTextEdit* menuTarget_ = nullptr;  // the header or footer memo a menu was opened on
    bool modified_ = false;
    bool loading_ = false;
    bool asking_ = false;
};

}  // namespace corvena
