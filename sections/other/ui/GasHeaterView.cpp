/*
 * Takes a gas heater's inlet temperature together with a power, an outlet temperature or a burner
 * model, has the burner chosen and shows the result. CGasHeater::CalcMode() decides which controls
 * appear: 0 hides the calculation controls, 2 replaces the value and its mode with the model list.
 * Field texts enter the section through ApplyInputsTo, and DoDataExchange(false) brings the
 * section's figures back while m_bFilling keeps OnInputChanged quiet. Calculate and UnitHint are
 * static and reach the page only through the callbacks in Work, so they need no view of their own.
 * A changed input drops the earlier result, and changes that concern the whole unit end with a
 * recalculation message to the main window.
 */
#include "sections/other/ui/GasHeaterView.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/other/GasHeater.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <cmath>

namespace {

// The s_text hook, when set, goes before the interface language. A text of blanks alone counts as
// missing and gives the fallback, which is read as UTF-8 so that accents and the degree sign
// survive.
QString uiText(int id, const char *fallback)
{
    QString t = CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() ? QString::fromUtf8(fallback) : t;
}

// The C locale always writes a decimal point, whatever the user's language, so readNumber can read
// the text back. Twelve significant digits hide binary noise: 20.0 shows as "20" and 20.5 as
// "20.5".
QString number(double v) { return QLocale::c().toString(v, 'g', 12); }

// A field's text as a number in its range; a message naming the range when not.
bool readNumber(const QString &field, double min, double max, double &value)
{
    QString text = field.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < min || v > max) {
        QString message = uiText(47495, "Valore non valido: inserire un numero tra (V1) e (V2)");
        // The limits are printed without decimals, so an inlet out of range is answered with -50
        // and 150.
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QString::number(min, 'f', 0));
        ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::number(max, 'f', 0));
        AfxMessageBox(message, MB_OK);
        return false;
    }
    // Written only on success: after a refusal the caller's variable still holds what it had
    // before.
    value = v;
    return true;
}

// A free function, because the static Calculate and UnitHint have no view on which to call
// recalcUnit().
void recalcUnitNow() { qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0); }

} // namespace

QString CGasHeaterView::FieldText(double value) { return number(value); }

