/*
 * Runs the input page of a run-around heat recovery pair: one coil in the supply air, one in the
 * extract air, joined by a liquid loop. Widgets are kept in maps by numeric id. DoDataExchange
 * moves values between them and the section, which holds its own coil and a copy of the other one.
 * An edit goes through OnInputChanged, which saves the page and drops the last result; OnCalculate
 * checks, calculates and shows the pair. When both coils have a section, the supply page
 * calculates and the pages reach each other through numbered update hints. Lists must be built for
 * the section's maker before stored choices are selected in them.
 */
#include "sections/coils/ui/BatteriaRecuperoView.h"

#include "app/CTAApp.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/RunAroundCalc.h"
#include "sections/coils/RunAroundHcCoils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>

#include <cmath>

namespace {

// The static hook CBaseView::s_text has priority when it is set; otherwise the text comes from the
// interface language.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
// The fallback stands in when the lookup gives an empty text, so a caption or list entry built
// this way is not blank. It is read as UTF-8.
QString uiText(int id, const char *fallback)
{
    const QString t = uiText(id);
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// These numbers are the item data of the maker list and the values stored in COSTRUTTORE, so
// changing one changes the meaning of stored sections.
constexpr int kDbm = 1, kTps = 6, kHcCoils = 9;

// The Ecodesign minimum of a run-around pair's efficiency, %.
constexpr double kEcodesignMinimum = 63.0;

// The fin pitches TPS-IMP builds, mm.
const double kTpsPitches[] = {1.6, 1.8, 2.0, 2.1, 2.4, 2.5, 2.8, 3.0, 3.2, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0};

// Tube and fin entries: (code << 16) | thickness in micrometres.
int itemOf(int code, double mm) { return (code << 16) | int(std::lround(mm * 1000.0)); }
// Undoes itemOf's packing. Code 3 with 0.20 mm is packed as 3 * 65536 + 200 = 196808; the shift
// gives 3 back and the low 16 bits give 200 micrometres. A plain 350, as in the HCCOILS tube list,
// reads as code 0 with 0.35 mm.
int codeOf(int item) { return item >> 16; }
// The rounding to two decimals matters because the fin and tube rules compare the result with
// literals such as 0.2 and 0.75.
double thicknessOf(int item) { return RoundToDecimals(double(item & 0xFFFF) / 1000.0, 2); }

// The number a fin-pitch entry starts with ("2.5 mm", "8 by inch").
double pitchOf(const QString &text) { return QLocale::c().toDouble(text.section(QLatin1Char(' '), 0, 0)); }

// One row of a tube or fin list: the text id, the code and thickness that itemOf packs into the
// item data, and the text used when the id gives nothing.
struct Entry {
    int text;
    int code;
    double mm;
    const char *fallback;
};

// The connection sizes of the HCCOILS headers.
const char *const kHeaderSizes[] = {"1/2\"", "3/4\"", "1\"", "1 1/4\"", "1 1/2\"", "2\"", "2 1/2\"", "3\"", "4\""};

// The false argument keeps Qt from opening the connection here, so callers test isOpen() before
// using it.
QSqlDatabase commonDb() { return QSqlDatabase::database(g_dsCommonInfo.connectionName(), false); }

// An air flow between m³/h (stored) and the offer's flow unit (shown); no
// conversion without a unit or a positive flow.
double convertFlow(const COffer *u, double value, bool toShown)
{
    // Returning the value unchanged is right in both directions: with no usable unit flowUnit
    // captions the field m³/h, and the figure shown is then the stored one.
    if (!u || u->UMPORTATA <= 0 || !(value > 0) || !commonDb().isOpen())
        return value;
    // Unit -1 stands for the stored m³/h on either side of the conversion. An empty unit text from
    // ConvertUnits counts as failure, and the value then passes through unconverted.
    double result = 0;
    if (qv::ConvertUnits(commonDb(), toShown ? -1 : u->UMPORTATA, toShown ? u->UMPORTATA : -1, value, &result, nullptr)
            .isEmpty())
        return value;
    return result;
}

// Gives the caption for the figures convertFlow shows, and falls back to m³/h under the same unit
// and database conditions. Only the returned unit text is wanted, so the amount of 1.0 is a dummy
// and both result pointers are null.
QString flowUnit(const COffer *u)
{
    if (!u || u->UMPORTATA <= 0 || !commonDb().isOpen())
        return QStringLiteral("m³/h");
    const QString t = qv::ConvertUnits(commonDb(), -1, u->UMPORTATA, 1.0, nullptr, nullptr);
    return t.isEmpty() ? QStringLiteral("m³/h") : t;
}

} // namespace

// Builds every widget once and registers it by id in the maps that Combo, Edit, Label and Check
// read. The lists stay empty here; FillLists fills them when the page is first shown, because
// their content depends on the section's maker.
CBatteriaRecuperoView::CBatteriaRecuperoView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CBaseGrid(doc, section, parent)
{
    // The cast is unchecked, so the base class must already have installed a QGridLayout.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    const auto combo = [&](int id) {
        auto *c = new QComboBox(box);
        c->setObjectName(QStringLiteral("c%1").arg(id));
        m_combos.insert(id, c);
        return c;
    };
    // Creates a number field with its range as tooltip. The validator lets unfinished text such as
    // "-" stand while the user types, and textEdited fires for it too, so number() has to cope
    // with text that is not yet a number.
    const auto edit = [&](int id, double lo, double hi, int decimals = 2) {
        auto *e = new QLineEdit(box);
        auto *v = new QDoubleValidator(lo, hi, decimals, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        // The C locale keeps the decimal point valid whatever the system language is; number()
        // parses with the same locale.
        v->setLocale(QLocale::c());
        e->setValidator(v);
        e->setObjectName(QStringLiteral("e%1").arg(id));
        e->setToolTip(QStringLiteral("%1 … %2").arg(FormatTrimmedNumber(lo, 2), FormatTrimmedNumber(hi, 2)));
        m_edits.insert(id, e);
        return e;
    };
    const auto label = [&](int id, const QString &text = QString()) {
        auto *l = new QLabel(text, box);
        l->setObjectName(QStringLiteral("l%1").arg(id));
        m_labels.insert(id, l);
        return l;
    };
    const auto check = [&](int id, const QString &text) {
        auto *c = new QCheckBox(text, box);
        c->setObjectName(QStringLiteral("k%1").arg(id));
        m_checks.insert(id, c);
        return c;
    };

    // r is the running grid row. The last widget placed in a row carries r++, so a widget added to
    // the end of a row has to take that increment over.
    int r = 0;
    g->addWidget(label(12381, QStringLiteral("Costruttore")), r, 0);
    g->addWidget(combo(12380), r, 1);
    g->addWidget(label(11911, QStringLiteral("Ruolo")), r, 2);
    g->addWidget(combo(11910), r, 3, 1, 3);
    g->addWidget(combo(12170), r, 6);   // "Calcolo": never shown
    g->addWidget(combo(10540), r++, 7);
    // Column captions of the two coil rows.
    const int heads[] = {147000, 147010, 147021, 147022, 147023, 147020, 147255, 147690, 147700, 147030};
    const char *fallback[] = {"Geometria", "Passo alette", "Tubo", "Aletta", "Telaio", "Ranghi", "NC",
                              "Ingresso °C", "Ingresso %", "Portata m³/h"};
    // Captions start in column 1, since column 0 holds the name of the coil in the rows below.
    for (int i = 0; i < 10; ++i)
        g->addWidget(label(heads[i], uiText(heads[i], fallback[i])), r, i + 1);
    ++r;
    // Own coil, then the other coil of the pair.
    const int rowsIds[2][13] = {{10630, 10140, 10150, 10160, 10270, 10191, 11920, 10570, 10100, 10120, 14680, 10242, 12680},
                                {10430, 10180, 10200, 14970, 10280, 10530, 11980, 10550, 10110, 10210, 10220, 10243, 0}};
    // Each id row runs: caption, six lists (geometry, pitch, tube, fin, frame, rows), circuits,
    // inlet temperature, inlet humidity, air flow, header size and unit size. The final 0 of the
    // second row means that the other coil has no list of unit sizes.
    for (const auto &ids : rowsIds) {
        g->addWidget(label(ids[0]), r, 0);
        for (int i = 1; i <= 6; ++i)
            g->addWidget(combo(ids[i]), r, i);
        g->addWidget(edit(ids[7], 0, 200, 0), r, 7);
        g->addWidget(edit(ids[8], -40, 60), r, 8);
        g->addWidget(edit(ids[9], 0, 100), r, 9);
        g->addWidget(edit(ids[10], 0, 1e6, 3), r, 10);
        g->addWidget(combo(ids[11]), r, 11);
        if (ids[12])
            g->addWidget(combo(ids[12]), r, 12);
        g->addWidget(label(ids[12] ? 12070 : 12130), r, 13);
        ++r;
    }
    // Sizes.
    g->addWidget(label(10310, uiText(147080, "Base x altezza mm")), r, 0);
    g->addWidget(edit(10810, 0, 6000, 0), r, 1);
    g->addWidget(edit(12660, 0, 6000, 0), r, 2);
    g->addWidget(edit(10290, 0, 6000, 0), r, 3);
    g->addWidget(edit(10300, 0, 6000, 0), r, 4);
    g->addWidget(check(12272, uiText(147095, "Fuoritutto")), r, 5);
    g->addWidget(check(12270, uiText(147800, "Solo predisposizione")), r, 6, 1, 2);
    g->addWidget(check(12271, uiText(12951, "Con vasca")), r, 8);
    g->addWidget(check(12273, uiText(47806, "Con termostato")), r++, 9, 1, 2);
    // The loop.
    g->addWidget(label(10350, uiText(147040, "Liquido")), r, 0);
    g->addWidget(combo(10470), r, 1);
    g->addWidget(combo(10480), r, 2);
    g->addWidget(edit(10170, 0, 50), r, 3);
    g->addWidget(edit(14690, 0, 1e6, 0), r, 4);
    g->addWidget(combo(10440), r, 5);
    g->addWidget(edit(10320, 0, 1000), r, 6);
    g->addWidget(label(10641, uiText(147075, "Eff. min. % (0=manuale)")), r, 7);
    g->addWidget(edit(10572, 0, 100), r++, 8);
    g->addWidget(label(1152, uiText(147257, "Separatore di gocce")), r, 0);
    g->addWidget(combo(1161), r++, 1, 1, 3);
    // Results: air of both coils, the loop, the pair.
    const int resultCaptions[] = {147740, 147750, 147760, 147770, 147771};
    const char *resultFallback[] = {"Uscita °C", "Uscita %", "Vel. m/s", "Dp aria Pa", "Efficienza %"};
    for (int i = 0; i < 5; ++i)
        g->addWidget(label(12020 + i, uiText(resultCaptions[i], resultFallback[i])), r, i + 1);
    ++r;
    g->addWidget(label(10640), r, 0);
    g->addWidget(label(10520), r, 1);
    g->addWidget(label(11460), r, 2);
    g->addWidget(label(11100), r, 3);
    g->addWidget(label(10750), r, 4);
    g->addWidget(label(10681), r++, 5);
    g->addWidget(label(10560), r, 0);
    g->addWidget(label(10610), r, 1);
    g->addWidget(label(11470), r, 2);
    g->addWidget(label(11130), r, 3);
    g->addWidget(label(10760), r, 4);
    auto *circuits2 = edit(10580, 0, 200, 0);
    // Read-only and not disabled, because EnablePartnerControls enables every edit in the map
    // again and would undo a disabled state.
    circuits2->setReadOnly(true);
    g->addWidget(circuits2, r++, 5);
    g->addWidget(label(12060, uiText(147780, "Liquido l/h - °C - kPa - m/s")), r, 0);
    g->addWidget(label(11080), r, 1);
    g->addWidget(label(10130), r, 2);
    g->addWidget(label(11120), r, 3);
    g->addWidget(label(11090), r, 4);
    g->addWidget(label(11070), r++, 5);
    g->addWidget(label(12080, uiText(147790, "Potenza kW - m² - S/T")), r, 0);
    g->addWidget(label(10680), r, 1);
    g->addWidget(label(10700), r, 2);
    g->addWidget(label(10690), r, 3);
    g->addWidget(label(1097), r++, 4, 1, 3);
    g->addWidget(label(10460), r++, 0, 1, 10);
    g->addWidget(label(10461), r++, 0, 1, 10);
    g->addWidget(label(10174), r++, 0, 1, 10);
    g->addWidget(label(1154), r++, 0, 1, 10);
    g->addWidget(label(10500), r++, 0, 1, 10);
    m_calc = new QPushButton(uiText(147090, "&Calcola"), box);
    m_calc->setObjectName(QStringLiteral("b10450"));
    g->addWidget(m_calc, r, 0);
    layout->addWidget(box, 4, 1);

    Label(1154)->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: rgb(255,255,192);"));
    Label(1154)->hide();
    Label(1152)->setStyleSheet(QStringLiteral("color: rgb(128,0,0); font-weight: bold;"));
    // Hidden in the form and never shown.
    for (QWidget *w : {static_cast<QWidget *>(Combo(12170)), static_cast<QWidget *>(Check(12271)),
                       static_cast<QWidget *>(Check(12272))})
        w->hide();

    connect(m_calc, &QPushButton::clicked, this, &CBatteriaRecuperoView::OnCalculate);
    // Qt emits activated when the user picks an entry and not when code sets the index. Refilling
    // or selecting in a list therefore doesn't run these handlers.
    const auto onActivated = [this](int id, auto handler) {
        connect(Combo(id), qOverload<int>(&QComboBox::activated), this, handler);
    };
    onActivated(11910, [this](int) { OnSelChangeRole(); });
    onActivated(12380, [this](int) { OnSelChangeMaker(); });
    onActivated(10140, [this](int) { OnSelChangeGeometry(true); });
    onActivated(10180, [this](int) { OnSelChangeGeometry(false); });
    onActivated(10150, [this](int) { OnSelChangePitch(true); });
    onActivated(10200, [this](int) { OnSelChangePitch(false); });
    for (int id : {10160, 10270})
        onActivated(id, [this](int) { ApplyFinRules(true); });
    for (int id : {14970, 10280})
        onActivated(id, [this](int) { ApplyFinRules(false); });
    onActivated(11920, [this](int) {
        if (CBatteriaRecuperoSect *s = coil()) {
            s->Ranghi = qint16(Combo(11920)->currentText().toInt());
            // A new number of rows puts the pressure drop limit back to its standard. The field
            // has to be updated too, since OnInputChanged reads it back into the section and would
            // otherwise restore the old limit.
            s->CIRCUITIDPMAX = s->DPMAXStd;
            setEdit(10320, s->CIRCUITIDPMAX);
        }
        OnInputChanged();
    });
    onActivated(12170, [this](int) { OnSelChangeCalcolo(); });
    onActivated(10540, [this](int) { OnCalculate(); });
    onActivated(12680, [this](int) { OnSelChangeUnitModel(); });
    onActivated(1161, [this](int) { OnSelChangeSeparator(); });
    for (int id : {10191, 10530, 10480, 11980, 10470, 10440, 10242, 10243})
        onActivated(id, [this](int) { OnInputChanged(); });
    // textEdited reports typing and not setText, so showing values does not count as an edit. Each
    // keystroke saves the whole page through OnInputChanged.
    for (int id : {10570, 10550, 10100, 10120, 10110, 10210, 10810, 12660, 10290, 10300, 10320, 14690, 10170, 10572,
                   14680, 10220})
        connect(Edit(id), &QLineEdit::textEdited, this, [this, id](const QString &text) {
            // A flow still being typed ("12.") is not taken yet.
            if ((id == 14680 || id == 10220) && text.endsWith(QLatin1Char('.')))
                return;
            OnInputChanged();
        });
    connect(Check(12272), &QCheckBox::clicked, this, &CBatteriaRecuperoView::OnFuoritutto);
    connect(Check(12270), &QCheckBox::clicked, this, &CBatteriaRecuperoView::OnSoloPredisposizione);
    // These two boxes write straight to the section. They do not pass through OnInputChanged, so a
    // click leaves the calculated pair and the price as they are.
    connect(Check(12271), &QCheckBox::clicked, this, [this](bool on) {
        if (CBatteriaRecuperoSect *s = coil())
            s->CONVASCA = on ? 1 : 0;
    });
    connect(Check(12273), &QCheckBox::clicked, this, [this](bool on) {
        if (CBatteriaRecuperoSect *s = coil())
            s->TERMOSTATO = on ? 1 : 0;
    });
}

// Gives null when the page's section is of another type, which is why the handlers test the result
// before using it.
CBatteriaRecuperoSect *CBatteriaRecuperoView::coil() const { return dynamic_cast<CBatteriaRecuperoSect *>(m_pSezione); }
// An id the constructor did not register yields null from these four lookups, and callers use the
// pointer unchecked. A new id has to be created in the constructor before it appears in a list of
// ids elsewhere.
QComboBox *CBatteriaRecuperoView::Combo(int id) const { return m_combos.value(id); }
QLineEdit *CBatteriaRecuperoView::Edit(int id) const { return m_edits.value(id); }
QLabel *CBatteriaRecuperoView::Label(int id) const { return m_labels.value(id); }
QCheckBox *CBatteriaRecuperoView::Check(int id) const { return m_checks.value(id); }

// True while the offer is loading its sections. In that phase the page avoids message boxes for
// oversize coils, fan updates and the modified flag.
bool CBatteriaRecuperoView::loading() const
{
    CBatteriaRecuperoSect *s = coil();
    return s && s->m_pOffer && s->m_pOffer->CaricamentoSezioni;
}

// The order matters: the lists must be filled before DoDataExchange(false) selects in them, and
// the enabling comes after the values. Role 2 has no recovery, so the calculate button is off for
// it.
void CBatteriaRecuperoView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    CBatteriaRecuperoSect *s = coil();
    FillLists();
    if (s)
        m_calc->setEnabled(s->TipoRecupero != 2);
    DoDataExchange(false);
    setRowCaptions();
    EnablePartnerControls();
    ShowResults();
}

