/*
 * Lets the user type a section's description, price, pressure drop, length, weight and free text
 * lines, and keeps the CCustomSect in step with the widgets. Values reach the widgets through
 * DoDataExchange(false) and return through ReadFields, silently while typing and with messages
 * when a number field is left or Applica is pressed. The handlers share m_bFilling, which is set
 * while code writes to the widgets so that those writes are not taken for user edits. An edit
 * resets the offer's price and asks the main window to recalculate; Applica also checks the module
 * length and updates the unit's views.
 */
#include "sections/other/ui/CustomView.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/other/CustomSect.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

namespace {

// The s_text hook wins over the language table when it is set; a blank result from either gives
// the built-in text, so no label ends up empty.
QString uiText(int id, const char *fallback)
{
    QString t = CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() ? QString::fromUtf8(fallback) : t;
}

// The C locale always writes a dot, which ReadNumber reads back unchanged: 1234.5 is shown as
// "1234.5" whatever the system locale.
QString number(double v) { return QLocale::c().toString(v, 'g', 12); }

} // namespace

CCustomView::CCustomView(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CBaseGrid(doc, section, parent)
{
    // The cast is unchecked, so the base constructor must already have installed a QGridLayout;
    // the widgets built here go into its rows 4 to 6.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *form = new QWidget(this);
    auto *fl = new QGridLayout(form);
    const auto field = [&](int row, const QString &name, const char *label) {
        auto *l = new QLabel(QString::fromUtf8(label), form);
        l->setObjectName(name + QStringLiteral("Label"));
        auto *e = new QLineEdit(form);
        e->setObjectName(name);
        fl->addWidget(l, row, 0);
        fl->addWidget(e, row, 1);
        // textEdited fires for typing but not for setText, so filling these fields from code does
        // not reach OnEdit.
        connect(e, &QLineEdit::textEdited, this, &CCustomView::OnEdit);
        return e;
    };
    // editingFinished comes with Return or loss of focus, so a bad number is reported once the
    // entry is complete and not at each key.
    const auto numberField = [&](int row, const QString &name, const char *label) {
        QLineEdit *e = field(row, name, label);
        connect(e, &QLineEdit::editingFinished, this, &CCustomView::OnNumberLeft);
        return e;
    };
    m_descr = field(0, QStringLiteral("descrizione"), "Descrizione");
    m_descr->setMaxLength(255);
    m_price = numberField(1, QStringLiteral("prezzo"), "Prezzo Sezione");
    m_currency = new QLabel(QStringLiteral("€"), form);
    fl->addWidget(m_currency, 1, 2);
    m_drop = numberField(2, QStringLiteral("perdita"), "Perdita di Carico");
    fl->addWidget(new QLabel(QStringLiteral("Pa"), form), 2, 2);
    m_len = numberField(3, QStringLiteral("lunghezza"), "Lunghezza Sezione");
    fl->addWidget(new QLabel(QStringLiteral("mm"), form), 3, 2);
    m_weight = numberField(4, QStringLiteral("peso"), "Peso Sezione");
    fl->addWidget(new QLabel(QStringLiteral("kg"), form), 4, 2);
    m_lines = new QTableWidget(CCustomSect::kFreeLines, 1, this);
    m_lines->setObjectName(QStringLiteral("righe"));
    m_lines->horizontalHeader()->setStretchLastSection(true);
    m_lines->setColumnWidth(0, 400);
    m_apply = new QPushButton(QStringLiteral("&Applica"), this);
    m_reset = new QPushButton(QStringLiteral("RESET"), this);
    m_copy = new QPushButton(QStringLiteral("Copia"), this);
    m_paste = new QPushButton(QStringLiteral("Incolla"), this);
    auto *buttons = new QHBoxLayout();
    for (QPushButton *b : {m_apply, m_reset, m_copy, m_paste})
        buttons->addWidget(b);
    layout->addWidget(form, 4, 0, 1, 2);
    layout->addWidget(m_lines, 5, 0, 1, 2);
    layout->addLayout(buttons, 6, 0, 1, 2);
    connect(m_apply, &QPushButton::clicked, this, &CCustomView::OnApplica);
    connect(m_reset, &QPushButton::clicked, this, &CCustomView::OnReset);
    connect(m_copy, &QPushButton::clicked, this, &CCustomView::OnCopia);
    connect(m_paste, &QPushButton::clicked, this, &CCustomView::OnIncolla);
    // Unlike textEdited, itemChanged also fires for items set by code, hence the test of
    // m_bFilling.
    connect(m_lines, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *) {
        if (!m_bFilling)
            OnEdit();
    });
}

