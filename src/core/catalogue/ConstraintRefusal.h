#pragma once

#include <functional>

namespace corvena {

class DatabaseError;
class Tbaze;

// Turns what the database itself refused into the user's line: a unique index lost to
// another station's save, a reference to a row another station deleted, a delete of a
// row another station started to use. Both engines, by error code.
class ConstraintRefusal {
public:
    enum class Kind { None, Unique, Reference };

    static Kind KindOf(const DatabaseError& error);
    // Whether the unique index that refused is one on a bar code column.
    static bool IsBarCode(const DatabaseError& error);

    // Runs `write`; a refusal of the unique index on a name raises `nameLine`, on a bar
    // code the bar-code line, a reference refusal `referenceLine`; other
    // errors pass. The text is the line's.
    static void Run(const Tbaze& baze, const std::function<void()>& write, int nameLine,
                    int referenceLine);
};

}  // namespace corvena
