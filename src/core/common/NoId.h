#pragma once

namespace corvena {

// The value that means "none": a new, unsaved record, no selection, the "all" entry
// of an id selection box, the initial cached change stamp.
inline constexpr int NO_ID = -12345;

}  // namespace corvena
