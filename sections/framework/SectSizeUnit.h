#pragma once
// The unit's size-change counter, as a section sees it: the unit counts every
// time its size is set (COffer::SetMacchina), so that a section that keeps a
// result for one size can tell that the size was set again since, even when
// the key, the flow and the branch sizes came back the same.

#include <QtGlobal>

namespace qv {

class SizeChangeAccess {
public:
    virtual ~SizeChangeAccess() = default;
    virtual qint16 GetSizeChangeCount() const = 0;
    virtual void NoteSizeChange() = 0;
};

} // namespace qv
