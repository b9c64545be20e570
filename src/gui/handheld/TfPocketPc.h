#pragma once

#include <QWidget>

namespace corvena {

class LanguageLines;
class StationContext;

// The compact window for a handheld device.
class TfPocketPc : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultWidth = 240;
    static constexpr int kDefaultHeight = 320;

    explicit TfPocketPc(StationContext& context, QWidget* parent = nullptr);

    void FormCreate();
    // Puts the language lines on the window's controls.
    void ApplyLanguage(const LanguageLines& lines);

private:
    StationContext& context_;
};

}  // namespace corvena
