#include "sections/coils/ui/BatteriaBaseView.h"

#include "makers/coil/CoilEngine.h"
#include "sections/coils/CoilCheck.h"

#include <QShowEvent>

#include "app/MainFrame.h"
#include "app/TabView.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/MasterRows.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerLibrary.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

int CBatteriaBaseView::s_codiceAvvisoBatteria = 0;

namespace {

QString uiText(int id)
{
    return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
}

// A translated text without its accelerator part ("C&alcolo\tF3" -> "C&alcolo").
QString buttonText(int id)
{
    QString t = uiText(id);
    const int tab = t.indexOf(QLatin1Char('\t'));
    return tab >= 0 ? t.left(tab) : t;
}

QString fmt(const char *format, double value) { return QString::asprintf(format, value); }

// DBM catalogue items: text id, kind, wall thickness in mm.
struct Item {
    int text;
    int kind;
    double thickness;
};
int itemNumber(const Item &i) { return i.kind * 65536 + int(std::lround(i.thickness * 1000.0)); }

// The tube, fin and fin-pitch lists of a geometry before a maker's own
// lists (dbm: the DBM coils' lists).
struct CatalogueLists {
    std::vector<Item> tubes, fins;
    std::vector<const char *> pitches;
};
CatalogueLists catalogueLists(int g, bool dbm)
{
    CatalogueLists l;
    auto add = [](std::vector<Item> &to, std::initializer_list<Item> items) { to.insert(to.end(), items); };
    if (g == 2) {
        add(l.tubes, {Item{47660, 1, 0.35}, Item{47661, 1, 0.40}, Item{47662, 1, 0.60}});
        if (dbm)
            add(l.tubes, {Item{47666, 5, 0.35}, Item{47667, 5, 0.40}, Item{47668, 5, 0.60}});
    } else {
        add(l.tubes, {Item{47220, 1, 0.40}, Item{47225, 1, 0.75}, Item{47226, 1, 1.00}});
        if (g != 13) {
            add(l.tubes, {Item{47210, 2, 1.50}, Item{47227, 3, 1.00}});
            if (dbm)
                add(l.tubes, {Item{47228, 4, 1.00}, Item{47231, 5, 0.40}, Item{47232, 5, 0.75}});
        }
    }
    if (dbm) {
        const std::array<Item, 8> all = {Item{47170, 1, 0.11},  Item{47180, 2, 0.11},  Item{47190, 3, 0.10},
                                         Item{47200, 4, 0.10},  Item{167360, 1, 0.20}, Item{167370, 2, 0.25},
                                         Item{167380, 3, 0.20}, Item{167390, 4, 0.20}};
        for (size_t k = 0; k < all.size(); ++k) {
            if (g == 1 && k >= 5)
                break;
            if (g == 2 && all[k].text == 167370)
                continue;
            l.fins.push_back(all[k]);
        }
        l.pitches = {"2.0 mm", "2.1 mm", "2.5 mm", "3.0 mm", "4.0 mm", "5.0 mm"};
        if (g == 94)
            l.pitches.insert(l.pitches.end(), {"6.0 mm", "7.0 mm"});
        else if (g == 1)
            l.pitches.insert(l.pitches.end(), {"6.0 mm", "8.0 mm", "10.0 mm"});
    } else {
        add(l.fins, {Item{47170, 1, 0.12}, Item{47180, 2, 0.12}, Item{47190, 3, 0.12}, Item{47200, 4, 0.12},
                     Item{167360, 1, 0.20}, Item{167370, 2, 0.20}, Item{167380, 3, 0.20}, Item{167390, 4, 0.20}});
        l.pitches = {"2.1 mm", "2.5 mm", "3.2 mm"};
    }
    return l;
}

} // namespace

// The results a calculation replaces; put back when a calculation does not
// reach a result.
struct CBatteriaBaseView::SavedResult {
    qint16 Ranghi, NCircuiti, Spessore;
    double DpAir, Tgout, UMGIN1, Umgout, PortataLiq, DpLiq, Potenza, Condensa, RappST, TLOUT1, PrezzoBatteria;
    double PORTATALIQKG, Velliq, Superficie, PesoBatteria, QuotaD, QuotaDIniziale, QuotaDMax, ValoreScalato;
    double AltBatteria, BaseBatteria, LunghezzaTotale, AltezzaFuoriTutto, AltAlettata, BaseAlettata, ValoreAusiliario;
    double Velgas, ProfonditaPacco, QuotaAltezzaPacco, SpessoreTelaio, SpessoreAletta, SpessoreTubo, DpAirSecco;
    double OffsetAttacco1, OffsetAttacco2, DpSeparatore;
    QString DescrizioneBatteria, Collin, Collout;
    bool m_bEsitoCalcolo;

    // The result members the page keeps aside and puts back, in one list.
#define QV_COIL_RESULT(X) \
        X(Ranghi) X(NCircuiti) X(Spessore) X(DpAir) X(Tgout) X(UMGIN1) \
        X(Umgout) X(PortataLiq) X(DpLiq) X(Potenza) X(Condensa) X(RappST) \
        X(TLOUT1) X(PrezzoBatteria) X(PORTATALIQKG) X(Velliq) X(Superficie) \
        X(PesoBatteria) X(QuotaD) X(QuotaDIniziale) X(QuotaDMax) X(ValoreScalato) \
        X(AltBatteria) X(BaseBatteria) X(LunghezzaTotale) X(AltezzaFuoriTutto) \
        X(AltAlettata) X(BaseAlettata) X(ValoreAusiliario) X(Velgas) X(ProfonditaPacco) \
        X(QuotaAltezzaPacco) X(SpessoreTelaio) X(SpessoreAletta) X(SpessoreTubo) \
        X(DpAirSecco) X(OffsetAttacco1) X(OffsetAttacco2) X(DpSeparatore) \
        X(DescrizioneBatteria) X(Collin) X(Collout) X(m_bEsitoCalcolo)

    void take(const CBatteriaSect &s)
    {
#define QV_COPY(m) m = s.m;
        QV_COIL_RESULT(QV_COPY)
#undef QV_COPY
    }
    void give(CBatteriaSect &s) const
    {
#define QV_COPY(m) s.m = m;
        QV_COIL_RESULT(QV_COPY)
#undef QV_COPY
    }
#undef QV_COIL_RESULT
};

CBatteriaBaseView::CBatteriaBaseView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : QWidget(parent), CCoilPageControls(this), m_pDoc(doc)
{
    m_pSezione = section;
    // The page follows the document's hints itself (the unit changed, its
    // design conditions, its treatment).
    if (m_pDoc)
        m_pDoc->AddView(this);
    auto *outer = new QVBoxLayout(this);
    CreateLabels(this);
    if (m_pTitle)
        outer->addWidget(m_pTitle);
    // The page's two note lines keep their room whether they say something or
    // not, so a note that comes or goes never moves the fields below them:
    // one line for the coil's state, three for the notes of the last
    // calculation (a longer note scrolls within them).
    if (m_pLabel2) {
        m_pLabel2->setFixedHeight(m_pLabel2->fontMetrics().lineSpacing() + 2);
        outer->addWidget(m_pLabel2);
    }
    if (m_pLabel3)
        outer->addWidget(reservedNoteRoom(m_pLabel3, 3, this));
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);

    // Every numeric edit of the page is an input of the coil.
    auto edit = [this](int id, double lo, double hi) {
        QLineEdit *e = makeEdit(id, lo, hi);
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_loading)
                OnInputChanged();
        });
        return e;
    };

    // Maker, dimensions and construction (column 0-2).
    int r = 0;
    grid->addWidget(makeCombo(1238), r++, 0, 1, 3);
    grid->addWidget(makeLabel(1263), r, 0);
    // The face is kept in whole millimetres of a 16-bit field: a width or
    // height beyond it is refused with its range, never wrapped round.
    grid->addWidget(edit(1081, 0, 32767), r, 1);
    // The computed width and height, shown instead of 1081/1266 when the
    // overall dimensions are given (never typed into).
    grid->addWidget(edit(1082, 0, 32767), r, 1);
    grid->addWidget(makeLabel(1267, QStringLiteral("mm")), r++, 2);
    grid->addWidget(makeLabel(1264), r, 0);
    grid->addWidget(edit(1266, 0, 32767), r, 1);
    grid->addWidget(edit(1269, 0, 32767), r, 1);
    grid->addWidget(makeLabel(1268, QStringLiteral("mm")), r++, 2);
    for (int id : {1082, 1269}) {
        Edit(id)->hide();
        Edit(id)->setEnabled(false);
    }
    grid->addWidget(makeLabel(1265), r, 0);
    // The air flow: a number of the unit's air-flow unit, at most half a
    // million cubic metres an hour once converted.
    grid->addWidget(edit(1468, 1, 500000), r, 1);
    disconnect(Edit(1468), &QLineEdit::textEdited, this, nullptr);
    connect(Edit(1468), &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            OnAirFlowEdited();
    });
    grid->addWidget(makeLabel(1508), r++, 2);
    grid->addWidget(makeLabel(1023), r, 0);
    grid->addWidget(makeCombo(1014), r++, 1, 1, 2);
    grid->addWidget(makeLabel(1025), r, 0);
    grid->addWidget(makeCombo(1016), r++, 1, 1, 2);
    grid->addWidget(makeLabel(1026), r, 0);
    grid->addWidget(makeCombo(1027), r++, 1, 1, 2);
    grid->addWidget(makeLabel(1024), r, 0);
    grid->addWidget(makeCombo(1015), r++, 1, 1, 2);
    grid->addWidget(makeLabel(1488), r, 0);
    grid->addWidget(makeCombo(10191), r++, 1, 1, 2);
    grid->addWidget(makeLabel(1595), r, 0);
    grid->addWidget(makeCombo(1199), r++, 1, 1, 2);
    grid->addWidget(makeCheck(1465), r++, 0, 1, 3);
    grid->addWidget(makeCheck(1563), r++, 0, 1, 3);
    grid->addWidget(makeCheck(1466), r++, 0, 1, 3);
    grid->addWidget(makeCheck(1467), r++, 0, 1, 3);
    grid->addWidget(makeCheck(1666), r++, 0, 1, 3);
    for (int id : {1466, 1467, 1666})
        Control(id)->hide();
    makeCombo(1020)->hide();
    makeCombo(1162)->hide();
    makeCombo(1163)->hide();

    // Air side (columns 3-5).
    r = 0;
    grid->addWidget(makeLabel(1028), r++, 3);
    grid->addWidget(makeLabel(1030), r, 3);
    grid->addWidget(edit(1009, -40, 80), r, 4);
    grid->addWidget(makeLabel(1151, QStringLiteral("°C")), r++, 5);
    grid->addWidget(makeCombo(1031), r, 3);
    grid->addWidget(edit(1011, 0, 100), r++, 4);
    // An inlet typed by the user is rated as typed.
    for (int id : {1009, 1011})
        connect(Edit(id), &QLineEdit::textEdited, this, [this] {
            if (!m_loading)
                if (CBatteriaSect *c = coil())
                    c->m_bIngressoDato = true;
        });
    grid->addWidget(makeCombo(1029), r, 3);
    grid->addWidget(edit(1010, -50, 10000000), r++, 4);
    grid->addWidget(makeLabel(1033), r, 3);
    grid->addWidget(edit(1019, 0, 100), r++, 4);
    grid->addWidget(makeCombo(1161), r++, 3, 1, 3);
    grid->addWidget(makeLabel(1202), r, 3);
    grid->addWidget(makeLabel(1110), r++, 4);
    grid->addWidget(makeLabel(1179), r, 3);
    grid->addWidget(makeLabel(1111), r++, 4);
    grid->addWidget(makeLabel(1180), r, 3);
    grid->addWidget(makeLabel(1075), r, 4);
    grid->addWidget(makeLabel(1566), r++, 5);
    // The cooling coil's second (dry) drop on a line of its own.
    grid->addWidget(makeLabel(1076), r++, 3, 1, 2);
    // The drop the fan counts for the coil, as the printout gives it.
    grid->addWidget(makeLabel(1077, uiText(97168)), r, 3);
    grid->addWidget(makeLabel(1078), r++, 4);
    grid->addWidget(makeLabel(1206), r, 3);
    grid->addWidget(makeLabel(1052), r, 4);
    grid->addWidget(makeLabel(1146), r++, 5);

    // Liquid side (columns 6-8).
    r = 0;
    grid->addWidget(makeLabel(1035), r++, 6);
    grid->addWidget(makeCombo(1047), r, 6);
    grid->addWidget(makeCombo(1048), r++, 7);
    grid->addWidget(makeLabel(1143, QStringLiteral("%")), r, 6);
    grid->addWidget(edit(1017, 0, 60), r++, 7);
    grid->addWidget(makeLabel(1036), r, 6);
    grid->addWidget(edit(1012, -30, 300), r++, 7);
    grid->addWidget(makeCombo(1018), r, 6);
    grid->addWidget(edit(1013, -30, 300), r++, 7);
    grid->addWidget(makeCombo(1044), r, 6);
    grid->addWidget(edit(1032, 0, 1000), r++, 7);
    grid->addWidget(makeLabel(1037), r, 6);
    grid->addWidget(makeCombo(1021), r++, 7);
    makeLabel(1037)->hide();
    Combo(1021)->hide();
    grid->addWidget(makeLabel(1208), r, 6);
    grid->addWidget(makeLabel(1112), r++, 7);
    // The liquid's flow, velocity and pressure drop, each after its name.
    const auto caption = [this](int id, const char *fallback) {
        const QString t = uiText(id);
        return makeLabel(id, t.trimmed().isEmpty() || t.startsWith(QLatin1Char('#')) ? QString::fromUtf8(fallback) : t);
    };
    grid->addWidget(caption(3498006, "Portata liquido"), r, 6);
    grid->addWidget(makeLabel(1108), r, 7);
    grid->addWidget(makeLabel(1614, QStringLiteral("dm³/h")), r++, 8);
    grid->addWidget(caption(3498007, "Velocità liquido m/s"), r, 6);
    grid->addWidget(makeLabel(1107), r++, 7);
    grid->addWidget(caption(3498008, "Perdita di carico liquido kPa"), r, 6);
    grid->addWidget(makeLabel(1109), r++, 7);

    // Results of the chosen coil.
    r = 16;
    grid->addWidget(makeLabel(1046), r++, 0, 1, 6);
    // The chosen coil's figures under their names.
    grid->addWidget(caption(47230, "Potenza kcal/h"), r, 0);
    grid->addWidget(caption(3498002, "Potenza kW"), r, 1);
    grid->addWidget(caption(3498003, "Rapporto S/T"), r, 2);
    grid->addWidget(caption(3498004, "N. batterie"), r, 3);
    grid->addWidget(caption(3498005, "Superficie"), r++, 4);
    grid->addWidget(makeLabel(1067), r, 0);
    grid->addWidget(makeLabel(1068), r, 1);
    grid->addWidget(makeLabel(1069), r, 2);
    grid->addWidget(makeLabel(1147), r, 3);
    grid->addWidget(makeLabel(1070), r, 4);
    grid->addWidget(makeLabel(1148, QStringLiteral("m²")), r++, 5);
    grid->addWidget(makeLabel(1207), r, 0, 1, 3);
    grid->addWidget(makeLabel(1684), r++, 3, 1, 3);
    grid->addWidget(makeLabel(1097), r++, 0, 1, 3);
    reserveResultRoom();
    auto *calc = new QPushButton(this);
    calc->setObjectName(QStringLiteral("c1045"));
    calc->setEnabled(false);
    m_ctl.insert(1045, calc);
    grid->addWidget(calc, r, 6, 1, 2);
    connect(calc, &QPushButton::clicked, this, &CBatteriaBaseView::OnCalculate);
    auto *treatments = new QPushButton(QStringLiteral("&C° / %"), this);
    treatments->setObjectName(QStringLiteral("c1050"));
    m_ctl.insert(1050, treatments);
    grid->addWidget(treatments, r, 8);
    connect(treatments, &QPushButton::clicked, this, &CBatteriaBaseView::OnInletFromTreatments);
    auto *test = new QPushButton(QStringLiteral("TEST HIDRIA"), this);
    test->setObjectName(QStringLiteral("c1610"));
    test->hide();
    m_ctl.insert(1610, test);
    connect(test, &QPushButton::clicked, this, &CBatteriaBaseView::OnRandomTest);

    for (int id : {1031, 1047, 1048, 10191, 1199, 1018})
        connect(Combo(id), &QComboBox::activated, this, [this] {
            if (!m_loading)
                OnInputChanged();
        });
    for (int id : {1015, 1016, 1027})
        connect(Combo(id), &QComboBox::activated, this, [this] {
            if (!m_loading)
                OnFinChanged();
        });
    connect(Combo(1020), &QComboBox::activated, this, [this] {
        if (CBatteriaSect *s = coil(); s && !m_loading)
            s->TIPOSELEZIONE = Combo(1020)->currentData().toInt();
    });
    connect(Combo(1161), &QComboBox::activated, this, [this] {
        if (!m_loading)
            OnSeparatorChanged();
    });
    connect(Combo(1163), &QComboBox::activated, this, [this] {
        CBatteriaSect *s = coil();
        if (!s || m_loading)
            return;
        if (COffer *u = unit())
            u->ResetPrice();
        recalcUnit();
        if (m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    });
    const auto onClick = [this](int id, void (CBatteriaBaseView::*handler)()) {
        connect(qobject_cast<QCheckBox *>(Control(id)), &QCheckBox::clicked, this, [this, handler] {
            if (!m_loading)
                (this->*handler)();
        });
    };
    onClick(1465, &CBatteriaBaseView::OnPrepareOnly);
    onClick(1466, &CBatteriaBaseView::OnOverallDimensions);
    onClick(1467, &CBatteriaBaseView::OnThermostat);
    onClick(1666, &CBatteriaBaseView::OnBestCoil);
    connect(qobject_cast<QCheckBox *>(Control(1563)), &QCheckBox::clicked, this, [this] {
        if (!m_loading)
            DoDataExchange(true);
    });
    connect(Combo(1029), &QComboBox::activated, this, [this] {
        if (!m_loading)
            OnSelchangeAirMode();
    });
    connect(Combo(1044), &QComboBox::activated, this, [this] {
        if (!m_loading)
            OnSelchangeCircuitMode();
    });
    connect(Combo(1014), &QComboBox::activated, this, [this] {
        if (!m_loading)
            OnGeometryChanged();
    });
    connect(Combo(1238), &QComboBox::activated, this, [this] {
        if (!m_loading)
            OnMakerChanged();
    });
    connect(Combo(1021), &QComboBox::activated, this, [this] {
        if (CBatteriaSect *s = coil(); s && !m_loading) {
            s->DIMCOLL = Combo(1021)->currentIndex() + 1;
            OnInputChanged();
        }
    });
    // The caption label of the makers' notes and refusals.
    if (m_pLabel3) {
        m_pLabel3->setWordWrap(true);
        m_ctl.insert(1152, m_pLabel3);
    }
}