// ---- lists ------------------------------------------------------------------

void CBatteriaRecuperoView::fillMakerList()
{
    // Without an application object each flag counts as 1, so the three makers are all offered. If
    // no flag allows a maker, DBM is still added, which keeps the list from being empty. The list
    // and its caption appear only when there is a real choice of two or more.
    QComboBox *makers = Combo(12380);
    const QSignalBlocker block(makers);
    makers->clear();
    const CCTAApp *app = AfxGetApp();
    const auto flag = [app](int k) { return app ? app->MakerFlag(k) : 1; };
    if (flag(1) == 1)
        makers->addItem(QStringLiteral("DBM"), kDbm);
    if (flag(18) == 1)
        makers->addItem(QStringLiteral("TPS-IMP"), kTps);
    if (flag(22) >= 1)
        makers->addItem(QStringLiteral("HCCOILS"), kHcCoils);
    if (makers->count() == 0)
        makers->addItem(QStringLiteral("DBM"), kDbm);
    makers->setVisible(makers->count() >= 2);
    Label(12381)->setVisible(makers->count() >= 2);
}

void CBatteriaRecuperoView::FillLists()
{
    // Rebuilds the lists for the section's maker and shows or hides the fields that maker uses. It
    // runs at the start, after a change of maker, and from DoDataExchange(false) when the
    // section's maker no longer matches the lists.
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    fillMakerList();
    // Remembers which maker the lists belong to; DoDataExchange(false) compares it with
    // COSTRUTTORE and rebuilds on a difference.
    m_listMaker = s->COSTRUTTORE;
    {
        const QSignalBlocker b1(Combo(11910)), b2(Combo(12170)), b3(Combo(10540)), b4(Combo(10470)),
            b5(Combo(10440));
        Combo(11910)->clear();
        Combo(11910)->addItem(uiText(147670, "Mandata"), 0);
        Combo(11910)->addItem(uiText(147680, "Ripresa"), 1);
        Combo(11910)->addItem(uiText(147685, "Nessun recupero"), 2);
        Combo(12170)->clear();
        Combo(12170)->addItem(uiText(147710, "Geometria scelta"), 0);
        Combo(12170)->addItem(uiText(147720, "Geometria automatica"), 1);
        Combo(10540)->clear();
        for (int id : {147816, 147817, 147818})
            Combo(10540)->addItem(uiText(id));
        Combo(10470)->clear();
        Combo(10470)->addItem(uiText(147340, "Acqua glicolata"), 1);
        Combo(10440)->clear();
        Combo(10440)->addItem(uiText(147270, "Circuiti standard"), 0);
    }
    // Both coils offer 4 to 12 rows. A stored number outside that range has no entry, and loading
    // it leaves the selection as it was.
    for (int id : {11920, 11980}) {
        const QSignalBlocker block(Combo(id));
        Combo(id)->clear();
        for (int rows = 4; rows <= 12; ++rows)
            Combo(id)->addItem(QString::number(rows), rows);
    }
    for (int id : {10242, 10243}) {
        const QSignalBlocker block(Combo(id));
        Combo(id)->clear();
        for (const char *size : kHeaderSizes)
            Combo(id)->addItem(QString::fromUtf8(size));
    }
    fillFrames(Combo(10191), s->COSTRUTTORE);
    fillFrames(Combo(10530), s->COSTRUTTORE);
    fillGlycols(s->COSTRUTTORE);
    fillUnitModels();
    fillSeparators();
    // Each call also repairs stored choices the maker does not build, so the section itself may
    // change while its lists are filled.
    fillRowLists(true, s->COSTRUTTORE);
    fillRowLists(false, s->COSTRUTTORE);
    // The least efficiency, the liquid flow and the list of the calculation
    // kinds by maker: the makers that choose the rows take an efficiency.
    const bool choosing = s->COSTRUTTORE == kTps || s->COSTRUTTORE == kHcCoils;
    Label(10641)->setVisible(choosing);
    Edit(10572)->setVisible(choosing);
    Edit(10320)->setVisible(s->COSTRUTTORE != kTps);
    Edit(14690)->setVisible(s->COSTRUTTORE != kTps);
    Combo(10440)->setVisible(s->COSTRUTTORE != kTps);
    Combo(10540)->setVisible(s->COSTRUTTORE == kDbm);
    ShowHeaderSizeLists();
    OnSelChangeCalcolo();
}

// The section stores the position in this list, not a text id, so entries must not be reordered.
// TPS-IMP has 13 + 12 = 25 frames, positions 0 to 24, with id 48324 at position 13; HCCOILS has
// three, positions 0 to 2. FillTpsLists and FillHcCoilsLists rely on those upper limits.
void CBatteriaRecuperoView::fillFrames(QComboBox *c, int maker)
{
    const QSignalBlocker block(c);
    c->clear();
    if (maker == kTps) {
        for (int id = 48300; id <= 48312; ++id)
            c->addItem(uiText(id));
        for (int id = 48324; id <= 48335; ++id)
            c->addItem(uiText(id));
    } else if (maker == kHcCoils) {
        for (int id : {49130, 49140, 49150})
            c->addItem(uiText(id));
    } else {
        for (int id : {147221, 147222, 147223, 147224})
            c->addItem(uiText(id));
    }
}

// The codes differ by maker: HCCOILS uses 1 and 3, the others 0 and 2. A stored code from the
// other group finds no entry, which is why FillHcCoilsLists sets such a code to 1.
void CBatteriaRecuperoView::fillGlycols(int maker)
{
    QComboBox *glycol = Combo(10480);
    const QSignalBlocker block(glycol);
    glycol->clear();
    if (maker == kHcCoils) {
        glycol->addItem(uiText(47311, "Glicole etilenico"), 1);
        glycol->addItem(uiText(47331, "Glicole etilenico inibito"), 3);
    } else {
        // The calculation takes a share of glycol without the propylene
        // entry as ethylene glycol: the entry says so.
        glycol->addItem(uiText(47310, "Glicole etilenico"), 0);
        glycol->addItem(uiText(47320, "Glicole propilenico"), 2);
    }
}

