#pragma once

#include <functional>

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

}  // namespace CacheBindings

}  // namespace corvena
