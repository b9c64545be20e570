#pragma once

#include <optional>

class QComboBox;
class QListWidget;

namespace corvena {

struct IdChoices;

// The id selection boxes: entries carry their record id.
class IdCombo {
public:
    static void Fill(QComboBox* box, const IdChoices& choices);
    static void Fill(QListWidget* box, const IdChoices& choices);
    // The id of the selected entry; NO_ID when the box is empty or nothing is selected.
    static int SelectedId(const QComboBox* box);
    // The id selected now, none when nothing is (what a refill keeps).
    static std::optional<int> Remembered(const QComboBox* box);
    static std::optional<int> Remembered(const QListWidget* box);
};

}  // namespace corvena
