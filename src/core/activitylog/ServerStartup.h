#pragma once

#include <QString>

namespace corvena {

// What the log server reads and says when it starts, shared by the window and the service.
namespace ServerStartup {
inline constexpr char kInitFileName[] = "serverInitFile.vl";

// Takes the port from the first line of serverInitFile.vl in `folder` (the text after its
// first '=', trimmed). A missing file leaves `port`; returns the error text of a file that
// cannot be read or a line that is no port, empty otherwise.
QString ReadPort(const QString& folder, int& port);

// Why listening failed, with the ways out when the port needs privileges.
QString ListenFailure(int port, const QString& error);
}  // namespace ServerStartup

}  // namespace corvena