CBatteriaBaseView::~CBatteriaBaseView()
{
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

CBatteriaSect *CBatteriaBaseView::coil() const { return dynamic_cast<CBatteriaSect *>(m_pSezione); }
COffer *CBatteriaBaseView::unit() const { return m_pSezione ? m_pSezione->m_pOffer : nullptr; }

void CBatteriaBaseView::message(const QString &text)
{
    if (!m_bQuiet)
        AfxMessageBox(text, MB_OK);
}

void CBatteriaBaseView::recalcUnit()
{
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

QString CBatteriaBaseView::flowUnitLabel() const
{
    const COffer *u = unit();
    const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
    double ignored = 0.0;
    if (u && common.isOpen()) {
        const QString label = qv::ConvertUnits(common, -1, u->UMPORTATA, 1.0, &ignored, nullptr);
        if (!label.isEmpty())
            return label;
    }
    return QStringLiteral("m³/h");
}

namespace {
// A flow (m³/h) in the unit's air-flow unit.
double shownFlow(const COffer *u, double port)
{
    const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
    double shown = port;
    // A unit without a known air-flow unit shows m³/h.
    if (u && common.isOpen() && !qv::ConvertUnits(common, -1, u->UMPORTATA, port, &shown, nullptr).isEmpty() &&
        std::isfinite(shown))
        return shown;
    return port;
}
} // namespace

double CBatteriaBaseView::flowShown(double port) const
{
    return shownFlow(unit(), port);
}

double CBatteriaBaseView::flowToBase(double shown) const
{
    const COffer *u = unit();
    const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
    double port = shown;
    if (u && common.isOpen() && !qv::ConvertUnits(common, u->UMPORTATA, -1, shown, &port, nullptr).isEmpty() &&
        std::isfinite(port))
        return port;
    return shown;
}

bool CBatteriaBaseView::typeLimits(double &tmin, double &tmax) const
{
    return m_pSezione && SectionTypeLimits(m_pSezione->m_nTipo, tmin, tmax);
}

void CBatteriaBaseView::OnInitialUpdate()
{
    for (int id : {1023, 1035, 1028}) {
        QFont f = Label(id)->font();
        f.setBold(true);
        Label(id)->setFont(f);
    }
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setWeight(QFont::Black);
    CalcButton()->setFont(bold);
    CalcButton()->setText(buttonText(47090));
    InitControls();
    DoDataExchange(false);
    UpdateTitle(0, false);
}

void CBatteriaBaseView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The unit-changed hint is also sent when the page is shown: it refreshes
    // the page from the unit and enables Calculate.
    if (!event->spontaneous())
        OnUpdate(nullptr, 4, nullptr);
}

void CBatteriaBaseView::InitControls()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    const bool was = m_loading;
    m_loading = true;
    FillMakerList();
    const int maker = s->COSTRUTTORE;
    // The makers of the coil makers' library fill their own geometries.
    const bool library = maker >= 2 && maker <= 9;
    Combo(1199)->hide();
    Label(1595)->hide();
    if (!library) {
        QComboBox *geometry = Combo(1014);
        geometry->clear();
        geometry->addItem(QStringLiteral("P60"), 1);
        geometry->addItem(QStringLiteral("P3012"), 2);
        geometry->addItem(QStringLiteral("P40"), 94);
        geometry->addItem(QStringLiteral("PRADEL"), 202);
        if (s->TipoBatt != 1 && s->TipoBatt != 2 && s->TipoBatt != 94 && s->TipoBatt != 202)
            s->TipoBatt = 1;
        selectData(1014, s->TipoBatt);
        Combo(1199)->show();
        Label(1595)->show();
    }

    auto fill = [this](int id, std::initializer_list<std::pair<int, int>> items) {
        Combo(id)->clear();
        for (const auto &i : items)
            addItem(id, i.first, i.second);
    };
    fill(1020, {{47710, 0}, {47720, 1}});
    selectData(1020, 0);
    fill(1044, {{47270, 0}, {47280, 1}});
    fill(1029, {{47230, 0}, {47240, 1}, {47250, 2}, {47260, 3}});
    Combo(1029)->setCurrentIndex(3);
    fill(1048, {{47300, 0}, {47310, 1}, {47320, 2}, {47330, 3}});
    selectData(1048, int(GetOptionValue(QStringLiteral("BATTERIA_TIPOGLICOLE_DEF"))));
    fill(10191, {{47221, 0}, {47222, 1}, {47223, 2}, {47224, 3}});
    Combo(10191)->setCurrentIndex(0);
    FillCatalogueLists();
    fill(1031, {{47130, 0}, {47150, 1}, {47160, 2}});
    fill(1018, {{18050, 0}, {18060, 1}, {18070, 2}, {18080, 3}, {18090, 4}});
    fill(1199, {{168150, 0}, {168160, 1}, {168170, 2}});
    const double mode = GetOptionValue(QStringLiteral("MODALITADBM"));
    COffer *u = unit();
    if (s->MODOCALCOLO != mode && !(u && u->CaricamentoSezioni))
        s->MODOCALCOLO = qint16(mode);
    Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
    fill(1047, {{47340, 1}});
    selectData(1047, 1);

    const std::pair<int, int> texts[] = {
        {1263, 103440}, {1264, 103445}, {1265, 14590}, {1023, 47000}, {1025, 47020}, {1026, 47030},
        {1024, 47010}, {1488, 47021}, {1595, 168140}, {1028, 47075}, {1030, 47080}, {1033, 47130},
        {1202, 47740}, {1179, 47750}, {1180, 47760}, {1035, 47040}, {1036, 47050}, {1206, 47770},
        {1208, 47780}, {1077, 97168}};
    for (const auto &t : texts)
        Label(t.first)->setText(uiText(t.second));
    qobject_cast<QCheckBox *>(Control(1465))->setText(uiText(105810));
    qobject_cast<QCheckBox *>(Control(1563))->setText(uiText(65530));
    qobject_cast<QCheckBox *>(Control(1466))->setText(uiText(47805));
    qobject_cast<QCheckBox *>(Control(1467))->setText(uiText(47806));
    qobject_cast<QCheckBox *>(Control(1666))->setText(QStringLiteral("Best coil (Cu-Al)"));
    fill(1162, {{18030, 0}, {18040, 1}});
    Combo(1162)->setCurrentIndex(0);
    FillSeparatorList();
    Label(1508)->setText(flowUnitLabel());
    Edit(1019)->setEnabled(false);
    // The automatic coil choice (DBM only), the overall dimensions, the
    // antifreeze thermostat, the width/height/flow edits.
    Control(1666)->setVisible(GetOptionValue(QStringLiteral("AUTOCOIL")) == 1 && maker == 1);
    {
        const bool overall = GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1;
        Control(1466)->setVisible(overall);
        Control(1466)->setEnabled(overall && unit() && unit()->FUORITUTTO == 0);
        if (s->IsNotRoenEst() && GetOptionValue(QStringLiteral("SHOWOVERALLCOILFLAG")) == 1)
            Control(1466)->setEnabled(true);
        Control(1467)->setVisible(s->IsTermostatoBatteria());
        const bool sizes = GetOptionValue(QStringLiteral("MODDIMMAC")) == 1;
        for (int id : {1081, 1263, 1266, 1264, 1468, 1265, 1267, 1268, 1508})
            Control(id)->setVisible(sizes);
        Control(1082)->hide();
        Control(1269)->hide();
        ShowDimensionEdits();
    }
    // The maker's own lists.
    switch (maker) {
    case 5: SetupMakerHidria(); break;
    case 6: SetupMakerTpsImp(); break;
    case 7: SetupMakerFaco(); break;
    case 9: SetupMakerHcCoils(); break;
    case 2: SetupMaker3S(); break;
    case 3: SetupMakerIntersam(); break;
    case 4: SetupMakerRoenEst(); break;
    case 8: SetupMakerKfl(); break;
    default: break;
    }
    UpdateConnectionCombo();
    m_loading = was;
}

void CBatteriaBaseView::FillCatalogueLists()
{
    CBatteriaSect *s = coil();
    QComboBox *tubes = Combo(1016), *fins = Combo(1027), *pitch = Combo(1015);
    const QString tubeText = tubes->currentText(), finText = fins->currentText(), pitchText = pitch->currentText();
    tubes->clear();
    fins->clear();
    pitch->clear();
    const int g = Combo(1014)->currentData().toInt();
    const bool dbm = !s || s->COSTRUTTORE == 1 || s->COSTRUTTORE <= 0;
    const CatalogueLists lists = catalogueLists(g, dbm);
    for (const Item &i : lists.tubes)
        tubes->addItem(uiText(i.text), itemNumber(i));
    for (const Item &i : lists.fins)
        fins->addItem(uiText(i.text), itemNumber(i));
    for (const char *p : lists.pitches)
        pitch->addItem(QString::fromLatin1(p));
    switch (s ? s->COSTRUTTORE : 1) {
    case 5: FillListsHidria(); break;
    case 6: FillListsTpsImp(); break;
    case 7: FillListsFaco(); break;
    case 9: FillListsHcCoils(); break;
    case 2: FillLists3S(); break;
    case 8: FillListsKfl(); break;
    default: break;
    }
    auto reselect = [](QComboBox *c, const QString &text, int fallback) {
        const int i = text.isEmpty() ? -1 : c->findText(text);
        c->setCurrentIndex(i >= 0 ? i : std::min(fallback, c->count() - 1));
    };
    reselect(tubes, tubeText, 0);
    reselect(fins, finText, 0);
    reselect(pitch, pitchText, 1);
}

void CBatteriaBaseView::UpdateData(bool save)
{
    const COffer *u = unit();
    if (!save && u && u->CaricamentoSezioni)
        InitControls();
    DoDataExchange(save);
}

