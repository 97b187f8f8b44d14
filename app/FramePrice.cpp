// The price command of the main frame: every open page recalculates its
// section, then the unit is priced through the price sheet or directly.

#include "app/MainFrame.h"

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/Workspace.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"

#include <QDialog>

bool CMainFrame::PricingAvailable(const COffer &unit)
{
    // Catalogue units from their lines, modular units from their sections
    // and casing: every unit has a price once its sections are calculated,
    // so the save rule and the automatic prices apply to both.
    Q_UNUSED(unit);
    return true;
}

bool CMainFrame::SectionsCalculated(COffer &unit)
{
    if (unit.GetNumSezioni() == 0)
        return false;
    for (int i = 0; i < unit.GetNumSezioni(); ++i)
        if (CBaseSect *s = unit.GetSezione(i); !s || !s->IsCalcolata())
            return false;
    return true;
}

bool CMainFrame::PricingAvailable()
{
    // The accessory page prices the unit after every apply, catalogue and
    // modular units alike (the price command with the direct-price switch).
    return true;
}

void CMainFrame::OnCalcolaPrezzo()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // What the save stores of a price, as it was before this one: pricing an
    // unchanged unit again gives it nothing to save. What the sheet edits
    // (discount, rate, margin, currency, extra lines) and the sections a
    // price may put in are the inputs; the price is their result.
    const bool modifiedBefore = m_doc->IsModified();
    const auto inputs = [o] {
        QStringList s{QString::number(o->Sconto, 'g', 17), QString::number(o->cambio, 'g', 17),
                      QString::number(o->MOLTSELL, 'g', 17), QString::number(o->IDValuta),
                      QString::number(o->GetNumSezioni())};
        for (const ExtraPrezzo &x : std::as_const(o->m_extraPrezzi))
            s << x.descrizione << QString::number(x.prezzo.raw()) << QString::number(x.quantita, 'g', 17);
        return s;
    };
    const QStringList inputsBefore = inputs();
    const Currency priceBefore = o->m_price;
    // Changed inputs wait for the save; so does a new price. A price that
    // fails takes nothing away from the changes made before it. The price
    // the palette asks for after an accessory apply stands for the apply's
    // change: a priced unit waits for its save.
    const bool afterApply = m_bDirectPrice;
    const auto markChanges = [&] {
        const bool changed = afterApply ? (o->HasPrice() || !o->m_extraPrezzi.isEmpty())
                                        : (inputs() != inputsBefore || (o->HasPrice() && o->m_price != priceBefore));
        if (!modifiedBefore && changed)
            m_doc->SetModifiedFlag(true);
    };
    o->m_bCalcoloPrezzo = true;
    m_doc->UpdateAllViews(nullptr, 1096);
    if (auto *props = findChild<CWorkspacePropsBar *>())
        props->UpdateProperties(false, m_doc);
    CheckDimensionLimits(false);
    m_doc->UpdateAllViews(nullptr, OWNMSG_WINDOWS_CALCOLAPREZZO);

    CCTAApp *app = AfxGetApp();
    const bool sheet = app && app->IsOptionAllowed(app->UserLevel(), 1) && !m_bDirectPrice;
    if (sheet) {
        CDlgPrezziSheet dialog(Text(17130, QStringLiteral("Calcolo prezzi")), o, this);
        // The bar behind the sheet shows the unit as the sheet prices it.
        dialog.page()->updateViews = [this](int hint) {
            m_doc->UpdateAllViews(nullptr, hint);
            if (hint == 13)
                RefreshInfoBar();
        };
        RefreshInfoBar();
        if (!runPriceSheet || runPriceSheet(dialog) != QDialog::Accepted) {
            o->m_bCalcoloPrezzo = false;
            // "Annulla" keeps the extra lines typed on the sheet and prices
            // with them: they wait for the save as the OK's changes do.
            markChanges();
            RefreshInfoBar();
            UpdateCommandStates();
            return;
        }
    } else {
        // Twice in a row; the messages of the two passes are shown once.
        o->m_bCollectMessages = true;
        o->m_priceMessages.clear();
        o->GetPrice(false);
        o->GetPrice(false);
        o->m_bCollectMessages = false;
        // A price the palette asks for on its own (after an accessory apply)
        // is quiet while the unit still has sections to calculate: it simply
        // has no price yet. The price command itself says why.
        if (m_bDirectPrice && !SectionsCalculated(*o))
            o->m_priceMessages.clear();
        QStringList shown;
        for (const QString &m : std::as_const(o->m_priceMessages))
            if (!shown.contains(m))
                shown.append(m);
        o->m_priceMessages.clear();
        if (!shown.isEmpty())
            AfxMessageBox(shown.join(QLatin1Char('\n')), MB_OK | MB_ICONWARNING);
        m_doc->UpdateAllViews(nullptr, 13);
    }
    o->m_bCalcoloPrezzo = false;
    markChanges();
    // The price may have put sections in (a joint before a multizone
    // section): the bar shows the length the unit has now.
    m_unitLength = o->CalcLunghezzaMacchina();
    RefreshInfoBar();
    UpdateCommandStates();
}
