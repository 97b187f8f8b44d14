/*
 * Edits the inputs of a CUmidifVapore section in a modal dialog and computes its outlet and pump
 * model on demand. The value controls are registered under numeric ids in m_controls, and
 * UpdateData moves their values to or from the section. Typing Dx or the water flow changes the
 * section at once, each handler deriving the other value from the air flow. Calculate saves,
 * computes the outlet and then runs the model selection, while OK saves and checks that the outlet
 * can be reached. CUmidifVaporeView runs the model selection itself after an accepted dialog.
 */
#include "sections/humidifiers/ui/DlgUmH2OPress.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/humidifiers/UmidifVapore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>
#include <optional>

namespace {

// A text that is missing or blank in the interface language falls back to the given literal;
// callers that pass an empty one get an empty text.
QString ui(int id, const char *fallback)
{
    const QString t = InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() ? QString::fromUtf8(fallback) : t;
}

} // namespace

// The ids given here must match the widget type that UpdateData and the handlers cast to, since
// they use static_cast without a check. The load comes last because it needs the controls
// registered.
CDlgUmH2OPress::CDlgUmH2OPress(CUmidifVapore *section, QWidget *parent) : QDialog(parent), m_pSezione(section)
{
    setWindowTitle(ui(507369, "Umidificazione con acqua in pressione"));
    auto *g = new QGridLayout(this);
    int r = 0;
    const auto combo = [&](int id, int labelId, const char *label, std::initializer_list<std::pair<int, int>> items) {
        auto *c = new QComboBox(this);
        // The first number is the text id, the second the item data. The section stores the data,
        // so the order and wording of the items can change without altering what it holds.
        for (const auto &[text, data] : items)
            c->addItem(ui(text, ""), data);
        m_controls.insert(id, c);
        g->addWidget(new QLabel(ui(labelId, label), this), r, 0);
        g->addWidget(c, r++, 1);
        return c;
    };
    // A validator lets unfinished or out-of-range text stand while the user types, so these limits
    // do not replace the test in UpdateData. For the edits saved there the limits are written in
    // both places and have to agree.
    const auto edit = [&](int id, int labelId, const char *label, const char *unit, double lo, double hi, bool readOnly) {
        auto *e = new QLineEdit(this);
        auto *v = new QDoubleValidator(lo, hi, 2, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        e->setReadOnly(readOnly);
        m_controls.insert(id, e);
        // A label id of 0 takes the literal as it stands, without a language lookup.
        g->addWidget(new QLabel(labelId > 0 ? ui(labelId, label) : QString::fromUtf8(label), this), r, 0);
        g->addWidget(e, r, 1);
        g->addWidget(new QLabel(QString::fromUtf8(unit), this), r++, 2);
        return e;
    };
    combo(1236, 507374, "Circuiti indipendenti", {{507353, 1}, {507354, 2}, {507355, 3}, {507356, 4}});
    combo(1237, 507375, "Portata acqua singola testa", {{507357, 0}, {507358, 1}});
    edit(1241, 507378, "Sovrapposizione curve", "% (0:AUTO)", 0.0, 100.0, false);
    auto *dx = edit(1011, 507370, "Dx", "g/kg", 0.0, 50.0, false);
    auto *flow = edit(1032, 0, "Portata", "kg/h", 0.0, 10000.0, false);
    // Filled by OnCalcola from the selection's results; UpdateData neither loads nor saves it.
    edit(1033, 507379, "Portata", "kg/h", 0.0, 100000.0, true);
    auto *model = new QLabel(this);
    m_controls.insert(1186, model);
    g->addWidget(new QLabel(ui(507380, "Modello Humifog"), this), r, 0);
    g->addWidget(model, r++, 1);
    combo(1238, 507376, "Materiale pompa", {{507359, 0}, {507360, 1}});
    combo(1239, 507377, "Smorzatore pompa", {{507361, 0}, {507362, 1}});
    combo(1242, 507363, "Tipo sonda", {{507364, 0}, {507365, 1}});
    combo(1244, 507366, "kit di collegamento", {{507367, 0}, {507368, 1}});
    g->addWidget(new QLabel(ui(507373, "Cond ingresso"), this), r++, 0);
    edit(1009, 95020, "temp in", "°C", -50.0, 100.0, false);
    edit(1010, 507372, "um rel", "%", 0.0, 100.0, false);
    edit(1012, 507371, "fattore sicurezza", "%", 0.0, 100.0, false);
    edit(1013, 507381, "Condizioni di uscita", "°C", -100.0, 200.0, true);
    edit(1014, 507381, "Condizioni di uscita", "%", 0.0, 100.0, true);
    auto *extra = new QCheckBox(ui(25700, "Calcola prezzi come aggiuntivi"), this);
    m_controls.insert(1099, extra);
    g->addWidget(extra, r++, 0, 1, 3);
    m_calc = new QPushButton(ui(47090, "Calcola"), this);
    m_controls.insert(3, m_calc);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    g->addWidget(m_calc, r, 0);
    g->addWidget(buttons, r++, 1, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgUmH2OPress::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_calc, &QPushButton::clicked, this, &CDlgUmH2OPress::OnCalcola);
    // textEdited is emitted for typing and not for setText, so the value one handler writes into
    // the other edit does not start the other handler.
    connect(dx, &QLineEdit::textEdited, this, &CDlgUmH2OPress::OnDxChanged);
    connect(flow, &QLineEdit::textEdited, this, &CDlgUmH2OPress::OnPortataChanged);
    UpdateData(false);
}

int CDlgUmH2OPress::Run(CUmidifVapore *section, QWidget *parent)
{
    CDlgUmH2OPress dlg(section, parent);
    return dlg.exec();
}

// Without a section the air flow counts as 0, which OnPortataChanged treats as nothing to divide
// by.
double CDlgUmH2OPress::airFlow() const { return m_pSezione ? m_pSezione->PortataSezione() : 0.0; }

bool CDlgUmH2OPress::UpdateData(bool save)
{
    CUmidifVapore *s = m_pSezione;
    if (!s)
        return false;
    const auto edit = [this](int id) { return static_cast<QLineEdit *>(control(id)); };
    const auto combo = [this](int id) { return static_cast<QComboBox *>(control(id)); };
    if (!save) {
        const QSignalBlocker guard(this);
        const auto put = [&](int id, double v) {
            const QSignalBlocker b(edit(id));
            edit(id)->setText(QString::number(v, 'f', 2));
        };
        put(1009, s->TempIn);
        put(1010, s->UmRel);
        put(1012, s->FattSic);
        put(1241, s->SovrCurve);
        put(1011, s->DeltaX);
        put(1032, s->PortataVapore);
        put(1013, s->TempOut);
        put(1014, s->UmOut);
        for (auto [id, v] : {std::pair{1236, s->NumCircuiti}, {1237, s->PortataUgelli}, {1238, s->MatPompa},
                             {1239, s->SmorzPompa}, {1242, int(s->TipoSonda)}, {1244, int(s->TipoKit)}}) {
            const QSignalBlocker b(combo(id));
            // findData answers -1 for a value no item carries. The combo is then blank, and saving
            // skips it, so the section keeps its value.
            combo(id)->setCurrentIndex(combo(id)->findData(v));
        }
        static_cast<QCheckBox *>(control(1099))->setChecked(s->PrezziAggiuntivi != 0);
        return true;
    }
    // The edits in order; the values before an invalid one are taken.
    struct Field {
        int id;
        double *target;
        double lo, hi;
    };
    const Field fields[] = {{1009, &s->TempIn, -50.0, 100.0}, {1010, &s->UmRel, 0.0, 100.0},
                            {1012, &s->FattSic, 0.0, 100.0},  {1241, &s->SovrCurve, 0.0, 100.0},
                            {1011, &s->DeltaX, 0.0, 50.0},    {1032, &s->PortataVapore, 0.0, 10000.0}};
    // The combos and the check box are saved before the edits are tested, so they reach the
    // section even when an edit is refused.
    for (auto [id, v] : {std::pair{1236, &s->NumCircuiti}, {1237, &s->PortataUgelli}, {1238, &s->MatPompa},
                         {1239, &s->SmorzPompa}})
        if (combo(id)->currentIndex() >= 0)
            *v = combo(id)->currentData().toInt();
    if (combo(1242)->currentIndex() >= 0)
        s->TipoSonda = qint16(combo(1242)->currentData().toInt());
    if (combo(1244)->currentIndex() >= 0)
        s->TipoKit = qint16(combo(1244)->currentData().toInt());
    s->PrezziAggiuntivi = static_cast<QCheckBox *>(control(1099))->isChecked() ? 1 : 0;
    for (const Field &f : fields) {
        QString t = edit(f.id)->text().trimmed();
        // A decimal comma counts as a point: "2,5" is read as 2.5.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        // Empty text does not parse, so a blank edit is refused like one out of range. Both ends
        // are included: for Dx, 50 passes and 50.01 does not.
        if (!ok || !std::isfinite(v) || v < f.lo || v > f.hi) {
            AfxMessageBox(QStringLiteral("Inserire un numero tra %1 e %2.").arg(f.lo).arg(f.hi), MB_OK);
            edit(f.id)->setFocus();
            return false;
        }
        *f.target = v;
    }
    return true;
}

namespace {

// The number an edit holds, or nothing while it is being typed or is not a number.
std::optional<double> editNumber(const QLineEdit *edit)
{
    QString t = edit->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

void showNumber(QLineEdit *edit, double value)
{
    const QSignalBlocker block(edit);
    edit->setText(QString::number(value, 'f', 2));
}

} // namespace

// Stores the typed Dx and derives the water flow from it, rounded to whole kg/h. With Dx 5 and an
// air flow of 10000, 5 / 1000 * 10000 * 1.2 gives 60.
void CDlgUmH2OPress::OnDxChanged()
{
    auto *e = static_cast<QLineEdit *>(control(1011));
    const QString t = e->text();
    // After a trailing point decimals are still to come, so nothing is derived until the next key.
    if (t.endsWith(QLatin1Char('.')))
        return;
    // An emptied edit becomes 5 with its text selected, so the next key replaces it; the code
    // below goes on with 5.
    if (t.isEmpty()) {
        const QSignalBlocker b(e);
        e->setText(QStringLiteral("5"));
        e->selectAll();
    }
    // The edit being typed keeps its text; the flow follows it.
    const std::optional<double> dx = editNumber(e);
    if (!dx || *dx < 0.0 || *dx > 50.0)
        return;
    m_pSezione->DeltaX = *dx;
    m_pSezione->PortataVapore = RoundToDecimals(m_pSezione->DeltaX / 1000.0 * airFlow() * 1.2, 0);
    showNumber(static_cast<QLineEdit *>(control(1032)), m_pSezione->PortataVapore);
}

// Goes from flow to Dx and adds the safety factor: a flow of 60 with a factor of 10 % and an air
// flow of 10000 gives 1.1 * 60 * 1000 / 12000 = 5.5 g/kg. The air flow is the divisor, so without
// air nothing is derived.
void CDlgUmH2OPress::OnPortataChanged()
{
    auto *e = static_cast<QLineEdit *>(control(1032));
    if (e->text().endsWith(QLatin1Char('.')))
        return;
    const std::optional<double> flow = editNumber(e);
    const double air = airFlow();
    if (!flow || *flow < 0.0 || *flow > 10000.0 || air <= 0.0)
        return;
    // The factor may have been typed but not saved yet, so it is read from its edit here. An
    // invalid text leaves the section's last factor in use.
    if (const std::optional<double> f = editNumber(static_cast<QLineEdit *>(control(1012))); f && *f >= 0.0 && *f <= 100.0)
        m_pSezione->FattSic = *f;
    m_pSezione->PortataVapore = *flow;
    m_pSezione->DeltaX = RoundToDecimals((1.0 + m_pSezione->FattSic / 100.0) * m_pSezione->PortataVapore * 1000.0 / (air * 1.2), 2);
    showNumber(static_cast<QLineEdit *>(control(1011)), m_pSezione->DeltaX);
}

void CDlgUmH2OPress::OnCalcola()
{
    UpdateData(true);
    if (!m_pSezione->CalcUscitaAdiabatica(true)) {
        AfxMessageBox(ui(507382, "Condizioni di uscita non raggiungibili"), MB_OK);
        return;
    }
    m_pSezione->CalcolaHumifog();
    // Entry 25 is the outcome code. On 0, entry 1 holds the flow and entry 120 the model text; the
    // other codes choose a message, and a code without its own case gets the default one.
    const int code = int(m_pSezione->RisultatiHumifog.value(25).toDouble());
    switch (code) {
    case 0:
        static_cast<QLineEdit *>(control(1033))->setText(QString::asprintf("%.1f", m_pSezione->RisultatiHumifog.value(1).toDouble()));
        static_cast<QLabel *>(control(1186))->setText(m_pSezione->RisultatiHumifog.value(120).toString());
        UpdateData(false);
        break;
    case 2: AfxMessageBox(ui(52300, ""), MB_OK); break;
    case 3: AfxMessageBox(ui(52310, ""), MB_OK); break;
    case 5:
    case 4000:
    case 4010: AfxMessageBox(ui(507384, "Portata acqua oltre la pompa più grande"), MB_OK); break;
    case 31: AfxMessageBox(ui(507383, ""), MB_OK); break;
    default: AfxMessageBox(ui(507396, ""), MB_OK); break;
    }
}

// An invalid edit or an unreachable outlet returns without reaching QDialog::accept, so the dialog
// stays open for a correction. The outlet is computed again because the inputs may have changed
// since Calculate, or Calculate may not have been pressed.
void CDlgUmH2OPress::accept()
{
    if (!UpdateData(true))
        return;
    if (!m_pSezione->CalcUscitaAdiabatica(true)) {
        AfxMessageBox(ui(30240, "Condizioni di uscita non raggiungibili"), MB_OK);
        return;
    }
    QDialog::accept();
}