void CBatteriaBaseView::DoDataExchange(bool save)
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    auto *predisp = qobject_cast<QCheckBox *>(Control(1465));
    auto *noEurovent = qobject_cast<QCheckBox *>(Control(1563));
    COffer *u = unit();
    if (save) {
        m_badField = 0;
        s->PREDISP = predisp->isChecked() ? 1 : 0;
        s->m_nNoEurovent = noEurovent->isChecked() ? 1 : 0;
        readNumber(1009, s->Tgin);
        readNumber(1012, s->Tlin);
        readNumber(1013, s->Tlout);
        readNumber(1010, s->ValoreSelezione);
        readNumber(1011, s->Umgin);
        readNumber(1017, s->PercGlicole);
        readNumber(1032, s->CIRCUITIDPMAX);
        readNumber(1019, s->Umgout);
        if (s->m_bCalcolata) {
            double v = 0;
            // The face the user typed; a face the page shows from before the
            // unit's size changed is no input (the section holds the new one).
            if (Edit(1081)->isModified() && readNumber(1081, v))
                s->BASE = qint16(v);
            if (Edit(1266)->isModified() && readNumber(1266, v))
                s->ALT = qint16(v);
            // The flow shown is always the section's own, converted; a flow
            // typed that was refused is named when the controls are saved.
            const QString typed = Edit(1468)->text().trimmed();
            if (!typed.isEmpty() && !typed.endsWith(QLatin1Char('.')))
                readNumber(1468, v);
            s->PortataUM = flowShown(s->PORT);
        }
        if (GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1)
            s->DIMFT = qobject_cast<QCheckBox *>(Control(1466))->isChecked() ? 1 : 0;
        s->TERMOSTATO = qobject_cast<QCheckBox *>(Control(1467))->isChecked() ? 1 : 0;
        s->AUTOCOIL = qobject_cast<QCheckBox *>(Control(1666))->isChecked() ? 1 : 0;
        {
            // The droplet separator with the columns the section keeps.
            QComboBox *sep = Combo(1161);
            const int id = sep->currentData().isValid() ? sep->currentData().toInt() : -1;
            if (id <= 0) {
                s->Separatore = 0;
                s->DescrizioneSeparatore.clear();
            } else {
                s->Separatore = id;
                s->DescrizioneSeparatore = sep->currentText();
                const QList<QVariant> columns = sep->currentData(Qt::UserRole + 1).toList();
                if (columns.size() > 2) {
                    s->CodiceDpSeparatore = columns.at(0).toInt();
                    s->TestoSeparatore = columns.at(1).toInt();
                    s->IngombroSeparatore = columns.at(2).toDouble();
                }
            }
        }
        s->TipoUmgin = qint16(Combo(1031)->currentIndex() + 1);
        s->TipoBatt = qint16(Combo(1014)->currentData().isValid() ? Combo(1014)->currentData().toInt() : -1);
        s->PassoAlette = Combo(1015)->currentText().section(QLatin1Char(' '), 0, 0).toDouble();
        s->TipoTubo = qint16(Combo(1016)->currentIndex() + 1);
        s->DatoTubo = Combo(1016)->currentData().isValid() ? Combo(1016)->currentData().toInt() : -1;
        s->TipoAletta = qint16(Combo(1027)->currentIndex());
        s->TipoPotenza = qint16(Combo(1029)->currentData().isValid() ? Combo(1029)->currentData().toInt() : -1);
        s->TipoGlic = qint16(Combo(1048)->currentData().isValid() ? Combo(1048)->currentData().toInt() : -1);
        s->TipoLiq = qint16(Combo(1047)->currentData().isValid() ? Combo(1047)->currentData().toInt() : -1);
        s->TipoCircuiti = qint16(Combo(1044)->currentIndex());
        s->DatoAletta = Combo(1027)->currentData().isValid() ? Combo(1027)->currentData().toInt() : -1;
        if (s->TipoCalcolo != 2) {
            s->Separatore = 0;
            s->DescrizioneSeparatore.clear();
        }
        s->TipoPortLiq = qint16(Combo(1018)->currentIndex());
        s->TIPOSELEZIONE = Combo(1020)->currentData().isValid() ? Combo(1020)->currentData().toInt() : -1;
        s->TELAIO = Combo(10191)->currentIndex();
        s->COSTRUTTORE = Combo(1238)->currentData().isValid() ? Combo(1238)->currentData().toInt() : -1;
        s->MODOCALCOLO = qint16(Combo(1199)->currentIndex());
        if (s->COSTRUTTORE == 9 && Combo(1021)->count() > 0 && Combo(1021)->currentIndex() >= 0)
            s->DIMCOLL = Combo(1021)->currentIndex() + 1;
        return;
    }
    const bool was = m_loading;
    m_loading = true;
    predisp->setChecked(s->PREDISP != 0);
    noEurovent->setChecked(s->m_nNoEurovent != 0);
    writeNumber(1009, s->Tgin);
    writeNumber(1012, s->Tlin);
    writeNumber(1013, s->Tlout);
    writeNumber(1010, s->ValoreSelezione);
    writeNumber(1011, s->Umgin);
    writeNumber(1017, s->PercGlicole);
    writeNumber(1032, s->CIRCUITIDPMAX);
    writeNumber(1019, s->Umgout);
    if (s->m_bCalcolata) {
        writeNumber(1081, s->BASE, 0);
        writeNumber(1266, s->ALT, 0);
        s->PortataUM = flowShown(s->PORT);
        writeNumber(1468, s->PortataUM, 0);
    }
    if (GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1)
        qobject_cast<QCheckBox *>(Control(1466))->setChecked(s->DIMFT != 0);
    qobject_cast<QCheckBox *>(Control(1467))->setChecked(s->TERMOSTATO != 0);
    qobject_cast<QCheckBox *>(Control(1666))->setChecked(s->AUTOCOIL != 0);
    selectData(1161, s->Separatore);
    Combo(1031)->setCurrentIndex(s->TipoUmgin - 1);
    selectData(1014, s->TipoBatt);
    selectPitchNumber(s->PassoAlette);
    Combo(1016)->setCurrentIndex(s->TipoTubo - 1);
    Combo(1027)->setCurrentIndex(s->TipoAletta);
    selectData(1029, s->TipoPotenza);
    selectData(1048, s->TipoGlic);
    selectData(1047, s->TipoLiq);
    Combo(1044)->setCurrentIndex(s->TipoCircuiti);
    Combo(1018)->setCurrentIndex(s->TipoPortLiq);
    selectData(1020, s->TIPOSELEZIONE);
    Combo(10191)->setCurrentIndex(s->TELAIO);
    selectData(1238, s->COSTRUTTORE);
    Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
    // HCCOILS' header size follows the rows fixed.
    UpdateConnectionCombo();
    if (s->m_bCalcolata && s->Ranghi != -2)
        ShowResults();
    // A coil that does not fit the casing is no result: it stays not
    // calculated (the price names it) and the page shows none of its figures.
    if (s->m_bCalcolata && s->m_bEsitoCalcolo && !Overhang().isEmpty()) {
        s->SetCaptionTextId(700130);
        UpdateTitle(0, true);
        if (QLabel *l = Label(1152))
            l->setText(uiText(700130));
        s->Ranghi = -1;
        for (int id : {1046, 1107, 1109, 1108, 1110, 1075, 1078, 1076, 1566, 1111, 1067, 1068, 1052, 1146, 1069, 1147, 1070,
                       1112, 1207, 1684, 1097})
            if (QLabel *l = Label(id))
                l->clear();
    }
    (void)u;
    m_loading = was;
}

namespace {
// The unit's coil conditions: the design ones (summer air and water) and the
// check ones (winter air and water), in the order the unit keeps them.
double &designAir(COffer &u) { return u.CondizioniBatterie[0]; }
double &designHumidity(COffer &u) { return u.CondizioniBatterie[1]; }
double &designLiquidIn(COffer &u) { return u.CondizioniBatterie[4]; }
double &designLiquidOut(COffer &u) { return u.CondizioniBatterie[5]; }
double &TempIngressoVer(COffer &u) { return u.CondizioniBatterie[2]; }
double &UmIngressoVer(COffer &u) { return u.CondizioniBatterie[3]; }
double &TlinVer(COffer &u) { return u.CondizioniBatterie[6]; }
double &TloutVer(COffer &u) { return u.CondizioniBatterie[7]; }
} // namespace

void CBatteriaBaseView::CalculateFromHint()
{
    // A calculation the program starts by itself says nothing about a coil
    // library it cannot load: the coil simply stays as it was.
    const bool was = m_bHintCalc;
    m_bHintCalc = true;
    OnCalculate();
    m_bHintCalc = was;
}

void CBatteriaBaseView::RateTheSameCoil(qint16 rows, qint16 circuits)
{
    CBatteriaSect *s = coil();
    const qint16 mode = s->TipoPotenza;
    const double request = s->ValoreSelezione;
    // The rows fixed: the same coil, not a new selection. INTERSAM cannot be
    // asked for rows: its request gives the same coil.
    if (s->COSTRUTTORE != 3) {
        s->TipoPotenza = 3;
        s->ValoreSelezione = rows;
    }
    DoDataExchange(false);
    m_nStoredCircuits = circuits;
    CalculateFromHint();
    m_nStoredCircuits = 0;
    s->TipoPotenza = mode;
    s->ValoreSelezione = request;
}

namespace {
// The results the coil's row stores, read back: they stay as they were
// saved; the rating gives the others.
struct StoredRating {
    qint16 Ranghi, NCircuiti, Spessore;
    double DpAir, DpLiq, PortataLiq, Potenza, Tgout, Umgout, UMGIN1, TLOUT1, Condensa, RappST, Velgas, Velliq;
    double Superficie, PORTATALIQKG;
    QString Collin, DescrizioneBatteria;

    static StoredRating of(const CBatteriaSect &s)
    {
        return {s.Ranghi, s.NCircuiti, s.Spessore, s.DpAir, s.DpLiq, s.PortataLiq, s.Potenza, s.Tgout,
                s.Umgout, s.UMGIN1, s.TLOUT1, s.Condensa, s.RappST, s.Velgas, s.Velliq, s.Superficie,
                s.PORTATALIQKG, s.Collin, s.DescrizioneBatteria};
    }
    // After the stored coil was rated again.
    void keep(CBatteriaSect *s) const
    {
        const StoredRating &stored = *this;
        if (s->m_bEsitoCalcolo && s->Ranghi == stored.Ranghi) {
            // A stored result stays as saved: the row keeps it whole, while a
            // rating of the stored inputs (kept to two decimals) can land on the
            // other side of a figure's last printed digit. A result the row left
            // empty is the rating's.
            const auto keep = [s](const char *member, double &rated, double saved, int) {
                if (!s->StoredEmpty(member))
                    rated = saved;
            };
#define QV_KEEP(m, decimals) keep(#m, s->m, stored.m, decimals);
            QV_KEEP(DpAir, 2)
            QV_KEEP(DpLiq, 2)
            QV_KEEP(PortataLiq, 2)
            QV_KEEP(Potenza, 2)
            QV_KEEP(Tgout, 2)
            QV_KEEP(Umgout, 2)
            QV_KEEP(UMGIN1, 2)
            QV_KEEP(TLOUT1, 2)
            QV_KEEP(Condensa, 2)
            QV_KEEP(RappST, 2)
            QV_KEEP(Velgas, 2)
            QV_KEEP(Velliq, 2)
            QV_KEEP(Superficie, 3)
            QV_KEEP(PORTATALIQKG, 3)
#undef QV_KEEP
            s->NCircuiti = stored.NCircuiti > 0 ? stored.NCircuiti : s->NCircuiti;
            s->Spessore = stored.Spessore;
            if (!stored.Collin.isEmpty())
                s->Collin = stored.Collin;
            // A row that holds the coil's model keeps it.
            if (!s->StoredEmpty("DescrizioneBatteria") && !stored.DescrizioneBatteria.isEmpty())
                s->DescrizioneBatteria = stored.DescrizioneBatteria;
        } else if (s->Ranghi != stored.Ranghi || !s->m_bEsitoCalcolo) {
            // Rated as another coil (the geometry is no longer offered), or not
            // rated: the stored coil stays as saved, not calculated.
            s->Ranghi = stored.Ranghi;
            s->NCircuiti = stored.NCircuiti;
            s->Spessore = stored.Spessore;
            s->DpAir = stored.DpAir;
            s->DpLiq = stored.DpLiq;
            s->PortataLiq = stored.PortataLiq;
            s->Potenza = stored.Potenza;
            s->Tgout = stored.Tgout;
            s->Umgout = stored.Umgout;
            s->UMGIN1 = stored.UMGIN1;
            s->TLOUT1 = stored.TLOUT1;
            s->Condensa = stored.Condensa;
            s->RappST = stored.RappST;
            s->Velgas = stored.Velgas;
            s->Velliq = stored.Velliq;
            s->Superficie = stored.Superficie;
            s->PORTATALIQKG = stored.PORTATALIQKG;
            s->Collin = stored.Collin;
            s->DescrizioneBatteria = stored.DescrizioneBatteria;
            s->m_bEsitoCalcolo = false;
        }
    }
};
} // namespace

void CBatteriaBaseView::RecalculateStoredCoil()
{
    CBatteriaSect *s = coil();
    if (!s || s->Ranghi <= 0)
        return;
    const StoredRating stored = StoredRating::of(*s);
    const bool quiet = m_bQuiet;
    m_bQuiet = true;
    RateTheSameCoil(stored.Ranghi, stored.NCircuiti);
    stored.keep(s);
    DoDataExchange(false);
    m_bQuiet = quiet;
}

bool CBatteriaBaseView::FollowUpstreamAir()
{
    // The unit asked again while a coil follows (its calculation tells the
    // unit) leaves the other coils to the outer pass.
    static bool following = false;
    CBatteriaSect *s = coil();
    if (following || !s || (s->m_nTipo != 3 && s->m_nTipo != 4) || !s->AriaMonteCambiata())
        return false;
    following = true;
    const qint16 rows = s->Ranghi;
    const bool quiet = m_bQuiet;
    m_bQuiet = true;
    RateTheSameCoil(rows, s->NCircuiti);
    // Not the same coil on the new air, or none: its old figures do not
    // stand for the new air either.
    if (!s->m_bEsitoCalcolo || s->Ranghi != rows)
        clearResult();
    DoDataExchange(false);
    m_bQuiet = quiet;
    // Rated (or refused) on this air: the next change of it counts.
    s->FissaBaseIngresso();
    following = false;
    if (COffer *u = unit())
        u->ResetPrice();
    return true;
}

bool qv::FollowUpstreamAir(CBaseSect *section)
{
    auto *page = section ? static_cast<QWidget *>(section->m_pPagina) : nullptr;
    if (!page)
        return false;
    auto *view = qobject_cast<CBatteriaBaseView *>(page);
    if (!view)
        view = page->findChild<CBatteriaBaseView *>();
    return view && view->FollowUpstreamAir();
}

namespace {
// Set while a unit-wide recompute runs through the coil pages.
bool s_unitRecompute = false;
} // namespace