// The geometry, fin-pitch, tube and fin lists of one row for the maker;
// the stored choices are kept where the maker builds them, else its
// defaults are chosen and stored.
void CBatteriaRecuperoView::fillRowLists(bool own, int maker)
{
    CBatteriaRecuperoSect *s = coil();
    QComboBox *geometry = Combo(own ? 10140 : 10180);
    // A reference into the section, so a default chosen below is stored at once. The same code
    // means different coils by maker: 2 is 3329S for TPS-IMP, 1/2inch for HCCOILS and P3012 for
    // DBM.
    qint16 &code = own ? s->TipoBatt : s->TipoBattRec;
    const QSignalBlocker block(geometry);
    geometry->clear();
    if (maker == kTps) {
        geometry->addItem(QStringLiteral("6030V"), 1);
        geometry->addItem(QStringLiteral("3329S"), 2);
        if (code != 1 && code != 2)
            code = 2;
    } else if (maker == kHcCoils) {
        geometry->addItem(QStringLiteral("1/2inch"), 2);
        geometry->addItem(QStringLiteral("5/8inch"), 3);
        if (code != 2 && code != 3)
            code = 3;
    } else {
        geometry->addItem(QStringLiteral("P60"), 1);
        geometry->addItem(QStringLiteral("P3012"), 2);
        geometry->addItem(QStringLiteral("P40"), 94);
        if (code != 1 && code != 2 && code != 94)
            code = 1;
    }
    // The geometry has to be selected before the next call, which reads it to decide which
    // pitches, tubes and fins exist.
    geometry->setCurrentIndex(geometry->findData(code));
    FillTubeAndPitchLists(own);
}

void CBatteriaRecuperoView::FillTubeAndPitchLists(bool own)
{
    // Refills pitch, tube and fin for the geometry now selected in the list, not for the one
    // stored in the section. It then puts the stored choices back or replaces them with defaults,
    // and writes the outcome through the references below, so list and section agree on return.
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    QComboBox *geometry = Combo(own ? 10140 : 10180);
    QComboBox *pitch = Combo(own ? 10150 : 10200);
    QComboBox *tube = Combo(own ? 10160 : 14970);
    QComboBox *fin = Combo(own ? 10270 : 10280);
    const int g = geometry->currentData().toInt();
    const int maker = s->COSTRUTTORE;
    double &pitchValue = own ? s->PassoAlette : s->PassoAletteRec;
    qint16 &tubeIndex = own ? s->TipoTubo : s->TipoTuboRec;
    qint16 &finIndex = own ? s->TipoAletta : s->TipoAlettaRec;
    int &finItem = own ? s->DatoAletta : s->DatoAlettaRec;
    const QSignalBlocker b1(pitch), b2(tube), b3(fin);
    // The fin list is not cleared with the others: FillDbmFinList reads its current text first,
    // and the other makers clear it in addEntries.
    pitch->clear();
    tube->clear();
    const auto addEntries = [](QComboBox *c, std::initializer_list<Entry> entries) {
        c->clear();
        for (const Entry &e : entries)
            c->addItem(uiText(e.text, e.fallback), itemOf(e.code, e.mm));
    };
    if (maker == kTps) {
        for (double p : kTpsPitches)
            pitch->addItem(QStringLiteral("%1 mm").arg(QLocale::c().toString(p, 'f', 1)));
        if (g == 2)
            addEntries(tube, {{48318, 1, 0.35, "Cu 0.35"}, {48319, 1, 0.4, "Cu 0.40"}, {48320, 1, 0.7, "Cu 0.70"}});
        else
            addEntries(tube, {{48316, 1, 0.4, "Cu 0.40"}, {48317, 1, 0.7, "Cu 0.70"}});
        addEntries(fin, {{48321, 1, 0.12, "Al"}, {48322, 2, 0.11, "Cu"}, {48340, 3, 0.11, "Al pre"},
                         {48339, 2, 0.2, "Cu 0.2"}, {48323, 3, 0.2, "Al pre 0.2"}});
    } else if (maker == kHcCoils) {
        // HCCOILS pitches are counted in fins per inch, from 4 for geometry 3 and from 6
        // otherwise, up to 12. The stored pitch is then 8 for "8 by inch", whereas for the other
        // makers the same field holds millimetres.
        for (int fpi = g == 3 ? 4 : 6; fpi <= 12; ++fpi)
            pitch->addItem(QStringLiteral("%1 by inch").arg(fpi));
        if (g == 2)
            tube->addItem(uiText(49090, "Cu 0.35"), 350);
        else
            tube->addItem(uiText(49091, "Cu 0.41"), 410);
        // HCCOILS fins carry no thickness: their items hold the code alone, for example 2 * 65536
        // = 131072 for copper.
        addEntries(fin, {{48400, 1, 0, "Al"}, {48410, 2, 0, "Cu"}, {48445, 3, 0, "Al pre"}, {105420, 4, 0, "Al epoxy"}});
    } else {
        // The first five pitches are common to the DBM geometries, and larger ones are appended
        // behind them. ApplyFinRules depends on this order, since it takes position 3 to be 4.0
        // mm.
        QList<double> pitches = {2.0, 2.5, 3.0, 4.0, 5.0};
        if (g == 1)
            pitches << 6.0 << 8.0 << 10.0;
        else if (g == 94)
            pitches << 6.0;
        for (double p : pitches)
            pitch->addItem(QStringLiteral("%1 mm").arg(QLocale::c().toString(p, 'f', 1)));
        if (g == 13)
            addEntries(tube, {{147220, 0, 0.4, "Cu 0.40"}, {147225, 0, 0.75, "Cu 0.75"}, {147226, 0, 1.0, "Cu 1.00"}});
        else if (g == 2)
            addEntries(tube, {{147660, 0, 0.35, "Cu 0.35"}, {147661, 0, 0.4, "Cu 0.40"}, {147662, 0, 0.6, "Cu 0.60"}});
        else
            addEntries(tube, {{147660, 0, 0.35, "Cu 0.35"}, {147661, 0, 0.4, "Cu 0.40"}, {147662, 0, 0.6, "Cu 0.60"},
                              {147210, 4, 1.5, "Fe 1.50"}, {147227, 2, 1.0, "Inox 1.00"}, {147228, 3, 1.0, "CuNi 1.00"}});
        FillDbmFinList(own);
    }
    // The stored choices where the lists hold them, else the defaults.
    int p = -1;
    // The pitch is found by the number its text starts with, within a tolerance, so 2.5 matches
    // "2.5 mm".
    for (int i = 0; i < pitch->count(); ++i)
        if (std::fabs(pitchOf(pitch->itemText(i)) - pitchValue) < 1e-6)
            p = i;
    if (p < 0) {
        // Defaults when the stored pitch is not built: 8 fins per inch for HCCOILS geometry 3 and
        // 12 for its other one, position 2 (2.0 mm) for TPS-IMP, position 1 (2.5 mm) for DBM. The
        // chosen pitch is also written back to the section.
        if (maker == kHcCoils)
            p = pitch->findText(g == 3 ? QStringLiteral("8 by inch") : QStringLiteral("12 by inch"));
        else if (maker == kTps)
            p = 2;
        else
            p = std::min(1, pitch->count() - 1);
        pitchValue = pitchOf(pitch->itemText(std::max(0, p)));
    }
    pitch->setCurrentIndex(std::max(0, p));
    // The stored tube number counts from 1 while list positions count from 0. Anything outside the
    // list falls back to the first tube.
    if (tubeIndex < 1 || tubeIndex > tube->count())
        tubeIndex = 1;
    tube->setCurrentIndex(tubeIndex - 1);
    // The packed code and thickness identify a fin better than its position, which shifts between
    // geometries: position 5 is Al pre 0.20 for P3012 but Cu 0.25 for P40. The position is used
    // only when the item is not in the list.
    const int byItem = finItem > 0 ? fin->findData(finItem) : -1;
    if (byItem >= 0)
        finIndex = qint16(byItem);
    if (finIndex < 0 || finIndex >= fin->count())
        finIndex = maker == kHcCoils || maker == kTps ? 1 : 0;
    fin->setCurrentIndex(std::min<int>(finIndex, fin->count() - 1));
    // Stores the packed items of what is now selected, so that position and item describe the same
    // fin and tube again.
    finItem = fin->currentData().toInt();
    (own ? s->DatoTubo : s->DatoTuboRec) = tube->currentData().toInt();
}

// Lists the DBM fins that the selected geometry can have and keeps the current one by its text if
// it is still there. P60 gets the first five entries, P3012 all but Cu 0.25, and P40 the full
// eight.
void CBatteriaRecuperoView::FillDbmFinList(bool own)
{
    QComboBox *fin = Combo(own ? 10270 : 10280);
    const int g = Combo(own ? 10140 : 10180)->currentData().toInt();
    const QString kept = fin->currentText();
    const QSignalBlocker block(fin);
    fin->clear();
    const Entry entries[] = {{47170, 1, 0.11, "Al 0.11"},    {47180, 2, 0.11, "Cu 0.11"},  {47190, 3, 0.10, "Al pre 0.10"},
                             {47200, 4, 0.10, "Al ep 0.10"}, {167360, 1, 0.20, "Al 0.20"}, {167370, 2, 0.25, "Cu 0.25"},
                             {167380, 3, 0.20, "Al pre 0.20"}, {167390, 4, 0.20, "Al ep 0.20"}};
    for (int i = 0; i < 8; ++i) {
        if (g == 1 && i >= 5)
            break;
        if (g == 2 && i == 5)
            continue;
        fin->addItem(uiText(entries[i].text, entries[i].fallback), itemOf(entries[i].code, entries[i].mm));
    }
    const int i = fin->findText(kept);
    fin->setCurrentIndex(i >= 0 ? i : 0);
}

void CBatteriaRecuperoView::FillTpsLists()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // Brings frame positions beyond the 25 TPS-IMP entries to position 9. OnUpdate calls this
    // before the lists are refilled and OnSelChangeMaker afterwards; in both cases it runs before
    // the section is shown on the page.
    if (s->TELAIO > 24)
        s->TELAIO = 9;
    if (s->TelaioRec > 24)
        s->TelaioRec = 9;
    // A section being loaded keeps its stored header material; only a change made by the user sets
    // the maker's value.
    if (!loading())
        s->COLLMATERIALE = 6;
}

void CBatteriaRecuperoView::FillHcCoilsLists()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // The HCCOILS frame list ends at position 2 and its glycols are codes 1 and 3. Values left
    // over from another maker are replaced here, as they would select nothing in the lists.
    if (s->TELAIO > 2)
        s->TELAIO = 0;
    if (s->TelaioRec > 2)
        s->TelaioRec = 0;
    if (s->TipoGlic != 1 && s->TipoGlic != 3)
        s->TipoGlic = 1;
}

// The header sizes exist for HCCOILS only. The stored positions are clamped to the list, so an
// out-of-range value shows the first or last size; the section's own value is not changed here.
void CBatteriaRecuperoView::ShowHeaderSizeLists()
{
    CBatteriaRecuperoSect *s = coil();
    const bool hc = s && s->COSTRUTTORE == kHcCoils;
    for (int id : {10242, 10243})
        Combo(id)->setVisible(hc);
    if (hc) {
        const QSignalBlocker b1(Combo(10242)), b2(Combo(10243));
        Combo(10242)->setCurrentIndex(std::clamp(s->DIMCOLLMAN, 0, Combo(10242)->count() - 1));
        Combo(10243)->setCurrentIndex(std::clamp(s->DIMCOLLRIP, 0, Combo(10243)->count() - 1));
    }
}

void CBatteriaRecuperoView::fillUnitModels()
{
    CBatteriaRecuperoSect *s = coil();
    QComboBox *models = Combo(12680);
    const QSignalBlocker block(models);
    models->clear();
    COffer *u = s ? s->m_pOffer : nullptr;
    // With the database of unit sizes closed, or a query that fails, the list stays empty, and the
    // code using it has to expect position -1.
    if (!g_dsMacchine.IsOpen())
        return;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDMACCHINA, SIGLA, B1, H1, HMacchina, BMacchina FROM MACCHINE "
                                                 "WHERE IDSERIE = ? OR IDSERIE = -1 ORDER BY NUMEROMACCHINA"))))
        return;
    // The sizes of the unit's series (not of its profile, Serie).
    q.addBindValue(u ? int(u->SERIEMAC) : -1);
    if (!q.exec())
        return;
    while (q.next()) {
        // Item data: the size's id; its B1, H1, BMacchina and HMacchina ride along.
        models->addItem(q.value(1).toString(), q.value(0).toInt());
        // The query returns HMacchina before BMacchina, and they are swapped here so that widths
        // precede heights. Readers take B1, H1, BMacchina and HMacchina at positions 0 to 3 and
        // check for exactly four values.
        models->setItemData(models->count() - 1,
                            QVariantList{q.value(2).toDouble(), q.value(3).toDouble(), q.value(5).toDouble(),
                                         q.value(4).toDouble()},
                            Qt::UserRole + 1);
    }
    // SELAHU is the list position plus one. If it does not fit the list, the unit's own size is
    // selected, or nothing when that size is not listed.
    if (s && s->SELAHU >= 1 && s->SELAHU <= models->count())
        models->setCurrentIndex(s->SELAHU - 1);
    else if (u)
        models->setCurrentIndex(models->findData(u->IDMacchina));
}

