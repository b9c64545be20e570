#pragma once

#include <optional>

class QComboBox;
class QListWidget;

namespace corvena {

struct IdChoices;

// The id selection boxes: entries carry their record id.
namespace IdCombo {

void Fill(QComboBox* box, const IdChoices& choices);
void Fill(QListWidget* box, const IdChoices& choices);
// The id of the selected entry; NO_ID when the box is empty or nothing is selected.
int SelectedId(const QComboBox* box);
// The id selected now, none when nothing is (what a refill keeps).
std::optional<int> Remembered(const QComboBox* box);
std::optional<int> Remembered(const QListWidget* box);

}  // namespace IdCombo

}  // namespace corvena