void CBatteriaBaseView::OnUpdate(CDocView *, int hint, const CHintRecord *record)
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    const bool cooling = s->m_nTipo == 3;
    switch (hint) {
    case 27:
        s->RicalcolaLunghezza = 1;
        break;
    case 28:
        break;
    case 1044:
        // The unit asks all its sections to recompute (no record: a fan
        // reset after a coil's calculation carries one). The coil takes the
        // mode and rows set on the section, not the page's controls.
        if (record == nullptr && !s_unitRecompute) {
            s_unitRecompute = true;
            DoDataExchange(false);
            CalculateFromHint();
            s_unitRecompute = false;
        }
        break;
    case 1065:
        if (u && u->TestAutomatico) {
            DoDataExchange(true);
            if (s->TipoCalcolo == 1)
                s->ValoreSelezione = s->Tgin < -25 ? -15 : 25;
            else
                s->ValoreSelezione = 17;
            s->TipoPotenza = 2;
            DoDataExchange(false);
        }
        CalculateFromHint();
        break;
    case 32: {
        const int maker = s->COSTRUTTORE;
        const bool overall = GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1;
        const bool editOn = Control(1081) && Control(1081)->isEnabled();
        if (editOn == (s->DIMFT != 0) ||
            (u && overall && s->DIMFT != 0 && u->BaseBatteriaMax > 0 && u->AltBatteriaMax > 0 &&
             (s->BASE != u->BaseBatteriaMax || s->ALT != u->AltBatteriaMax)))
            s->Ranghi = 0;
        if (maker == 6 && u &&
            ((u->latoattacchi == 1 && s->LatoAttacchiBatteria != 1) ||
             (u->latoattacchi == 0 && s->LatoAttacchiBatteria != 2)))
            s->Ranghi = 0;
        if (overall) {
            enable(1466, u && u->FUORITUTTO == 0);
            if (maker == 4) {
                s->DIMFT = 0;
                enable(1081, true);
                enable(1266, true);
                enable(1466, false);
                ShowDimensionEdits();
            }
        }
        if (maker != 4 && GetOptionValue(QStringLiteral("SHOWOVERALLCOILFLAG")) == 1)
            enable(1466, true);
        if (u && u->FUORITUTTO != 0 && s->DIMFT != 0 && u->CambioGrandezza > 0)
            s->Ranghi = 0;
        break;
    }
    case 4: {
        (void)record;
        show(1563, u && u->EUROVENT != 0);
        // The coil's air flow follows its branch when it was the unit's flow.
        if (u) {
            for (int reference : {-1, 99}) {
                const int refFlow = u->GetPortataAt(reference);
                const int here = u->GetPortataAt(s->m_nPosizione);
                if (s->PORT == refFlow && refFlow != here) {
                    s->PORT = here;
                    if (u->m_bRipresaSovrapposta)
                        u->CalcAltezzeRipresa(s);
                    s->Ranghi = -2;
                    DoDataExchange(false);
                    s->Ranghi = 0;
                }
            }
        }
        const double warn = GetOptionValue(QStringLiteral("MAXTEMPWARNING"));
        const double maxOut = GetOptionValue(QStringLiteral("MAXTEMPOUT"));
        if (s->Ranghi >= 1 && warn > 0 && s->Tgout > warn && s->Tgout < maxOut &&
            (!u || u->CodiceDisposizione != 2 || !s->IsAfterFan())) {
            message(uiText(30121));
            s->Ranghi = 0;
            DoDataExchange(false);
            break;
        }
        DoDataExchange(false);
        Label(1508)->setText(flowUnitLabel());
        enable(1081, s->DIMFT == 0);
        enable(1266, s->DIMFT == 0);
        ShowDimensionEdits();
        CalcButton()->setEnabled(true);
        show(1199, s->COSTRUTTORE == 1 || s->COSTRUTTORE == 7);
        show(1595, s->COSTRUTTORE == 1 || s->COSTRUTTORE == 7);
        if (u && u->CaricamentoSezioni) {
            // The unit is loading its sections: the lists of the coil's maker
            // (DBM, the one this program calculates) and geometry again.
            InitControls();
            FillCatalogueLists();
        } else if (u) {
            show(1161, cooling && s->GetOption(QStringLiteral("HIDESEPARATOREBATT")) != 1);
        }
        DoDataExchange(false);
        Combo(1014)->setEnabled(s->AUTOCOIL == 0);
        Combo(1015)->setEnabled(s->AUTOCOIL == 0);
        if (s->GetOption(QStringLiteral("HIDESOLOPREDISP")) == 1) {
            show(1465, false);
            s->PREDISP = 0;
            if (m_pLabel2)
                m_pLabel2->clear();
        }
        if (u && u->RicalcolaBatterie) {
            if (u->CaricamentoSezioni && !u->m_bNuovaUnita)
                RecalculateStoredCoil();
            else
                CalculateFromHint();
        }
        if (u && u->CaricamentoSezioni && u->m_bNuovaUnita && !u->m_bTemplate) {
            const bool catalogue = u->SERIEMAC == 9 || u->SERIEMAC == 10;
            const bool heatingSide = catalogue ? !cooling : s->CodiceContenitore == 40;
            if (heatingSide) {
                TempIngressoVer(*u) = s->Tgin;
                UmIngressoVer(*u) = s->Umgin;
                TlinVer(*u) = s->Tlin;
                TloutVer(*u) = s->Tlout;
            } else {
                designAir(*u) = s->Tgin;
                designHumidity(*u) = s->Umgin;
                designLiquidIn(*u) = s->Tlin;
                designLiquidOut(*u) = s->Tlout;
                if (!catalogue || u->TIPOBATTERIA < 40) {
                    TempIngressoVer(*u) = s->TGINVER;
                    UmIngressoVer(*u) = s->UMGINVER;
                    TlinVer(*u) = s->TLINVER;
                }
            }
            // A section of a unit loaded as new is to be calculated again.
            s->SetCaptionTextId(u->StatoUnita == 1 ? 0 : 131380);
            UpdateTitle(0, true);
            qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 1, 0);
        }
        break;
    }
    case 9:
    case 1045:
        DoDataExchange(true);
        break;
    case 1060: {
        if (!u)
            break;
        if (u->SERIEMAC == 9 || u->SERIEMAC == 10) {
            // A condition the unit has not been given (air without humidity,
            // water at 0 °C in and out) leaves the coil's own values.
            auto take = [s](double air, double humidity, double in, double out) {
                if (humidity > 0) {
                    s->Tgin = air;
                    s->Umgin = humidity;
                    s->m_bIngressoProgetto = true;
                }
                if (in != 0 || out != 0) {
                    s->Tlin = in;
                    s->Tlout = out;
                }
            };
            if (cooling)
                take(designAir(*u), designHumidity(*u), designLiquidIn(*u), designLiquidOut(*u));
            else
                take(TempIngressoVer(*u), UmIngressoVer(*u), TlinVer(*u), TloutVer(*u));
            DoDataExchange(false);
        } else if (s->CodiceContenitore == 29) {
            DoDataExchange(true);
            s->Tgin = designAir(*u);
            s->Umgin = designHumidity(*u);
            s->TGINVER = TempIngressoVer(*u);
            s->UMGINVER = UmIngressoVer(*u);
            s->Tlin = designLiquidIn(*u);
            s->Tlout = designLiquidOut(*u);
            s->TLINVER = TlinVer(*u);
            s->TLOUTVER = TloutVer(*u);
            DoDataExchange(false);
        } else if (s->CodiceContenitore == 40) {
            DoDataExchange(true);
            s->Tgin = TempIngressoVer(*u);
            s->Umgin = UmIngressoVer(*u);
            s->Tlin = TlinVer(*u);
            s->Tlout = TloutVer(*u);
            DoDataExchange(false);
        } else if (cooling || s->PostRiscaldamento) {
            DoDataExchange(true);
            if (cooling || (s->m_nTipo == 4 && s->PostRiscaldamento && u->CALCOLOPOST == 0)) {
                s->CalcInletAir(true, false);
                DoDataExchange(false);
                CalculateFromHint();
                u->UscitaTrattamento1[0] = s->Tgout;
                u->UscitaTrattamento1[1] = s->Umgout;
            } else if (u->VERIFICAPOST != 0) {
                // The check's inlet air goes to the check members: the
                // coil's design inlet stays as it is.
                if (u->CALCOLATRATTAMENTI != 0)
                    qv::MixCoilInletAir(*u);
                s->CalcInletAir(true, true);
                CalcVerifica(true);
            }
        }
        break;
    }
    case 1059:
        if (!u)
            break;
        if (s->m_nTipo == 4) {
            if (!s->PostRiscaldamento || u->CALCOLOPOST != 0) {
                DoDataExchange(true);
                s->CalcInletAir(false, false);
                DoDataExchange(false);
                CalculateFromHint();
                u->UscitaTrattamento2[0] = s->Tgout;
                u->UscitaTrattamento2[1] = s->Umgout;
            }
        } else if (u->VERIFICAFREDDA != 0) {
            if (u->CALCOLATRATTAMENTI != 0)
                qv::MixCoilInletAir(*u);
            s->CalcInletAir(false, true);
            CalcVerifica(false);
        } else {
            s->VERIFICA = 0;
        }
        break;
    case 1132: {
        Combo(10191)->setCurrentIndex(s->TELAIO);
        alignThickness(s);
        if (const auto *h = dynamic_cast<const CHintObj *>(record))
            s_codiceAvvisoBatteria = (h->value >> 16) & 0xFFFF;
        ShowResults();
        DoDataExchange(false);
        recalcUnit();
        if (m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
        break;
    }
    default:
        break;
    }
}

void CBatteriaBaseView::OnInputChanged()
{
    CBatteriaSect *s = coil();
    if (!s || s->Ranghi == 0)
        return;
    s->Ranghi = 0;
    if (COffer *u = unit())
        u->ResetPrice();
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
}

void CBatteriaBaseView::OnSelchangeCircuitMode()
{
    // HIDRIA and TPS-IMP take fixed circuits only with the rows fixed.
    CBatteriaSect *s = coil();
    if (s && (s->COSTRUTTORE == 5 || s->COSTRUTTORE == 6) && Combo(1029)->currentData().toInt() != 3 &&
        Combo(1044)->currentData().toInt() == 1)
        Combo(1044)->setCurrentIndex(0);
    OnInputChanged();
}

void CBatteriaBaseView::OnSelchangeAirMode()
{
    CBatteriaSect *s = coil();
    const bool rows = Combo(1029)->currentData().toInt() == 3;
    if (s && (s->COSTRUTTORE == 5 || s->COSTRUTTORE == 6) && !rows && Combo(1044)->currentData().toInt() == 1)
        Combo(1044)->setCurrentIndex(0);
    if (s && s->COSTRUTTORE == 9) {
        if (!rows)
            Combo(1021)->setCurrentIndex(0);
        Combo(1021)->setEnabled(rows);
        Combo(1021)->setVisible(rows);
        Label(1037)->setVisible(rows);
    }
    OnInputChanged();
}

void CBatteriaBaseView::OnGeometryChanged()
{
    // The fin pitch, tube and fin lists of the geometry chosen, then the
    // makers' rules on them.
    DoDataExchange(true);
    FillCatalogueLists();
    OnFinChanged();
}

namespace {
// The numeric edits of the page: the column heading (air 1028, liquid 1035,
// none 0) and the control that caption each, its unit.
struct FieldCaption {
    int edit, group, caption;
    const char *unit;
};
constexpr FieldCaption kFieldCaptions[] = {
    {1081, 0, 1263, "mm"},    {1266, 0, 1264, "mm"},    {1468, 0, 1265, "m³/h"}, {1009, 1028, 1030, "°C"},
    {1011, 1028, 1031, ""},   {1010, 1028, 1029, ""},   {1019, 1028, 1033, "%"}, {1017, 1035, 1048, "%"},
    {1012, 1035, 1036, "°C"}, {1013, 1035, 1018, ""},   {1032, 1035, 1044, ""},
};
} // namespace

QString CBatteriaBaseView::FieldName(int editId) const
{
    const auto shown = [this](int id) {
        QWidget *w = Control(id);
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        return QString();
    };
    for (const FieldCaption &f : kFieldCaptions)
        if (f.edit == editId)
            return f.group ? shown(f.group) + QStringLiteral(" - ") + shown(f.caption) : shown(f.caption);
    return QString();
}

QString CBatteriaBaseView::FieldUnit(int editId) const
{
    for (const FieldCaption &f : kFieldCaptions)
        if (f.edit == editId)
            return QString::fromUtf8(f.unit);
    return QString();
}

bool CBatteriaBaseView::CheckInputs()
{
    CBatteriaSect *s = coil();
    if (!s)
        return false;
    COffer *u = unit();
    if (!s->m_bCalcolata) {
        if (!(u && u->CaricamentoSezioni))
            message(uiText(47480));
        return false;
    }
    DoDataExchange(true);
    if (m_badField) {
        // A field that is not a number within its range: named by its
        // caption, with its range and unit.
        const auto range = m_ranges.value(m_badField);
        message(qv::wizard::rangeMessage(FieldName(m_badField), range.first, range.second, FieldUnit(m_badField)));
        if (QWidget *w = Control(m_badField))
            w->setFocus();
        return false;
    }
    bool tubeChanged = false;
    const bool ok = CheckSectionInputs(*s, u, [this](const QString &text) { message(text); },
                                       [this](const QString &why, int code) { return refuse(why, code); }, tubeChanged);
    if (tubeChanged)
        DoDataExchange(false);
    return ok;
}

bool CBatteriaBaseView::CheckSectionInputs(CBatteriaSect &section, const COffer *u,
                                           const std::function<void(const QString &)> &message,
                                           const std::function<bool(const QString &, int)> &refuse, bool &tubeChanged)
{
    CBatteriaSect *s = &section;
    tubeChanged = false;
    if (s->BASE > 99999 || s->ALT > 99999) {
        message(uiText(700131));
        return false;
    }
    if (s->CIRCUITIDPMAX <= 0) {
        message(uiText(47560));
        return false;
    }
    if (s->PORT <= 0) {
        message(uiText(47620));
        return false;
    }
    double tmin = -1e9, tmax = 1e9;
    SectionTypeLimits(s->m_nTipo, tmin, tmax);
    s->SetModified(false);
    auto rangeMessage = [&] {
        QString text = uiText(90153);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%.0f/+%.0f °C", tmin, tmax));
        message(text);
        s->SetModified(true);
        return false;
    };
    if (s->TipoCalcolo == 2) {
        if ((s->TipoPotenza == 2 && s->ValoreSelezione >= s->Tgin) || s->Tlin > s->Tgin) {
            message(uiText(47470));
            return false;
        }
        if (s->Tgin >= 60 && s->HasNoFanUpstream()) {
            message(uiText(30130));
            return false;
        }
        if (s->Tgin > tmax || s->Tgin < tmin)
            return rangeMessage();
        if (s->TipoPotenza == 2 && s->Tlin >= s->ValoreSelezione) {
            message(uiText(47470));
            return false;
        }
        if (s->Tlin >= s->Tlout && s->TipoPortLiq == 0) {
            message(uiText(47490));
            return false;
        }
    } else {
        const double maxOut = GetOptionValue(QStringLiteral("MAXTEMPOUT"));
        if (s->TipoPotenza == 2 && s->Tgin >= s->ValoreSelezione) {
            message(uiText(47470));
            return false;
        }
        if (s->TipoPotenza == 2 && s->ValoreSelezione >= maxOut && s->HasNoFanUpstream()) {
            QString text = uiText(30120);
            ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%.0f", maxOut));
            message(text);
            return false;
        }
        if (s->TipoPotenza == 2 && s->ValoreSelezione > tmax)
            return rangeMessage();
        if (s->COSTRUTTORE == 1 || s->COSTRUTTORE <= 0) {
            const int g = s->TipoBatt;
            if (g == 1 || g == 94) {
                if (s->Tlin > 160 && s->Tlin <= 260 && s->TipoTubo != 5 && s->TipoTubo != 6) {
                    s->TipoTubo = 4;
                    tubeChanged = true;
                } else if (s->Tlin > 260) {
                    message(uiText(47490));
                    return false;
                }
            } else if (g == 2 && s->Tlin > 140) {
                message(uiText(47490));
                return false;
            }
        }
        // Air as warm as the liquid, or an outlet the liquid cannot give:
        // no heating coil does it, and the page says so.
        if (s->Tgin > s->Tlin || (s->TipoPotenza == 2 && s->ValoreSelezione >= s->Tlin))
            return refuse(uiText(47470), qvcoil::ErrInput);
        if (s->Tlout >= s->Tlin && s->TipoPortLiq == 0) {
            message(uiText(47490));
            return false;
        }
    }
    if (s->Tgin < tmin || s->Tgin > tmax)
        return rangeMessage();
    // The coil library rates inlet air within its own limits only, whatever
    // range the page allows: an inlet outside them is refused here, with
    // the limits.
    const bool library = (s->COSTRUTTORE == 1 || s->COSTRUTTORE <= 0) && !(u && u->ModoDbm == 1);
    if (library && (s->Tgin < qvcoil::limits::kAirMin || s->Tgin > qvcoil::limits::kAirMax)) {
        QString why = uiText(948720);
        ReplacePlaceholder(QStringLiteral("(V1)"), why, QString::number(s->Tgin, 'f', 1));
        ReplacePlaceholder(QStringLiteral("(V2)"), why, QString::number(qvcoil::limits::kAirMin, 'f', 0));
        ReplacePlaceholder(QStringLiteral("(V3)"), why, QString::number(qvcoil::limits::kAirMax, 'f', 0));
        return refuse(why, qvcoil::ErrInput);
    }
    return true;
}

void CBatteriaBaseView::BuildDbmInputLibrary(double *in)
{
    CBatteriaSect *s = coil();
    s->TipoUmgin = qint16(Combo(1031)->currentIndex() + 1);
    DbmLibraryInput(*s, in);
}

