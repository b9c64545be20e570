#pragma once

// Language lines of the backup page.
namespace corvena::BackupLines {

inline constexpr int kDoneLine = 162;  // shown after a backup or restore

}  // namespace corvena::BackupLines