void CBatteriaRecuperoView::fillSeparators()
{
    QComboBox *c = Combo(1161);
    const QSignalBlocker block(c);
    c->clear();
    // Keeps one entry with data 0 even when the separators are not shown, so that saving the page
    // still reads "no separator".
    c->addItem(QStringLiteral("NOSEP"), 0);
    const bool shown = opt("SHOWSEPARATOREBREC") == 1.0;
    c->setVisible(shown);
    Label(1152)->setVisible(shown);
    Check(12273)->hide();
    if (!shown)
        return;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    // The columns are taken by position from SELECT *, so the order of the table's columns
    // matters. Column 0 is the stored number, column 1 a text id, and columns 7, 8 and 9 travel as
    // extra data for DoDataExchange.
    if (g_dsMacchine.IsOpen() && q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [SEPARATORIBATTERIE]")))) {
        c->clear();
        c->addItem(uiText(18000, "Nessuno"), 0);
        while (q.next()) {
            c->addItem(uiText(q.value(1).toInt()), q.value(0).toInt());
            c->setItemData(c->count() - 1, QVariantList{q.value(7), q.value(8), q.value(9)}, Qt::UserRole + 1);
        }
    } else {
        // Without the table a fixed list is offered. Its entries have no extra data, so saving
        // such a choice stores its number and text but leaves the separator's other three values
        // unchanged.
        c->clear();
        c->addItem(uiText(18000, "Nessuno"), 0);
        c->addItem(uiText(18028), 1);
        c->addItem(uiText(18027), 5);
    }
}

// ---- the data exchange --------------------------------------------------------

double CBatteriaRecuperoView::number(int id) const
{
    bool ok = false;
    // A comma is accepted as the decimal point, so "12,5" gives 12.5. Empty or half-typed text
    // gives 0, and checks such as PORT <= 0 in CheckInputs also catch a field left blank.
    const double v = QLocale::c().toDouble(Edit(id)->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

void CBatteriaRecuperoView::setEdit(int id, double value, int decimals)
{
    const QSignalBlocker block(Edit(id));
    Edit(id)->setText(FormatTrimmedNumber(value, decimals));
}

// Data that is not in the list leaves the present selection alone, so the list may then show
// something other than the section's value.
void CBatteriaRecuperoView::selectData(QComboBox *c, int data)
{
    const QSignalBlocker block(c);
    const int i = c->findData(data);
    if (i >= 0)
        c->setCurrentIndex(i);
}

void CBatteriaRecuperoView::selectPitch(QComboBox *c, double pitch)
{
    const QSignalBlocker block(c);
    for (int i = 0; i < c->count(); ++i)
        if (std::fabs(pitchOf(c->itemText(i)) - pitch) < 1e-6)
            c->setCurrentIndex(i);
}

void CBatteriaRecuperoView::showPrice()
{
    CBatteriaRecuperoSect *s = coil();
    COffer *u = s ? s->m_pOffer : nullptr;
    double amount = 0.0;
    QString symbol = QStringLiteral("€");
    if (u && s->IsUsoInterno() && COffer::s_optionAllowed && COffer::s_optionAllowed(1)) {
        // The amount is rounded before the currency is applied: 100.4 times a multiplier of 2 is
        // 200.8, rounded to 201, and at an exchange rate of 1.5 it shows as 134. A negative price
        // counts as 0. Users without access to internal prices see 0.
        amount = std::round(std::max(0.0, s->PrezzoBatteria) * u->GetMoltiplicatore(0));
        if (opt("VALUTAPREZZI") != 11) {
            u->GetValuta(int(opt("VALUTAPREZZI")), symbol);
            if (u->cambio > 0.0)
                amount /= u->cambio;
        }
    }
    Label(1097)->setText(QStringLiteral("%1 %2").arg(symbol, QString::asprintf("%.0f", amount)));
}

void CBatteriaRecuperoView::DoDataExchange(bool save)
{
    // With save true the page goes into the section, otherwise the section goes onto the page.
    // Code that changes the section must load it before anything saves, because a save overwrites
    // the section with whatever the fields still show.
    CBaseGrid::DoDataExchange(save);
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // Both helpers return the fallback when a list has no selection, which keeps the stored value
    // in the section. A cleared fin is the exception: its fallback is -1, so the missing choice
    // itself is stored.
    const auto data = [this](int id, int fallback) {
        const QVariant v = Combo(id)->currentData();
        return v.isValid() ? v.toInt() : fallback;
    };
    const auto index = [this](int id, int fallback) {
        const int i = Combo(id)->currentIndex();
        return i >= 0 ? i : fallback;
    };
    if (save) {
        // The other coil (always).
        s->TginRec = number(10110);
        s->UmginRec = number(10210);
        // The field is in the offer's flow unit and the section keeps m³/h, so the value is
        // converted back. The own air flow below is handled the same way.
        s->PortataRec = convertFlow(s->m_pOffer, number(10220), false);
        s->BaseRec = number(10290);
        s->AltezzaRec = number(10300);
        s->NCRIPRESA = qint16(number(10550));
        s->EFFMIN = number(10572);
        s->TipoBattRec = qint16(data(10180, s->TipoBattRec));
        if (Combo(10200)->currentIndex() >= 0)
            s->PassoAletteRec = pitchOf(Combo(10200)->currentText());
        // The tube is stored counting from 1 and listed from 0. With a stored 3 and no selection,
        // the fallback is 2 and the result is 3 again. Fins are stored counting from 0.
        s->TipoTuboRec = qint16(index(14970, s->TipoTuboRec - 1) + 1);
        s->DatoTuboRec = data(14970, s->DatoTuboRec);
        s->TipoAlettaRec = qint16(index(10280, s->TipoAlettaRec));
        s->DatoAlettaRec = data(10280, -1);
        s->RanghiRec = qint16(Combo(11980)->currentIndex() >= 0 ? Combo(11980)->currentText().toInt() : s->RanghiRec);
        s->TelaioRec = index(10530, s->TelaioRec);
        s->DIMCOLLRIP = index(10243, s->DIMCOLLRIP);
        s->TELAIO = index(10191, s->TELAIO);
        // Set while hint 1069 reloads the page. That load can rebuild the lists, and a change of
        // the calculation kind found there would save the page; the save then stops here, before
        // the own coil's inputs.
        if (m_partial)
            return;
        // The own coil and the pair.
        s->DIMFT = Check(12272)->isChecked() ? 1 : 0;
        s->PercGlicole = number(10170);
        s->Tgin = number(10100);
        s->Umgin = number(10120);
        s->NCMANDATA = qint16(number(10570));
        s->PORTATALIQVER = number(14690);
        s->PREDISP = Check(12270)->isChecked() ? 1 : 0;
        s->CONVASCA = Check(12271)->isChecked() ? 1 : 0;
        s->CIRCUITIDPMAX = number(10320);
        s->TERMOSTATO = Check(12273)->isChecked() ? 1 : 0;
        s->BASE = qint16(number(10810));
        s->ALT = qint16(number(12660));
        s->PORT = convertFlow(s->m_pOffer, number(14680), false);
        s->TipoRecupero = data(11910, s->TipoRecupero);
        // An extract coil takes the maker of the supply coil's page.
        CBatteriaRecuperoSect *partner = s->TipoRecupero == 1 ? s->FindPartner() : nullptr;
        s->COSTRUTTORE = partner ? partner->COSTRUTTORE : data(12380, s->COSTRUTTORE);
        s->TipoBatt = qint16(data(10140, s->TipoBatt));
        if (Combo(10150)->currentIndex() >= 0)
            s->PassoAlette = pitchOf(Combo(10150)->currentText());
        s->TipoTubo = qint16(index(10160, s->TipoTubo - 1) + 1);
        s->DatoTubo = data(10160, s->DatoTubo);
        s->TipoAletta = qint16(index(10270, s->TipoAletta));
        s->DatoAletta = data(10270, -1);
        s->Ranghi = qint16(Combo(11920)->currentIndex() >= 0 ? Combo(11920)->currentText().toInt() : s->Ranghi);
        s->TIPOSELEZIONE = data(12170, s->TIPOSELEZIONE);
        s->TipoGlic = qint16(data(10480, s->TipoGlic));
        s->TipoLiq = qint16(data(10470, s->TipoLiq));
        s->TipoCircuiti = qint16(index(10440, s->TipoCircuiti));
        s->DIMCOLLMAN = index(10242, s->DIMCOLLMAN);
        s->TOLLERANZA = index(10540, s->TOLLERANZA);
        s->Separatore = data(1161, s->Separatore);
        // Only pages that show the separators update its description and data. The three extra
        // values arrive in the order of table columns 7, 8 and 9, so the last one is
        // IngombroSeparatore.
        if (opt("SHOWSEPARATOREBREC") == 1.0) {
            if (s->Separatore <= 0) {
                s->Separatore = 0;
                s->DescrizioneSeparatore.clear();
            } else {
                s->DescrizioneSeparatore = Combo(1161)->currentText();
                const QVariantList columns = Combo(1161)->currentData(Qt::UserRole + 1).toList();
                if (columns.size() == 3) {
                    s->IngombroSeparatore = columns.at(2).toDouble();
                    s->TestoSeparatore = columns.at(1).toInt();
                    s->CodiceDpSeparatore = columns.at(0).toInt();
                }
            }
        }
        // Stored counting from 1, with -1 for no selection, as fillUnitModels and SelectUnitModel
        // expect it.
        s->SELAHU = Combo(12680)->currentIndex() >= 0 ? Combo(12680)->currentIndex() + 1 : -1;
        // The supply coil heats its air and any other role counts as cooling.
        s->Raffreddamento = s->TipoRecupero == 0 ? 0 : 1;
        return;
    }
    // Lists of another maker than the section's are built again first.
    if (m_listMaker != s->COSTRUTTORE)
        FillLists();
    // From here on signals are blocked while values are set, so that showing the section does not
    // look like input.
    const QSignalBlocker block(Check(12272));
    Check(12272)->setChecked(s->DIMFT != 0);
    showPrice();
    Label(10130)->setText(QString::asprintf("%.2f", RoundToDecimals(s->Tlin, 2)));
    setEdit(10170, s->PercGlicole);
    setEdit(10100, s->Tgin);
    setEdit(10120, s->Umgin);
    setEdit(10110, s->TginRec);
    setEdit(10210, s->UmginRec);
    setEdit(10220, convertFlow(s->m_pOffer, s->PortataRec, true), 3);
    setEdit(10290, s->BaseRec, 0);
    setEdit(10300, s->AltezzaRec, 0);
    setEdit(10550, s->NCRIPRESA, 0);
    setEdit(10572, s->EFFMIN);
    setEdit(10570, s->NCMANDATA, 0);
    // A liquid flow that is not positive is shown as 0.
    setEdit(14690, s->PORTATALIQVER > 0 ? s->PORTATALIQVER : 0.0, 0);
    {
        const QSignalBlocker b1(Check(12270)), b2(Check(12271)), b3(Check(12273));
        Check(12270)->setChecked(s->PREDISP != 0);
        Check(12271)->setChecked(s->CONVASCA != 0);
        Check(12273)->setChecked(s->TERMOSTATO != 0);
    }
    setEdit(10320, s->CIRCUITIDPMAX);
    Label(10174)->setText(s->AvvisoPagina);
    setEdit(10810, s->BASE, 0);
    setEdit(12660, s->ALT, 0);
    setEdit(14680, convertFlow(s->m_pOffer, s->PORT, true), 3);
    for (int id : {12070, 12130})
        Label(id)->setText(flowUnit(s->m_pOffer));
    selectData(Combo(12380), s->COSTRUTTORE);
    selectData(Combo(11910), s->TipoRecupero);
    selectData(Combo(10140), s->TipoBatt);
    selectData(Combo(10180), s->TipoBattRec);
    selectPitch(Combo(10150), s->PassoAlette);
    selectPitch(Combo(10200), s->PassoAletteRec);
    for (auto [id, rows] : {std::pair{11920, int(s->Ranghi)}, std::pair{11980, int(s->RanghiRec)}}) {
        const QSignalBlocker b(Combo(id));
        const int i = Combo(id)->findText(QString::number(rows));
        if (i >= 0)
            Combo(id)->setCurrentIndex(i);
    }
    // Positions outside the list are ignored, so a stored -1 or a position from a longer list
    // leaves the selection as it is.
    const auto selectIndex = [](QComboBox *c, int i) {
        const QSignalBlocker b(c);
        if (i >= 0 && i < c->count())
            c->setCurrentIndex(i);
    };
    selectIndex(Combo(10160), s->TipoTubo - 1);
    selectIndex(Combo(14970), s->TipoTuboRec - 1);
    selectIndex(Combo(10270), s->TipoAletta);
    selectIndex(Combo(10280), s->TipoAlettaRec);
    selectIndex(Combo(10191), s->TELAIO);
    selectIndex(Combo(10530), s->TelaioRec);
    selectIndex(Combo(10242), s->DIMCOLLMAN);
    selectIndex(Combo(10243), s->DIMCOLLRIP);
    selectIndex(Combo(10540), s->TOLLERANZA);
    selectIndex(Combo(10440), s->TipoCircuiti);
    selectData(Combo(12170), s->TIPOSELEZIONE);
    selectData(Combo(10480), s->TipoGlic);
    selectData(Combo(10470), s->TipoLiq);
    selectData(Combo(1161), s->Separatore);
    if (s->SELAHU >= 1)
        selectIndex(Combo(12680), s->SELAHU - 1);
}

// Names the input rows and the result rows by role. The own coil comes first on both pages, so the
// supply page reads Mandata then Ripresa and an extract page the reverse.
void CBatteriaRecuperoView::setRowCaptions()
{
    CBatteriaRecuperoSect *s = coil();
    const bool supply = s && s->TipoRecupero == 0;
    const QString own = uiText(supply ? 147880 : 147890, supply ? "Mandata" : "Ripresa");
    const QString other = uiText(supply ? 147890 : 147880, supply ? "Ripresa" : "Mandata");
    for (int id : {10630, 10640})
        Label(id)->setText(own);
    for (int id : {10430, 10560})
        Label(id)->setText(other);
}

void CBatteriaRecuperoView::recalcUnit() { qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0); }

void CBatteriaRecuperoView::tellPairFans(CBatteriaRecuperoSect *s, CBatteriaRecuperoSect *partner)
{
    // One calculation rates both coils: the supply fan takes the supply
    // coil's drop and the extract fan the exhaust coil's, each on its branch.
    if (!m_pDoc || !s)
        return;
    m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    COffer *u = s->m_pOffer;
    // The second message goes out only when the partner lies on another branch; on a shared branch
    // the first one has already covered it.
    if (partner && u && u->PosRipresa != -1
        && u->GetBranchValue(5, partner->m_nPosizione) != u->GetBranchValue(5, s->m_nPosizione))
        m_pDoc->UpdateFanViewsForSection(partner->m_nPosizione);
}

// Starts by enabling everything and then takes away what this role may not edit, so it can be
// called after any change without knowing the state before.
void CBatteriaRecuperoView::EnablePartnerControls()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    for (QComboBox *c : std::as_const(m_combos))
        c->setEnabled(true);
    for (QLineEdit *e : std::as_const(m_edits))
        e->setEnabled(true);
    CBatteriaRecuperoSect *partner = s->FindPartner();
    // With a partner section the other coil is edited on the partner's own page. Its row is locked
    // here, together with the unit size list that would change the other coil's dimensions.
    if (partner && s->TipoRecupero != 2) {
        for (int id : {11980, 10180, 10200, 14970, 10280, 10530, 10243, 12680})
            Combo(id)->setEnabled(false);
        for (int id : {10550, 10290, 10300, 10110, 10210, 10220})
            Edit(id)->setEnabled(false);
    }
    Combo(12380)->setEnabled(!(s->TipoRecupero == 1 && partner));
    // The liquid is set on the supply coil's page.
    const bool liquid = !(s->TipoRecupero == 1 && partner);
    Combo(10480)->setEnabled(liquid);
    Edit(10170)->setEnabled(liquid);
    Edit(10320)->setEnabled(liquid);
    Combo(10440)->setEnabled(liquid);
    Combo(1161)->setEnabled(s->TipoRecupero == 1);
    // Has to come last, because the loops above enable the size fields again.
    LockOutsideDimensions();
}