void CBatteriaBaseView::DbmLibraryInput(const CBatteriaSect &section, double *in)
{
    const CBatteriaSect *s = &section;
    in[0] = s->ValoreSelezione;
    in[1] = std::trunc(s->ALT / 25.0);
    in[2] = s->BASE;
    in[3] = s->PassoAlette;
    in[4] = s->CIRCUITIDPMAX;
    in[5] = s->TipoBatt;
    // What the air side fixes and the most rows: the library chooses the
    // rows itself unless they are fixed.
    in[6] = s->TipoPotenza;
    const double maxRows = GetOptionValue(QStringLiteral("NMAXRANGHI"));
    in[7] = maxRows >= 1 ? maxRows : 10;
    in[8] = 2.0;
    in[9] = 0.1;
    in[13] = s->Tgin;
    // The humidity's kind as the page's list holds it (TipoUmgin 1-3).
    const int kind = s->TipoUmgin - 1;
    if (kind >= 0 && kind <= 2)
        in[14] = s->Umgin;
    in[15] = s->PORT;
    in[16] = in[20] = in[37] = 1.0;
    in[17] = s->Tlin;
    in[18] = s->Tlout;
    if (s->PercGlicole != 0) {
        in[27] = s->TipoGlic >= 2 ? 2 : 1;
        in[28] = s->PercGlicole;
    }
    // Selection margin: without a geometry row of the unit the coefficient
    // is 0, taken as 1.
    const double sf = 1.0;
    const double v = s->ValoreSelezione;
    const double whole = std::trunc(v);
    in[35] = (1.0 - sf) * 100.0 + (whole != 0 ? (v - whole) / whole * 100.0 : 0.0);
    in[38] = in[40] = 2.0;
    in[41] = 4.0;
}

bool CBatteriaBaseView::MeetsRequest(int mode, double required, int tipoCalcolo, double potenza, double tgout)
{
    switch (mode) {
    case 0: return RoundToDecimals(potenza, 2) >= required;
    case 1: return RoundToDecimals(potenza / 860.0, 2) >= required;
    case 2: {
        const double t = RoundToDecimals(tgout, 2);
        return tipoCalcolo == 2 ? required >= t : t >= required;
    }
    case 3: return true;
    default: return false;
    }
}

// The DBM branch: input record, the calculation (the precalculated table or
// the library), the result into the section. False when no result was
// reached (the caller keeps the previous one); quiet: a failed calculation
// says nothing (a row of the unit's geometries that gives no coil).
bool CBatteriaBaseView::dbmBranch(bool quiet)
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    std::array<double, 100> in{};
    // Best of the geometries: the walk starts on geometry 2 at 2.5 mm.
    const bool best = Combo(1020)->currentData().toInt() == 1;
    const auto takeGeometry = [&](int g) {
        s->TipoBatt = qint16(g);
        selectData(1014, g);
        DoDataExchange(true);
        FillCatalogueLists();
        ApplyFinRules();
    };
    if (best) {
        s->PassoAlette = 2.5;
        takeGeometry(2);
        selectPitchNumber(2.5);
        DoDataExchange(true);
    }
    if (!CheckInputs()) {
        Label(1046)->clear();
        recalcUnit();
        return false;
    }
    ApplyFinRules();
    const bool table = u && u->ModoDbm == 1;
    const auto buildInput = [&] {
        in.fill(0.0);
        if (table)
            BuildDbmInputTable(in.data());
        else
            BuildDbmInputLibrary(in.data());
    };
    buildInput();
    qv::CoilMakerLibrary *lib = table ? nullptr : qv::CoilMakerLibrary::Dbm();
    if (!table && !lib) {
        if (!m_bHintCalc) {
            QString text = uiText(47498);
            ReplacePlaceholder(QStringLiteral("(V1)"), text, qv::CoilMakerLibrary::LastError());
            message(text);
        }
        return false;
    }
    std::vector<DbmRated> rated;
    const auto calculate = [&](COILMULTIRESULT &result) {
        return DbmRun(*s, in, table, lib, m_nStoredCircuits, rated, result);
    };
    const auto accepted = [](int ok, const COILMULTIRESULT &r) { return DbmAccepted(ok, r); };
    constexpr double kNoRanking = 9999999.0;
    COILMULTIRESULT out;
    int ok = calculate(out);
    if (best) {
        // Geometry 2, then 1, then 94: the lowest ranking value wins (a
        // geometry without a result ranks 9999999); ties keep the later.
        const auto ranked = [&](int result, COILMULTIRESULT &r) {
            if (!accepted(result, r)) {
                r = COILMULTIRESULT();
                r.Set(27, kNoRanking);
            }
        };
        ranked(ok, out);
        COILMULTIRESULT saved[2];
        saved[0] = out;
        for (int g : {1, 94}) {
            takeGeometry(g);
            if (!CheckInputs()) {
                Label(1046)->clear();
                recalcUnit();
                return false;
            }
            buildInput();
            ok = calculate(out);
            ranked(ok, out);
            if (g == 1)
                saved[1] = out;
        }
        const int i = saved[0].GetDouble(27) > saved[1].GetDouble(27) ? 1 : 0;
        if (out.GetDouble(27) > saved[i].GetDouble(27)) {
            out = saved[i];
            takeGeometry(i == 1 ? 1 : 2);
            if (!CheckInputs())
                return false;
        }
        if (out.GetDouble(27) >= kNoRanking)
            return false;
        ok = 1;
    }
    const int e = int(out.GetDouble(24));
    if (!accepted(ok, out)) {
        // The table has already said why it has no row.
        m_lastFailure = e;
        m_lastFailureWhy = qv::CoilErrorReason(e);
        if (!quiet && !table)
            message(failureText(m_lastFailureWhy, e));
        return false;
    }
    DbmTakeResult(*s, u, out, table, s_codiceAvvisoBatteria);
    return s->Ranghi > 0;
}

int CBatteriaBaseView::DbmRun(CBatteriaSect &section, std::array<double, 100> &in, bool table,
                              qv::CoilMakerLibrary *lib, int storedCircuits, std::vector<DbmRated> &rated,
                              COILMULTIRESULT &out)
{
    CBatteriaSect *s = &section;
    // The circuit search, with the rows fixed and the circuits automatic:
    // a first count from the coil's height and rows, halved while the
    // liquid's pressure drop stays below the maximum, then doubled back
    // once. The library rates a coil of given rows and circuits when its
    // record names no most rows (slot 7 at 0): rows in slot 0, circuits in
    // slot 4; the table's record carries the circuits in slot 17.
    const bool search = s->TipoPotenza == 3 && s->TipoCircuiti == 0 && storedCircuits <= 0;
    const auto presetCircuits = [&] {
        const double pitch = s->TipoBatt == 1 ? 60.0 : s->TipoBatt == 94 ? 40.0 : 30.0;
        const double d = s->ValoreSelezione >= 8 ? 4.0 : 2.0;
        return std::trunc(s->ALT * s->ValoreSelezione / pitch / d);
    };
    const auto setCircuits = [&](double n) {
        if (table) {
            in[32] = 0.0;
            in[17] = n;
        } else {
            in[0] = std::trunc(s->ValoreSelezione);
            in[4] = std::max(1.0, std::trunc(n));
            in[7] = 0.0;
            // The search takes a turbulent water flow only.
            in[90] = search ? 1.0 : 0.0;
        }
    };
    const bool trace = LogIsOn();
    // The library's answers of this calculation by input record: the search
    // comes back to a count it rated before (the doubled count, the count
    // before a laminar one) and takes that answer again instead of asking
    // the library twice.
    const auto runOnce = [&](COILMULTIRESULT &result) {
        s->Tgout = s->DpAir = s->Umgout = s->PortataLiq = s->DpLiq = s->Potenza = s->Condensa = s->RappST = 0.0;
        // The trace of the record in the log, when the log is on.
        for (int i = 0; trace && i < int(in.size()); ++i)
            WriteLogLine(QString::asprintf("aInp[%d] = %.2f\n", i, in[size_t(i)]));
        result = COILMULTIRESULT();
        int ok = 0;
        const auto known = table ? rated.cend() : std::find_if(rated.cbegin(), rated.cend(), [&](const DbmRated &r) {
            return r.input == in;
        });
        if (known != rated.cend()) {
            result = known->result;
            ok = known->ok;
        } else {
            try {
                ok = table ? (s->LookupBEA(in.data(), result, 0) ? 1 : 0) : lib->Calculate(in.data(), result);
            } catch (...) {
                ok = 0;
            }
            if (!table)
                rated.push_back({in, ok, result});
        }
        for (int i = 0; trace && i < COILMULTIRESULT::Size; ++i) {
            if (result.IsUnused(i))
                continue;
            const QVariant &v = result.valori[size_t(i)];
            WriteLogLine(v.typeId() == QMetaType::QString
                             ? QString::asprintf("aRis[%d] = %s\n", i, qPrintable(v.toString()))
                             : QString::asprintf("aRis[%d] = %.2f\n", i, v.toDouble()));
        }
        return ok;
    };
    const auto calculate = [&](COILMULTIRESULT &result) {
        if (storedCircuits > 0 && s->TipoPotenza == 3)
            setCircuits(storedCircuits);   // the stored coil, circuits as stored
        if (!search)
            return runOnce(result);
        double n = presetCircuits();
        for (;;) {
            setCircuits(n);
            const int ok = runOnce(result);
            if (ok && s->CIRCUITIDPMAX > result.GetDouble(11) && n > 2 && int(result.GetDouble(24)) == 0) {
                n /= 2.0;
                continue;
            }
            // Only a laminar flow meets the request at this count: fewer
            // circuits carry the water faster.
            if (!ok && int(result.GetDouble(24)) == qvcoil::ErrLaminar && n >= 2) {
                n = std::trunc(n / 2.0);
                continue;
            }
            setCircuits(n * 2.0);
            const int doubled = runOnce(result);
            if (doubled || int(result.GetDouble(24)) != qvcoil::ErrLaminar)
                return doubled;
            // The doubled count's flow is laminar: the count before it.
            setCircuits(n);
            return runOnce(result);
        }
    };
    return calculate(out);
}

bool CBatteriaBaseView::DbmAccepted(int ok, const COILMULTIRESULT &r)
{
    const int e = int(r.GetDouble(24));
    return ok || (!r.IsUnused(1) && e == 0) || e == 2101 || e == 2008;
}

void CBatteriaBaseView::DbmTakeResult(CBatteriaSect &section, const COffer *u, const COILMULTIRESULT &out, bool table,
                                      int &warning)
{
    CBatteriaSect *s = &section;
    s->Ranghi = qint16(std::trunc(s->ValoreSelezione));
    s->DpAir = out.GetDouble(10);
    s->Tgout = out.GetDouble(2);
    s->UMGIN1 = s->Umgin;
    s->Umgout = out.GetDouble(3);
    s->PortataLiq = out.GetDouble(6);
    s->DpLiq = out.GetDouble(11);
    s->Potenza = out.GetDouble(1);
    s->Condensa = out.GetDouble(23);
    s->RappST = out.GetDouble(22);
    s->TLOUT1 = out.GetDouble(5);
    // The DBM calculation gives no price: a DBM coil is priced by the price
    // codes of the unit's size, never by a placeholder amount. The section
    // now holds a result (its calculated state is m_bEsitoCalcolo).
    s->PrezzoBatteria = 0.0;
    s->m_bEsitoCalcolo = true;
    if (table) {
        // The table gives the liquid flow in l/h; its mass flow follows from
        // the density of water at the mean liquid temperature.
        const double tm = 0.5 * (s->Tlin + s->TLOUT1);
        const double rho = 1000.0 - 0.0065 * (tm - 4.0) * (tm - 4.0);
        s->PORTATALIQKG = s->PortataLiq * rho / 1000.0;
    }
    if (!u || u->RisultatiDbmEstesi == 1) {
        s->Ranghi = qint16(out.GetDouble(25));
        s->NCircuiti = qint16(out.GetDouble(26));
        s->Superficie = out.GetDouble(49);
        s->PORTATALIQKG = out.GetDouble(8);
        s->Velliq = out.GetDouble(17);
        s->DescrizioneBatteria = out.GetText(29);
        s->Collin = out.GetText(33);
        s->Collout = out.GetText(34);
        s->Spessore = qint16(out.GetDouble(14));
        s->UMGIN1 = out.GetDouble(51);
        s->PesoBatteria = out.GetDouble(28);
        s->QuotaD = s->QuotaDIniziale = s->QuotaDMax = out.GetDouble(15);
        s->ValoreScalato = out.GetDouble(52);
        s->AltBatteria = s->AltAlettata = out.GetDouble(13);
        s->BaseBatteria = s->BaseAlettata = out.GetDouble(55);
        if (s->Separatore == 40 || s->Separatore == 41 || s->Separatore == 42) {
            s->DpSeparatore = out.GetDouble(60);
            s->Spessore = qint16(s->Spessore - 180);
        }
        s->LunghezzaTotale = out.GetDouble(58);
        s->AltezzaFuoriTutto = out.GetDouble(59);
        warning = int(out.GetDouble(70));
        s->ValoreAusiliario = out.GetDouble(12);
        const double area = s->BaseBatteria * s->AltBatteria / 1000.0 / 1000.0;
        s->Velgas = area > 0 ? s->PORT / 3600.0 / area : 0.0;
        s->ProfonditaPacco = out.GetDouble(65);
        if (s->ProfonditaPacco == 0)
            s->ProfonditaPacco = (s->Ranghi - 1) * (s->TipoBatt == 2 ? 26 : 30);
        s->QuotaAltezzaPacco = out.GetDouble(66);
        s->SpessoreTelaio = out.GetDouble(69);
        s->SpessoreAletta = out.GetDouble(71);
        s->SpessoreTubo = out.GetDouble(57);
        s->DpAirSecco = out.GetDouble(73);
    }
}


void CBatteriaBaseView::ExchangeGeometryRow(bool apply, GeometryRow &row)
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    if (apply) {
        selectData(1014, row.GEOMETRIA);
        s->TipoBatt = qint16(row.GEOMETRIA);
        FillCatalogueLists();
        ApplyGeometryRow(*s, row);
        selectData(1029, row.modoAria);
        Combo(1044)->setCurrentIndex(row.tipoCircuiti);
        return;
    }
    row = GeometryRowOf(*s);
    row.GEOMETRIA = Combo(1014)->currentData().isValid() ? Combo(1014)->currentData().toInt() : s->TipoBatt;
}

QList<CBatteriaBaseView::GeometryRow> CBatteriaBaseView::ReadUnitGeometries(bool &unitHasGeometries)
{
    unitHasGeometries = false;
    CBatteriaSect *s = coil();
    COffer *u = unit();
    if (!s || !u || u->IdMacchinaBatterie < 0)
        return {};
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName());
    if (!db.isOpen())
        return {};
    const int kind = (u->VarianteFamiglia == 1 && u->TIPOBATTERIA == 40 && u->OpzioneFamiglia == 0) ? 2 : 1;
    const bool rowsFixed = s->TipoPotenza == 3;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(qv::sectDbStamp(db))
                            .arg(s->m_nTipo)
                            .arg(u->IdMacchinaBatterie)
                            .arg(kind)
                            .arg(rowsFixed ? std::round(s->ValoreSelezione) : -1.0)
                            .arg(rowsFixed);
    if (m_geometryCache.key == key) {
        unitHasGeometries = m_geometryCache.unitHasGeometries;
        return m_geometryCache.rows;
    }
    m_geometryCache = GeometryCache();
    const QList<GeometryRow> rows = UnitGeometries(s->m_nTipo, rowsFixed, s->ValoreSelezione, *u, unitHasGeometries);
    m_geometryCache = {key, rows, unitHasGeometries};
    return rows;
}

