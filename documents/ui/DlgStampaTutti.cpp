/*
 * Asks for the options of printing a complete offer. The constructor builds the form from the
 * offer's flags, the caller's setup and the installation's options, then hides or disables what
 * does not apply. Controls are registered by number, and the other methods fetch them by that
 * number. accept() checks the numbers first and then stores the choices in the offer and in the
 * dialog's own members. Some changes reach the offer while the dialog is still open, in the
 * constructor, the summary rule and the language change, and rejecting the dialog does not undo
 * them.
 */
#include "documents/ui/DlgStampaTutti.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
QString ui(int id, const QString &fallback) { return qv::InterfaceTextOr(id, fallback); }

// Up to 12 significant digits, a decimal point in any locale and no trailing zeros: 12.5 gives
// "12.5", and 1e12 gives "1e+12". readNumbers() can read both back.
QString numberText(double v) { return QString::number(v, 'g', 12); }
} // namespace

// After Z the letter A is put in front once more for each further 26 positions: 27 is "AA", 52 is
// "AZ" and 53 is "AAA". Spreadsheet columns count differently, with "BA" for 53, so the two
// schemes cannot be exchanged.
QString CDlgStampaTutti::RowLetters(int n)
{
    if (n < 1)
        return QString();
    if (n <= 26)
        return QString(QChar(64 + n));
    const int k = (n - 27) / 26 + 1;
    return QString(k, QLatin1Char('A')) + QChar(64 + n - 26 * k);
}

