#pragma once
// qv::Printout: what a section sees of the printout its report page is added
// to. The printout itself (CPrnGridView) lives with the offer documents; the
// sections only append their filled report grid and may move the running row
// count of the current page.

namespace qv {

class PrintGrid;

class Printout {
public:
    virtual ~Printout() = default;
    // Appends a filled grid (see CPrnGridView::AppendGrid).
    virtual void AppendGrid(const PrintGrid &source, bool breakIfNoFit, int insertRow, bool wrapCounters,
                            int columnOffset) = 0;
    // Rows counted on the current page.
    virtual int &RowsOnPage() = 0;
};

} // namespace qv