// Outside dimensions fix the sizes of both coils, so their fields are locked. It takes the setting
// of the offer and that of the section together; this method disables fields and does not enable
// them again.
void CBatteriaRecuperoView::LockOutsideDimensions()
{
    CBatteriaRecuperoSect *s = coil();
    COffer *u = s ? s->m_pOffer : nullptr;
    if (u && u->FUORITUTTO && s->DIMFT)
        for (int id : {10810, 12660, 10290, 10300})
            Edit(id)->setEnabled(false);
}

// ---- handlers -------------------------------------------------------------------

void CBatteriaRecuperoView::OnInputChanged()
{
    CBatteriaRecuperoSect *s = coil();
    // m_guard lets the page change its own inputs without setting off this chain.
    if (!s || m_guard)
        return;
    DoDataExchange(true);
    // The stored results no longer belong to the inputs. Clearing these flags makes ShowResults
    // blank the figures until the pair is calculated again.
    s->CoppiaCalcolata = false;
    s->m_bEsitoCalcolo = false;
    COffer *u = s->m_pOffer;
    if (u)
        u->ResetPrice();
    // Comes after the save, so the unit is recalculated with the new inputs.
    recalcUnit();
    if (m_pDoc) {
        const bool returnPart = u && (u->PosRipresa > 0 || u->GetMandataTopStart() != -1 || u->GetRipresaTopStart() != -1);
        m_pDoc->UpdateFanViews(s->TipoRecupero == 1 && returnPart ? 1 : 0, 0, s->m_bRipresa);
        m_pDoc->SetModifiedFlag(true);
    }
}

void CBatteriaRecuperoView::OnSelChangeMaker()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // Saving first keeps what was typed before the lists are rebuilt. On an extract page with a
    // partner, the save puts the partner's maker back in place of the one picked.
    DoDataExchange(true);
    CBatteriaRecuperoSect *partner = s->FindPartner();
    if (partner && s->TipoRecupero != 1) {
        // The extract coil's page takes the maker's lists (and their
        // defaults) before the pair is calculated.
        partner->COSTRUTTORE = s->COSTRUTTORE;
        // Hint 1068 makes the partner's page load its section again. It then finds that its lists
        // belong to another maker and rebuilds them.
        if (m_pDoc)
            m_pDoc->UpdateAllViews(this, 1068);
    }
    FillLists();
    if (s->COSTRUTTORE == kTps)
        FillTpsLists();
    else if (s->COSTRUTTORE == kHcCoils)
        FillHcCoilsLists();
    DoDataExchange(false);
    EnablePartnerControls();
    OnCalculate();
}

void CBatteriaRecuperoView::OnSelChangeGeometry(bool own)
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // The new geometry is stored first; the refill then replaces a pitch, tube or fin that it does
    // not have. ApplyFinRules ends in OnInputChanged itself, so only the loading branch has to
    // call it here.
    DoDataExchange(true);
    FillTubeAndPitchLists(own);
    if (loading()) {
        OnInputChanged();
        return;
    }
    ApplyFinRules(own);
    sendGeometry(own, Combo(own ? 10140 : 10180)->currentData().toInt());
}

// Tells the partner's page about a new geometry. The hint carries the partner's position, so other
// recovery pages ignore it, and the row as seen from this page; the receiver turns the row round,
// since its own coil is the other one here.
void CBatteriaRecuperoView::sendGeometry(bool own, int geometry)
{
    CBatteriaRecuperoSect *s = coil();
    CBatteriaRecuperoSect *partner = s ? s->FindPartner() : nullptr;
    if (!partner || !m_pDoc)
        return;
    CBattRecHint hint;
    hint.position = qint16(partner->m_nPosizione);
    hint.geometry = qint16(geometry);
    hint.ownRow = own ? 1 : 0;
    m_pDoc->UpdateAllViews(this, 1229, &hint);
}

void CBatteriaRecuperoView::OnSelChangePitch(bool own)
{
    // The refill brings the full fin list and the stored choice back before the rules are applied
    // to the new pitch.
    DoDataExchange(true);
    FillTubeAndPitchLists(own);
    ApplyFinRules(own);
}

// Forces a fin that can be built with the chosen pitch and tube, changing the fin or, for some DBM
// coils, the pitch. It works on the lists alone and leaves storing to the save at the end. HCCOILS
// has no such rules.
void CBatteriaRecuperoView::ApplyFinRules(bool own)
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    QComboBox *fin = Combo(own ? 10270 : 10280);
    QComboBox *pitch = Combo(own ? 10150 : 10200);
    const int g = Combo(own ? 10140 : 10180)->currentData().toInt();
    double p = pitchOf(pitch->currentText());
    const int finItem = fin->currentData().toInt();
    const int f = codeOf(finItem);
    const double t = thicknessOf(finItem);
    const int m = codeOf(Combo(own ? 10160 : 14970)->currentData().toInt());
    const QSignalBlocker block(fin);
    // Selects the first fin that meets the condition. On false the selection is unchanged, so the
    // caller can try a wider condition or clear the list.
    const auto pick = [fin](const std::function<bool(int code, double mm)> &wanted) {
        for (int i = 0; i < fin->count(); ++i) {
            const int item = fin->itemData(i).toInt();
            if (wanted(codeOf(item), thicknessOf(item))) {
                fin->setCurrentIndex(i);
                return true;
            }
        }
        return false;
    };
    const auto clear = [fin] { fin->setCurrentIndex(-1); };
    if (s->COSTRUTTORE == kDbm) {
        // Wide pitches and tube codes 2, 3 and 4 call for a fin of at least 0.2 mm. A P40 coil at
        // 5.0 mm with Al 0.11 moves to Al 0.20: the same material is tried first, then any thick
        // fin. The last two terms leave out the coils whose thin fin is kept below.
        if ((p > 4 || m == 2 || m == 3 || m == 4) && t < 0.2 && !(g == 1 && f != 1) && !(g == 2 && f == 2)) {
            if (!pick([f](int c, double mm) { return c == f && mm >= 0.2; }) &&
                !pick([](int, double mm) { return mm >= 0.2; })) {
                if (fin->count() == 4)
                    pick([f](int c, double) { return c == f; });
                else
                    clear();
            }
        }
        const auto backTo4 = [&] {
            const QSignalBlocker b(pitch);
            // Position 3 is 4.0 mm in the DBM pitch lists. p is read again because later
            // conditions use it.
            pitch->setCurrentIndex(std::min(3, pitch->count() - 1));
            p = pitchOf(pitch->currentText());
        };
        // On a P60 coil a fin other than code 1 stays thin, so the pitch gives way: Cu 0.11 at 6.0
        // mm ends as Cu 0.11 at 4.0 mm.
        if (g == 1 && f != 1) {
            if (p > 4)
                backTo4();
            if (!pick([f](int c, double mm) { return c == f && mm < 0.2; }))
                clear();
        } else if (g == 2 && f != 1) {
            if (p > 4)
                backTo4();
            if (f == 2 && !pick([](int c, double mm) { return c == 2 && mm < 0.2; }))
                clear();
        } else if (g == 94 && f == 2 && p > 4) {
            if (!pick([](int c, double mm) { return c == 2 && mm >= 0.25; }))
                clear();
        }
    } else if (s->COSTRUTTORE == kTps && p > 3.2 && t < 0.2) {
        // TPS-IMP lists no thick fin of code 1, so codes 1 and 2 take the first thick one there
        // is. Al 0.12 at 3.5 mm becomes Cu 0.2, while Al pre 0.11 becomes Al pre 0.2.
        if (!pick([f](int c, double mm) { return mm >= 0.2 && (c == f || f == 1 || f == 2); }))
            clear();
    }
    (own ? s->DatoAletta : s->DatoAlettaRec) = fin->currentIndex() >= 0 ? fin->currentData().toInt() : -1;
    // Saves the fin and any changed pitch to the section and drops the old result.
    OnInputChanged();
}

