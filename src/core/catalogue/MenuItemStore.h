#pragma once

#include <QList>
#include <optional>

#include "core/bar/RecipeLine.h"
#include "core/catalogue/MenuItemRecord.h"

namespace corvena {

class Tbaze;
class RecordSetModel;
class TStringGridItems;

// Menu items and their recipes.
class MenuItemStore {
public:
    explicit MenuItemStore(const Tbaze& baze) : baze_(baze) {}

    // The list of the screen, every item or those of one category (NO_ID: all).
    // Columns printerDesc, barkod, menu_id (key), menu_name, f_group_id, price, group_name,
    // mrandom, pic_name.
    void LoadMenuList(RecordSetModel& model, int groupId) const;
    std::optional<MenuItemRecord> LoadMenuItem(int id) const;
    // Replaces the grid's lines by the item's recipe (lines of one item summed).
    void LoadRecipe(int menuId, TStringGridItems& grid) const;

    // Inserts (id NO_ID) or updates the item and replaces its recipe, all in one
    // transaction; returns the id. Refusals (UserError unless said): the name (lines 0 +
    // 129), a price that is not a finite number (2 + 130), no category (153), a recipe
    // quantity not finite or not above 0 (152), taken name 188, taken bar code 264, a
    // category or warehouse item that no longer exists 254, the item itself deleted or
    // changed: EChangedException 254/255. The picture is kept as a bare file name.
    int SaveMenuItem(const MenuItemRecord& item, const QList<RecipeLine>& recipe,
                     int creatorId) const;

    // Deletes the item and its recipe; refused with line 191 while a bill line names it.
    int DeleteMenuItem(int id) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