CGasHeaterView::CGasHeaterView(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CBaseGrid(doc, section, parent)
{
    // The base class must already have installed a QGridLayout, since the cast is unchecked. The
    // form goes into row 4 across both columns, below the base's own widgets.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *form = new QWidget(this);
    auto *fl = new QGridLayout(form);
    // Each label made here also joins m_calcControls, so OnInitialUpdate can hide it together with
    // the inputs in mode 0. The object names matter as well: OnInitialUpdate finds the labels by
    // them to set their translated texts.
    const auto label = [&](const QString &name, const char *text, int row, int col) {
        auto *l = new QLabel(QString::fromUtf8(text), form);
        l->setObjectName(name);
        fl->addWidget(l, row, col);
        m_calcControls << l;
        return l;
    };
    label(QStringLiteral("c1183"), "Temperatura di ingresso", 0, 0);
    m_inlet = new QLineEdit(form);
    m_inlet->setObjectName(QStringLiteral("c1010"));
    fl->addWidget(m_inlet, 0, 1);
    label(QStringLiteral("c1597"), "°C", 0, 2);
    m_mode = new QComboBox(form);
    m_mode->setObjectName(QStringLiteral("c1029"));
    fl->addWidget(m_mode, 1, 0);
    m_value = new QLineEdit(form);
    m_value->setObjectName(QStringLiteral("c1014"));
    fl->addWidget(m_value, 1, 1);
    m_air = new QPushButton(QStringLiteral("&C° / %"), form);
    m_air->setObjectName(QStringLiteral("c1144"));
    m_calc = new QPushButton(QStringLiteral("Calcolo"), form);
    m_calc->setObjectName(QStringLiteral("c1145"));
    QFont bold = m_calc->font();
    bold.setBold(true);
    m_air->setFont(bold);
    m_calc->setFont(bold);
    fl->addWidget(m_air, 0, 3);
    fl->addWidget(m_calc, 1, 3);
    label(QStringLiteral("c1184"), "Temperatura di uscita", 2, 0);
    m_outlet = label(QStringLiteral("c1142"), "-", 2, 1);
    label(QStringLiteral("c1150"), "Modello:", 3, 0);
    m_model = label(QStringLiteral("c1068"), "", 3, 1);
    label(QStringLiteral("c1186"), "Perdita di carico", 4, 0);
    m_drop = label(QStringLiteral("c1602"), "-", 4, 1);
    label(QStringLiteral("c1185"), "Potenza", 5, 0);
    m_power = label(QStringLiteral("c1143"), "-", 5, 1);
    // This label and the model list stay out of m_calcControls and start hidden; only mode 2 shows
    // them.
    auto *modelsLabel = new QLabel(QStringLiteral("Modelli disponibili"), form);
    modelsLabel->setObjectName(QStringLiteral("c1187"));
    m_models = new QComboBox(form);
    m_models->setObjectName(QStringLiteral("c1030"));
    fl->addWidget(modelsLabel, 6, 0);
    fl->addWidget(m_models, 6, 1);
    modelsLabel->hide();
    m_models->hide();
    m_calcControls << m_inlet << m_mode << m_value << m_air << m_calc;
    layout->addWidget(form, 4, 0, 1, 2);
    connect(m_calc, &QPushButton::clicked, this, &CGasHeaterView::OnCalcolo);
    connect(m_air, &QPushButton::clicked, this, &CGasHeaterView::OnInletAir);
    // textEdited comes from the user's typing and not from setText, so filling the field never
    // marks the inlet as given. Once marked, Calculate leaves the typed temperature alone instead
    // of taking the upstream air.
    connect(m_inlet, &QLineEdit::textEdited, this, [this] {
        if (CGasHeater *s = Heater())
            s->m_bIngressoDato = true;
        OnInputChanged();
    });
    connect(m_value, &QLineEdit::textEdited, this, &CGasHeaterView::OnInputChanged);
    connect(m_mode, &QComboBox::activated, this, [this](int) { OnInputChanged(); });
    // Picking a model calculates at once, whereas a change of the input mode only drops the old
    // result and waits for the button.
    connect(m_models, &QComboBox::activated, this, [this](int) { OnCalcolo(); });
}

// Null when there is no section or it is of another type, so callers test the result before using
// it.
CGasHeater *CGasHeaterView::Heater() const { return dynamic_cast<CGasHeater *>(m_pSezione); }

void CGasHeaterView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    // Both commands: heavy red Verdana with their pictures (calculate, air state).
    QFont heavy(QStringLiteral("Verdana"));
    heavy.setPointSize(8);
    heavy.setWeight(QFont::Black);
    for (QPushButton *b : {m_air, m_calc}) {
        b->setFont(heavy);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, QColor(255, 0, 0));
        b->setPalette(pal);
    }
    SetButtonPicture(m_calc, 284);
    SetButtonPicture(m_air, 286);
    const int option = CGasHeater::CalcMode();
    if (auto *l = findChild<QLabel *>(QStringLiteral("c1183")))
        l->setText(uiText(29010, "Temperatura di ingresso"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("c1184")))
        l->setText(uiText(29020, "Temperatura di uscita"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("c1186")))
        l->setText(uiText(19007, "Perdita di carico"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("c1150")))
        l->setText(uiText(26180, "Modello:"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("c1185")))
        l->setText(option == 2 ? uiText(14800, "Potenza") : uiText(148000, "Potenza"));
    m_mode->clear();
    // The item data 1 and 2 are the values kept in TIPOPOTENZA; DoDataExchange looks the item up
    // by them, not by its position.
    m_mode->addItem(uiText(47240, "Potenza kW"), 1);
    m_mode->addItem(uiText(47250, "Temperatura uscita aria"), 2);
    // Outlet temperature is the starting choice. The exchange at the end replaces it when the
    // section's TIPOPOTENZA matches an item.
    m_mode->setCurrentIndex(1);
    if (option == 0) {
        for (QWidget *w : m_calcControls)
            w->hide();
    } else if (option == 2) {
        m_value->hide();
        m_mode->hide();
        m_models->show();
        if (auto *l = findChild<QLabel *>(QStringLiteral("c1187")))
            l->show();
        // The list must be filled before the exchange below, which looks for the section's MODSEL
        // in it.
        FillModels();
    }
    DoDataExchange(false);
}

