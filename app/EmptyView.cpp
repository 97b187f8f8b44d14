#include "app/EmptyView.h"

#include "core/Language.h"
#include "core/ui/Label.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/BaseSect.h"
#include "sections/recovery/RecuperatoreSect.h"

#include <QGridLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString text(int id) { return InterfaceLanguage().GetText(id); }

QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

// The rows of the coil block: label id, then the main coil's, the second
// stage's and the electric heater's field (0: none).
struct CoilRow {
    int label, main, second, heater;
};
constexpr CoilRow kCoilRows[] = {
    {1220, 1009, 1015, 0},    {1221, 1010, 1016, 0},    {1222, 1011, 1017, 1033},
    {1223, 1012, 1018, 0},    {1721, 1013, 1019, 1028}, {1722, 1014, 1020, 1029},
};
// The rows of the fan block: label id, the supply fan's and the return fan's field.
struct FanRow {
    int label, supply, ret;
};
constexpr FanRow kFanRows[] = {
    {1723, 1021, 1032}, {1724, 1022, 1034}, {1725, 1023, 1035}, {1718, 1024, 1036}, {1734, 1031, 1037},
};
// The rows of the heat-exchanger block: label id, the winter and the summer field.
struct RecoveryRow {
    int label, winter, summer;
};
constexpr RecoveryRow kRecoveryRows[] = {{1744, 1040, 1043}, {1742, 1038, 1041}, {1743, 1039, 1042}};

// The page's own column heads of the heat-exchanger block (no form id).
constexpr int kRecoveryWinterHead = 100001;
constexpr int kRecoverySummerHead = 100002;

} // namespace

CEmptyView::CEmptyView(CCTADoc *doc, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("blankView"));
    // The page paints its whole area itself (the page colour, the title
    // band): what lies beneath it is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, BandHeight() + 8, 8, 8);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(3);
    outer->addLayout(grid);
    outer->addStretch(1);

    QFont bold = font();
    bold.setBold(true);
    const auto head = [&](int id, int row, int col) {
        QLabel *l = add(id);
        l->setFont(bold);
        grid->addWidget(l, row, col);
        return l;
    };
    // Every value keeps room for a figure of the page's widest form, in
    // the page's own font (that of every value label): measured once.
    const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("-00000.00"));
    const auto value = [&](int id, int row, int col) {
        QLabel *l = add(id);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(valueWidth);
        grid->addWidget(l, row, col);
    };

    // The inlet air and the water temperatures, summer and winter.
    int row = 0;
    if (auto *summer = qobject_cast<CLabel *>(head(1731, row, 1)))
        summer->SetTextColor(QColor(0, 0, 128)).SetFontBold(true);
    if (auto *winter = qobject_cast<CLabel *>(head(1732, row, 2)))
        winter->SetTextColor(QColor(128, 0, 0)).SetFontBold(true);
    ++row;
    grid->addWidget(add(1733), row, 0);
    value(1025, row, 1);
    value(1026, row, 2);
    ++row;
    grid->addWidget(add(1730), row, 0);
    value(1027, row, 1);
    value(1030, row, 2);
    grid->setRowMinimumHeight(++row, 10);

    // The coils and the electric heater: one column each.
    ++row;
    head(1726, row, 1);
    head(1727, row, 2);
    head(1728, row, 3);
    for (const CoilRow &r : kCoilRows) {
        ++row;
        grid->addWidget(add(r.label), row, 0);
        value(r.main, row, 1);
        value(r.second, row, 2);
        if (r.heater)
            value(r.heater, row, 3);
    }
    grid->setRowMinimumHeight(++row, 10);

    // The fans: the supply fan, and the return fan of a Duo.
    ++row;
    head(1729, row, 0);
    head(1735, row, 1);
    head(1740, row, 2);
    for (const FanRow &r : kFanRows) {
        ++row;
        grid->addWidget(add(r.label), row, 0);
        value(r.supply, row, 1);
        value(r.ret, row, 2);
    }
    grid->setRowMinimumHeight(++row, 10);

    // The heat exchanger of a Duo: its winter and summer results.
    ++row;
    head(1741, row, 0);
    head(kRecoveryWinterHead, row, 1);
    head(kRecoverySummerHead, row, 2);
    for (const RecoveryRow &r : kRecoveryRows) {
        ++row;
        grid->addWidget(add(r.label), row, 0);
        value(r.winter, row, 1);
        value(r.summer, row, 2);
    }
    grid->setColumnStretch(4, 1);

    // The texts come with the summary; without a unit to summarise, now.
    if (!m_doc || !m_doc->GetOffer())
        setTexts();
    UpdateSummary();
    if (m_doc)
        m_doc->AddView(this);
}

