/*
 * Fills combo boxes and list widgets from an id choice list, each entry carrying its record id as
 * item data, and reads the selected id back. The Remembered forms let a caller keep the selection
 * across a refill.
 */
#include "gui/shell/IdCombo.h"

#include <QComboBox>
#include <QListWidget>

#include "core/common/NoId.h"
#include "core/db/IdChoiceList.h"

namespace corvena {

void IdCombo::Fill(QComboBox* box, const IdChoices& choices) {
    // Signals are blocked while the box is rebuilt, so clearing and reselecting fire no change
    // handlers.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const NameId& entry : choices.entries) {
        box->addItem(entry.name, entry.id);
    }
    box->setEnabled(choices.enabled);
    // A selected index of -1 leaves nothing selected.
    box->setCurrentIndex(choices.selectedIndex);
}

void IdCombo::Fill(QListWidget* box, const IdChoices& choices) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (const NameId& entry : choices.entries) {
        // Given the list as parent, the item is owned by it and shown at once.
        auto* item = new QListWidgetItem(entry.name, box);
        item->setData(Qt::UserRole, entry.id);
    }
    box->setEnabled(choices.enabled);
    box->setCurrentRow(choices.selectedIndex);
}

int IdCombo::SelectedId(const QComboBox* box) {
    // The id is the item data stored by addItem above.
    return box->currentIndex() < 0 ? NO_ID : box->currentData().toInt();
}

std::optional<int> IdCombo::Remembered(const QComboBox* box) {
    if (box->currentIndex() < 0) {
        return std::nullopt;
    }
    return box->currentData().toInt();
}

std::optional<int> IdCombo::Remembered(const QListWidget* box) {
    if (box->currentItem() == nullptr) {
        return std::nullopt;
    }
    return box->currentItem()->data(Qt::UserRole).toInt();
}

}  // namespace corvena