QList<CBatteriaBaseView::GeometryRow> CBatteriaBaseView::UnitGeometries(int type, bool rowsFixed, double requestedRows,
                                                                         const COffer &unit, bool &unitHasGeometries)
{
    QList<GeometryRow> rows;
    unitHasGeometries = false;
    const COffer *u = &unit;
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName());
    if (u->IdMacchinaBatterie < 0 || !db.isOpen())
        return rows;
    const int kind = (u->VarianteFamiglia == 1 && u->TIPOBATTERIA == 40 && u->OpzioneFamiglia == 0) ? 2 : 1;
    QString sql = QStringLiteral(
        "SELECT IDMACCHINA, SECTTYPE, GEOMETRIA, MATTUBI, MATALETTA, PASSOALETTE, RANGHI, CIRCUITI, MATCOLLETTORI, "
        "ALTEZZA, BASE, SIGLA, PREZZO, PESO, TUBISALTATI, HEADERDIAM, COEFF1, COEFF2, COEFF3, COEFF4, COEFF5,F1,F2,"
        "ASECCO,BSECCO,CSECCO,DSECCO, AUMIDO,BUMIDO,CUMIDO,DUMIDO, ASECCOHC, BSECCOHC, CSECCOHC, DSECCOHC FROM "
        "[SEZIONE BATTERIA]");
    sql += rowsFixed ? QStringLiteral(" WHERE SECTTYPE=? AND IDMACCHINA=? AND RANGHI >= ? and (PREZZO = 0 or PREZZO = ?) "
                                      "ORDER BY RANGHI")
                     : QStringLiteral(" WHERE SECTTYPE=? AND IDMACCHINA=? and (PREZZO = 0 or PREZZO = ?) ORDER BY RANGHI");
    // The rows of the machines database are read once and kept while its
    // file is unchanged (a server's are read each time).
    QVariantList values{type, u->IdMacchinaBatterie};
    if (rowsFixed)
        values << std::round(requestedRows);
    values << kind;
    QList<QSqlRecord> read;
    if (qv::masterRowsOnFile(db, sql, values, read)) {
        for (const QSqlRecord &q : std::as_const(read)) {
            GeometryRow r;
            r.GEOMETRIA = q.value(2).toInt();
            r.MATTUBI = qint16(q.value(3).toInt());
            r.MATALETTA = qint16(q.value(4).toInt());
            r.PASSOALETTE = q.value(5).toDouble();
            r.RANGHI = q.value(6).toInt();
            r.CIRCUITI = q.value(7).toInt();
            r.MATCOLLETTORI = q.value(8).toInt();
            r.ALTEZZA = qint16(q.value(9).toInt());
            r.BASE = qint16(q.value(10).toInt());
            r.SIGLA = q.value(11).toString();
            r.PREZZO = q.value(12).toInt();
            r.PESO = q.value(13).toDouble();
            r.TUBISALTATI = qint16(q.value(14).toInt());
            r.HEADERDIAM = q.value(15).toInt();
            for (int k = 0; k < 5; ++k)
                r.COEFF[k] = q.value(16 + k).toDouble();
            double *tail[] = {&r.F1,     &r.F2,     &r.ASECCO,   &r.BSECCO,   &r.CSECCO,   &r.DSECCO,
                              &r.AUMIDO, &r.BUMIDO, &r.CUMIDO,   &r.DUMIDO,   &r.ASECCOHC, &r.BSECCOHC,
                              &r.CSECCOHC, &r.DSECCOHC};
            for (int k = 0; k < 14; ++k)
                *tail[k] = q.value(21 + k).toDouble();
            // A row of the unit always fixes its rows, with its own circuits.
            r.modoAria = 3;
            r.tipoCircuiti = 1;
            rows.append(r);
        }
    }
    if (!rows.isEmpty()) {
        unitHasGeometries = true;
    } else {
        QList<QSqlRecord> any;
        unitHasGeometries =
            qv::masterRowsOnFile(db, QStringLiteral("SELECT IDMACCHINA, SECTTYPE FROM [SEZIONE BATTERIA] WHERE SECTTYPE=? AND IDMACCHINA=?"),
                                 {type, u->IdMacchinaBatterie}, any)
            && !any.isEmpty();
    }
    return rows;
}

QString CBatteriaBaseView::Overhang() const
{
    return OverhangOf(coil(), unit());
}

QString CBatteriaBaseView::OverhangOf(CBatteriaSect *s, const COffer *u)
{
    // ROEN EST sizes its coil to the room itself (its overall size is the
    // casing's, to its own 5 mm steps).
    if (!s || !u || s->BaseBatteria <= 0 || s->AltBatteria <= 0 || s->COSTRUTTORE == 4)
        return {};
    const int pos = s->m_nPosizione;
    double width = 0.0, height = 0.0;
    CoilRoom(*u, s, width, height);
    // No casing to stand in (a unit without a size), or a casing section
    // that does not hold the unit's own coil passage at this place (a coil
    // standing across the casing, as in the Duo): not the coil's plane.
    if (width <= 0 || height <= 0 || (s->Unit() && s->Unit()->GetBase1At(pos, false) > width) || s->CoilPassageHeight() > height)
        return {};
    // The frame is the flange the coil's overall height adds to its finned
    // faces (stacked coils one above the other) on each side; it closes the
    // block on both sides of the width too.
    const double finned = s->AltBatteria * std::max(1, int(s->NBatt));
    const double blockHeight = std::max(s->AltezzaFuoriTutto, finned);
    const double frame = (blockHeight - finned) / 2.0;
    const double blockWidth = s->BaseBatteria + 2.0 * frame;
    if (blockWidth <= width && blockHeight <= height)
        return {};
    const auto mm = [](double w, double h) { return QString::asprintf("%.0f x %.0f mm", w, h); };
    return uiText(700130) + QStringLiteral("\n") + uiText(98084) + QLatin1Char(' ') + mm(s->BaseBatteria, finned) +
           QString::asprintf(" + 2 x %.0f mm = ", frame) + mm(blockWidth, blockHeight) + QStringLiteral(" > ") +
           mm(width, height);
}

void CBatteriaBaseView::OnCalculate()
{
    // Calculate says once, at its end, that the coil it found does not fit.
    const bool outer = m_calcDepth == 0;
    ++m_calcDepth;
    calculate();
    --m_calcDepth;
    CBatteriaSect *s = coil();
    if (outer && s && !m_bHintCalc && s->Ranghi == -1 && s->m_nIdCaption == 700130 && s->m_bEsitoCalcolo) {
        const QString why = Overhang();
        if (!why.isEmpty())
            message(why);
    }
}

void CBatteriaBaseView::calculate()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    SavedResult previous;
    previous.take(*s);
    m_lastFailure = 0;
    m_lastFailureWhy.clear();
    m_bFreshResult = false;
    s_codiceAvvisoBatteria = 0;
    // The notes of the last calculation go with it.
    if (m_pLabel3)
        m_pLabel3->clear();
    s->COSTRUTTORE = Combo(1238)->currentData().toInt();
    if (u && u->m_bTemplate && u->m_tipoTemplate != 2) {
        // A template keeps its coils as they are given: say so rather than
        // leave the button without an answer.
        if (!m_bHintCalc)
            message(uiText(944703));
        return;
    }
    DoDataExchange(true);
    // A field that is not a number within its range stops the calculation,
    // named by its caption with its range and unit; what was typed stays in
    // the field to be mended, and no result of before stays beside it.
    if (m_badField) {
        const int bad = m_badField;
        if (!m_bHintCalc) {
            const auto range = m_ranges.value(bad);
            message(qv::wizard::rangeMessage(FieldName(bad), range.first, range.second, FieldUnit(bad)));
        }
        clearResult();
        recalcUnit();
        if (QWidget *w = Control(bad))
            w->setFocus();
        return;
    }
    // Unless the user gave the coil its inlet (or the unit's design air
    // still reaches it), it rates the air the sections before it deliver (a
    // recovery's outlet, the mixed air, a coil's outlet).
    if (!s->m_bIngressoDato && (!s->m_bIngressoProgetto || s->HasTreatedInlet()))
        takeInletFromTreatments();
    if (s->Tlin == 0.0) {
        if (!m_bHintCalc)
            message(uiText(944704));
        return;
    }
    // Nothing asked (no rows, no capacity): no maker can select a coil for
    // it, so the page asks for it instead of reporting the maker's refusal.
    {
        const int mode = Combo(1029)->currentData().toInt();
        if ((mode == 3 && s->ValoreSelezione < 1.0) || ((mode == 0 || mode == 1) && s->ValoreSelezione <= 0.0)) {
            if (!m_bHintCalc) {
                message(uiText(mode == 3 ? 944705 : 944706));
                if (QWidget *w = Control(1010))
                    w->setFocus();
            }
            return;
        }
        // Rows are counted whole: 2.5 rows is no coil, never 2.
        if (mode == 3 && s->ValoreSelezione != std::floor(s->ValoreSelezione)) {
            QString why = uiText(948721);
            ReplacePlaceholder(QStringLiteral("(V1)"), why, QLocale::c().toString(s->ValoreSelezione, 'g', 6));
            failed(why, 102);
            return;
        }
    }
    s->Ranghi = 0;
    s->LunghezzaTotale = s->AltezzaFuoriTutto = s->OffsetAttacco1 = s->OffsetAttacco2 = s->ValoreAusiliario = 0.0;
    s->SeparatoreStd = s->Separatore;
    s->AltBatteria = s->ALT;
    s->BaseBatteria = s->BASE;
    const double required = s->ValoreSelezione;

    // The unit's own coil geometries, tried in ascending rows.
    bool unitHasGeometries = false;
    const QList<GeometryRow> rows = ReadUnitGeometries(unitHasGeometries);
    m_bIterGeometrie = !rows.isEmpty();
    if (!m_bIterGeometrie && unitHasGeometries) {
        // None of the unit's rows has the rows asked: nothing was tried, the
        // previous result stays.
        recalcUnit();
        s->SetCaptionTextId(30315);
        UpdateTitle(0, true);
        return;
    }
    auto restoreRequest = [&] {
        s->ValoreSelezione = m_GeometriaSalvata.RANGHI;
        s->CIRCUITIDPMAX = m_GeometriaSalvata.CIRCUITI;
        s->TipoPotenza = m_GeometriaSalvata.modoAria;
        s->TipoCircuiti = m_GeometriaSalvata.tipoCircuiti;
    };
    const double savedSafety = s->safety;
    if (m_bIterGeometrie)
        ExchangeGeometryRow(false, m_GeometriaSalvata);

    bool accepted = false;
    const int passes = m_bIterGeometrie ? int(rows.size()) : 1;
    const int maker = s->COSTRUTTORE;
    if (maker >= 2 && maker <= 9 && maker != 4) {
        // A maker of its own: each row of the unit's geometries (or the
        // page's own coil) is calculated in turn and the last answer stays;
        // a walk ends with the final step.
        for (int i = 0; i < passes; ++i) {
            if (m_bIterGeometrie) {
                m_RigaGeometria = rows.at(i);
                ExchangeGeometryRow(true, m_RigaGeometria);
                DoDataExchange(false);
                s->AltBatteria = s->ALT;
                s->BaseBatteria = s->BASE;
            }
            // KFL ends a walk with the first row it calculates.
            if (makerPass(maker))
                break;
        }
        if (!m_bIterGeometrie)
            return;
        accepted = true;
    }
    for (int i = 0; i < passes && !accepted; ++i) {
        if (m_bIterGeometrie) {
            m_RigaGeometria = rows.at(i);
            ExchangeGeometryRow(true, m_RigaGeometria);
            DoDataExchange(false);
            s->AltBatteria = s->ALT;
            s->BaseBatteria = s->BASE;
        }
        if (maker == 4) {
            // ROEN EST: 3 ends the command at its final step, 2 ends the
            // walk; without a walk every answer goes to the final step.
            const short code = CalcRoenEst(m_RigaGeometria, required);
            if (code == 3 || !m_bIterGeometrie) {
                accepted = true;
                break;
            }
            if (code == 2)
                break;
        }
        const bool ok = maker == 4 ? s->Ranghi > 0 : dbmBranch(m_bIterGeometrie);
        if (!m_bIterGeometrie) {
            if (!ok) {
                // No result: the coil shows none (the reason was said).
                clearResult();
                DoDataExchange(false);
                recalcUnit();
                return;
            }
            accepted = true;
            break;
        }
        if (!ok || s->Ranghi <= 0)
            continue;
        if ((u && (u->SERIEMAC == 9 || u->SERIEMAC == 10)) ||
            MeetsRequest(m_GeometriaSalvata.modoAria, required, s->TipoCalcolo, s->Potenza, s->Tgout)) {
            // The row's code names the coil. Its PREZZO column is the price
            // kind the row was chosen by (0, 1 or 2), never a price: the coil
            // stays unpriced.
            if (!m_RigaGeometria.SIGLA.isEmpty())
                s->DescrizioneBatteria = m_RigaGeometria.SIGLA;
            accepted = true;
        }
    }
    if (m_bIterGeometrie && !accepted) {
        // No row of the unit meets the request: the coil is what it was
        // before the walk, its result and state, its size and geometry.
        const double safety = savedSafety;
        ExchangeGeometryRow(true, m_GeometriaSalvata);
        s->safety = safety;
        // Its geometry and size as they were; no result, and why.
        previous.give(*s);
        clearResult();
        if (!m_bHintCalc && m_lastFailure != 0)
            message(failureText(m_lastFailureWhy, m_lastFailure));
        DoDataExchange(false);
        recalcUnit();
        s->SetCaptionTextId(30315);
        UpdateTitle(0, true);
        m_bIterGeometrie = false;
        return;
    }
    // Final step.
    if (m_bIterGeometrie) {
        restoreRequest();
        m_bIterGeometrie = false;
        if (s->m_nIdCaption == 30315) {
            s->SetCaptionTextId(0);
            UpdateTitle(0, false);
        }
    }
    m_bFreshResult = true;
    s->m_nAvviso = s_codiceAvvisoBatteria;
    DoDataExchange(false);
    const double maxOut = GetOptionValue(QStringLiteral("MAXTEMPOUT"));
    if (s->Tgout >= maxOut && s->HasNoFanUpstream()) {
        QString text = uiText(30120);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%.0f", maxOut));
        message(text);
        s->Ranghi = 0;
    }
    double tmin = -1e9, tmax = 1e9;
    if (typeLimits(tmin, tmax) && (s->Tgout > tmax || s->Tgout < tmin))
        s->SetModified(true);
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    const double warn = GetOptionValue(QStringLiteral("MAXTEMPWARNING"));
    if (warn > 0 && s->Tgout > warn && maxOut > s->Tgout && (!u || u->CodiceDisposizione != 2 || !s->IsAfterFan())) {
        message(uiText(30121));
        s->Ranghi = 0;
    }
    recalcUnit();
    m_bFreshResult = false;
}