QStringList CGasHeaterView::ModelsOf(const CGasHeater &s)
{
    // A catalogue unit offers only the burners its catalogue row lists.
    if (s.m_pOffer && s.m_pOffer->m_bCatalogo)
        return s.m_codiciCatalogo;
    QStringList models;
    // The false argument keeps Qt from opening the connection here. A database that is not open
    // gives an empty list, not an error.
    QSqlDatabase db = g_dsCommonInfo.IsOpen() ? QSqlDatabase::database(g_dsCommonInfo.connectionName(), false)
                                              : QSqlDatabase();
    if (!db.isOpen())
        return models;
    QSqlQuery q(db);
    if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT MODELLO FROM [BRUCIATORI RIELLO] ORDER BY IDBRUCIATORE"))))
        while (q.next())
            models << q.value(0).toString();
    return models;
}

void CGasHeaterView::FillModels()
{
    m_models->clear();
    if (CGasHeater *s = Heater())
        m_models->addItems(ModelsOf(*s));
}

// The callbacks capture this, so a Work must not outlive the view it came from.
CGasHeaterView::Work CGasHeaterView::work()
{
    Work w;
    w.exchange = [this](bool save) {
        if (save)
            return ApplyInputs();
        DoDataExchange(false);
        return true;
    };
    w.fillModels = [this](bool first) {
        m_bFilling = true;
        FillModels();
        // With first set, the next exchange(true) in mode 2 reads the first model into MODSEL.
        // Otherwise the caller follows with exchange(false), which selects the model the section
        // already has.
        if (first && m_models->count() > 0)
            m_models->setCurrentIndex(0);
        m_bFilling = false;
    };
    w.sender = this;
    w.doc = m_pDoc;
    return w;
}

void CGasHeaterView::DoDataExchange(bool save)
{
    CGasHeater *s = Heater();
    if (!s)
        return;
    if (save) {
        ApplyInputs();
        return;
    }
    // Set before the first widget changes and cleared after the last, so that a change made here
    // is not taken for the user's and does not forget the results being shown.
    m_bFilling = true;
    // showEvent compares the section with these two figures to see whether the page has gone
    // stale.
    m_shownInlet = s->TGIN;
    m_shownOutlet = s->TGOUT;
    m_inlet->setText(number(s->TGIN));
    m_value->setText(number(s->POTENZA));
    // A stored mode or model without a matching item gives -1, and the combo box then keeps its
    // present choice.
    const int index = m_mode->findData(int(s->TIPOPOTENZA));
    if (index >= 0)
        m_mode->setCurrentIndex(index);
    const int model = m_models->findText(s->MODSEL);
    if (model >= 0)
        m_models->setCurrentIndex(model);
    m_grid->Logic().ShowAccessoriValues();
    ShowResults();
    m_bFilling = false;
}

bool CGasHeaterView::ApplyInputsTo(CGasHeater &s, const Inputs &in, int *refused)
{
    // Both figures are read into locals first and stored only when both are accepted. With a valid
    // inlet and a power of 12000, above kMaxPower, field 2 is refused and TGIN stays unchanged
    // too.
    double inlet = s.TGIN, value = s.POTENZA;
    const auto refuse = [refused](int field) {
        if (refused)
            *refused = field;
        return false;
    };
    if (!readNumber(in.inlet, kMinTemp, kMaxTemp, inlet))
        return refuse(1);
    // Anything but 2 counts as power, including the 0 that toInt gives when the combo box has no
    // current item.
    const int mode = in.mode == 2 ? 2 : 1;
    // In mode 2 the value field is hidden, so its text is not checked; value then still holds the
    // section's own POTENZA and is stored back unchanged.
    if (CGasHeater::CalcMode() != 2
        && !(mode == 2 ? readNumber(in.value, kMinTemp, kMaxTemp, value) : readNumber(in.value, 0.0, kMaxPower, value)))
        return refuse(2);
    s.TGIN = inlet;
    s.POTENZA = value;
    s.TIPOPOTENZA = qint16(mode);
    if (CGasHeater::CalcMode() == 2)
        s.MODSEL = in.model.left(255);
    return true;
}