// The offer is used without a null check and written to later, so it must exist and outlive the
// dialog.
CDlgStampaTutti::CDlgStampaTutti(COffer *offer, const Setup &setup, QWidget *parent)
    : QDialog(parent), m_pOffer(offer), m_setup(setup)
{
    setWindowTitle(ui(102730, QStringLiteral("Stampa offerta completa")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    COffer &o = *offer;

    // At least the technical sheet is printed.
    if (!o.m_bStampaSchedaTecnica && !o.m_bStampaSoloRiepilogo)
        o.m_bStampaSchedaTecnica = true;

    m_languages = new QComboBox(this);
    m_languages->setObjectName(QStringLiteral("1023"));
    {
        // The false keeps Qt from opening the connection here; a closed one simply leaves the list
        // to the fallback entry.
        QSqlDatabase db = QSqlDatabase::database(setup.languageConnection, false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDLANG, DESCR FROM LINGUAGGI ORDER BY IDLANG"))))
                while (q.next())
                    m_languages->addItem(q.value(1).toString(), q.value(0));
        }
        // Guarantees at least one entry, so there is a language to select and to hand over in
        // accept().
        if (m_languages->count() == 0)
            m_languages->addItem(QStringLiteral("Italiano"), 1);
        const QString chosen =
            qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("StampaLang"), QStringLiteral("Italiano"));
        // A stored language that is no longer in the list falls back to the first entry.
        const int i = m_languages->findText(chosen);
        m_languages->setCurrentIndex(i >= 0 ? i : 0);
    }
    form->addRow(ui(29520, QStringLiteral("Statico")), m_languages);
    m_controls.insert(1023, m_languages);

    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("1024"));
    form->addRow(ui(29523, QStringLiteral("Tipo stampa")), m_kinds);
    m_controls.insert(1024, m_kinds);
    // The list is filled when the option is on and the table exists, but shown only if the setup
    // also allows it. accept() takes a hidden list as kind 0.
    bool kindsShown = false;
    if (GetOptionValue(QStringLiteral("ABILITA_TIPOSTAMPA")) == 1) {
        QSqlDatabase db = QSqlDatabase::database(setup.printKindConnection, false);
        QSqlQuery q(db);
        // The installation may have no print kinds.
        if (qv::hasTable(db, QStringLiteral("TIPOSTAMPA")) && q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [TIPOSTAMPA]")))) {
            // The columns are read by position: the first becomes the item's data, the second its
            // text.
            while (q.next())
                m_kinds->addItem(q.value(1).toString(), q.value(0));
            m_kinds->setCurrentIndex(m_kinds->count() > 0 ? 0 : -1);
            kindsShown = setup.printKindAllowed;
        }
    }
    m_kinds->setVisible(kindsShown);
    form->labelForField(m_kinds)->setVisible(kindsShown);

    QCheckBox *drawing = addCheck(1168, ui(27250, QStringLiteral("Stampa disegno")), o.m_bStampaDisegno, form);
    QCheckBox *prices = addCheck(1170, ui(27260, QStringLiteral("Stampa prezzi")), o.m_bStampaPrezzi, form);
    QCheckBox *summary = addCheck(1171, ui(27290, QStringLiteral("Stampa riepilogo")), o.m_bStampaRiepilogo, form);
    QCheckBox *onlySummary =
        addCheck(1172, ui(27301, QStringLiteral("Stampa solo riepilogo")), o.m_bStampaSoloRiepilogo, form);
    QLineEdit *discount = addEdit(1009, ui(27310, QStringLiteral("Sconto offerta")) + QStringLiteral(" (%)"),
                                  numberText(m_sconto), form);
    QLineEdit *agreed = addEdit(1561, ui(27311, QStringLiteral("Prezzo concordato")), numberText(o.PrezzoConcordato),
                                form);
    QCheckBox *diagram = addCheck(1234, ui(400014, QStringLiteral("Stampa Diagramma")), o.m_bStampaDiagramma, form);
    addCheck(1235, ui(131520, QStringLiteral("Stampa Diagramma")), o.m_bStampaGraficoVent, form);
    QCheckBox *cadSheet = addCheck(1511, ui(29521, QStringLiteral("Stampa tavola cad")), o.m_bStampaTavolaCad, form);
    QCheckBox *cadFile = addCheck(1512, ui(29522, QStringLiteral("Salva file cad")), o.m_bSalvaFileCad, form);
    QCheckBox *pdf = addCheck(1169, ui(27280, QStringLiteral("Export to PDF")), false, form);
    QCheckBox *rtf = addCheck(1173, ui(27285, QStringLiteral("Export to RTF")), false, form);

    m_from = new QComboBox(this);
    m_to = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("1025"));
    m_to->setObjectName(QStringLiteral("1026"));
    for (int i = 0; i < o.m_righeOfferta.size(); ++i) {
        const RigheOffertaS &r = o.m_righeOfferta.at(i);
        // The first row of offer 123 of 2024, at machine position 1, reads "1:0123-24/A - "
        // followed by its reference. The item's data is the 0-based row index, which accept()
        // reads back.
        const QString item = QString::asprintf("%d:%04d-%02d/", i + 1, int(o.PROGR), int(o.ANNO) - 2000)
                             + RowLetters(r.POSMACCHINA) + QStringLiteral(" - ") + r.riferimento();
        m_from->addItem(item, i);
        m_to->addItem(item, i);
    }
    m_from->setCurrentIndex(m_from->count() > 0 ? 0 : -1);
    // Preselects the whole offer, from the first row to the last. Without rows this is -1, which
    // means no selection.
    m_to->setCurrentIndex(m_to->count() - 1);
    form->addRow(ui(29531, QStringLiteral("Stampa da UTA")), m_from);
    form->addRow(ui(29532, QStringLiteral("a")), m_to);
    m_controls.insert(1025, m_from);
    m_controls.insert(1026, m_to);
    addEdit(1618, ui(29533, QStringLiteral("Numero prima pagina")), QString::number(m_primaPagina), form);
    addCheck(1513, ui(29534, QStringLiteral("Accoda")), false, form);
    addEdit(1619, ui(29536, QStringLiteral("Suffisso")), QString(), form);

    // The summary rule, and the drawing choice of the unit.
    applySummaryRule(summary->isChecked());
    // The signal fires on a change only, so the direct call before it sets the starting state.
    // That call needs controls 1009, 1172 and 1561 to be registered already.
    connect(summary, &QCheckBox::toggled, this, &CDlgStampaTutti::applySummaryRule);
    m_bStampaDisegno = o.m_bStampaDisegno;
    drawing->setChecked(m_bStampaDisegno);

    // Check box rows are added with an empty label text, for which the form creates no label,
    // hence the test.
    const auto hideRow = [form](QWidget *w) {
        w->hide();
        if (QWidget *label = form->labelForField(w))
            label->hide();
    };
    // The flag is cleared in the offer as well as on screen. The hidden edits keep their text, and
    // readNumbers() still reads them.
    if (!setup.pricesAllowed) {
        o.m_bStampaPrezzi = false;
        prices->setChecked(false);
        hideRow(prices);
        hideRow(discount);
        hideRow(agreed);
    }
    if (GetOptionValue(QStringLiteral("SHOWPREZZOCONCORDATO")) == 0)
        hideRow(agreed);
    if (setup.noExport || !setup.pdfAvailable)
        hideRow(pdf);
    if (setup.noExport || !setup.rtfAvailable)
        hideRow(rtf);
    // 1 shows both CAD boxes to everyone, 2 only above internal level 10: level 11 sees them,
    // level 10 does not. Hidden boxes keep their state, and accept() still copies it.
    const double cad = GetOptionValue(QStringLiteral("STAMPACAD"));
    const bool cadShown = cad == 1 || (cad == 2 && setup.internalUseLevel > 10);
    cadSheet->setVisible(cadShown);
    cadFile->setVisible(cadShown);
    // Without treatment calculation the box is off and cannot be switched on, so accept() keeps
    // the flag false.
    if (o.CALCOLATRATTAMENTI == 0) {
        diagram->setEnabled(false);
        diagram->setChecked(false);
        o.m_bStampaDiagramma = false;
    }
    diagram->setVisible(GetOptionValue(QStringLiteral("ABILITA_STAMPADIAMPSICO")) == 1);

    // The two exports exclude each other.
    connect(pdf, &QCheckBox::toggled, this, [rtf](bool on) { if (on) rtf->setChecked(false); });
    // Clearing the other box fires its own signal with false, which does nothing, so the two
    // handlers do not call each other endlessly.
    connect(rtf, &QCheckBox::toggled, this, [pdf](bool on) { if (on) pdf->setChecked(false); });
    // Connected after the initial selection, so filling the list does not replace the offer's
    // condition texts.
    connect(m_languages, &QComboBox::currentIndexChanged, this, &CDlgStampaTutti::onLanguageChanged);
    (void)onlySummary;

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(ui(40000, QStringLiteral("Annulla")));
    layout->addWidget(buttons);
    // Leads to the accept() of this class, which leaves the dialog open when a number is refused.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgStampaTutti::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The number serves as the object name and as the key in m_controls, so it must be unique within