void CBatteriaBaseView::BuildDbmInputTable(double *in)
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    s->TipoUmgin = qint16(Combo(1031)->currentIndex() + 1);
    const bool actualFlow = GetOptionValue(QStringLiteral("USAPORTATAEFFETTIVA")) == 1;
    const int flowAt = actualFlow ? 7 : 5;
    const bool g2 = s->TipoBatt == 2;
    const int tubeIndex = Combo(1016)->currentIndex() + 1;
    const int mode = Combo(1029)->currentData().isValid() ? Combo(1029)->currentData().toInt() : -1;
    in[0] = s->TipoBatt;
    in[1] = s->Tgin;
    const int humidityKind = Combo(1031)->currentIndex();
    if (humidityKind >= 0 && humidityKind <= 2)
        in[2 + humidityKind] = s->Umgin;
    // Flow and height of the coil.
    if (s->DIMFT && u) {
        if (s->FuoriTuttoHDato) {
            in[69] = s->FUORITUTTOL;
            in[74] = s->FUORITUTTOH;
        } else {
            in[69] = std::trunc((u->GetOuterBaseAt(s->m_nPosizione) - u->GetPanelThicknessFor(s)) / 10.0) * 10.0;
            in[74] = std::trunc((u->GetOuterAltezzaAt(s->m_nPosizione) - u->GetCoilCasingAllowance(s, s->m_nPosizione)) /
                                5.0) * 5.0;
        }
        in[flowAt] = s->PORT;
        s->NBatt = 1;
    } else {
        const qint16 m = qint16(GetOptionValue(QStringLiteral("MAXHALETTATO")));
        const int a = std::abs(int(m));
        if (s->ALT > a && m > 0) {
            in[19] = s->ALT / 2;
            in[flowAt] = s->PORT * 0.5;
            s->NBatt = 2;
        } else {
            in[flowAt] = s->PORT;
            in[19] = (s->ALT > a && m < 0) ? a : s->ALT;
            s->NBatt = 1;
        }
        s->PrepareMakerInput(in);
        if (s->TipoBatt == 94) {
            double from = s->ALT;
            if (s->ALT > a && m > 0 && s->NBatt > 1)
                from = double(s->ALT) / s->NBatt;
            else if (s->ALT > a && m < 0)
                from = a;
            in[19] = std::floor(from / 40.0) * 40.0;
        }
    }
    if (!actualFlow && u)
        in[flowAt] *= u->ATMPRESSSTD / 84134.05 / 1.20433;
    if (mode == 2 && s->TipoCalcolo == 1 && s->HasNoFanUpstream()) {
        const double maxOut = GetOptionValue(QStringLiteral("MAXTEMPOUT"));
        if (s->ValoreSelezione > maxOut)
            s->ValoreSelezione = maxOut;
    }
    // Tube wall and material by the tube list.
    double wall = 0.0, material = 0.0;
    bool refresh = false;
    switch (tubeIndex) {
    case 1: wall = g2 ? 0.4 : 0.75; break;
    case 2: wall = g2 ? 0.6 : 1.0; break;
    case 3:
        wall = g2 ? 0.35 : 1.5;
        material = g2 ? 1.0 : 4.0;
        break;
    case 4:
        if (g2) {
            wall = 0.4;
            material = 1.0;
        } else {
            material = 2.0;
            wall = 1.0;
            s->TELAIO = 1;
            refresh = true;
        }
        break;
    case 5:
        if (g2) {
            wall = 0.6;
            material = 1.0;
        } else {
            material = 3.0;
            wall = 1.0;
            s->TELAIO = 2;
        }
        refresh = true;
        break;
    default:
        if (tubeIndex >= 6) {
            material = 1.0;
            wall = tubeIndex == 6 ? 0.4 : tubeIndex == 7 ? 0.75 : tubeIndex == 8 ? 1.0 : 0.0;
            refresh = true;
        }
        break;
    }
    in[8] = (!g2 && tubeIndex >= 3 && tubeIndex <= 5) ? (tubeIndex == 3 ? 6.0 : tubeIndex == 4 ? 3.0 : 17.0) : 1.0;
    if (mode == 3)
        in[14] = s->ValoreSelezione;
    in[16] = s->PassoAlette;
    in[17] = s->TipoCircuiti != 0 ? s->CIRCUITIDPMAX : 0.0;
    in[18] = s->BASE;
    if (mode >= 0 && mode <= 2)
        in[20 + mode] = s->ValoreSelezione;
    in[26] = s->Tlin;
    static const int liquidAt[] = {27, 30, 31, 28, 29};
    const int liquidMode = Combo(1018)->currentIndex();
    if (liquidMode >= 0 && liquidMode <= 4)
        in[liquidAt[liquidMode]] = s->Tlout;
    in[32] = s->TipoCircuiti == 0 ? s->CIRCUITIDPMAX : 0.0;
    in[33] = actualFlow && u ? u->ATMPRESSSTD * 0.00001 : 0.0;
    if (s->PercGlicole != 0) {
        in[40] = s->TipoGlic >= 2 ? 2 : 1;
        in[(s->TipoGlic != 0 && s->TipoGlic != 2) ? 41 : 42] = s->PercGlicole;
    }
    in[43] = s->safety;
    in[45] = in[59] = in[60] = 1.0;
    in[50] = s->TELAIO == 0 ? 11 : s->TELAIO == 1 ? 16 : s->TELAIO == 2 ? 25 : 15;
    in[51] = GetOptionValue(QStringLiteral("MOLTBATTDBM"));
    in[61] = in[70] = in[72] = 0.0;
    in[62] = wall;
    in[64] = material;
    in[77] = in[78] = in[79] = 2.0;
    if (s->Separatore == 40)
        in[81] = 50;
    else if (s->Separatore == 41)
        in[81] = 53;
    else if (s->Separatore == 42)
        in[81] = 54;
    if (refresh)
        DoDataExchange(false);
}

bool CBatteriaBaseView::refuse(const QString &why, int code)
{
    // Said once: at once for one coil, at the end of a walk over the unit's
    // geometries for a walk.
    m_lastFailure = code;
    m_lastFailureWhy = why;
    if (!m_bIterGeometrie && !m_bHintCalc)
        message(failureText(why, code));
    return false;
}

QString CBatteriaBaseView::failureText(const QString &why, int code)
{
    QString text = uiText(948704);
    ReplacePlaceholder(QStringLiteral("(V1)"), text, why);
    ReplacePlaceholder(QStringLiteral("(V2)"), text, QString::number(code));
    return text;
}

void CBatteriaBaseView::failed(const QString &why, int code)
{
    if (!m_bHintCalc)
        message(failureText(why, code));
    clearResult();
    DoDataExchange(false);
    recalcUnit();
}

void CBatteriaBaseView::clearResult()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    // No coil fits: none of the figures of an earlier calculation stays
    // beside inputs it was not made for.
    s->Ranghi = -1;
    s->m_bEsitoCalcolo = false;
    s->Potenza = s->Tgout = s->Umgout = s->PortataLiq = s->PORTATALIQKG = s->DpLiq = s->DpAir = s->DpAirSecco = 0.0;
    s->Condensa = s->RappST = s->TLOUT1 = s->Velliq = s->Velgas = s->Superficie = s->PrezzoBatteria = 0.0;
    s->DescrizioneBatteria.clear();
    for (int id : {1046, 1107, 1109, 1108, 1110, 1075, 1078, 1076, 1566, 1111, 1067, 1068, 1052, 1146, 1069, 1147, 1070, 1112,
                   1207, 1684, 1097})
        if (QLabel *l = Label(id))
            l->clear();
}

void CBatteriaBaseView::ShowResults()
{
    CBatteriaSect *s = coil();
    if (!s || !s->m_bCalcolata)
        return;
    // Figures no calculation of this coil gave (a template's, a copied
    // coil's) are not shown as results: the page shows none until Calculate.
    if (!s->m_bEsitoCalcolo) {
        for (int id : {1046, 1107, 1109, 1108, 1110, 1075, 1078, 1076, 1566, 1111, 1067, 1068, 1052, 1146, 1069, 1147,
                       1070, 1112, 1207, 1684, 1097})
            Label(id)->clear();
        return;
    }
    Label(1046)->setText(s->DescrizioneBatteria);
    Label(1107)->setText(fmt("%.2f", s->Velliq));
    Label(1109)->setText(fmt("%.1f", s->DpLiq));
    Label(1108)->setText(fmt("%.0f", s->PortataLiq));
    const double area = s->BaseBatteria * s->AltBatteria / 1000000.0;
    Label(1110)->setText(fmt("%.2f", area > 0 ? s->PORT / 3600.0 / area : 0.0));
    COffer *u = unit();
    if (GetOptionValue(QStringLiteral("AVVISOBATTERIA")) == 1 || !m_bFreshResult) {
        if (s->m_nIdCaption == 700130) {
            s->SetCaptionTextId(0);
            UpdateTitle(0, false);
        }
    } else if (u && s->Velgas > u->VelMaxBatterie) {
        s->SetCaptionTextId(700140);
        UpdateTitle(0, true);
    } else {
        s->SetCaptionTextId(0);
        UpdateTitle(0, false);
    }
    if (m_bFreshResult)
        AppendResultNotes();
    Label(1075)->setText(fmt("%.1f", s->DpAir));
    Label(1078)->setText(fmt("%.1f", s->FanCountedDrop()));
    if (s->TipoCalcolo == 2) {
        Label(1076)->setText(QStringLiteral("%1 %2").arg(uiText(98083), fmt("%.1f", s->DpAirSecco)));
        Label(1566)->setText(QStringLiteral("Pa"));
    } else {
        Label(1076)->clear();
        Label(1566)->clear();
    }
    Label(1111)->setText(fmt("%.0f", s->PORT));
    Label(1067)->setText(fmt("%.0f", std::trunc(s->Potenza)));
    Label(1068)->setText(fmt("%.2f", RoundToDecimals(s->Potenza / 860.0, 2)));
    Label(1052)->setText(fmt("%.1f", RoundToDecimals(s->Tgout, 2)));
    Label(1146)->setText(fmt("%.1f", RoundToDecimals(s->Umgout, 2)));
    Label(1069)->setText(fmt("%.2f", RoundToDecimals(s->RappST, 2)));
    Label(1147)->setText(QString::number(s->NBatt));
    Label(1070)->setText(fmt("%.1f", s->Superficie));
    Label(1112)->setText(fmt("%.2f", RoundToDecimals(s->TLOUT1, 2)));
    Label(1207)->setText(QString::asprintf("%s %.0f x %.0f mm", qPrintable(uiText(98084)), s->BaseBatteria, s->AltBatteria));
    Label(1684)->setText(
        QString::asprintf("%s %.0f x %.0f mm", qPrintable(uiText(98086)), s->LunghezzaTotale, s->AltezzaFuoriTutto));
    Edit(1082)->setText(QString::asprintf("%.0f", s->BaseBatteria));
    Edit(1269)->setText(QString::asprintf("%.0f", s->AltBatteria));
    // What a maker's answer does not give (FACO's outlet humidity, HCCOILS'
    // water velocity).
    if (s->COSTRUTTORE == 7)
        Label(1146)->setText(QStringLiteral("-"));
    if (s->COSTRUTTORE == 9)
        Label(1107)->setText(QStringLiteral("-"));
    // A maker's price, for internal users allowed to see prices; a DBM
    // coil has none of its own (the unit's price codes price it).
    QString price;
    if (s->PrezzoBatteria > 0.0 && u && s->IsUsoInterno() && COffer::s_optionAllowed && COffer::s_optionAllowed(1)) {
        double amount = s->PrezzoBatteria * u->GetMoltiplicatore(0);
        if (GetOptionValue(QStringLiteral("VALUTAPREZZI")) != 11 && u->cambio != 0.0)
            amount /= u->cambio;
        price = FormatCurrency(DoubleToCurrency(amount)) + QLatin1Char(' ') + u->GetCurrencySymbol();
    }
    Label(1097)->setText(price);
}

bool CBatteriaBaseView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
            DoDataExchange(false);
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_UPDATETITLE:
            m->setResult(UpdateFrameTitle(reinterpret_cast<QWidget *>(m->wParam()), m_pSezione));
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// ---- the page's work on its section alone ----------------------------------------

namespace {
// The numeric fields the exchange reads back (their ranges as the page's
// edits take them): a figure outside its range or with more than the two
// decimals a field shows would not come back as it is.
struct KeptField {
    double CBatteriaSect::*member;
    double lo, hi;
};
constexpr KeptField kKeptFields[] = {
    {&CBatteriaSect::Tgin, -40, 80},          {&CBatteriaSect::Umgin, 0, 100},
    {&CBatteriaSect::ValoreSelezione, -50, 10000000}, {&CBatteriaSect::PercGlicole, 0, 60},
    {&CBatteriaSect::Tlin, -30, 300},         {&CBatteriaSect::Tlout, -30, 300},
    {&CBatteriaSect::CIRCUITIDPMAX, 0, 1000},
};
int itemIndex(const std::vector<Item> &items, int position) { return position >= 0 && position < int(items.size()) ? position : -1; }
int pitchIndex(const std::vector<const char *> &pitches, double pitch)
{
    for (size_t i = 0; i < pitches.size(); ++i)
        if (std::fabs(QString::fromLatin1(pitches[i]).section(QLatin1Char(' '), 0, 0).toDouble() - pitch) < 1e-6)
            return int(i);
    return -1;
}
} // namespace

bool CBatteriaBaseView::DbmNeedsThickerFin(int g, int P, int T, int F)
{
    bool thicker = g != 2 && T >= 3 && T <= 5 && F <= 3;
    if (g == 1 && ((P > 3 && F <= 3 && F != 0) || (P > 4 && F == 0)))
        thicker = true;
    if ((g == 2 || g == 13 || g == 94) && P > 3 && F <= 3)
        thicker = true;
    return thicker;
}

bool CBatteriaBaseView::KeepsInputsAlone(const CBatteriaSect &s, const COffer *u)
{
    // A heating coil, or a cooling coil rated wet (its condensate with it).
    const bool kind = (s.m_nTipo == 4 && s.TipoCalcolo == 1) || (s.m_nTipo == 3 && s.TipoCalcolo == 2);
    if (!u || !kind || s.COSTRUTTORE != 1 || ListedMaker(1, u) != 1)
        return false;
    bool dbmListed = false;
    for (const auto &m : MakerList(u))
        dbmListed = dbmListed || m.second == 1;
    if (!dbmListed)
        return false;
    const int g = s.TipoBatt;
    if (g != 1 && g != 2 && g != 94 && g != 202)
        return false;
    const CatalogueLists lists = catalogueLists(g, true);
    const int P = pitchIndex(lists.pitches, s.PassoAlette);
    const int T = itemIndex(lists.tubes, s.TipoTubo - 1);
    const int F = itemIndex(lists.fins, s.TipoAletta);
    if (P < 0 || T < 0 || F < 0 || DbmNeedsThickerFin(g, P, T, F))
        return false;
    // The lists' choices: humidity kind, what the air side fixes, glycol,
    // liquid, circuits, liquid side, selection, frame, calculation mode.
    const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!within(s.TipoUmgin, 1, 3) || !within(s.TipoPotenza, 0, 3) || !within(s.TipoGlic, 0, 3) || s.TipoLiq != 1 ||
        !within(s.TipoCircuiti, 0, 1) || !within(s.TipoPortLiq, 0, 4) || !within(s.TELAIO, 0, 3) ||
        !within(s.MODOCALCOLO, 0, 2) || !within(s.TIPOSELEZIONE, 0, 1))
        return false;
    for (int flag : {s.PREDISP, s.m_nNoEurovent, s.TERMOSTATO, s.AUTOCOIL, int(s.DIMFT)})
        if (flag != 0 && flag != 1)
            return false;
    for (const KeptField &f : kKeptFields) {
        const double v = s.*f.member;
        if (!std::isfinite(v) || v < f.lo || v > f.hi || RoundToDecimals(v, 2) != v)
            return false;
    }
    if (!std::isfinite(s.Umgout) || RoundToDecimals(s.Umgout, 2) < 0 || RoundToDecimals(s.Umgout, 2) > 100)
        return false;
    if (!s.m_bCalcolata)
        return true;
    const double shown = RoundToDecimals(shownFlow(u, s.PORT), 0);
    return std::isfinite(shown) && shown >= 1 && shown <= 500000;
}