bool CGasHeaterView::ApplyInputs()
{
    CGasHeater *s = Heater();
    if (!s)
        return false;
    int refused = 0;
    // On a refusal the text stays as typed and its field gets the focus, so the user can correct
    // it after the message.
    if (ApplyInputsTo(*s, {m_inlet->text(), m_value->text(), m_mode->currentData().toInt(), m_models->currentText()}, &refused))
        return true;
    (refused == 1 ? m_inlet : m_value)->setFocus();
    return false;
}

void CGasHeaterView::ShowResults()
{
    CGasHeater *s = Heater();
    if (!s)
        return;
    // Without a chosen burner there is no power, drop or model to show: "-",
    // never a 0 that reads as a result. The outlet stays when the
    // calculation reached it (a refused burner shows why it was refused).
    const bool chosen = s->POTENZABRUCIATORE > 0;
    const QString none = QStringLiteral("-");
    m_model->setText(chosen ? s->MODELLO : none);
    m_drop->setText(chosen ? QString::asprintf("%.1f Pa", s->PERDITACARICO) : none);
    m_outlet->setText(s->HasOutlet() ? QString::asprintf("%.2f °C", s->TGOUT) : none);
    // With the model picked from the list, the power shown is the chosen burner's; otherwise it is
    // the power the inputs require.
    const double power = CGasHeater::CalcMode() == 2 ? s->POTENZABRUCIATORE : s->POTENZARICHIESTA;
    m_power->setText(chosen ? QString::asprintf("%.2f kW", power) : none);
    UpdateTitle(0, false);
}

void CGasHeaterView::recalcUnit() { recalcUnitNow(); }

// The order matters: the inputs are stored first, then the inlet is renewed from upstream, then
// the burner is chosen, and only then are the page, the other views and the unit told. A refused
// field ends it before the inlet air or the burner is calculated.
void CGasHeaterView::Calculate(CGasHeater &s, const Work &w)
{
    if (!w.exchange(true))
        return;
    // As the other heating pages do: unless the inlet was typed, the heater
    // rates the air that reaches it.
    if (!s.m_bIngressoDato && s.m_pOffer) {
        s.SetCaptionTextId(0);
        s.CalcInletAir();
        // Shows the inlet just found before the burner choice begins.
        w.exchange(false);
    }
    s.Calcola(false);
    if (s.POTENZABRUCIATORE <= 0)
        s.m_bCalcTentato = 0;
    w.exchange(false);
    if (w.doc)
        w.doc->UpdateAllViews(w.sender, 2);
    recalcUnitNow();
}

void CGasHeaterView::OnCalcolo()
{
    if (CGasHeater *s = Heater())
        Calculate(*s, work());
}

void CGasHeaterView::OnInletAir()
{
    CGasHeater *s = Heater();
    // The fields are stored first because the exchange below rewrites them all; a value typed but
    // not yet stored would otherwise be lost.
    if (!s || !s->m_pOffer || !ApplyInputs())
        return;
    s->SetCaptionTextId(0);
    // Takes back the typed mark, so later calculations follow the upstream air again until the
    // user types an inlet.
    s->m_bIngressoDato = false;
    s->CalcInletAir();
    // Noted before ForgetResults drops the burner. Without an earlier burner the price and the
    // unit are left alone.
    const bool chosen = s->POTENZABRUCIATORE > 0;
    s->ForgetResults();
    DoDataExchange(false);
    if (chosen) {
        s->m_pOffer->ResetPrice();
        recalcUnit();
    }
}

// Only the results are dropped; the new text stays in its field until ApplyInputs reads it.
void CGasHeaterView::OnInputChanged()
{
    CGasHeater *s = Heater();
    if (m_bFilling || !s)
        return;
    // The first keystroke after a calculation finds a burner, resets the price and recalculates
    // the unit. The following ones find none and stop after ShowResults, so the unit is not
    // recalculated for every character.
    const bool chosen = s->POTENZABRUCIATORE > 0;
    // The figures shown belonged to the inputs now changed.
    s->ForgetResults();
    ShowResults();
    if (!chosen)
        return;
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    recalcUnit();
}