// the dialog.
QCheckBox *CDlgStampaTutti::addCheck(int id, const QString &label, bool value, QFormLayout *form)
{
    auto *c = new QCheckBox(label, this);
    c->setObjectName(QString::number(id));
    c->setChecked(value);
    form->addRow(QString(), c);
    m_controls.insert(id, c);
    return c;
}

QLineEdit *CDlgStampaTutti::addEdit(int id, const QString &label, const QString &value, QFormLayout *form)
{
    auto *e = new QLineEdit(value, this);
    e->setObjectName(QString::number(id));
    form->addRow(label, e);
    m_controls.insert(id, e);
    return e;
}

// The discount, the agreed price and the summary-only choice can be edited only while the summary
// is printed. Switching the summary off sets the discount to 0, and switching it on again loads
// the offer's client discount, so a typed value is lost. The agreed price keeps its text and is
// merely disabled.
void CDlgStampaTutti::applySummaryRule(bool checked)
{
    auto *discount = controlAs<QLineEdit>(1009);
    auto *onlySummary = controlAs<QCheckBox>(1172);
    auto *agreed = controlAs<QLineEdit>(1561);
    if (checked) {
        discount->setText(numberText(m_pOffer->ScontoCliente));
    } else {
        discount->setText(QStringLiteral("0"));
        onlySummary->setChecked(false);
        m_pOffer->m_bStampaSoloRiepilogo = false;
    }
    discount->setEnabled(checked);
    onlySummary->setEnabled(checked);
    agreed->setEnabled(checked);
}

// Replaces the offer's six condition texts with those of the chosen language, at once and not on
// accept. It does so only if the offer asks for the reset, and a language that cannot be opened
// leaves the texts as they are.
void CDlgStampaTutti::onLanguageChanged()
{
    COffer &o = *m_pOffer;
    if (!o.m_bResetCondizioni)
        return;
    CLanguage language;
    if (!language.Open(m_languages->currentText()))
        return;
    o.Validita = language.GetText(25060);
    o.Garanzia = language.GetText(25070);
    o.Consegna = language.GetText(25090);
    o.Imballo = language.GetText(25091);
    o.Trasporto = language.GetText(25080);
    o.Pagamento = language.GetText(25100);
}