CEmptyView::~CEmptyView()
{
    if (m_doc)
        m_doc->RemoveView(this);
}

QLabel *CEmptyView::add(int id, const QString &t)
{
    auto *l = new CLabel(t, this);
    l->setObjectName(QStringLiteral("c%1").arg(id));
    m_controls.insert(id, l);
    return l;
}

void CEmptyView::setTexts()
{
    static const int ids[][2] = {
        {1220, 80800},   {1221, 80810},   {1222, 80820},   {1223, 80830},   {1721, 80840},   {1722, 80850},
        {1723, 256980},  {1724, 911197},  {1725, 257503},  {1718, 256981},  {1734, 256987},  {1726, 2500488},
        {1727, 2500492}, {1728, 2500491}, {1729, 400041},  {1735, 2500489}, {1740, 2500489}, {1731, 400001},
        {1732, 400004},  {1730, 400019},  {1733, 400020},  {1741, 400040},  {1744, 400042},  {1742, 400043},
        {1743, 400044},  {kRecoveryWinterHead, 400004}, {kRecoverySummerHead, 400001},
    };
    for (const auto &p : ids)
        if (QLabel *l = Control(p[0]))
            l->setText(text(p[1]));
}

QString CEmptyView::TitleText()
{
    return QStringLiteral("Quarvelo") + QStringLiteral(" selection software - Version ")
           + qv::GetProfileString(QStringLiteral("Settings"), QStringLiteral("Version"), QStringLiteral("Rel. N/A"));
}

int CEmptyView::BandHeight() const
{
    const QScreen *s = screen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return qRound(40 * dpi / 96.0);
}

void CEmptyView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QRect band(0, 0, width(), BandHeight());
    const QColor face = palette().color(QPalette::Button);
    p.fillRect(band, face);
    p.setPen(face);
    p.drawRect(band.adjusted(0, 0, -1, -1));
    QFont title(QStringLiteral("Verdana"), 14);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(25, 46, 79));
    p.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, TitleText());
}

void CEmptyView::showEvent(QShowEvent *event)
{
    // The page shown again after a section page shows the unit as it is now.
    UpdateSummary();
    QWidget::showEvent(event);
}

void CEmptyView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (hint == HintSummary)
        UpdateSummary();
}

void CEmptyView::show(std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (QLabel *l = Control(id))
            l->setVisible(on);
}

void CEmptyView::HoldSummary(bool held)
{
    m_summaryHeld = held;
    if (!held && m_summaryWaits && isVisible())
        UpdateSummary();
}