void CBatteriaRecuperoView::OnSelChangeSeparator()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    if (s->IsTermostatoBatteria()) {
        // The thermostat box is visible only when the section reports a thermostat; hiding it also
        // clears the setting, so no hidden choice stays behind.
        Check(12273)->show();
    } else {
        Check(12273)->hide();
        s->TERMOSTATO = 0;
    }
    // ShowResults calls this method just to refresh the thermostat box. Without this exit, showing
    // results would reset the price and recalculate the unit.
    if (m_showing)
        return;
    s->Separatore = Combo(1161)->currentData().toInt();
    DoDataExchange(true);
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
}

void CBatteriaRecuperoView::OnSelChangeCalcolo()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    const int kind = Combo(12170)->currentData().toInt();
    // The lists that describe the coils are shown for kind 0, where the user picks the geometry,
    // and hidden when it is chosen automatically.
    const bool shown = kind == 0;
    for (int id : {10140, 10150, 10160, 10270, 10191, 10180, 10200, 14970, 10280, 10530})
        Combo(id)->setVisible(shown);
    for (int id : {147000, 147010, 147021, 147022, 147023, 10630, 10430})
        Label(id)->setVisible(shown);
    // FillLists calls this on every rebuild, so only a real change of kind may count as new input.
    if (s->TIPOSELEZIONE != kind) {
        s->TIPOSELEZIONE = kind;
        OnInputChanged();
    }
}

void CBatteriaRecuperoView::OnFuoritutto()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // Saves first, so that DIMFT holds the new state when it is sent to the partner's page with
    // hint 1127.
    DoDataExchange(true);
    if (s->FindPartner() && m_pDoc) {
        CBattRecHint hint;
        hint.fuoritutto = quint8(s->DIMFT ? 1 : 0);
        m_pDoc->UpdateAllViews(this, 1127, &hint);
    }
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    OnCalculate();
}

void CBatteriaRecuperoView::OnSoloPredisposizione()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    DoDataExchange(true);
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
}

void CBatteriaRecuperoView::UpdateUnitModelSize()
{
    CBatteriaRecuperoSect *s = coil();
    // Both sizes stay 0 without an offer or a selected unit size. Otherwise they are the machine's
    // sizes from the list plus the panels; if either result is not positive, both are taken from
    // the offer's outer size at this position.
    m_modelWidth = m_modelHeight = 0;
    COffer *u = s ? s->m_pOffer : nullptr;
    QComboBox *models = Combo(12680);
    if (models->currentIndex() >= 0 && u) {
        const QVariantList v = models->currentData(Qt::UserRole + 1).toList();
        if (v.size() == 4) {
            const double panels = u->GetPanelThickness2x(0);
            m_modelWidth = v.at(2).toDouble() + panels;
            m_modelHeight = v.at(3).toDouble() + panels;
        }
        if (m_modelWidth <= 0 || m_modelHeight <= 0) {
            m_modelWidth = u->GetOuterBaseAt(s->m_nPosizione);
            m_modelHeight = u->GetOuterAltezzaAt(s->m_nPosizione);
        }
    }
}

bool CBatteriaRecuperoView::SelectUnitModel()
{
    // Looks for the unit size that belongs to the other coil's dimensions. True means a size was
    // selected from the stored position or by matching. On false the list shows the unit's own
    // size, and OnSelChangeRole then gives the other coil this coil's dimensions.
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return false;
    COffer *u = s->m_pOffer;
    QComboBox *models = Combo(12680);
    const QSignalBlocker block(models);
    const auto sizes = [models](int i) { return models->itemData(i, Qt::UserRole + 1).toList(); };
    // While loading, the stored position is trusted over a match by dimensions. With outside
    // dimensions the other coil also takes its width and height from that size again.
    if (loading() && s->SELAHU >= 1 && s->SELAHU <= models->count()) {
        models->setCurrentIndex(s->SELAHU - 1);
        if (s->DIMFT) {
            const QVariantList v = sizes(s->SELAHU - 1);
            if (v.size() == 4) {
                s->BaseRec = v.at(0).toDouble();
                s->AltezzaRec = v.at(1).toDouble();
            }
            DoDataExchange(false);
        }
        return true;
    }
    const int ownSize = u ? models->findData(u->IDMacchina) : -1;
    // There is no width to match yet, so the unit's own size is shown without being stored.
    if (s->BaseRec == 0) {
        models->setCurrentIndex(ownSize);
        return false;
    }
    for (int i = 0; i < models->count(); ++i) {
        const QVariantList v = sizes(i);
        if (v.size() != 4)
            continue;
        const double b1 = v.at(0).toDouble(), h1 = v.at(1).toDouble();
        bool fits = false;
        if (u && u->FUORITUTTO) {
            const double panels = u->GetPanelThickness2x(0);
            const double outerW = v.at(2).toDouble() > 0 ? v.at(2).toDouble() + panels : u->GetOuterBaseAt(s->m_nPosizione);
            const double outerH = v.at(3).toDouble() > 0 ? v.at(3).toDouble() + panels : u->GetOuterAltezzaAt(s->m_nPosizione);
            // The room left for the coil is rounded down, to 10 mm in width and 5 mm in height:
            // 1174 becomes 1170 and 873 becomes 870.
            const double w = int((outerW - u->GetPanelThicknessFor(s)) / 10) * 10;
            const double h = int((outerH - u->GetCoilCasingAllowance(s, s->m_nPosizione)) / 5) * 5;
            // A size fits when the coil's width plus 150 lies between its B1 and the free width,
            // and the height is at most the free height and no more than 80 below H1. A 1000 mm
            // coil needs B1 up to 1150 and a free width of at least 1150. The first fitting size
            // wins.
            fits = w >= s->BaseRec + 150 && b1 <= s->BaseRec + 150 && s->AltezzaRec <= h && s->AltezzaRec + 80 >= h1;
        } else {
            fits = b1 == s->BaseRec && h1 == s->AltezzaRec;
        }
        if (fits) {
            models->setCurrentIndex(i);
            s->SELAHU = i + 1;
            return true;
        }
    }
    models->setCurrentIndex(ownSize);
    return false;
}

void CBatteriaRecuperoView::OnSelChangeUnitModel()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // Saves the other fields before the chosen size overwrites the other coil's dimensions.
    DoDataExchange(true);
    const QVariantList v = Combo(12680)->currentData(Qt::UserRole + 1).toList();
    if (v.size() == 4) {
        s->BaseRec = v.at(0).toDouble();
        s->AltezzaRec = v.at(1).toDouble();
    }
    UpdateUnitModelSize();
    // The new dimensions must reach the fields before OnInputChanged, which reads the fields back
    // into the section.
    DoDataExchange(false);
    OnInputChanged();
}

// A role change gives both coils the inlet air of their side and the page's
// default construction.
void CBatteriaRecuperoView::OnSelChangeRole()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    COffer *u = s->m_pOffer;
    // Without an offer the outdoor air is taken as -5 °C.
    const double outdoor = u ? u->TEMPINVESTERNA : -5.0;
    const qint16 defaultGeometry = s->COSTRUTTORE == kHcCoils ? 2 : qint16(opt("DEF_GEOM_BATTREC"));
    s->CIRCUITIDPMAX = s->DPMAXStd;
    s->Separatore = 0;
    s->PassoAlette = s->PassoAletteRec = 2.5;
    // The supply coil meets outdoor air at 80 % and the other coil room air at 20 °C and 50 %; for
    // the other roles the two sides are exchanged.
    if (s->TipoRecupero == 0) {
        s->Tgin = outdoor;
        s->Umgin = 80.0;
        s->TginRec = 20.0;
        s->UmginRec = 50.0;
        s->CONVASCA = 0;
        s->Raffreddamento = 0;
    } else {
        s->Tgin = 20.0;
        s->Umgin = 50.0;
        s->TginRec = outdoor;
        s->UmginRec = 80.0;
        s->CONVASCA = s->TipoRecupero == 1 ? 1 : 0;
        s->Raffreddamento = 1;
    }
    s->TipoBatt = s->TipoBattRec = defaultGeometry;
    s->TipoAletta = s->TipoAlettaRec = 0;
    s->PortataRec = s->PORT;
    // If no unit size matches, the other coil starts with the dimensions of this one.
    if (!SelectUnitModel()) {
        s->BaseRec = s->BASE;
        s->AltezzaRec = s->ALT;
    }
    UpdateUnitModelSize();
    s->Ranghi = s->RanghiRec = 8;
    if (s->COSTRUTTORE == kHcCoils)
        s->TipoBatt = s->TipoBattRec = 3;
    // Here the common pitch of 2.5 is checked against the maker's list. DBM and TPS-IMP have it;
    // HCCOILS geometry 3 has no such entry, so its pitch becomes 8 fins per inch.
    fillRowLists(true, s->COSTRUTTORE);
    fillRowLists(false, s->COSTRUTTORE);
    m_calc->setEnabled(s->TipoRecupero != 2);
    s->CoppiaCalcolata = false;
    // Shows the defaults before OnInputChanged saves the page, or the old field contents would
    // replace them.
    DoDataExchange(false);
    setRowCaptions();
    EnablePartnerControls();
    OnInputChanged();
}

// ---- the calculation ------------------------------------------------------------

bool CBatteriaRecuperoView::CheckInputs(CBatteriaRecuperoSect *partner)
{
    // Returns false when the pair must not be calculated, in most cases after telling the user
    // why. It is more than a check: it saves the page, and for DBM it may replace the tube with
    // one that suits the liquid's temperature.
    CBatteriaRecuperoSect *s = coil();
    Label(10500)->clear();
    if (Combo(10140)->currentIndex() < 0) {
        AfxMessageBox(uiText(1100000, "Scegliere la geometria della batteria"), MB_OK);
        return false;
    }
    if (s->COSTRUTTORE == kDbm && Combo(10140)->currentData().toInt() == 13) {
        AfxMessageBox(uiText(1000001), MB_OK);
        return false;
    }
    // The checks below read the section, so the page has to be saved first.
    DoDataExchange(true);
    // TPS-IMP is exempt because the field for this limit is hidden on its page.
    if (s->CIRCUITIDPMAX <= 0 && s->COSTRUTTORE != kTps) {
        AfxMessageBox(uiText(47560), MB_OK);
        return false;
    }
    if (s->PORT <= 0) {
        AfxMessageBox(uiText(47620), MB_OK);
        return false;
    }
    if (s->COSTRUTTORE == kDbm) {
        // The liquid of the last calculation against the tube's limit of the
        // geometry; thicker tubes are chosen first where the geometry has them.
        QComboBox *tube = Combo(10160);
        const int item = tube->currentData().toInt();
        const int material = codeOf(item);
        const double wall = thicknessOf(item);
        const double t = s->Tlin;
        const auto chooseTube = [&](const std::function<bool(int, double)> &wanted) {
            // Takes the first tube that meets the condition and stores its number, counted from 1,
            // with its packed item.
            int found = -1;
            for (int i = 0; i < tube->count() && found < 0; ++i)
                if (wanted(codeOf(tube->itemData(i).toInt()), thicknessOf(tube->itemData(i).toInt())))
                    found = i;
            const QSignalBlocker b(tube);
            tube->setCurrentIndex(found);
            s->TipoTubo = qint16(found + 1);
            s->DatoTubo = found >= 0 ? tube->itemData(found).toInt() : -1;
        };
        const int g = s->TipoBatt;
        double limit = 260.0;
        // For P60 and P40 the liquid may reach 260 °C, with a stronger tube for each range. At 130
        // °C a Cu 0.40 tube is below the required 0.75 wall, so the next copper tube above 0.4, Cu
        // 0.60, is taken. At 170 °C copper gives way to tube code 4.
        if (g == 1 || g == 94) {
            if (t > 160 && t <= 260) {
                if (material == 0 || material == 1 || ((material == 3 || material == 4) && t > 230))
                    chooseTube([](int c, double) { return c == 4; });
            } else if (t > 120 && t <= 140 && (material == 0 || material == 1) && wall < 0.75) {
                chooseTube([material](int c, double mm) { return c == material && mm > 0.4; });
            } else if (t > 140 && t <= 160 && (material == 0 || material == 1) && wall < 1.0) {
                chooseTube([material](int c, double mm) { return c == material && mm > 0.75; });
            }
        } else if (g == 2) {
            // P3012 stops at 140 °C. At 110 °C a Cu 0.35 tube becomes Cu 0.40, and at 130 °C a Cu
            // 0.40 tube becomes Cu 0.60.
            limit = 140.0;
            if (t > 100 && t <= 120 && (material == 0 || material == 1) && wall < 0.4)
                chooseTube([material](int c, double mm) { return c == material && mm > 0.35; });
            else if (t > 120 && t <= 140 && (material == 0 || material == 1) && wall < 0.6)
                chooseTube([material](int c, double mm) { return c == material && mm > 0.4; });
        }
        if (t > limit || s->Tgin < -40.0) {
            AfxMessageBox(uiText(47490), MB_OK);
            return false;
        }
    }
    // An efficiency of 0 means manual choice, so the circuits must be given: the own ones and,
    // without a partner section, the other coil's as well.
    if (s->COSTRUTTORE == kTps && s->EFFMIN == 0 && !(s->NCMANDATA > 0 && (partner || s->NCRIPRESA > 0))) {
        AfxMessageBox(uiText(47565), MB_OK);
        return false;
    }
    // A pair needs one coil of each role and inlet temperatures more than 5 K apart: 20 °C against
    // 16 °C is refused. The reason goes to a line on the page and not into a message box.
    if (partner && (std::fabs(partner->Tgin - s->Tgin) <= 5.0 || partner->TipoRecupero == s->TipoRecupero)) {
        Label(10500)->setText(uiText(166980));
        return false;
    }
    double tmin = 0, tmax = 0;
    CBatteriaRecuperoSect::TemperatureLimits(tmin, tmax);
    s->SetModified(false);
    const QString range = uiText(90153).replace(QStringLiteral("(V1)"),
                                                QString::asprintf("%.0f/+%.0f °C", tmin, tmax));
    if (s->Tgin < tmin || s->Tgin > tmax) {
        AfxMessageBox(range, MB_OK);
        s->SetModified(true);
        return false;
    }
    // The other inlet temperature comes from the partner's section when there is one, otherwise
    // from the copy edited on this page.
    const double other = partner ? partner->Tgin : s->TginRec;
    if (other < tmin || other > tmax) {
        if (partner) {
            AfxMessageBox(range, MB_OK);
            s->CoppiaCalcolata = false;
            partner->CoppiaCalcolata = false;
            partner->SetModified(true);
        } else {
            s->SetModified(true);
        }
        return false;
    }
    return true;
}

