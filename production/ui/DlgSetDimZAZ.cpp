// The unit outer-size dialog and the command that runs it.

#include "production/ui/DlgSetDimZAZ.h"

#include "app/CTADoc.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qv::production;

namespace {

QString text(int id, const char *fallback) { return UserText(id, QString::fromUtf8(fallback)); }

QString number(double v) { return QString::number(v, 'f', v == std::trunc(v) ? 0 : 2); }

// Anything that is no finite number reads as 0, so a bad text and a typed 0 look the same to the
// caller. accept() relies on this: it takes a size only when it is above 0.
double readNumber(const QString &s)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// A printout text of the command, its default when the language has none.
QString printText(int id, const char *fallback)
{
    const QString t = PrintLanguage().GetText(id);
    // An empty text, a single blank and a text starting with "[" all count as missing. A real text
    // must therefore not begin with that bracket, or the default is shown instead.
    if (t.isEmpty() || t == QLatin1String(" ") || t.startsWith(QLatin1Char('[')))
        return QString::fromUtf8(fallback);
    return t;
}

} // namespace

CDlgSetDimZAZ::CDlgSetDimZAZ(COffer &unit, QWidget *parent) : QDialog(parent), m_unit(unit)
{
    setObjectName(QStringLiteral("10118"));
    m_supply = new QGroupBox(this);
    m_supply->setObjectName(QStringLiteral("10123"));
    m_return = new QGroupBox(this);
    m_return->setObjectName(QStringLiteral("10124"));
    // Index 0 is the supply width, 1 the supply height, 2 the return width and 3 the return
    // height. m_labels, m_edits and the table in UpdateData share this order.
    const int labelIds[4] = {10119, 10120, 10121, 10122};
    const int editIds[4] = {ID_SUPPLY_WIDTH, ID_SUPPLY_HEIGHT, ID_RETURN_WIDTH, ID_RETURN_HEIGHT};
    for (int i = 0; i < 4; ++i) {
        QGroupBox *box = i < 2 ? m_supply : m_return;
        m_labels[i] = new QLabel(box);
        m_labels[i]->setObjectName(QString::number(labelIds[i]));
        m_edits[i] = new QLineEdit(box);
        m_edits[i]->setObjectName(QString::number(editIds[i]));
    }
    for (QGroupBox *box : {m_supply, m_return}) {
        auto *g = new QGridLayout(box);
        const int first = box == m_supply ? 0 : 2;
        for (int k = 0; k < 2; ++k) {
            g->addWidget(m_labels[first + k], k, 0);
            g->addWidget(m_edits[first + k], k, 1);
        }
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("1"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QString::number(ID_CANCEL));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *groups = new QHBoxLayout;
    groups->addWidget(m_supply);
    groups->addWidget(m_return);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CDlgSetDimZAZ::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the supply width is watched, because the return width follows it while the user types.
    connect(m_edits[0], &QLineEdit::textChanged, this, &CDlgSetDimZAZ::OnSupplyWidthChanged);
    OnInitDialog();
}

QLineEdit *CDlgSetDimZAZ::edit(int id) const { return findChild<QLineEdit *>(QString::number(id)); }

// Answers from the members, not from the edits, so it is current only after UpdateData(true).
// accept() does that first, which is why the caller may read the sizes once the dialog has closed.
OuterSizes CDlgSetDimZAZ::sizes() const
{
    OuterSizes s;
    s.supplyWidth = m_dBase;
    s.supplyHeight = m_dAltezza;
    if (HasReturnBranch(m_unit)) {
        s.returnWidth = m_dBaseRip;
        s.returnHeight = m_dAltezzaRip;
    }
    return s;
}

void CDlgSetDimZAZ::OnInitDialog()
{
    // 1.
    setWindowTitle(text(43130, "Dimensioni ZAZ"));
    m_supply->setTitle(text(44000, "Mandata"));
    m_return->setTitle(text(44010, "Ripresa"));
    m_labels[0]->setText(text(44020, "Base"));
    m_labels[2]->setText(text(44020, "Base"));
    m_labels[1]->setText(text(44030, "Altezza"));
    m_labels[3]->setText(text(44030, "Altezza"));
    m_cancel->setText(text(44040, "Annulla"));
    // The return edits are never open to typing; their values come from the supply side or from
    // the unit.
    m_edits[2]->setEnabled(false);
    m_edits[3]->setEnabled(false);
    // 2.
    m_dBase = m_unit.GetOuterBaseAt(99);
    m_dAltezza = m_unit.GetOuterAltezzaAt(99);
    m_dBaseRip = m_dAltezzaRip = 0;
    if (HasReturnBranch(m_unit)) {
        m_dBaseRip = m_dBase;
        m_dAltezzaRip = m_unit.GetOuterAltezzaAt(-1);
    }
    UpdateData(false);
}

void CDlgSetDimZAZ::UpdateData(bool save)
{
    // The pointers stand in the order of m_edits, so one loop serves both directions. A swap in
    // one of the two arrays would silently exchange sizes.
    double *values[4] = {&m_dBase, &m_dAltezza, &m_dBaseRip, &m_dAltezzaRip};
    if (save) {
        for (int i = 0; i < 4; ++i)
            *values[i] = readNumber(m_edits[i]->text());
        return;
    }
    // setText emits textChanged, which would call OnSupplyWidthChanged in the middle of the loop.
    // That would read back edits not yet written and lose their new values.
    m_showing = true;
    for (int i = 0; i < 4; ++i)
        m_edits[i]->setText(number(*values[i]));
    m_showing = false;
}

void CDlgSetDimZAZ::OnSupplyWidthChanged()
{
    // An emptied field is left alone: read as a number it would give 0, and that 0 would be
    // written back while the user is about to type a new width.
    if (m_showing || m_edits[0]->text().isEmpty())
        return;
    // All four edits are read, not just the width, since the write at the end covers all four and
    // would otherwise put old heights over typed ones.
    UpdateData(true);
    // The return part takes the supply's width (without a return branch
    // its edits stay empty).
    if (HasReturnBranch(m_unit))
        m_dBaseRip = m_dBase;
    UpdateData(false);
}

void CDlgSetDimZAZ::accept()
{
    // 1.
    UpdateData(true);
    if (HasReturnBranch(m_unit)) {
        m_dBaseRip = m_dBase;
        // On OK the return part takes the supply height as well as its width. A supply of 1200 x
        // 800 is checked and returned with a return part of 1200 x 800, whatever height was shown
        // there.
        m_dAltezzaRip = m_dAltezza;
        UpdateData(false);
    }
    // A size that is no size does not fit any section.
    const bool sized = m_dBase > 0 && m_dAltezza > 0;
    // 2.-4.
    if (sized && SectionsFit(m_unit, sizes())) {
        QDialog::accept();
        return;
    }
    // 5.
    const QString message = text(143132, "Check the ZAZ size.");
    const QString title = text(143130, "Dimensioni ZAZ");
    // The wording of the message chooses the box: a question mark after the first character makes
    // it a yes/no question, otherwise it is a plain warning and the dialog stays open. The
    // built-in text has no question mark and so gives the warning.
    if (message.indexOf(QLatin1Char('?'), 1) > 0) {
        // Any answer but No accepts sizes that do not fit the sections, but a width or height of 0
        // or less keeps the dialog open even then.
        if (qv::MessageBox(message, title, MB_YESNO | MB_ICONQUESTION) != IDNO && sized)
            QDialog::accept();
        return;
    }
    qv::MessageBox(message, title, MB_OK | MB_ICONWARNING);
}

namespace qv::production {

bool ModificaDimensioniZaz(CCTADoc *doc, OuterSizeCommand &command, bool restore, QWidget *frame,
                           qint32 displayValue, const std::function<int(CDlgSetDimZAZ &)> &run)
{
    COffer *u = doc ? doc->GetOffer() : nullptr;
    if (!u || u->Sezioni().isEmpty())
        return false;
    // On a restore no dialog runs and this stays as constructed; the restore flag passed to Run
    // tells the two cases apart.
    OuterSizes chosen;
    if (!restore) {
        // 1.
        if (u->m_bOmegaModificati
            && AfxMessageBox(printText(710130, "Le modifiche apportate alla griglia degli omega verranno perse.\n"
                                               "Continuare?"),
                             MB_YESNO | MB_ICONWARNING)
                   == IDNO)
            return false;
        // 2.
        CDlgSetDimZAZ dialog(*u, frame);
        const int result = run ? run(dialog) : dialog.exec();
        if (result != QDialog::Accepted)
            return false;
        chosen = dialog.sizes();
    } else if (!u->m_bDimEsterneModificate) {
        return false;   // nothing to put back
    }
    // 3.-10.
    const std::function<void()> keptDisplay = command.applyDisplay;
    // A display step already set by the caller has precedence. Only an empty one is filled, with
    // the hint to the document's views.
    if (!command.applyDisplay && doc)
        command.applyDisplay = [doc, displayValue] {
            CHintObj hint;
            hint.value = displayValue;
            doc->UpdateAllViews(nullptr, 1053, &hint);
        };
    const bool done = command.Run(*u, restore, chosen);
    // Put back before the result is tested, so the command leaves with its own display step on
    // success and on failure. Otherwise it would keep a function holding this document's pointer
    // after the call.
    command.applyDisplay = keptDisplay;
    if (!done)
        return false;
    doc->SetModifiedFlag(true);
    // 11.
    if (frame) {
        // suppressRedraw holds back only the production message; the button notice below is sent
        // in either case.
        if (!command.suppressRedraw)
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_BUTTONNOTIFY);
    }
    return true;
}

} // namespace qv::production
