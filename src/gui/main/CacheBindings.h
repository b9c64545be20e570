#pragma once

#include <functional>

class QString;
class QWidget;

namespace corvena {

class TCache;
class LanguageLines;

// Refills the station's selection boxes when the cache reloads a name list, and tells
// the bar screen when its buttons must be built again. Boxes a window does not have
// (yet) are passed over.
namespace CacheBindings {

struct BarHooks {
    std::function<void()> categoriesChanged;
    std::function<void()> menuChanged;
};

void Connect(TCache& cache, QWidget* window, const LanguageLines& lines, BarHooks bar);
// Fills the boxes under `root` that show the cache's list `name` (EMPLOYEES, GRUPE, MAG).
void Refill(const QString& name, const TCache& cache, QWidget* root, const LanguageLines& lines);

}  // namespace CacheBindings

}  // namespace corvena
