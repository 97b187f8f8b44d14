#pragma once
// The running program with a unit started from the stored Brenvik M template
// of a direct-expansion coil ("Apri template", 6,000 m³/h, size key 5) and
// its coil's page opened by a double click on the unit drawing; the page's
// fields typed and chosen as a user does.

#include "RefrigerantPageFixture.h"

#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/ui/BatteriaEvapView.h"

namespace qv::test {

class EvaporatorPageTest : public RefrigerantPageTest<CBatteriaEvapSect, CBatteriaEvapView> {
protected:
    // The template "Brenvik M espansione diretta".
    void openTemplate(const QString &name = QStringLiteral("Brenvik M espansione diretta"))
    {
        RefrigerantPageTest::openTemplate(name);
    }
    // R410A at 5 °C (45 °C condensing), air in at 28 °C / 50 %, 14 °C out.
    void designConditions()
    {
        choose(1044, 16);
        type(1012, QStringLiteral("5"));
        type(1013, QStringLiteral("45"));
        type(1009, QStringLiteral("28"));
        chooseAt(1031, 0);
        type(1011, QStringLiteral("50"));
        choose(1029, 2);
        type(1010, QStringLiteral("14"));
    }
    // No message of the coil page: none of its refusals, maker messages or
    // library messages.
    bool coilSaidNothing() const
    {
        for (int id : {47410, 47420, 47430, 47440, 47450, 47460, 47470, 47480, 47490, 47495, 47498, 47499, 47580,
                       47590, 30130, 90153, 700131, 47620})
            if (said(id))
                return false;
        return true;
    }
};

} // namespace qv::test
