#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace corvena {

// The save dialog of the exports: starts at the proposed file, asks before it replaces
// a file. Tests put their own chooser in its place.
namespace ExportFileChooser {

using Chooser = std::function<QString(const QString& proposed, const QString& filter)>;

// The chosen file; empty when cancelled.
QString Choose(QWidget* parent, const QString& proposed, const QString& filter);
// Replaces the dialog (tests); an empty chooser brings the dialog back.
void Install(Chooser chooser);

}  // namespace ExportFileChooser

}  // namespace corvena