void CEmptyView::UpdateSummary()
{
    const COffer *u = m_doc ? m_doc->GetOffer() : nullptr;
    if (!u)
        return;
    if (m_summaryHeld) {
        m_summaryWaits = true;
        return;
    }
    m_summaryWaits = false;
    // A unit without sections has nothing to summarise yet: the band only
    // (the hidden fields take their texts when the summary shows them).
    if (u->GetNumSezioni() == 0) {
        for (QLabel *l : std::as_const(m_controls))
            l->hide();
        return;
    }
    setTexts();
    show({1731, 1732, 1733, 1730, 1025, 1026, 1027, 1030}, true);

    // The return fan and the heat exchanger belong to the Duo.
    const bool duo = u->SERIEMAC == 8;
    show({1740, 1032, 1034, 1035, 1036, 1037}, duo);
    show({1741, 1742, 1743, 1744, 1038, 1039, 1040, 1041, 1042, 1043, kRecoveryWinterHead, kRecoverySummerHead}, duo);
    if (duo) {
        Control(1740)->setText(text(400045));
        Control(1735)->setText(text(400046));
    }

    struct Coil {
        double rows = -1, dp = -1, total = -1, sensible = -1, t = -1, rh = -1;
        bool shown = false;
    } main, second;
    double heaterKw = -1, heaterT = -1, heaterRh = -1;
    bool heaterShown = false;
    double fanPower = -1, fanValue = -1, sound1 = -1, sound2 = -1, fanStatic = -1;
    bool fanShown = false;
    double recovery[6] = {-1, -1, -1, -1, -1, -1};
    bool recoveryFound = false;
    QString returnFan[5];

    for (CBaseSect *s : u->Sezioni()) {
        if (!s || s->m_nAccType == 203 || !s->IsCalcolata())
            continue;
        const int type = s->GetTipo();
        auto *coil = dynamic_cast<CBatteriaSect *>(s);
        if (coil && (type == 1 || type == 3 || (type == 4 && u->TIPOBATTMACFREDDA == 51))) {
            main = {double(coil->Ranghi), coil->DpLiq, coil->Potenza / 860.0,
                    coil->Potenza / 860.0 * coil->RappST, coil->Tgout, coil->Umgout, true};
            // A two-pipe coil's winter stage, once its winter check has a result.
            if (type == 3 && u->TIPOBATTERIA == 20 && coil->POTENZAVER != 0) {
                const double total = coil->POTENZAVER / 860.0;
                second = {double(coil->Ranghi), coil->DpLiqVer, total, total, coil->TGOUTVER, coil->UMGOUTVER, true};
                Control(1727)->setText(text(2500492));
            }
            // A unit with the heating accessory: the coil stands either for
            // the cooling or for the heating only.
            if (u->m_acchrh[4][0] == 1) {
                if (u->m_acchrh[7][0] == 1)
                    main.shown = false;
                else if (u->m_acchrh[7][0] == 0)
                    second.shown = false;
            }
        } else if (coil && type == 4) {
            // The heating coil of a four-pipe unit, or of a unit built
            // section by section.
            const double total = coil->Potenza / 860.0;
            second = {double(coil->Ranghi), coil->DpLiq, total, total * coil->RappST, coil->Tgout, coil->Umgout, true};
            Control(1727)->setText(text(2500490));
        }
        if (type == 5)
            if (auto *e = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                heaterKw = e->potenza;
                heaterT = e->Tgout;
                heaterRh = e->Umgout;
                heaterShown = true;
            }
        if (type == 21)
            if (auto *fan = dynamic_cast<CVentMandata *>(s)) {
                // The fan's efficiency goes under "Rendimento (%)", as the
                // standard-unit selection shows it under the same heading.
                const double power = fan->AbsorbedPower(), value = fan->DATIVENT.rendTotale;
                const double s1 = fan->SoundValue(0), s2 = fan->SoundValue(1), pressure = fan->stautile;
                if (fan->ISRIPRESA) {
                    returnFan[0] = fixed(power, 2);
                    returnFan[1] = fixed(value, 1);
                    returnFan[2] = fixed(s1, 0);
                    returnFan[3] = fixed(s2, 0);
                    returnFan[4] = fixed(pressure, 0);
                } else {
                    fanPower = power;
                    fanValue = value;
                    sound1 = s1;
                    sound2 = s2;
                    fanStatic = pressure;
                    fanShown = true;
                }
            }
        // The exchanger's winter result and its summer check.
        if (type == 22 || type == 23)
            if (auto *r = dynamic_cast<CRecuperatoreSect *>(s)) {
                // The efficiencies the exchanger's page shows: the plate's dry
                // efficiency, the wheel's at the flows; the summer check's.
                const bool plate = type == 22;
                const double winterEff = plate ? r->result.dryEfficiency[3] : r->result.efficiency[0];
                const double summerEff = r->result2.efficiency[plate ? 1 : 0];
                const double values[6] = {r->result.power,  winterEff, r->result.supplyOutTemp,
                                          r->result2.power, summerEff, r->result2.supplyOutTemp};
                for (int i = 0; i < 6; ++i)
                    recovery[i] = std::round(values[i] * 100.0) / 100.0;
                recoveryFound = true;
            }
    }

    const auto put = [this](int id, const QString &t) {
        if (QLabel *l = Control(id))
            l->setText(t);
    };
    // The coil block.
    const int decimals[6] = {0, 2, 2, 2, 1, 0};
    const double mainValues[6] = {main.rows, main.dp, main.total, main.sensible, main.t, main.rh};
    const double secondValues[6] = {second.rows, second.dp, second.total, second.sensible, second.t, second.rh};
    for (int i = 0; i < 6; ++i) {
        put(kCoilRows[i].main, main.shown ? fixed(mainValues[i], decimals[i]) : QString());
        put(kCoilRows[i].second, second.shown && second.rows != -1 ? fixed(secondValues[i], decimals[i]) : QString());
    }
    show({1220, 1221, 1222, 1223, 1721, 1722, 1726, 1009, 1010, 1011, 1012, 1013, 1014}, main.shown);
    show({1727, 1015, 1016, 1017, 1018, 1019, 1020}, second.shown);
    // The labels of the rows stay while any column of the block is shown.
    show({1220, 1221, 1222, 1223, 1721, 1722}, main.shown || second.shown || heaterShown);
    put(1033, heaterShown ? fixed(heaterKw, 2) : QString());
    put(1028, heaterShown ? fixed(heaterT, 1) : QString());
    put(1029, heaterShown ? fixed(heaterRh, 0) : QString());
    show({1728, 1033, 1028, 1029}, heaterShown);

    // The fan block.
    put(1031, fixed(fanStatic, 0));
    put(1021, fixed(fanPower, 2));
    put(1022, fixed(fanValue, 1));
    put(1023, fixed(sound1, 0));
    put(1024, fixed(sound2, 0));
    show({1723, 1724, 1725, 1718, 1734, 1729, 1735, 1031, 1021, 1022, 1023, 1024}, fanShown);
    const int returnIds[5] = {1032, 1034, 1035, 1036, 1037};
    for (int i = 0; i < 5; ++i)
        put(returnIds[i], returnFan[i]);
    if (duo && !fanShown && !returnFan[0].isEmpty())
        show({1723, 1724, 1725, 1718, 1734, 1729}, true);

    // The heat exchanger.
    const int recoveryIds[6] = {1038, 1039, 1040, 1041, 1042, 1043};
    for (int i = 0; i < 6; ++i)
        put(recoveryIds[i], recoveryFound ? fixed(recovery[i], 2) : QString());

    // The air at the unit's inlet (the outdoor air mixed with the room air
    // the unit takes back, as its coils are designed on) and the water.
    put(1025, QStringLiteral("%1 °C - %2 % ").arg(fixed(u->TempIngressoEst, 1), fixed(u->UmIngressoEst, 0)));
    put(1026, QStringLiteral("%1 °C - %2 % ").arg(fixed(u->TempIngressoInv, 1), fixed(u->UmIngressoInv, 0)));
    put(1027, QStringLiteral("%1 °C - %2 °C").arg(fixed(u->CondizioniBatterie[4], 1), fixed(u->CondizioniBatterie[5], 1)));
    put(1030, QStringLiteral("%1 °C - %2 °C").arg(fixed(u->CondizioniBatterie[6], 1), fixed(u->CondizioniBatterie[7], 1)));
}
