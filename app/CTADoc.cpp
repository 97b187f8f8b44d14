/*
 * Holds the open unit model, its modified state and the views that are told of changes.
 * OnNewDocument creates the COffer and binds the function hooks through which sections are created
 * and counted, and it also points COffer's static hooks back at this document. Edits set the
 * modified flag, closing asks through ConfirmSaveOffer, and changes reach the views as hint codes
 * sent by UpdateAllViews.
 */
#include "app/CTADoc.h"
#include "core/Language.h"

#include "offer/Offer.h"
#include "platform/MessageBox.h"

// A second name for COffer::s_viewUpdates, not a copy: a write to either is seen through both.
bool &g_bUpdateViews = COffer::s_viewUpdates;

namespace {
QString defaultText(int id)
{
    switch (id) {
    case 130680: return QStringLiteral("L'offerta è stata modificata. Salvare le modifiche?");
    case 130685: return QStringLiteral("Chiudere il programma?");
    case 27000: return QStringLiteral("Informazioni offerta");
    default: return QString();
    }
}
} // namespace

// Returned by reference so that a caller can install another lookup for all documents.
std::function<QString(int)> &CCTADoc::textLookup()
{
    static std::function<QString(int)> lookup = defaultText;
    return lookup;
}

QString CCTADoc::text(int id) const
{
    // Calling an empty std::function throws, hence the test. An id unknown to the lookup and to
    // the built-in texts gives an empty string.
    const QString t = textLookup() ? textLookup()(id) : QString();
    return t.isEmpty() ? defaultText(id) : t;
}

CCTADoc::CCTADoc()
{
    unitClosing = [this] { return m_closing; };
    setUnitClosing = [this](bool c) { m_closing = c; };
}

CCTADoc::~CCTADoc()
{
    // The static hooks capture this document, so they must not outlive it; they are set only where
    // m_pOffer is created.
    if (m_pOffer) {
        COffer::s_updateFanViews = nullptr;
        COffer::s_updateFanViewsForSection = nullptr;
    }
    delete m_pOffer;
}

bool CCTADoc::OnNewDocument()
{
    // A second call keeps the existing COffer and its hooks, and resets only the transfer row and
    // the modified flag.
    if (!m_pOffer) {
        m_pOffer = new COffer();
        m_pOffer->m_pDoc = this;
        sectionCount = [this] { return m_pOffer->GetNumSezioni(); };
        hasReturnBranch = [this] { return m_pOffer->PosRipresa != -1; };
        onReturnBranch = [this](int position) { return m_pOffer->GetBranchValue(5, position) != 0; };
        createSection = [this](int code, int position) { return m_pOffer->CreateSezione(code, position, false); };
        COffer::s_updateFanViews = [this](bool branch, int recalculate) { UpdateFanViews(branch ? 1 : 0, 0, recalculate); };
        COffer::s_updateFanViewsForSection = [this](int position) { UpdateFanViewsForSection(position); };
    }
    m_transferRow = -1;
    SetModifiedFlag(false);
    return true;
}

void CCTADoc::SetModifiedFlag(bool modified)
{
    // Counts every reported change, while the signal marks transitions only: two calls with true
    // on an unmodified document add 2 but emit once.
    if (modified)
        ++m_changes;
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

bool CCTADoc::SaveModified()
{
    return ConfirmSaveOffer();
}

// True lets the caller go on, false keeps everything open. Answering No returns true and leaves
// the modified flag set.
bool CCTADoc::ConfirmSaveOffer()
{
    if (m_modified) {
        const int answer = qv::MessageBox(text(130680), QStringLiteral("Quarvelo"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return false;
        if (answer == IDYES) {
            // A unit that Save cannot save (its price failed) is not saved by
            // the question either: the user is told why and everything stays.
            if (canSave && !canSave()) {
                qv::MessageBox(UserText(3430760, QStringLiteral("Il prezzo della macchina non è calcolato: la macchina non "
                                                                "può essere salvata. Correggerla e calcolare il prezzo, "
                                                                "oppure rispondere No per abbandonare le modifiche.")),
                               QStringLiteral("Quarvelo"), MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            return SaveOffer(); // a save that failed or was cancelled keeps the program open
        }
        return true;
    }
    const int sections = sectionCount ? sectionCount() : 0;
    if (sections > 0 && unitClosing && unitClosing()) {
        if (qv::MessageBox(text(130685), QStringLiteral("Quarvelo"), MB_YESNO | MB_ICONQUESTION) == IDNO) {
            if (setUnitClosing)
                setUnitClosing(false);
            return false;
        }
    }
    return true;
}

bool CCTADoc::SaveOffer()
{
    // The offer information sheet (CInfoOfferSheet, save mode) collects the
    // offer data and the unit model saves it; without them nothing is saved.
    if (!saveThroughInfoSheet)
        return false;
    // The views handle this hint before the sheet runs, so whatever they store is in place when
    // the save starts.
    UpdateAllViews(nullptr, HintStoreControls);
    const bool saved = saveThroughInfoSheet();
    if (saved)
        SetModifiedFlag(false);
    return saved;
}

CBaseSect *CCTADoc::AddSezione(int typeCode, int position, bool report)
{
    CBaseSect *s = createSection ? createSection(typeCode, position) : nullptr;
    if (!s) {
        if (report)
            qv::MessageBox(UserText(3430112, QStringLiteral("Impossibile aggiungere nuova sezione")), qv::applicationTitle(), MB_OK);
        return nullptr;
    }
    UpdateAllViews(nullptr, HintSectionInserted);
    return s;
}

void CCTADoc::UpdateFanViews(int branch, int ignored, int recalculate)
{
    Q_UNUSED(ignored);
    if (!g_bUpdateViews)
        return;
    // A request for branch 1 is dropped when the unit has no return branch or the hook is unset.
    if (branch == 1 && !(hasReturnBranch && hasReturnBranch()))
        return;
    CVentHint hint;
    hint.branch = quint8(branch);
    hint.recalculate = quint8(recalculate);
    UpdateAllViews(nullptr, HintResetFan, &hint);
}

void CCTADoc::UpdateFanViewsForSection(int position)
{
    // Unlike UpdateFanViews, this does not look at g_bUpdateViews and always requests
    // recalculation.
    CVentHint hint;
    hint.branch = onReturnBranch && onReturnBranch(position) ? 1 : 0;
    hint.recalculate = 1;
    UpdateAllViews(nullptr, HintResetFan, &hint);
}

void CCTADoc::AddView(CDocView *view)
{
    if (view && !m_views.contains(view))
        m_views.append(view);
}

void CCTADoc::RemoveView(CDocView *view)
{
    m_views.removeAll(view);
}

void CCTADoc::ReplaceView(CDocView *before, CDocView *now)
{
    if (!before || !now || before == now)
        return;
    // Removing first prevents a double entry, and the index is searched afterwards because the
    // removal can shift it: [A, now, before] becomes [A, before], then [A, now].
    m_views.removeAll(now);
    const qsizetype at = m_views.indexOf(before);
    if (at < 0)
        m_views.append(now);
    else
        m_views[at] = now;
}

void CCTADoc::UpdateAllViews(CDocView *sender, int hint, const CHintRecord *record)
{
    // A view a hint took away (a page built in place of its stand-in) is
    // not told any more.
    const QList<CDocView *> views = m_views;
    // Looping over the copy lets OnUpdate add or remove views; one added meanwhile does not get
    // this hint.
    for (CDocView *v : views)
        if (v != sender && m_views.contains(v))
            v->OnUpdate(sender, hint, record);
}