// Reads the three numbers into locals and stores them after the last check, so a refused entry
// changes neither the offer nor the dialog's values.
bool CDlgStampaTutti::readNumbers()
{
    const auto number = [this](int id, double low, double high, double &out, const QString &what) {
        bool ok = false;
        const QString t = controlAs<QLineEdit>(id)->text().trimmed();
        // A comma counts as the decimal point: "12,5" is read as 12.5, while "1.234,5" becomes
        // "1.234.5" and is refused. An empty edit means 0 and skips the conversion, so ok stays
        // false for it and the test below checks for empty text first.
        const double v = t.isEmpty() ? 0.0 : QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if ((!t.isEmpty() && !ok) || v < low || v > high) {
            qv::MessageBox(UserText(3430118, QStringLiteral("%1: a number from %2 to %3")).arg(what, numberText(low), numberText(high)),
                           QStringLiteral("Quarvelo"), MB_OK | MB_ICONWARNING);
            return false;
        }
        out = v;
        return true;
    };
    double discount = 0, agreed = 0, page = 1;
    if (!number(1009, 0, 100, discount, ui(27310, QStringLiteral("Sconto offerta"))))
        return false;
    if (!number(1561, 0, 1e12, agreed, ui(27311, QStringLiteral("Prezzo concordato"))))
        return false;
    // A first page number of 0 or less prints from page 1.
    if (!number(1618, -1e6, 99999, page, ui(29533, QStringLiteral("Numero prima pagina"))))
        return false;
    m_sconto = discount;
    m_pOffer->PrezzoConcordato = agreed;
    // The fraction is cut off, so 2.9 starts at page 2; an empty edit or -3 starts at page 1.
    m_primaPagina = qMax(1, int(page));
    return true;
}

void CDlgStampaTutti::accept()
{
    COffer &o = *m_pOffer;
    if (!readNumbers())
        return;
    const auto checked = [this](int id) { return controlAs<QCheckBox>(id)->isChecked(); };
    // isHidden() tells whether the control itself was hidden, regardless of whether the dialog is
    // on screen.
    const auto shown = [this](int id) { return !control(id)->isHidden(); };
    m_lingua = m_languages->currentText();
    o.m_lingueStampa = m_lingua;
    m_printKind = shown(1024) && GetOptionValue(QStringLiteral("ABILITA_TIPOSTAMPA")) == 1
                      ? m_kinds->currentData().toInt()
                      : 0;
    o.m_printKind = m_printKind;

    o.m_bStampaPrezzi = m_setup.pricesAllowed && checked(1170);
    o.m_bStampaRiepilogo = checked(1171);
    // Relies on the summary flag set just before: a summary-only print without a summary is not
    // possible.
    o.m_bStampaSoloRiepilogo = o.m_bStampaRiepilogo && checked(1172);
    o.m_bStampaDiagramma = checked(1234);
    o.m_bStampaGraficoVent = checked(1235);
    o.m_bStampaTavolaCad = checked(1511);
    o.m_bSalvaFileCad = checked(1512);
    // Without the summary the discount edit holds 0, which must not overwrite the client discount.
    // The discount is set before the header callback runs, so the callback finds the new value in
    // the offer.
    if (o.m_bStampaRiepilogo) {
        // The discount of the summary is the offer's client discount.
        o.ScontoCliente = m_sconto;
        if (m_setup.writeOfferHeader)
            m_setup.writeOfferHeader();
    }
    m_bStampaDisegno = checked(1168);
    // A hidden export box counts as off, whatever its state.
    m_bExportPdf = checked(1169) && shown(1169);
    m_bExportRtf = checked(1173) && shown(1173);
    // Without rows both lists have no current data, and both indexes become 0.
    m_primaRiga = m_from->currentData().toInt();
    m_ultimaRiga = m_to->currentData().toInt();
    // A range chosen backwards is turned round: from row 5 to row 2 prints 2 to 5.
    if (m_primaRiga > m_ultimaRiga)
        std::swap(m_primaRiga, m_ultimaRiga);
    m_bAccoda = checked(1513);
    m_suffisso = controlAs<QLineEdit>(1619)->text();
    // Comes last because it ends the dialog, and the caller then reads the members stored above.
    QDialog::accept();
}
