#include "documents/ui/InfoOfferSheet.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString ui(int id, const QString &fallback) { return qv::InterfaceTextOr(id, fallback); }
} // namespace

CInfoOfferSheet::CInfoOfferSheet(COffer *offer, int mode, const Setup &setup, QWidget *parent)
    : QDialog(parent), m_pOffer(offer), m_mode(mode), m_setup(setup)
{
    setWindowTitle(ui(27000, QStringLiteral("Informazioni offerta")));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    COffer &o = *offer;

    // Two print-state flags of the unit are set, the order-print and
    // regenerate-bitmap flags cleared.
    o.m_bStampaSchedaTecnica = true;
    o.m_bStampaSoloRiepilogo = false;
    o.m_bStampaCommessa = false;
    o.m_bRigeneraBmp = false;

    auto *page1 = new QWidget;
    auto *form1 = new QFormLayout(page1);
    m_date = new QDateEdit(o.DataOfferta.date().isValid() ? o.DataOfferta.date() : QDate::currentDate(), page1);
    m_date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_date->setCalendarPopup(true);
    form1->addRow(ui(27160, QStringLiteral("Data offerta")), m_date);
    m_controls.insert(100000 + 1009, m_date);
    addEdit(1, 1032, ui(17111, QStringLiteral("N°")), QString::number(o.NMACCHINE), form1);
    addEdit(1, 1010, ui(27011, QStringLiteral("Cliente")), o.Cliente, form1);
    addEdit(1, 1226, ui(103380, QStringLiteral("Numero fax")), o.FAX, form1);
    addEdit(1, 1227, ui(103390, QStringLiteral("Oggetto")), o.OGGETTO, form1);
    addEdit(1, 1016, ui(27270, QStringLiteral("Località")), o.LOCALITA, form1);
    addEdit(1, 1012, ui(27030, QStringLiteral("All'attenzione")), o.Attenzione, form1);
    addEdit(1, 1011, ui(27020, QStringLiteral("Riferimento cliente")), o.Riferimento, form1);
    addEdit(1, 1461, ui(27286, QStringLiteral("Revisione")), o.REVISIONE, form1);
    addEdit(1, 1014, ui(27050, QStringLiteral("Riferimento UTA")), o.RIFERIMENTO, form1);
    addEdit(1, 1225, ui(103370, QStringLiteral("Numeroserie")), o.NUMEROSERIE, form1);
    addEdit(1, 1228, ui(27161, QStringLiteral("N° commessa")), o.COMMESSAS, form1);
    addCheck(1, 1168, ui(27250, QStringLiteral("Stampa disegno")), o.m_bStampaDisegno, form1);
    QCheckBox *price = addCheck(1, 1170, ui(27260, QStringLiteral("Stampa prezzo")), o.m_bStampaPrezzi, form1);
    addCheck(1, 1470, ui(130710, QStringLiteral("Stampa bmp")), o.STAMPABMP != 0, form1)->hide();
    QCheckBox *diagram = addCheck(1, 1173, ui(400014, QStringLiteral("Stampa Diagramma")), o.m_bStampaDiagramma, form1);
    addCheck(1, 1174, ui(29521, QStringLiteral("Stampa tavola cad")), o.m_bStampaTavolaCad, form1);
    QCheckBox *saveCad = addCheck(1, 1175, ui(29522, QStringLiteral("Salva file cad")), o.m_bSalvaFileCad, form1);

    m_languages = new QComboBox(page1);
    m_languages->setObjectName(QStringLiteral("1023"));
    {
        QSqlDatabase db = QSqlDatabase::database(setup.languageConnection, false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDLANG, DESCR FROM LINGUAGGI ORDER BY IDLANG"))))
                while (q.next())
                    m_languages->addItem(q.value(1).toString(), q.value(0));
        }
        if (m_languages->count() == 0)
            m_languages->addItem(QStringLiteral("Italiano"), 1);
        const QString chosen =
            qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("StampaLang"), QStringLiteral("Italiano"));
        const int i = m_languages->findText(chosen);
        m_languages->setCurrentIndex(i >= 0 ? i : 0);
    }
    form1->addRow(ui(27300, QStringLiteral("Lingua")), m_languages);
    m_controls.insert(100000 + 1023, m_languages);

    QCheckBox *pdf = addCheck(1, 1169, ui(27280, QStringLiteral("Export to PDF")), false, form1);
    QCheckBox *word = addCheck(1, 1172, ui(27285, QStringLiteral("Export to WORD")), false, form1);
    QCheckBox *order = addCheck(1, 1171, ui(103392, QStringLiteral("Stampa commessa")), false, form1);
    // The two exports exclude each other.
    connect(pdf, &QCheckBox::toggled, this, [word](bool on) { if (on) word->setChecked(false); });
    connect(word, &QCheckBox::toggled, this, [pdf](bool on) { if (on) pdf->setChecked(false); });
    pdf->setVisible(setup.pdfAvailable && mode != 3);
    word->setVisible(setup.rtfAvailable && mode != 3);
    order->setVisible(!pdf->isHidden() || !word->isHidden());
    if (GetOptionValue(QStringLiteral("ABILITA_STAMPADIAMPSICO")) != 1)
        diagram->hide();
    if (o.CALCOLATRATTAMENTI == 0) {
        diagram->setEnabled(false);
        diagram->setChecked(false);
        o.m_bStampaDiagramma = false;
    }
    const double cad = GetOptionValue(QStringLiteral("STAMPACAD"));
    saveCad->setVisible(cad == 1);
    if (!setup.pricesAllowed) {
        o.m_bStampaPrezzi = false;
        price->setChecked(false);
        price->hide();
        order->hide();
        control(1, 1225)->hide();
        control(1, 1228)->hide();
    }
    if (GetOptionValue(QStringLiteral("ENABLE_JOB")) == 0) {
        control(1, 1225)->hide();
        control(1, 1228)->hide();
        order->hide();
    }
    m_tabs->addTab(page1, ui(27170, QStringLiteral("Offerta")));

    auto *page2 = new QWidget;
    auto *form2 = new QFormLayout(page2);
    addEdit(2, 1010, ui(27070, QStringLiteral("Validità offerta")), o.Validita, form2);
    addEdit(2, 1011, ui(27080, QStringLiteral("Garanzia")), o.Garanzia, form2);
    addEdit(2, 1012, ui(27090, QStringLiteral("Trasporto")), o.Trasporto, form2);
    addEdit(2, 1106, ui(103400, QStringLiteral("Imballo")), o.Imballo, form2);
    addEdit(2, 1013, ui(27100, QStringLiteral("Consegna")), o.Consegna, form2);
    addEdit(2, 1014, ui(27110, QStringLiteral("Pagamento")), o.Pagamento, form2);
    addEdit(2, 1017, ui(27060, QStringLiteral("Note")), o.Note, form2);
    // The terms are edited on the first unit of the offer only.
    if (o.POSMACCHINA > 1)
        for (int id : {1010, 1011, 1012, 1106, 1013, 1014, 1017})
            control(2, id)->setEnabled(false);
    m_tabs->addTab(page2, ui(27172, QStringLiteral("Condizioni")));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(ui(40000, QStringLiteral("Annulla")));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CInfoOfferSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QLineEdit *CInfoOfferSheet::addEdit(int page, int id, const QString &label, const QString &value, QFormLayout *form)
{
    auto *e = new QLineEdit(value);
    e->setObjectName(QString::number(id));
    form->addRow(label, e);
    m_controls.insert(page * 100000 + id, e);
    return e;
}