// Puts this coil into the supply section's copy of the other coil, so that the supply page
// calculates with current values. It does nothing unless the partner has the supply role. The
// glycol is not copied, because the supply page owns the liquid.
void CBatteriaRecuperoView::copyToPartner(CBatteriaRecuperoSect *partner)
{
    CBatteriaRecuperoSect *s = coil();
    if (!partner || s->TipoRecupero == 2 || partner->TipoRecupero != 0)
        return;
    partner->PortataRec = s->PORT;
    partner->TginRec = s->Tgin;
    partner->UmginRec = s->Umgin;
    partner->BaseRec = s->BASE;
    partner->AltezzaRec = s->ALT;
    partner->RanghiRec = s->Ranghi;
    partner->PassoAletteRec = s->PassoAlette;
    partner->TipoBattRec = s->TipoBatt;
    partner->TipoAlettaRec = s->TipoAletta;
    partner->DatoAlettaRec = s->DatoAletta;
    partner->TipoTuboRec = s->TipoTubo;
    partner->TelaioRec = s->TELAIO;
    partner->NCRIPRESA = s->NCMANDATA;
    partner->DIMCOLLRIP = s->DIMCOLLMAN;
}

// DBM calculates no pair: the two sections get each other's coil, the frames
// follow the tubes that need them.
void CBatteriaRecuperoView::prepareDbmInput(CBatteriaRecuperoSect *partner)
{
    CBatteriaRecuperoSect *s = coil();
    s->CodiceRec.clear();
    // Tubes 5 and 6 of the long DBM list, Inox 1.00 and CuNi 1.00, each need their own frame, so a
    // frame picked by the user is overruled. The same is done for the other coil further down.
    if (s->TipoTubo == 5)
        s->TELAIO = 1;
    else if (s->TipoTubo == 6)
        s->TELAIO = 2;
    // With a partner both sections are brought into step: it receives this coil and this page's
    // glycol, and this section takes the partner's coil as its copy.
    if (partner) {
        partner->PortataRec = s->PORT;
        partner->TginRec = s->Tgin;
        partner->UmginRec = s->Umgin;
        partner->BaseRec = s->BASE;
        partner->AltezzaRec = s->ALT;
        partner->RanghiRec = s->Ranghi;
        partner->PassoAletteRec = s->PassoAlette;
        partner->TipoBattRec = s->TipoBatt;
        partner->TipoAlettaRec = s->TipoAletta;
        partner->TipoTuboRec = s->TipoTubo;
        partner->TelaioRec = s->TELAIO;
        partner->TipoGlic = s->TipoGlic;
        partner->PercGlicole = s->PercGlicole;
        s->PortataRec = partner->PORT;
        s->TginRec = partner->Tgin;
        s->UmginRec = partner->Umgin;
        s->BaseRec = partner->BASE;
        s->AltezzaRec = partner->ALT;
        s->RanghiRec = partner->Ranghi;
        s->PassoAletteRec = partner->PassoAlette;
        s->TipoBattRec = partner->TipoBatt;
        s->TipoAlettaRec = partner->TipoAletta;
        s->TipoTuboRec = partner->TipoTubo;
        COffer *u = s->m_pOffer;
        // With outside dimensions the other coil's size comes from the casing at the partner's
        // position, less the allowances, rounded down to 10 mm in width and 5 mm in height.
        if (u && u->FUORITUTTO) {
            s->BaseRec = int((u->GetOuterBaseAt(partner->m_nPosizione) - u->GetPanelThicknessFor(s)) / 10) * 10;
            s->AltezzaRec =
                int((u->GetOuterAltezzaAt(partner->m_nPosizione) - u->GetCoilCasingAllowance(s, partner->m_nPosizione)) /
                    5) * 5;
        }
        if (s->TipoTuboRec == 5)
            partner->TELAIO = 1;
        else if (s->TipoTuboRec == 6)
            partner->TELAIO = 2;
        // Copied only now, because the tube may just have changed the partner's frame.
        s->TelaioRec = partner->TELAIO;
    } else if (s->TipoTuboRec == 5) {
        s->TelaioRec = 1;
    } else if (s->TipoTuboRec == 6) {
        s->TelaioRec = 2;
    }
    DoDataExchange(false);
}

void CBatteriaRecuperoView::reportMakerError(int code)
{
    // A missing library has its own text; other codes are translated by the TPS table. A code
    // without a text stays silent, as does an offer used for testing.
    const QString text = code == qv::kLibraryMissing ? uiText(1140753) : uiText(qv::TpsErrorTextId(code));
    COffer *u = coil() ? coil()->m_pOffer : nullptr;
    if (!(u && u->m_bTestDb) && !text.isEmpty())
        AfxMessageBox(text, MB_OK);
}

// Shared by all pages of this class. OnCalculate compares it before and after hint 1069 to learn
// whether the supply page refused the pair.
int CBatteriaRecuperoView::s_oversizeRefusals = 0;

// Returns true when both coils fit and false when the pair is refused, so callers negate it.
// Either pointer may be null, which stands for a coil without its own section.
bool CBatteriaRecuperoView::refuseOversizePair(CBatteriaRecuperoSect *supply, CBatteriaRecuperoSect *other)
{
    QString why;
    for (CBatteriaRecuperoSect *c : {supply, other}) {
        double freeLength = 0, freeHeight = 0;
        // The first coil that does not fit supplies the reason, with its overall size against the
        // free space; the second is then not checked.
        if (c && why.isEmpty() && !c->FitsItsPlace(freeLength, freeHeight))
            why = uiText(700130) + QLatin1Char('\n') + uiText(98086) +
                  QString::asprintf(" %.0f x %.0f mm > %.0f x %.0f mm", c->LunghezzaTotale, c->AltezzaFuoriTutto,
                                    freeLength, freeHeight);
    }
    if (why.isEmpty())
        return true;
    ++s_oversizeRefusals;
    // The maker's coils do not go into the casing: the pair is no result.
    // Nothing of it stays on the pages, and the price names the section.
    for (CBatteriaRecuperoSect *c : {supply, other}) {
        if (!c)
            continue;
        // Both sections lose the result and get the same notice, whichever coil was too large,
        // since the pair counts only as a whole.
        c->CoppiaCalcolata = false;
        c->m_bEsitoCalcolo = false;
        c->AvvisoPagina = why;
        c->SetModified(true);
    }
    COffer *u = supply ? supply->m_pOffer : nullptr;
    if (!loading() && !(u && u->m_bTestDb))
        AfxMessageBox(why, MB_OK);
    return false;
}

void CBatteriaRecuperoView::OnCalculate()
{
    // Calculates the pair, from the supply section's side whenever a supply section exists. The
    // old result is dropped first, so an early return leaves the section marked as not calculated.
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    s->CoppiaCalcolata = false;
    EnablePartnerControls();
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    // Saves the page and may change the tube. On failure the unit is still recalculated without
    // the pair, except while loading.
    if (!CheckInputs(s->FindPartner())) {
        if (!loading())
            recalcUnit();
        return;
    }
    CBatteriaRecuperoSect *partner = s->FindPartner();
    if (s->TipoRecupero == 2)
        return;
    // Automatic selection always works with geometry 2. The tube and pitch lists must follow, as
    // they still belong to the geometry selected before.
    if (s->TIPOSELEZIONE == 1) {
        s->TipoBatt = 2;
        selectData(Combo(10140), 2);
        FillTubeAndPitchLists(true);
    }
    bool ok = false;
    int code = 0;
    // Runs the maker's calculation with the supply coil first; the other section may be null. DBM
    // has none here and counts as not calculated.
    const auto calculatePair = [&code](CBatteriaRecuperoSect &supply, CBatteriaRecuperoSect *other) {
        switch (supply.COSTRUTTORE) {
        case kTps: return qv::CalculateRunAroundTps(supply, other, code);
        case kHcCoils: return qv::CalculateRunAroundHcCoils(supply, other);
        default: return false;
        }
    };
    if (s->TipoRecupero == 1 && partner) {
        // The supply coil's page calculates the pair: this coil goes into
        // its copy of the other coil first.
        if (loading()) {
            // The supply coil's page calculates the pair (or already has).
            s->CoppiaCalcolata = partner->CoppiaCalcolata;
            s->m_bCalcolata = 1;
            return;
        }
        // Must precede hint 1069: the supply page loads its section on that hint and calculates
        // with the copy stored here.
        copyToPartner(partner);
        s->COSTRUTTORE = partner->COSTRUTTORE;
        // The count before the hint is kept because the call returns nothing. If it has grown, the
        // supply page has already reported the refusal, and a second attempt would show the
        // message twice.
        const int refusalsBefore = s_oversizeRefusals;
        if (m_pDoc)
            m_pDoc->UpdateAllViews(this, 1069);
        // The supply coil's page, when there is one, calculated the pair just
        // now; one that refused it said why: the pair is not tried again.
        const bool refusedThere = s_oversizeRefusals != refusalsBefore;
        // Without the supply coil's page the pair is calculated from here.
        if (refusedThere) {
            ok = false;
        } else if (!partner->CoppiaCalcolata && partner->COSTRUTTORE != kDbm) {
            // The partner holds the supply role, so it goes in first even though the calculation
            // starts on this page.
            ok = calculatePair(*partner, s);
            tellPairFans(s, partner);
        } else {
            ok = partner->CoppiaCalcolata;
        }
        if (!ok && !refusedThere && partner->COSTRUTTORE == kTps)
            reportMakerError(code);
        // The size check runs here only if the supply page has not refused. A pair that was
        // calculated but does not fit counts as failed.
        const bool oversize = refusedThere || (ok && !refuseOversizePair(partner, s));
        if (oversize)
            ok = false;
        if (oversize || (!ok && partner->COSTRUTTORE == kHcCoils))
            s->AvvisoPagina = partner->AvvisoPagina;
        else if (ok && !s->IgnoraVelgasMax && s->Velgas > s->VelgasMax)
            s->AvvisoPagina = uiText(148090).replace(QStringLiteral("(V1)"), FormatTrimmedNumber(s->VelgasMax, 0));
        else
            s->AvvisoPagina.clear();
        // Comes after the notice is set, because this call puts AvvisoPagina on the page.
        DoDataExchange(false);
        ShowResults();
        return;
    }
    // The supply page decides the maker for both sections.
    if (partner)
        partner->COSTRUTTORE = s->COSTRUTTORE;
    switch (s->COSTRUTTORE) {
    case kTps:
    case kHcCoils: ok = calculatePair(*s, partner); break;
    default:
        // DBM calculates no pair: the inputs of both sections are still brought into step and
        // shown, then the user is told.
        Label(10641)->hide();
        Edit(10572)->hide();
        prepareDbmInput(partner);
        AfxMessageBox(uiText(47400), MB_OK);
        ok = false;
        break;
    }
    if (!ok && s->COSTRUTTORE == kTps)
        reportMakerError(code);
    const bool oversize = ok && !refuseOversizePair(s, partner);
    if (oversize)
        ok = false;
    // Air faster than the section's limit is shown in the warning line;
    // HCCOILS keeps the complaint its calculation wrote.
    const bool tooFast = s->Velgas > s->VelgasMax || (!partner && s->VelgasRec > s->VelgasMax);
    if (!s->IgnoraVelgasMax && ok && tooFast)
        s->AvvisoPagina = uiText(148090).replace(QStringLiteral("(V1)"), FormatTrimmedNumber(s->VelgasMax, 0));
    else if (!oversize && (s->COSTRUTTORE != kHcCoils || ok))
        s->AvvisoPagina.clear();
    Label(10174)->setStyleSheet(s->AvvisoPagina.isEmpty() ? QString() : QStringLiteral("font-weight: bold;"));
    DoDataExchange(false);
    ShowResults();
    // The partner's page shows the results on hint 1068. Only a successful pair is announced.
    if (ok && partner && m_pDoc) {
        partner->m_bCalcolata = 1;
        m_pDoc->UpdateAllViews(this, 1068);
    }
    // While loading, the fans and the unit are not recalculated from here, and the document is not
    // marked as modified by merely opening it.
    if (!loading()) {
        tellPairFans(s, partner);
        recalcUnit();
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(true);
    }
}

