// The unit walked transport module by transport module, supply and return
// branch in print order: either the pages of each branch, module and section
// appended to a printout, or the short descriptions of the sections joined
// into one text.

#include "documents/PrnGridView.h"
#include "documents/PrintValueCodes.h"

#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <utility>

namespace {

// A section's short description (/v90000) joined to the text by "."; a plenum
// without length has none.
void appendShortText(QString &text, CBaseSect *s)
{
    if (s->GetTipo() == 24 && s->GetLunghezza() <= 0)
        return;
    QString answer;
    s->GetReportVar(90000, answer);
    answer = answer.trimmed();
    if (!text.isEmpty() && !answer.isEmpty())
        text += QLatin1Char('.');
    text += answer;
}

} // namespace

QString COffer::FormatModuliDescr(short mode, bool textOnly, bool rebuild, const std::function<void(int)> *wait,
                                  CPrnGridView *printout, const std::function<void(const QString &)> &bar)
{
    QString text;
    if (!textOnly && (!printout || !wait))
        return text;
    if (rebuild) {
        BuildModuleLists();
        // A unit of one module: that module stands for both branches.
        if (m_moduliRamo1.size() == 1 && m_moduliRamo2.isEmpty())
            m_moduliRamo2 = m_moduliRamo1;
    }
    short counter = 0;
    // The descriptions of the two branches join like those within a branch.
    const auto join = [&text](const QString &more) {
        if (!text.isEmpty() && !more.isEmpty())
            text += QLatin1Char('.');
        text += more;
    };
    if (mode == 0 || mode == 2) {
        const bool first = PosRipresa == -1 ? true : !INVERTIMANDATA;
        join(FillBranchModules(mode, textOnly, wait, printout, first, &counter, bar));
    }
    if (mode == 0 || mode == 1) {
        const bool first = PosRipresa == -1 ? false : INVERTIMANDATA;
        join(FillBranchModules(mode, textOnly, wait, printout, first, &counter, bar));
    }
    return text;
}

QString COffer::FillBranchModules(short, bool textOnly, const std::function<void(int)> *wait, CPrnGridView *printout,
                                  bool firstList, short *moduleCounter, const std::function<void(const QString &)> &bar)
{
    QString text;
    const bool pages = !textOnly && printout;
    // A copy: a section's page may not rebuild the lists under the walk.
    QList<infoPannelliSezione *> modules = firstList ? m_moduliRamo1 : m_moduliRamo2;
    if (firstList ? m_reverseRamo1 : m_reverseRamo2)
        std::reverse(modules.begin(), modules.end());

    if (pages && !modules.isEmpty()) {
        const bool supply = firstList ? (PosRipresa == -1 ? false : INVERTIMANDATA)
                                      : (PosRipresa == -1 ? true : !INVERTIMANDATA);
        printout->AppendFlowDiagram(supply);
        m_ramoCorrente = firstList;
    }
    const int sectionCount = GetNumSezioni();
    for (infoPannelliSezione *module : std::as_const(modules)) {
        if (!module)
            continue;
        // The module's print settings: a 16-bit value and a byte.
        const qint16 printSetting = qint16(module->pezzo);
        const quint8 printByte = module->superiore;
        if (pages) {
            if (moduleCounter)
                ++*moduleCounter;
            m_lunghezzaModuloStampa = int(module->lunghezza + 2.0 * GetProfileOffset());
            m_rigaModuloStampa = moduleCounter ? *moduleCounter : 0;
            m_pesoModuloStampa = module->peso;
            m_altezzaModuloStampa = module->altezza;
            m_larghezzaModuloStampa = module->larghezza;
            printout->AppendModuleHeader(this);
        } else if (printSetting > 0) {
            continue;
        }
        QList<CBaseSect *> sections = module->sezioni;
        if (firstList ? m_reverseRamo1 : m_reverseRamo2)
            std::reverse(sections.begin(), sections.end());
        for (int i = 0; i < sections.size(); ++i) {
            CBaseSect *s = sections.at(i);
            if (!s)
                continue;
            if (pages && wait && *wait && sectionCount > 0)
                (*wait)((i + 1) * 100 / sectionCount);
            const int type = s->GetTipo();
            const bool joint = type == 8 || type == 22 || type == 23;
            const bool side = s->m_bAperturaRipresa != 0;
            if (!joint && side != firstList)
                continue;
            if (textOnly) {
                appendShortText(text, s);
            } else if (pages) {
                if (bar)
                    bar(CBaseSect::GetTypeName(s, 0));
                if (s->LoadReportTemplate(printByte, printSetting)) {
                    s->FillReportGrid(nullptr, 0);
                    s->AddReportPage(printout);
                }
            }
        }
    }
    return text;
}

// The list of module texts, one entry per transport module in the unit's
// module order: the short descriptions of the module's sections joined by
// ".", as the walk's text joins them; a module the walk's text leaves out
// (a print setting above 0) keeps its place with an empty entry.
void qv::BuildModuleTexts(COffer &unit)
{
    unit.m_testiStampa.clear();
    for (const infoPannelliSezione &module : std::as_const(unit.m_moduli)) {
        QString text;
        if (qint16(module.pezzo) <= 0)
            for (CBaseSect *s : module.sezioni)
                if (s)
                    appendShortText(text, s);
        unit.m_testiStampa.append(text);
    }
}

bool COffer::CanPrintPage(int kind) const
{
    if (kind == 1)
        return m_printKind == 0;
    if (kind == 4)
        return m_printKind == 0 || (m_printKind == 1 && ECODESIGN == 0);
    return false;
}