int CGasHeaterView::OnSectionGridChanged(int row, int value)
{
    CGasHeater *s = Heater();
    if (s && s->m_pOffer)
        s->m_pOffer->ResetPrice();
    // Grid rows count from 1. A row outside the grid gives accessory 0, and Row() is not called
    // for it.
    const int accessory = row >= 1 && row <= m_grid->Logic().RowCount() ? m_grid->Logic().Row(row).accessoryId : 0;
    // A change of execution, regulation or gas parts has the burner chosen again, unless mode 0 is
    // set. This runs before the base class handles the row, and the unit is recalculated once more
    // after that.
    if (s && (accessory == CGasHeater::AccExecution || accessory == CGasHeater::AccRegulation
              || accessory == CGasHeater::AccGasParts)
        && CGasHeater::CalcMode() != 0)
        OnCalcolo();
    const int result = CBaseGrid::OnSectionGridChanged(row, value);
    recalcUnit();
    return result;
}

void CGasHeaterView::RecalcQuietly(CGasHeater &s)
{
    // The burner chosen again from the section's stored inputs, without a
    // message: a heater that was never given its inputs stays without one.
    const bool inputs = CGasHeater::CalcMode() == 2 ? !s.MODSEL.isEmpty() : s.POTENZA > 0;
    // A burner already chosen is kept. The page is not refreshed here, so callers follow with
    // exchange(false).
    if (!inputs || s.POTENZABRUCIATORE > 0)
        return;
    s.Calcola(true);
    if (s.POTENZABRUCIATORE <= 0)
        s.m_bCalcTentato = 0;
}

void CGasHeaterView::UnitHint(CGasHeater &s, int hint, const CHintRecord *record, const Work &w)
{
    // Other hints end here, among them the hint 2 that Calculate sends, so a calculation started
    // below does not call itself again through it.
    if (hint != 4 && hint != 5)
        return;
    const int mode = CGasHeater::CalcMode();
    COffer *u = s.m_pOffer;
    if (hint == 5) {
        // The sections are loaded: the results shown, the burner chosen
        // again where the load could not, and the unit recalculated.
        w.exchange(false);
        if (mode == 2) {
            w.fillModels(false);
            // Repeated because filling the list lost its selection; this picks the section's
            // MODSEL again.
            w.exchange(false);
        }
        if (mode == 1 || mode == 2)
            RecalcQuietly(s);
        w.exchange(false);
        recalcUnitNow();
        return;
    }
    // Null when the record is missing or of another kind; the mode 2 branch below is then not
    // taken.
    const auto *obj = dynamic_cast<const CHintObj *>(record);
    if (u && u->CaricamentoSezioni && u->RicalcolaBatterie) {
        // An opened unit: calculated again from the stored inputs.
        if (mode == 2)
            w.fillModels(false);
        if (mode == 1 || mode == 2)
            RecalcQuietly(s);
    } else if (mode == 1) {
        // A chosen burner whose outlet is now too warm for a section that
        // no longer stands after a fan.
        const double warning = GetOptionValue(QStringLiteral("MAXTEMPWARNING"));
        // A limit of 0 or less turns the warning off, and an outlet exactly at the limit passes.
        // With a limit of 60, an outlet of 72 is reported.
        if (s.POTENZABRUCIATORE > 0 && !s.IsAfterFan() && warning > 0 && warning < s.TGOUT) {
            s.m_bModificata = 1;
            AfxMessageBox(uiText(30125, "Temperatura di uscita troppo alta"), MB_OK);
        }
    } else if (mode == 2 && obj && (obj->value == 2 || obj->value == s.GetPosizione() + 2)) {
        w.fillModels(true);
        Calculate(s, w);
        return;
    }
    w.exchange(false);
}

void CGasHeaterView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    // The base class handles the hint first, so UnitHint works after the grid has been brought up
    // to date.
    CBaseGrid::OnUpdate(sender, hint, record);
    if (CGasHeater *s = Heater())
        UnitHint(*s, hint, record, work());
}

void CGasHeaterView::showEvent(QShowEvent *event)
{
    CBaseGrid::showEvent(event);
    CGasHeater *s = Heater();
    // Exact comparison is right here, since the remembered figures are plain copies. The fields
    // are rewritten only after a difference, so typed text that is not stored yet survives hiding
    // and showing the page.
    if (s && (s->TGIN != m_shownInlet || s->TGOUT != m_shownOutlet))
        DoDataExchange(false);
}

bool CGasHeaterView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    // Answered here with 1 and not passed on; other messages go to the base class.
    if (message == OWNMSG_WINDOWS_REFRESHVIEW) {
        DoDataExchange(false);
        result = 1;
        return true;
    }
    return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
}