// Warns when the offer is under Ecodesign, both coils have sections and the pair's efficiency is
// below the minimum. The number in the text is written out as 63, so it has to change together
// with kEcodesignMinimum.
void CBatteriaRecuperoView::ShowEcodesignWarning()
{
    CBatteriaRecuperoSect *s = coil();
    COffer *u = s ? s->m_pOffer : nullptr;
    const bool show = s && u && u->ECODESIGN && s->FindPartner() && s->GetEfficienzaTermica() < kEcodesignMinimum;
    Label(1154)->setText(uiText(131018).replace(QStringLiteral("(V1)"), QStringLiteral("63")));
    Label(1154)->setVisible(show);
}

void CBatteriaRecuperoView::ShowResults()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    // Keeps OnSelChangeSeparator, called at the end, from treating this display as a user's
    // choice.
    m_showing = true;
    // A pair whose coils do not fit their places has no result to show.
    const bool done = s->CoppiaCalcolata && s->PairFits();
    // Without a valid result each figure is blanked, so old numbers do not stand beside new
    // inputs.
    const auto put = [this, done](int id, const char *format, double value) {
        Label(id)->setText(done ? QString::asprintf(format, value) : QString());
    };
    const bool supply = s->TipoRecupero == 0;
    // The own coil is marked H on the supply page and C on the others; the line below gives the
    // other coil the opposite letter.
    Label(10460)->setText(done ? QStringLiteral("%1%2").arg(supply ? QStringLiteral("H: ") : QStringLiteral("C: "),
                                                            s->DescrizioneBatteria)
                               : QString());
    Label(10461)->setText(done && !s->CodiceRec.isEmpty()
                              ? QStringLiteral("%1%2").arg(supply ? QStringLiteral("C: ") : QStringLiteral("H: "), s->CodiceRec)
                              : QString());
    put(11070, "%.2f", s->Velliq);
    put(11090, "%.1f", s->DpLiq);
    put(11080, "%.0f", s->PortataLiq);
    put(10130, "%.2f", RoundToDecimals(s->Tlin, 2));
    put(11120, "%.2f", RoundToDecimals(s->Tlout, 2));
    put(10520, "%.1f", RoundToDecimals(s->Tgout, 2));
    put(11460, "%.1f", RoundToDecimals(s->Umgout, 2));
    put(11100, "%.2f", s->Velgas);
    put(10750, "%.1f", s->DpAir);
    put(10610, "%.1f", s->TgoutRec);
    put(11470, "%.1f", s->UmgoutRec);
    put(11130, "%.2f", s->VelgasRec);
    put(10760, "%.1f", s->DpAirRec);
    // Dividing by 860 gives the kW of the caption: a stored 8600 is shown as 10.00.
    put(10680, "%.2f", s->Potenza / 860.0);
    put(10700, "%.1f", s->Superficie);
    put(10690, "%.1f", RoundToDecimals(s->RappST, 2));
    // The other coil's circuits.
    setEdit(10580, done ? s->NCRIPRESA : 0, 0);
    // The coil's own efficiency is stored as a fraction and the pair's as a percentage, so only
    // the first is multiplied: 0.71 and 68.4 are shown as "71/68".
    const double own = (s->TipoRecupero == 1 ? s->EfficienzaLatoRaffr : s->EfficienzaLatoRisc) * 100.0;
    Label(10681)->setText(done ? QString::asprintf("%.0f/%.0f", own, s->GetEfficienzaTermica()) : QString());
    ShowEcodesignWarning();
    showPrice();
    OnSelChangeSeparator();
    m_showing = false;
}

void CBatteriaRecuperoView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    // Hints are plain numbers shared with the other views of the document. Those not handled here
    // go to the base class, as do all of them when the page has no recovery section.
    CBatteriaRecuperoSect *s = coil();
    if (!s) {
        CBaseGrid::OnUpdate(sender, hint, record);
        return;
    }
    switch (hint) {
    case 4: {
        CBaseGrid::OnUpdate(sender, hint, record);
        ShowEcodesignWarning();
        m_calc->setEnabled(s->TipoRecupero != 2);
        setRowCaptions();
        if (loading()) {
            // Values outside the maker's lists are corrected in the section before the lists are
            // built and the choices selected.
            if (s->COSTRUTTORE == kTps)
                FillTpsLists();
            else if (s->COSTRUTTORE == kHcCoils)
                FillHcCoilsLists();
            FillLists();
            DoDataExchange(false);
            SelectUnitModel();
            UpdateUnitModelSize();
            EnablePartnerControls();
            // The pair's results are not stored: the supply coil's page
            // calculates the pair again from the stored inputs. A unit
            // opened from the archive rates the stored coils, their rows
            // and circuits, not a new choice of them.
            COffer *u = s->m_pOffer;
            if (u && u->RicalcolaBatterie && !u->m_bTemplate) {
                const CBatteriaRecuperoSect *other = s->FindPartner();
                // Stored rows are rated only if both coils have some and the unit is not new. The
                // partner's section gives the other coil's rows when it exists, otherwise the copy
                // in this one.
                s->RateStoredRows = !u->m_bNuovaUnita && s->Ranghi > 0 && (other ? other->Ranghi : s->RanghiRec) > 0;
                OnCalculate();
                // The flag applies to this one calculation; a later one started by the user may
                // choose the rows again.
                s->RateStoredRows = false;
            }
        } else if (!s->CoppiaCalcolata) {
            UpdateUnitModelSize();
            DoDataExchange(false);
        }
        EnablePartnerControls();
        return;
    }
    case 5:
        CBaseGrid::OnUpdate(sender, hint, record);
        if (s->IsTermostatoBatteria()) {
            Check(12273)->show();
        } else {
            Check(12273)->hide();
            s->TERMOSTATO = 0;
        }
        DoDataExchange(false);
        return;
    case 27:
        CBaseGrid::OnUpdate(sender, hint, record);
        return;
    case 32: {
        // The unit's connection side changed: a TPS-IMP pair made for the
        // other side is no longer calculated.
        COffer *u = s->m_pOffer;
        // Side 1 of the unit needs coils made as 1, and side 0 needs coils made as 2. With any
        // other unit value no coil counts as made for the wrong side.
        const auto otherSide = [u](const CBatteriaRecuperoSect *c) {
            return (u->LATOATTACCHI == 1 && c->LatoAttacchiBatteria != 1) ||
                   (u->LATOATTACCHI == 0 && c->LatoAttacchiBatteria != 2);
        };
        if (u && s->COSTRUTTORE == kTps) {
            if (otherSide(s))
                s->CoppiaCalcolata = false;
            if (CBatteriaRecuperoSect *partner = s->FindPartner(); partner && otherSide(partner))
                partner->CoppiaCalcolata = false;
        }
        CBaseGrid::OnUpdate(sender, hint, record);
        return;
    }
    case 1132:
        // A candidate of the advanced options became the pair.
        selectAppliedThickness();
        DoDataExchange(false);
        ShowResults();
        return;
    case 1068:
        // The supply coil's page calculated the pair: the exhaust page shows it.
        if (s->TipoRecupero == 1) {
            DoDataExchange(false);
            ShowResults();
        }
        return;
    case 1069:
        // The exhaust coil's page asks the supply coil's page to calculate.
        if (s->TipoRecupero == 0 && sender != this) {
            m_partial = true;
            // The exhaust page has just written its coil into this section. The page must show
            // those values first, because OnCalculate saves the page and would otherwise put the
            // old ones back.
            DoDataExchange(false);
            m_partial = false;
            OnCalculate();
        }
        return;
    case 1127:
        if (const auto *h = dynamic_cast<const CBattRecHint *>(record)) {
            s->DIMFT = h->fuoritutto;
            // The fields are enabled first, since locking for outside dimensions may have been in
            // force; the other coil's sizes are opened only when no partner's page edits them.
            for (int id : {10810, 12660})
                Edit(id)->setEnabled(true);
            const bool other = !s->FindPartner() || s->TipoRecupero == 2;
            for (int id : {10290, 10300})
                Edit(id)->setEnabled(other);
            DoDataExchange(false);
        }
        return;
    case 1229:
        if (const auto *h = dynamic_cast<const CBattRecHint *>(record)) {
            // Reacts only to a hint meant for this position and sent by another page. It sends no
            // hint of its own, so the two pages do not answer each other endlessly.
            if (h->position == s->m_nPosizione && s->TipoRecupero != 2 && sender != this) {
                // The sender's own row is this page's other row, and the reverse.
                const bool own = h->ownRow == 0;
                selectData(Combo(own ? 10140 : 10180), h->geometry);
                // Stores the geometry just selected, then refills the pitch, tube and fin lists of
                // that row to match it.
                DoDataExchange(true);
                FillTubeAndPitchLists(own);
            }
        }
        return;
    default: CBaseGrid::OnUpdate(sender, hint, record); return;
    }
}

// Brings the frame, tube and fin lists into line with a candidate applied to the section.
// SelectThickness gets the packed items of both lists with the section's thicknesses and returns
// list positions; when it reports false, tube and fin stay as they are.
void CBatteriaRecuperoView::selectAppliedThickness()
{
    CBatteriaRecuperoSect *s = coil();
    if (!s)
        return;
    QComboBox *frame = Combo(10191), *tube = Combo(10160), *fin = Combo(10270);
    {
        const QSignalBlocker b(frame);
        if (s->TELAIO >= 0 && s->TELAIO < frame->count())
            frame->setCurrentIndex(s->TELAIO);
    }
    QList<int> tubes, fins;
    for (int i = 0; i < tube->count(); ++i)
        tubes.append(tube->itemData(i).toInt());
    for (int i = 0; i < fin->count(); ++i)
        fins.append(fin->itemData(i).toInt());
    int tubeSel = tube->currentIndex(), finSel = fin->currentIndex();
    if (!s->SelectThickness(s->COSTRUTTORE, tubes, tubeSel, fins, finSel, s->SpessoreTubo, s->SpessoreAletta))
        return;
    const QSignalBlocker b1(tube), b2(fin);
    // The returned positions are checked against the lists before use, and the packed item is
    // stored with the selection so that both name the same tube.
    if (tubeSel >= 0 && tubeSel < tube->count()) {
        tube->setCurrentIndex(tubeSel);
        s->DatoTubo = tube->currentData().toInt();
    }
    if (finSel >= 0 && finSel < fin->count()) {
        fin->setCurrentIndex(finSel);
        s->DatoAletta = fin->currentData().toInt();
    }
}

void CBatteriaRecuperoView::keyPressEvent(QKeyEvent *event)
{
    // Both Enter keys move to the next field, as Tab does, and the event is accepted so that it
    // goes no further.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    CBaseGrid::keyPressEvent(event);
}