void CBatteriaBaseView::ExchangeAlone(CBatteriaSect &s, const COffer *u)
{
    // What reading the fields back gives the section whose values they
    // keep: a heating coil has no droplet separator, a cooling coil the one
    // its list holds (none when the list lacks it: the list then selects
    // nothing) with that row's columns, the outlet humidity is the two
    // decimals shown, the tube and fin items their codes.
    const std::vector<SeparatorRow> rows = s.TipoCalcolo == 2 ? SeparatorRows() : std::vector<SeparatorRow>();
    const SeparatorRow *separator = nullptr;
    for (const SeparatorRow &row : rows)
        if (row.id == s.Separatore)
            separator = &row;
    if (!separator || separator->id <= 0) {
        s.Separatore = 0;
        s.DescrizioneSeparatore.clear();
    } else {
        s.DescrizioneSeparatore = uiText(separator->text);
        s.CodiceDpSeparatore = separator->dpCode;
        s.TestoSeparatore = separator->printText;
        s.IngombroSeparatore = separator->depth;
    }
    // Each figure as its field shows it (two decimals), the field's range
    // kept (a figure beyond it is refused and stays).
    for (const KeptField &f : kKeptFields) {
        double &v = s.*f.member;
        const double shown = RoundToDecimals(v, 2);
        if (std::isfinite(shown) && shown >= f.lo && shown <= f.hi)
            v = shown;
    }
    s.Umgout = RoundToDecimals(s.Umgout, 2);
    if (s.m_bCalcolata)
        s.PortataUM = shownFlow(u, s.PORT);
    const CatalogueLists lists = catalogueLists(s.TipoBatt, true);
    s.DatoTubo = itemNumber(lists.tubes.at(size_t(s.TipoTubo - 1)));
    s.DatoAletta = itemNumber(lists.fins.at(size_t(s.TipoAletta)));
}

bool CBatteriaBaseView::RatesStoredCoilAlone(const CBatteriaSect &s, const COffer *u)
{
    if (!KeepsInputsAlone(s, u) || u->m_bTemplate || u->ModoDbm == 1)
        return false;
    if (s.TIPOSELEZIONE != 0 || s.AUTOCOIL != 0 || !s.m_bCalcolata || s.Tlin == 0.0 || s.Ranghi <= 0)
        return false;
    // A unit with coil geometries of its own for the kind walks them (the
    // rows fixed, as the stored coil is rated): each a geometry, tube, fin
    // and pitch the page's lists hold, whose fin the rules keep, and a
    // circuit figure its field keeps. A unit with geometries of the kind but
    // none with the rows needs the page.
    bool unitHasGeometries = false;
    const QList<GeometryRow> rows = UnitGeometries(s.m_nTipo, true, s.Ranghi, *u, unitHasGeometries);
    if (rows.isEmpty())
        return !unitHasGeometries;
    for (const GeometryRow &row : rows) {
        const int g = row.GEOMETRIA;
        if (g != 1 && g != 2 && g != 94 && g != 202)
            return false;
        const CatalogueLists lists = catalogueLists(g, true);
        const int P = pitchIndex(lists.pitches, row.PASSOALETTE);
        const int T = itemIndex(lists.tubes, row.MATTUBI - 1);
        const int F = itemIndex(lists.fins, row.MATALETTA);
        if (P < 0 || T < 0 || F < 0 || DbmNeedsThickerFin(g, P, T, F) || row.CIRCUITI < 0 || row.CIRCUITI > 1000)
            return false;
    }
    return true;
}

CBatteriaBaseView::GeometryRow CBatteriaBaseView::GeometryRowOf(const CBatteriaSect &s)
{
    GeometryRow row;
    row.GEOMETRIA = s.TipoBatt;
    row.MATTUBI = s.TipoTubo;
    row.MATALETTA = s.TipoAletta;
    row.PASSOALETTE = s.PassoAlette;
    row.RANGHI = s.ValoreSelezione;
    row.CIRCUITI = int(s.CIRCUITIDPMAX);
    row.ALTEZZA = s.ALT;
    row.BASE = s.BASE;
    row.modoAria = s.TipoPotenza;
    row.tipoCircuiti = s.TipoCircuiti;
    row.HEADERDIAM = s.DiamCollettoreGeometria;
    return row;
}

void CBatteriaBaseView::ApplyGeometryRow(CBatteriaSect &s, const GeometryRow &row)
{
    s.TipoBatt = qint16(row.GEOMETRIA);
    s.TipoTubo = row.MATTUBI;
    s.TipoAletta = row.MATALETTA;
    s.PassoAlette = row.PASSOALETTE;
    s.ValoreSelezione = row.RANGHI;
    s.CIRCUITIDPMAX = row.CIRCUITI;
    s.ALT = row.ALTEZZA;
    s.BASE = row.BASE;
    s.DiamCollettoreGeometria = qint16(row.HEADERDIAM);
    s.TipoPotenza = row.modoAria;
    s.TipoCircuiti = row.tipoCircuiti;
    s.safety = row.COEFF[0];
}

void CBatteriaBaseView::ShowAlone(CBatteriaSect &section, COffer *u, bool loading, bool fresh)
{
    CBatteriaSect *s = &section;
    if (loading) {
        // The lists built again: the maker list gives the coil its maker
        // (the one maker listed, or DBM or the first for a coil without
        // one); the geometry list of a maker without its own geometries
        // starts at P60.
        s->COSTRUTTORE = ListedMaker(s->COSTRUTTORE, u);
        const int maker = s->COSTRUTTORE;
        if (!(maker >= 2 && maker <= 9) && s->TipoBatt != 1 && s->TipoBatt != 2 && s->TipoBatt != 94 && s->TipoBatt != 202)
            s->TipoBatt = 1;
    }
    if (s->m_bCalcolata)
        s->PortataUM = shownFlow(u, s->PORT);
    if (s->m_bCalcolata && s->Ranghi != -2 && s->m_bEsitoCalcolo) {
        // ShowResults' caption of the result.
        if (GetOptionValue(QStringLiteral("AVVISOBATTERIA")) == 1 || !fresh) {
            if (s->m_nIdCaption == 700130)
                s->SetCaptionTextId(0);
        } else if (u && s->Velgas > u->VelMaxBatterie) {
            s->SetCaptionTextId(700140);
        } else {
            s->SetCaptionTextId(0);
        }
    }
    if (s->m_bCalcolata && s->m_bEsitoCalcolo && !OverhangOf(s, u).isEmpty()) {
        s->SetCaptionTextId(700130);
        s->Ranghi = -1;
    }
}

void CBatteriaBaseView::RecalculateStoredCoilAlone(CBatteriaSect &section, COffer *u, CCTADoc *doc)
{
    CBatteriaSect *s = &section;
    if (s->Ranghi <= 0)
        return;
    const StoredRating stored = StoredRating::of(*s);
    // RateTheSameCoil: the rows fixed, the stored circuits.
    const qint16 mode = s->TipoPotenza;
    const double request = s->ValoreSelezione;
    s->TipoPotenza = 3;
    s->ValoreSelezione = stored.Ranghi;
    ShowAlone(*s, u, false, false);
    // calculate(): the fields read back as the page shows them; unless the
    // coil was given its inlet (or the unit's design air still reaches it),
    // the air the sections before it deliver, shown and read back.
    int warning = 0;
    SavedResult previous;
    previous.take(*s);
    ExchangeAlone(*s, u);
    if (!s->m_bIngressoDato && (!s->m_bIngressoProgetto || s->HasTreatedInlet())) {
        ExchangeAlone(*s, u);
        const InletTaken taken = TakeInletAlone(*s, [s, u] { ExchangeAlone(*s, u); });
        if (taken == InletTaken::WithWinterCheck && CBatteriaVerificaPage::ShowsCheckTab(*s))
            CBatteriaVerificaPage::ExchangeAlone(*s, false);
        if (taken != InletTaken::None && taken != InletTaken::OutOfRange)
            ShowAlone(*s, u, false, false);
        ExchangeAlone(*s, u);
    }
    // The unit is told the coil was calculated (recalcUnit).
    const auto finish = [] { qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0); };
    const auto clear = [s] {
        s->Ranghi = -1;
        s->m_bEsitoCalcolo = false;
        s->Potenza = s->Tgout = s->Umgout = s->PortataLiq = s->PORTATALIQKG = s->DpLiq = s->DpAir = s->DpAirSecco = 0.0;
        s->Condensa = s->RappST = s->TLOUT1 = s->Velliq = s->Velgas = s->Superficie = s->PrezzoBatteria = 0.0;
        s->DescrizioneBatteria.clear();
    };
    s->Ranghi = 0;
    s->LunghezzaTotale = s->AltezzaFuoriTutto = s->OffsetAttacco1 = s->OffsetAttacco2 = s->ValoreAusiliario = 0.0;
    s->SeparatoreStd = s->Separatore;
    s->AltBatteria = s->ALT;
    s->BaseBatteria = s->BASE;
    const double required = s->ValoreSelezione;
    // dbmBranch: the fields read back, the inputs checked, the fin rules
    // (none changes a coil RatesStoredCoilAlone takes), one library rating.
    const auto rate = [&]() -> bool {
        ExchangeAlone(*s, u);
        bool tubeChanged = false;
        const auto quiet = [](const QString &) {};
        if (!CheckSectionInputs(*s, u, quiet, [](const QString &, int) { return false; }, tubeChanged)) {
            finish();
            return false;
        }
        if (tubeChanged)
            ShowAlone(*s, u, false, false);
        ExchangeAlone(*s, u);
        std::array<double, 100> in{};
        DbmLibraryInput(*s, in.data());
        qv::CoilMakerLibrary *lib = qv::CoilMakerLibrary::Dbm();
        if (!lib)
            return false;
        std::vector<DbmRated> answers;
        COILMULTIRESULT out;
        const int ok = DbmRun(*s, in, false, lib, stored.NCircuiti, answers, out);
        if (!DbmAccepted(ok, out))
            return false;
        DbmTakeResult(*s, u, out, false, warning);
        return s->Ranghi > 0;
    };
    // The unit's own geometries of the kind, the rows fixed, walked in
    // ascending rows until one rates (and meets the request); the coil
    // keeps that row's geometry.
    bool unitHasGeometries = false;
    const QList<GeometryRow> rows = UnitGeometries(s->m_nTipo, s->TipoPotenza == 3, s->ValoreSelezione, *u, unitHasGeometries);
    bool rated = false;
    if (rows.isEmpty()) {
        rated = rate();
    } else {
        const double savedSafety = s->safety;
        const GeometryRow saved = GeometryRowOf(*s);
        for (const GeometryRow &row : rows) {
            ApplyGeometryRow(*s, row);
            ShowAlone(*s, u, false, false);
            s->AltBatteria = s->ALT;
            s->BaseBatteria = s->BASE;
            if (!rate())
                continue;
            if (u->SERIEMAC == 9 || u->SERIEMAC == 10 || MeetsRequest(saved.modoAria, required, s->TipoCalcolo, s->Potenza, s->Tgout)) {
                if (!row.SIGLA.isEmpty())
                    s->DescrizioneBatteria = row.SIGLA;
                rated = true;
                break;
            }
        }
        if (!rated) {
            // No row of the unit rates: the coil is what it was before the
            // walk, its geometry and size, without result, and says so.
            ApplyGeometryRow(*s, saved);
            s->safety = savedSafety;
            previous.give(*s);
            clear();
            ShowAlone(*s, u, false, false);
            finish();
            s->SetCaptionTextId(30315);
            s->TipoPotenza = mode;
            s->ValoreSelezione = request;
            stored.keep(s);
            ShowAlone(*s, u, false, false);
            return;
        }
        // The request as it was asked.
        s->ValoreSelezione = saved.RANGHI;
        s->CIRCUITIDPMAX = saved.CIRCUITI;
        s->TipoPotenza = qint16(saved.modoAria);
        s->TipoCircuiti = qint16(saved.tipoCircuiti);
        if (s->m_nIdCaption == 30315)
            s->SetCaptionTextId(0);
    }
    if (!rated) {
        clear();
        ShowAlone(*s, u, false, false);
        finish();
    } else {
        s->m_nAvviso = warning;
        ShowAlone(*s, u, false, true);
        const double maxOut = GetOptionValue(QStringLiteral("MAXTEMPOUT"));
        if (s->Tgout >= maxOut && s->HasNoFanUpstream())
            s->Ranghi = 0;
        double tmin = -1e9, tmax = 1e9;
        if (SectionTypeLimits(s->m_nTipo, tmin, tmax) && (s->Tgout > tmax || s->Tgout < tmin))
            s->SetModified(true);
        if (doc)
            doc->UpdateFanViewsForSection(s->m_nPosizione);
        const double warn = GetOptionValue(QStringLiteral("MAXTEMPWARNING"));
        if (warn > 0 && s->Tgout > warn && maxOut > s->Tgout && (!u || u->CodiceDisposizione != 2 || !s->IsAfterFan()))
            s->Ranghi = 0;
        finish();
    }
    s->TipoPotenza = mode;
    s->ValoreSelezione = request;
    stored.keep(s);
    ShowAlone(*s, u, false, false);
}

bool CBatteriaBaseView::RefreshAlone(CBatteriaSect &section, COffer *u, CCTADoc *doc)
{
    CBatteriaSect *s = &section;
    const bool loading = u && u->CaricamentoSezioni;
    // Another maker's lists, or choices the page's lists would change: the
    // page's own work.
    if (!KeepsInputsAlone(*s, u))
        return false;
    if (u && loading && u->m_bNuovaUnita && !u->m_bTemplate)
        return false;
    if (u && u->RicalcolaBatterie && !(loading && !u->m_bNuovaUnita))
        return false;
    const bool rate = u && u->RicalcolaBatterie && s->Ranghi > 0;
    if (rate && !RatesStoredCoilAlone(*s, u))
        return false;
    // The coil's air flow follows its branch when it was the unit's flow.
    if (u) {
        for (int reference : {-1, 99}) {
            const int refFlow = u->GetPortataAt(reference);
            const int here = u->GetPortataAt(s->m_nPosizione);
            if (s->PORT == refFlow && refFlow != here) {
                s->PORT = here;
                if (u->m_bRipresaSovrapposta)
                    u->CalcAltezzeRipresa(s);
                s->Ranghi = -2;
                ShowAlone(*s, u, false, false);
                s->Ranghi = 0;
            }
        }
    }
    const double warn = GetOptionValue(QStringLiteral("MAXTEMPWARNING"));
    const double maxOut = GetOptionValue(QStringLiteral("MAXTEMPOUT"));
    if (s->Ranghi >= 1 && warn > 0 && s->Tgout > warn && s->Tgout < maxOut &&
        (!u || u->CodiceDisposizione != 2 || !s->IsAfterFan())) {
        AfxMessageBox(uiText(30121), MB_OK);
        s->Ranghi = 0;
        ShowAlone(*s, u, false, false);
        return true;
    }
    ShowAlone(*s, u, false, false);
    if (loading)
        ShowAlone(*s, u, true, false);
    ShowAlone(*s, u, false, false);
    if (s->GetOption(QStringLiteral("HIDESOLOPREDISP")) == 1)
        s->PREDISP = 0;
    if (u && u->RicalcolaBatterie)
        RecalculateStoredCoilAlone(*s, u, doc);
    return true;
}

QWidget *qv::CreateBatteriaTabView(CBaseSect *section, QWidget *parent)
{
    CCTADoc *doc = nullptr;
    if (parent)
        if (auto *f = qobject_cast<CMainFrame *>(parent->window()))
            doc = f->document();
    auto *view = new CBatteriaTabView(doc, section, parent);
    view->OnInitialUpdate();
    return view;
}
