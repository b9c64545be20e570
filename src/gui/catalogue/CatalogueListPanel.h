#pragma once

#include <QFrame>
#include <functional>

#include "core/catalogue/NamedRecordKind.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace corvena {

class StationContext;
class RecordSetModel;

// One list dialog of the dialog form: the list of categories, warehouse items or tables
// with the edits and buttons to add, change and delete them.
class CatalogueListPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 473;
    static constexpr int kHeight = 392;

    // `prefix` names the panel's widgets (panelGroup, edGroupName, ...); `showInfo` shows
    // a text on the form's information line; `close` closes the form.
    CatalogueListPanel(StationContext& context, const NamedRecordKind& kind, const QString& prefix,
                       std::function<void(const QString&)> showInfo, std::function<void()> close,
                       QWidget* parent);

    // Resets the dialog to a new record over a fresh list.
    void Open();
    QLineEdit* NameEdit() const { return nameEdit_; }
    void ApplyLanguage();

private:
    void ChooseRow(int row);
    void NewRecord();
    void Save();
    void Delete();
    void ReloadList();
    void AfterWrite();

    StationContext& context_;
    const NamedRecordKind& kind_;
    std::function<void(const QString&)> showInfo_;
    int currentId_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* countEdit_ = nullptr;
    QLineEdit* barCodeEdit_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* close_ = nullptr;
    QTableView* grid_ = nullptr;
    RecordSetModel* model_ = nullptr;
};

}  // namespace corvena
