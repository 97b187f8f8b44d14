#pragma once
// The columns of a section kind's row of the machines database, as
// qv::sectKindRow gives it, in their order: a value is read by its place,
// not looked for by its name among the row's fields.

namespace qv::kindrow {

enum Column { Id, Accessories, Losses, Length, LengthPlace, Description, WeightPlace, ColumnCount };

// The columns' names, in the same order.
inline constexpr const char *kNames[ColumnCount] = {"IDSEZIONE", "NUMACC", "IDPERDITE", "LEN",
                                                    "POSLEN",    "IDDESCR", "POSPESO"};

} // namespace qv::kindrow