// Null when there is no section or it is of another class; callers must test the result before
// using it.
CCustomSect *CCustomView::Custom() const { return dynamic_cast<CCustomSect *>(m_pSezione); }

void CCustomView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    if (m_grid->Logic().RowCount() < 1)
        m_grid->hide();
    m_lines->setHorizontalHeaderLabels({uiText(10705, "Testi")});
    m_apply->setText(uiText(43190, "&Applica"));
    m_reset->setText(uiText(10702, "RESET"));
    m_copy->setText(uiText(10700, "Copia"));
    m_paste->setText(uiText(10701, "Incolla"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("descrizioneLabel")))
        l->setText(uiText(17100, "Descrizione"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("perditaLabel")))
        l->setText(uiText(14630, "Perdita di Carico"));
    const int currency = int(GetOptionValue(QStringLiteral("VALUTAPREZZI")));
    if (currency != 11 && m_pSezione && m_pSezione->m_pOffer) {
        QString symbol;
        m_pSezione->m_pOffer->GetValuta(currency, symbol);
        if (!symbol.isEmpty())
            m_currency->setText(symbol);
    }
    DoDataExchange(false);
}

// Accepts 0 to max inclusive, with comma or dot as decimal sign, and takes an empty field as 0.
// "12,5" gives 12.5, while "1.234,5" becomes "1.234.5" and is refused. On refusal value keeps its
// old content, and a message appears only if say is true.
bool CCustomView::ReadNumber(QLineEdit *edit, double max, double &value, bool say)
{
    QString text = edit->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = text.isEmpty();
    const double v = ok ? 0.0 : text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0.0 || v > max) {
        if (!say)
            return false;
        QString message = uiText(47495, "Valore non valido: inserire un numero tra (V1) e (V2)");
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QStringLiteral("0"));
        ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::number(max, 'f', 0));
        AfxMessageBox(message, MB_OK);
        return false;
    }
    value = v;
    return true;
}

void CCustomView::DoDataExchange(bool save)
{
    CCustomSect *s = Custom();
    if (!s)
        return;
    if (!save) {
        m_bFilling = true;
        m_descr->setText(s->m_strDescrizione);
        m_price->setText(number(s->m_dPrezzo));
        m_drop->setText(number(s->m_dDP));
        m_len->setText(QString::number(s->m_nLunghezza));
        m_weight->setText(number(s->m_dPeso));
        WriteLines();
        m_grid->Logic().ShowAccessoriValues();
        m_bFilling = false;
        return;
    }
    ReadFields(true);
}

// Each number is taken on its own, so one refused entry does not stop the others. With say false,
// a half-typed "1e" stays on screen and the section keeps its last valid value; with say true, the
// field is also rewritten with that value.
void CCustomView::ReadFields(bool say)
{
    CCustomSect *s = Custom();
    if (!s)
        return;
    s->m_strDescrizione = m_descr->text().left(255);
    double v = 0;
    const auto refused = [this, say](QLineEdit *e, const QString &shown) {
        if (!say)
            return;
        // The previous flag is restored, not cleared, so a caller that is itself filling stays
        // protected.
        const bool filling = m_bFilling;
        m_bFilling = true;
        e->setText(shown);
        m_bFilling = filling;
    };
    if (ReadNumber(m_price, kMaxValue, v, say))
        s->m_dPrezzo = v;
    else
        refused(m_price, number(s->m_dPrezzo));
    if (ReadNumber(m_drop, 100000.0, v, say))
        s->m_dDP = v;
    else
        refused(m_drop, number(s->m_dDP));
    if (ReadNumber(m_weight, kMaxValue, v, say))
        s->m_dPeso = v;
    else
        refused(m_weight, number(s->m_dPeso));
    if (ReadNumber(m_len, 100000.0, v, say))
        s->m_nLunghezza = int(std::lround(v));
    else
        refused(m_len, QString::number(s->m_nLunghezza));
    for (int i = 1; i <= CCustomSect::kFreeLines; ++i) {
        QTableWidgetItem *item = m_lines->item(i - 1, 0);
        s->m_astrAcc[i] = item ? item->text().left(255) : QString();
    }
}