QCheckBox *CInfoOfferSheet::addCheck(int page, int id, const QString &label, bool value, QFormLayout *form)
{
    auto *c = new QCheckBox(label);
    c->setObjectName(QString::number(id));
    c->setChecked(value);
    form->addRow(QString(), c);
    m_controls.insert(page * 100000 + id, c);
    return c;
}

void CInfoOfferSheet::readBack()
{
    COffer &o = *m_pOffer;
    const auto text = [this](int page, int id) { return controlAs<QLineEdit>(page, id)->text(); };
    const auto checked = [this](int page, int id) { return controlAs<QCheckBox>(page, id)->isChecked(); };
    bool ok = false;
    const int count = text(1, 1032).trimmed().toInt(&ok);
    if (ok && count >= kMinUnits && count <= kMaxUnits)
        o.NMACCHINE = qint16(count);
    o.Cliente = text(1, 1010);
    o.FAX = text(1, 1226);
    o.OGGETTO = text(1, 1227);
    o.LOCALITA = text(1, 1016);
    o.Attenzione = text(1, 1012);
    o.Riferimento = text(1, 1011);
    o.REVISIONE = text(1, 1461);
    o.RIFERIMENTO = text(1, 1014);
    o.NUMEROSERIE = text(1, 1225);
    o.COMMESSAS = text(1, 1228);
    o.m_bStampaDisegno = checked(1, 1168);
    o.m_bStampaPrezzi = m_setup.pricesAllowed && checked(1, 1170);
    o.m_bStampaDiagramma = checked(1, 1173);
    o.m_bStampaTavolaCad = checked(1, 1174);
    o.m_bSalvaFileCad = checked(1, 1175);
    o.Validita = text(2, 1010);
    o.Garanzia = text(2, 1011);
    o.Trasporto = text(2, 1012);
    o.Imballo = text(2, 1106);
    o.Consegna = text(2, 1013);
    o.Pagamento = text(2, 1014);
    o.Note = text(2, 1017);
}

