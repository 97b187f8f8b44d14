#pragma once
// The running program with a unit started from the stored Brenvik M steam
// template ("Apri template", 6,000 m³/h, size key 5: cell filter,
// condensing coil, cooling water coil, fan) and its condensing coil's page
// opened by a double click on the unit drawing; the page's fields typed and
// chosen as a user does.

#include "RefrigerantPageFixture.h"

#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/ui/BatteriaCondView.h"

namespace qv::test {

class CondenserPageTest : public RefrigerantPageTest<CBatteriaCondSect, CBatteriaCondView> {
protected:
    void openTemplate(const QString &name = QStringLiteral("Brenvik M vapore"))
    {
        RefrigerantPageTest::openTemplate(name);
    }
    // Steam at 120 °C (no pressure), outdoor air at -5 °C / 80 %, 25 °C asked.
    void designConditions()
    {
        choose(1044, 9);
        type(1012, QStringLiteral("120"));
        type(1013, QStringLiteral("0"));
        type(1009, QStringLiteral("-5"));
        page->Combo(1031)->setCurrentIndex(0);
        type(1011, QStringLiteral("80"));
        choose(1029, 2);
        type(1010, QStringLiteral("25"));
    }
};

} // namespace qv::test