void CCustomView::WriteLines()
{
    CCustomSect *s = Custom();
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (int i = 1; i <= CCustomSect::kFreeLines; ++i)
        m_lines->setItem(i - 1, 0, new QTableWidgetItem(s ? s->m_astrAcc[i] : QString()));
    m_bFilling = filling;
}

void CCustomView::OnEdit()
{
    CCustomSect *s = Custom();
    if (!s || m_bFilling)
        return;
    ReadFields(false);
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    s->SetModified(true);
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

void CCustomView::OnNumberLeft()
{
    if (!Custom() || m_bFilling)
        return;
    ReadFields(true);
}

void CCustomView::OnApplica()
{
    CCustomSect *s = Custom();
    if (!s)
        return;
    // The fields are read first so that the length check below sees what is on screen.
    DoDataExchange(true);
    COffer *unit = s->m_pOffer;
    if (unit)
        unit->ResetPrice();
    const double limit = CCustomSect::MaxModuleLength(unit);
    // A limit of 0 or less means no check, and a length equal to the limit passes. A longer one is
    // set to 0 and shown again, and the views are not updated.
    if (limit > 0 && s->m_nLunghezza > limit) {
        AfxMessageBox(uiText(133550, "Lunghezza superiore alla massima lunghezza del modulo"), MB_OK);
        s->m_nLunghezza = 0;
        DoDataExchange(false);
        return;
    }
    s->SetModified(false);
    if (unit) {
        // With PosRipresa 3, positions up to 3 count as upper and 4 does not; with 0 none does.
        const bool upper = unit->PosRipresa > 0 && s->m_nPosizione <= unit->PosRipresa;
        unit->UpdateViews(upper, 0, 1);
        unit->UpdateViews(upper, 1, 1);
    }
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

void CCustomView::OnReset()
{
    CCustomSect *s = Custom();
    if (!s)
        return;
    s->m_dPrezzo = s->m_dDP = s->m_dPeso = 0.0;
    s->m_nLunghezza = 0;
    s->m_strDescrizione.clear();
    for (QString &line : s->m_astrAcc)
        line.clear();
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    DoDataExchange(false);
}

void CCustomView::OnCopia()
{
    QStringList lines;
    for (int r = 0; r < m_lines->rowCount(); ++r) {
        QTableWidgetItem *item = m_lines->item(r, 0);
        // An empty row still gives a line, so pasting the text back puts each line in its old row.
        lines << (item ? item->text() : QString());
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    m_lines->selectColumn(0);
}

void CCustomView::OnIncolla()
{
    QString text = QApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Held during the loop so that the paste ends in a single OnEdit instead of one per row. Lines
    // beyond the last row are dropped, and rows beyond the last line keep their text.
    m_bFilling = true;
    for (int r = 0; r < m_lines->rowCount() && r < lines.size(); ++r)
        m_lines->setItem(r, 0, new QTableWidgetItem(lines.at(r).left(255)));
    m_bFilling = false;
    m_lines->selectColumn(0);
    OnEdit();
}

// Hint 5 reloads the widgets from the section, hint 30 goes to the base class, and other hints are
// ignored.
void CCustomView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    if (!m_pSezione)
        return;
    if (hint == 5) {
        DoDataExchange(false);
        m_grid->Logic().ApplyAllRows();
        WriteLines();
    } else if (hint == 30) {
        CBaseGrid::OnUpdate(sender, hint, record);
    }
}
