/*
 * Declares the menu-item screen, a StationScreen that keeps references to the StationContext and
 * ScreenHost it is built with, the widgets of one item's fields, a RecordSetModel list of items
 * and a TStringGridItems recipe.
 */
#pragma once

#include "gui/shell/StationScreen.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace corvena {

class RecordSetModel;
class ScreenHost;
class StationContext;
class TStringGridItems;

// The menu items with their price, category, bar code, printer, picture and recipe.
class MenuItemScreen : public StationScreen {
    Q_OBJECT

public:
    MenuItemScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void Opening() override;
    void Refresh() override;

    void ChooseItem(int row);
    void AddRecipeLine();
    void SaveItem();
    void DeleteItem();

    // The list and recipe models are exposed as raw pointers; the screen keeps them, so callers
    // must not delete them.
    RecordSetModel* List() const { return list_; }
    TStringGridItems* Recipe() const { return recipe_; }
    // Returns `currentId_` as stored, with no lookup in the list.
    int CurrentItem() const { return currentId_; }

private:
    // Back to a new item over a fresh list.
    void NewItemMode();
    void ShowPicture();

    StationContext& context_;
    ScreenHost& host_;
    // The id of the item being edited.
    int currentId_;
    QFrame* panMenuTop = nullptr;
    QComboBox* cbMenuGroupId = nullptr;
    QLineEdit* edMenuName = nullptr;
    QLineEdit* edMenuPrice = nullptr;
    QLineEdit* edMenuBarKod = nullptr;
    QComboBox* cbPrinterMenu = nullptr;
    QComboBox* cbMenuPicture = nullptr;
    QLabel* menuPictureView = nullptr;
    QComboBox* cbMenuMagacinId = nullptr;
    QLineEdit* edMenuCol = nullptr;
    QPushButton* btnMenuAdd = nullptr;
    QTableView* gridMenuItems = nullptr;
    QPushButton* btnMenuSave = nullptr;
    QPushButton* btnMenuDelete = nullptr;
    QPushButton* btnExportMenu = nullptr;
    QLabel* labeMenuTopList = nullptr;
    QTableView* gridMenuList = nullptr;
    // Both models start null and are only usable once the screen has set them up.
    RecordSetModel* list_ = nullptr;
    TStringGridItems* recipe_ = nullptr;
};

}  // namespace corvena