namespace {
// What of the offer the sheet edits and the save stores.
QStringList storedEntries(const COffer &o)
{
    return {QString::number(o.NMACCHINE), o.Cliente, o.FAX, o.OGGETTO, o.LOCALITA, o.Attenzione,
            o.Riferimento, o.REVISIONE, o.RIFERIMENTO, o.NUMEROSERIE, o.COMMESSAS, o.Validita,
            o.Garanzia, o.Trasporto, o.Imballo, o.Consegna, o.Pagamento, o.Note,
            // The print choices the offer keeps.
            QString::number(o.m_bStampaPrezzi), QString::number(o.m_bStampaDiagramma)};
}
} // namespace

void CInfoOfferSheet::accept()
{
    // The number of identical units is a whole number from 1 to 999: any
    // other entry says so and keeps the sheet open on it, before anything
    // typed on the sheet reaches the offer.
    auto *units = controlAs<QLineEdit>(1, 1032);
    bool ok = false;
    const int count = units->text().trimmed().toInt(&ok);
    if (!ok || count < kMinUnits || count > kMaxUnits) {
        QString message = InterfaceLanguage().GetText(47495);
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QString::number(kMinUnits));
        ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::number(kMaxUnits));
        qv::MessageBox(ui(17111, QStringLiteral("N°")) + QStringLiteral(": ") + message, QStringLiteral("Quarvelo"),
                       MB_OK | MB_ICONWARNING);
        m_tabs->setCurrentIndex(0);
        units->setFocus();
        units->selectAll();
        return;
    }
    const QStringList before = storedEntries(*m_pOffer);
    const QDate dateBefore = m_pOffer->DataOfferta.date();
    readBack();
    COffer &o = *m_pOffer;
    // A new offer's date is the day shown; only a date typed over a stored
    // one is a change.
    m_offerChanged = m_offerChanged || storedEntries(o) != before || (dateBefore.isValid() && m_date->date() != dateBefore);
    if (GetOptionValue(QStringLiteral("ALLFIELDS_PRINT")) == 1) {
        for (const QString &f : {o.Cliente, o.FAX, o.LOCALITA, o.Attenzione, o.Riferimento, o.RIFERIMENTO})
            if (f.trimmed().isEmpty()) {
                qv::MessageBox(InterfaceLanguage().GetText(30005), QStringLiteral("Quarvelo"), MB_OK | MB_ICONINFORMATION);
                return;
            }
    }
    o.DataOfferta = QDateTime(m_date->date(), QTime(0, 0));
    m_language = m_languages->currentText();
    o.m_lingueStampa = m_language;
    o.m_bResetCondizioni = false;
    m_bExportPdf = controlAs<QCheckBox>(1, 1169)->isChecked() && !controlAs<QCheckBox>(1, 1169)->isHidden();
    m_bExportWord = controlAs<QCheckBox>(1, 1172)->isChecked() && !controlAs<QCheckBox>(1, 1172)->isHidden();
    QDialog::accept();
}
