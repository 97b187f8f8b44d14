#include "sections/coils/ui/CoilAdvancedOptionView.h"

#include "core/StaticTables.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// Grid columns: header text id (0 none, -1 "Pos") and width at 96 dots per inch.
struct Column {
    int text;
    int width;
};
// Each header names the quantity of its column: price, capacity, outlet
// air, liquid outlet, air drop, weight, surface, liquid flow, S/T.
const Column kColumns[] = {{0, 15},     {26180, 630}, {948730, 70}, {14560, 60},  {52320, 80},  {948731, 100},
                           {14630, 80}, {-1, 1},      {90097, 60},  {948732, 120}, {948733, 60}, {948734, 60}};

} // namespace

CCoilAdvancedOptionView::CCoilAdvancedOptionView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CAdvancedOptionView(doc, section, parent)
{
    auto *grid = new QGridLayout;
    body()->addLayout(grid);
    auto check = [this](int id, const QString &text) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, c);
        connect(c, &QCheckBox::clicked, this, [this, id] {
            if (m_loading)
                return;
            switch (id) {
            case 1685: OnAutoFinPitch(); break;
            case 1686: OnFinnedDimensions(); break;
            case 1687: OnOverallDimensions(); break;
            case 1688: OnHeaderSizeGiven(); break;
            default: break;
            }
        });
        return c;
    };
    auto edit = [this](int id) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("c%1").arg(id));
        e->setValidator(new QDoubleValidator(-1.0, 99999.0, 3, e));
        e->setEnabled(false);
        m_ctl.insert(id, e);
        connect(e, &QLineEdit::textEdited, this, [this, id] {
            if (!m_loading)
                OnEditChanged(id);
        });
        return e;
    };
    auto combo = [this](int id) {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, c);
        connect(c, &QComboBox::activated, this, [this, id] {
            if (!m_loading)
                OnHeaderCombo(id);
        });
        return c;
    };
    auto label = [this](int id, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, l);
        return l;
    };
    const QString mm = QStringLiteral("mm");
    int r = 0;
    grid->addWidget(check(1685, QStringLiteral("Auto Fin pitch")), r++, 0, 1, 3);
    grid->addWidget(check(1686, QStringLiteral("Manual finned dimensions")), r, 0);
    grid->addWidget(edit(1009), r, 1);
    grid->addWidget(edit(1010), r, 2);
    grid->addWidget(new QLabel(mm, this), r++, 3);
    grid->addWidget(check(1687, QStringLiteral("Manual overall dimensions")), r, 0);
    grid->addWidget(edit(1011), r, 1);
    grid->addWidget(edit(1012), r, 2);
    grid->addWidget(new QLabel(mm, this), r++, 3);
    grid->addWidget(check(1688, QStringLiteral("Manual manifold dimension")), r, 0);
    grid->addWidget(combo(1706), r, 1);
    grid->addWidget(combo(1709), r++, 2);
    grid->addWidget(label(1707, QStringLiteral("Manifolds material")), r, 0);
    grid->addWidget(combo(1704), r++, 1);
    grid->addWidget(label(1708, QStringLiteral("Manifolds direction")), r, 0);
    grid->addWidget(combo(1705), r++, 1);
    grid->addWidget(label(1717, QStringLiteral("Fluid coefficient")), r, 0);
    grid->addWidget(edit(1716), r++, 1);

    // The candidate grid, in the place of its frame.
    m_grid = new QTableWidget(0, int(std::size(kColumns)), this);
    m_grid->setObjectName(QStringLiteral("c1689"));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body()->addWidget(m_grid, 1);
    BodyTakesTheRoom();
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // The check box of a row: the row is marked and its owner told.
        if (column != 0 || m_loading)
            return;
        m_grid->setCurrentCell(row, 0);
        qv::SendProgramMessage(this, OWNMSG_WINDOWS_GRIDCELLCHANGED, 0, -99);
    });
}

CBatteriaSect *CCoilAdvancedOptionView::coil() const { return dynamic_cast<CBatteriaSect *>(m_pSezione); }
QComboBox *CCoilAdvancedOptionView::Combo(int id) const { return qobject_cast<QComboBox *>(Control(id)); }
QLineEdit *CCoilAdvancedOptionView::Edit(int id) const { return qobject_cast<QLineEdit *>(Control(id)); }

void CCoilAdvancedOptionView::selectData(int comboId, int data)
{
    QComboBox *c = Combo(comboId);
    c->setCurrentIndex(c->findData(data));
}

void CCoilAdvancedOptionView::OnInitialUpdate()
{
    CAdvancedOptionView::OnInitialUpdate();
    const double scale = logicalDpiX() / 96.0;
    QStringList headers;
    for (const Column &c : kColumns)
        headers << (c.text > 0 ? uiText(c.text) : c.text < 0 ? QStringLiteral("Pos") : QString());
    m_grid->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        m_grid->setColumnWidth(i, int(kColumns[i].width * scale));
    m_grid->setColumnHidden(7, true);
    const bool was = m_loading;
    m_loading = true;
    Combo(1704)->clear();
    Combo(1704)->addItem(uiText(48396), 1);
    Combo(1704)->addItem(uiText(48397), 6);
    Combo(1705)->clear();
    Combo(1705)->addItem(uiText(48380), 0);
    Combo(1705)->addItem(uiText(48390), 1);
    Combo(1705)->addItem(uiText(48395), 2);
    qobject_cast<QCheckBox *>(Control(1688))->setText(uiText(48343));
    qobject_cast<QLabel *>(Control(1707))->setText(uiText(48341));
    qobject_cast<QLabel *>(Control(1708))->setText(uiText(48342));
    m_loading = was;
    if (CBatteriaSect *s = coil())
        s->SELPOS = 1;
}

void CCoilAdvancedOptionView::fillHeaderLists()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    const int type = s->m_nTipo;
    QStringList sizes;
    if (type == 1 || (type == 2 && s->TipoLiq != 9))
        sizes = qv::TubeSizeTexts();
    else if (type == 29)
        sizes = qv::InchConnectionTexts();
    else
        sizes = qv::DNSizeTexts();
    // The outlet list holds sizes for the kinds whose outlet header differs.
    const bool outletList = (type == 2 && s->TipoLiq != 9) || type == 29;
    for (int id : {1706, 1709}) {
        QComboBox *c = Combo(id);
        c->clear();
        c->addItem(QString(), 0);
        if (id == 1706 || outletList)
            for (int i = 0; i < sizes.size(); ++i)
                c->addItem(sizes.at(i), i + 1);
    }
}

void CCoilAdvancedOptionView::DoDataExchange(bool save)
{
    CAdvancedOptionView::DoDataExchange(save);
    CBatteriaSect *s = coil();
    if (!s)
        return;
    auto box = [this](int id) { return qobject_cast<QCheckBox *>(Control(id)); };
    auto number = [this](int id, double &member) {
        bool ok = false;
        const double v = QLocale::c().toDouble(Edit(id)->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (ok && std::isfinite(v))
            member = v;
    };
    const bool outletEnabled = (s->m_nTipo == 2 && s->TipoLiq != 9) || s->m_nTipo == 29;
    if (save) {
        s->AUTOPASSOALETTA = box(1685)->isChecked() ? 1 : 0;
        s->AlettatoDato = box(1686)->isChecked() ? 1 : 0;
        s->FuoriTuttoHDato = box(1687)->isChecked() ? 1 : 0;
        s->CollDimensioneData = box(1688)->isChecked() ? 1 : 0;
        number(1009, s->BaseAlettataData);
        number(1010, s->AltAlettataData);
        number(1011, s->FUORITUTTOL);
        number(1012, s->FUORITUTTOH);
        number(1716, s->COEFFFLUIDO);
    } else {
        const bool was = m_loading;
        m_loading = true;
        box(1685)->setChecked(s->AUTOPASSOALETTA != 0);
        box(1686)->setChecked(s->AlettatoDato != 0);
        box(1687)->setChecked(s->FuoriTuttoHDato != 0);
        box(1688)->setChecked(s->CollDimensioneData != 0);
        auto show = [this](int id, double v) { Edit(id)->setText(QLocale::c().toString(RoundToDecimals(v, 3), 'g', 12)); };
        show(1009, s->BaseAlettataData);
        show(1010, s->AltAlettataData);
        show(1011, s->FUORITUTTOL);
        show(1012, s->FUORITUTTOH);
        show(1716, s->COEFFFLUIDO);
        m_loading = was;
    }
    const bool was = m_loading;
    m_loading = true;
    selectData(1704, s->COLLMATERIALE);
    selectData(1706, s->COLLDIMENSIONE);
    selectData(1709, s->COLLDIMENSIONEOUT);
    selectData(1705, s->COLLDIREZIONE);
    m_loading = was;
    Combo(1706)->setEnabled(s->CollDimensioneData != 0);
    if (outletEnabled)
        Combo(1709)->setEnabled(s->CollDimensioneData != 0);
}

void CCoilAdvancedOptionView::EnableControls(bool on)
{
    CBatteriaSect *s = coil();
    for (int id : {1685, 1686, 1687, 1688, 1009, 1010, 1011, 1012, 1707, 1708, 1717, 1704, 1705, 1706, 1716})
        Control(id)->setEnabled(on);
    if (s && s->m_nTipo == 2 && s->TipoLiq != 9)
        Control(1709)->setEnabled(on);
    m_grid->setEnabled(true);
}

CBatteriaSect *CCoilAdvancedOptionView::holder() const
{
    CBatteriaSect *s = coil();
    auto *pair = dynamic_cast<CBatteriaRecuperoSect *>(s);
    if (!pair)
        return s;
    const auto hasCandidates = [](const CBatteriaSect *c) {
        return c->NumCandidatiTps > 0 && c->RisultatiCalcolo.GetSize() > 0;
    };
    if (hasCandidates(pair))
        return pair;
    CBatteriaRecuperoSect *partner = pair->FindPartner();
    return partner && hasCandidates(partner) ? partner : s;
}

bool CCoilAdvancedOptionView::optionsOnPartnersPage() const
{
    auto *pair = dynamic_cast<CBatteriaRecuperoSect *>(coil());
    return pair && pair->TipoRecupero == 1 && pair->FindPartner();
}

int CCoilAdvancedOptionView::RefreshPage()
{
    const int result = CAdvancedOptionView::RefreshPage();
    CBatteriaSect *s = coil();
    if (!s)
        return result;
    // A greyed control says why.
    const auto explain = [this](const QString &why) {
        for (int id : {1685, 1686, 1687, 1688, 1009, 1010, 1011, 1012, 1704, 1705, 1706, 1709, 1716})
            if (QWidget *w = Control(id)) {
                w->setToolTip(why);
                w->setStatusTip(why);
            }
    };
    if (s->COSTRUTTORE != 6) {
        m_grid->setRowCount(0);
        m_grid->viewport()->update();
        EnableControls(false);
        explain(uiText(947365));
        return result;
    }
    // The pair is calculated, and its options given, on the heating coil's
    // page; this page lists the same candidates and applies a ticked one.
    if (optionsOnPartnersPage()) {
        EnableControls(false);
        Control(1709)->setEnabled(false);
        explain(uiText(947361));
        FillCandidateGrid();
        return result;
    }
    explain(QString());
    EnableControls(true);
    const bool was = m_loading;
    m_loading = true;
    fillHeaderLists();
    m_loading = was;
    Edit(1009)->setEnabled(s->AlettatoDato != 0);
    Edit(1010)->setEnabled(s->AlettatoDato != 0);
    Edit(1011)->setEnabled(s->FuoriTuttoHDato != 0);
    Edit(1012)->setEnabled(s->FuoriTuttoHDato != 0);
    Combo(1706)->setEnabled(false);
    Combo(1709)->setEnabled(false);
    Control(1686)->setEnabled(false);
    DoDataExchange(false);
    Edit(1716)->setEnabled(s->m_nTipo == 29);
    FillCandidateGrid();
    return result;
}

QString CCoilAdvancedOptionView::CandidateErrorText(int maker, int code)
{
    switch (maker) {
    case 5:
        if (code >= 2 && code <= 13)
            return uiText(1140593 + code - 2);
        return uiText(code == 20 ? 1140605 : 1044000);
    case 6:
        return uiText(qv::TpsErrorTextId(code));
    case 8:
        return uiText(947362);
    case 9:
        return QString();
    default:
        break;
    }
    switch (-code) {
    case 1: return uiText(47410);
    case 2: return uiText(47430);
    case 3: return uiText(47440);
    case 4: return uiText(47450);
    case 5: return uiText(47420);
    case 6: return uiText(47460);
    case 7: return QStringLiteral("%1. \n MIN=0.2 m/s MAX=3.0 m/s").arg(uiText(47440));
    case 8: return QString();
    case 11: return uiText(133890);
    case 15: return uiText(47415);
    case 41: return uiText(47400);
    default: return uiText(47410);
    }
}

QString CCoilAdvancedOptionView::cellText(CBatteriaSect &from, int index, int column) const
{
    if (from.m_nTipo == 29)
        return pairCellText(from, index, column);
    const COILMULTIRESULT r = from.RisultatiCalcolo.GetAt(index);
    CBatteriaSect *s = &from;
    const int type = s->m_nTipo;
    auto num = [](double v) { return QString::number(v); };
    switch (column) {
    case 1: {
        const QString prefix = (type == 3 || type == 4) ? QStringLiteral("A ") : type == 1 ? QStringLiteral("ED")
                                                                                          : QStringLiteral("COND ");
        const COffer *u = s->m_pOffer;
        const QString header = QString::asprintf("%s %dC IN %s OUT %s %s", qPrintable(prefix), int(s->NCircuiti),
                                                 qPrintable(s->Collin),
                                                 qPrintable(s->Collout.isEmpty() ? s->Collin : s->Collout),
                                                 u && u->latoattacchi == 1 ? "D" : "S");
        return QStringLiteral("%1 %2").arg(r.GetText(46), header);
    }
    case 2: {
        if (!s->IsUsoInterno() || !COffer::s_optionAllowed || !COffer::s_optionAllowed(1))
            return QString();
        const COffer *u = s->m_pOffer;
        double amount = GetOptionValue(QStringLiteral("MOLTBATTTPS")) * r.GetDouble(55) * (u ? u->GetMoltiplicatore(0) : 1.0);
        if (u && GetOptionValue(QStringLiteral("VALUTAPREZZI")) != 11 && u->cambio != 0.0)
            amount /= u->cambio;
        return FormatCurrency(DoubleToCurrency(amount)) + QLatin1Char(' ') + (u ? u->GetCurrencySymbol() : QString());
    }
    case 3: return num(r.GetDouble(14));
    case 4: return QString::asprintf("%.2f", RoundToDecimals(r.GetDouble(8), 2));
    case 5: return QString::asprintf("%.2f", type == 2 ? RoundToDecimals(r.GetDouble(60), 2) : r.GetDouble(21));
    case 6: {
        const double dp = s->TipoCalcolo == 2 ? r.GetDouble(4) : r.GetDouble(3);
        return QString::asprintf("%.2f", RoundToDecimals(std::max(dp, 0.0), 2));
    }
    case 7: return QString::number(index + 1);
    case 8: return QString::asprintf("%.0f", r.GetDouble(56));
    case 9: return num(r.GetDouble(39));
    case 10: return num(type == 3 || type == 4 ? r.GetDouble(18) * 3600.0 : r.GetDouble(65));
    case 11: return num(RoundToDecimals(std::max(r.GetDouble(16), 0.0), 2));
    default: return QString();
    }
}

// A run-around candidate: the pair on two lines, the heating coil above the
// cooling coil; the pair's record gives what the two coils share (capacity,
// liquid flow), each coil's record its own values.
QString CCoilAdvancedOptionView::pairCellText(CBatteriaSect &from, int index, int column) const
{
    const COILMULTIRESULT pair = from.RisultatiCalcolo.GetAt(index);
    const COILMULTIRESULT heating =
        index < from.RisultatiCalcolo2.GetSize() ? from.RisultatiCalcolo2.GetAt(index) : COILMULTIRESULT();
    const COILMULTIRESULT cooling =
        index < from.RisultatiCalcolo3.GetSize() ? from.RisultatiCalcolo3.GetAt(index) : COILMULTIRESULT();
    const COffer *u = from.m_pOffer;
    const auto value = [](const COILMULTIRESULT &r, int k) { return r.IsUnused(k) ? 0.0 : r.GetDouble(k); };
    const auto twoLines = [](const QString &a, const QString &b) { return a + QLatin1Char('\n') + b; };
    const auto both = [&](int k, const char *format) {
        return twoLines(QString::asprintf(format, value(heating, k)), QString::asprintf(format, value(cooling, k)));
    };
    const auto number = [](double v) { return FormatTrimmedNumber(RoundToDecimals(v, 2), 2); };
    switch (column) {
    case 1: {
        const auto coilText = [&](const QStringList &codes, const COILMULTIRESULT &r) {
            const QString code = index < codes.size() ? codes.at(index).trimmed() : QString();
            QString header = QString::asprintf("%dC", int(value(r, 31)));
            const QString in = value(r, 34) > 0 ? qv::PipeSizeText(value(r, 34)) : QString();
            const QString out = value(r, 35) > 0 ? qv::PipeSizeText(value(r, 35)) : in;
            if (!in.isEmpty())
                header += QStringLiteral(" IN ") + in + QStringLiteral(" OUT ") + out;
            header += u && u->latoattacchi == 1 ? QStringLiteral(" D") : QStringLiteral(" S");
            return code.isEmpty() ? header : code + QLatin1Char(' ') + header;
        };
        return twoLines(coilText(from.CodiciRiscaldamento, heating), coilText(from.CodiciRaffreddamento, cooling));
    }
    case 2: {
        if (!from.IsUsoInterno() || !COffer::s_optionAllowed || !COffer::s_optionAllowed(1))
            return QString();
        double amount = std::round(CBatteriaRecuperoSect::GetMoltPrezzoTPS(from.COSTRUTTORE)
                                   * (value(heating, 39) + value(cooling, 39)) * (u ? u->GetMoltiplicatore(0) : 1.0));
        if (u && GetOptionValue(QStringLiteral("VALUTAPREZZI")) != 11 && u->cambio != 0.0)
            amount /= u->cambio;
        return FormatCurrency(DoubleToCurrency(amount)) + QLatin1Char(' ') + (u ? u->GetCurrencySymbol() : QString());
    }
    case 3: return number(value(pair, 11));                     // the pair's capacity, kW
    case 4: return both(8, "%.1f");                             // outlet air of each coil
    case 5: return both(14, "%.1f");                            // liquid leaving each coil
    case 6: return twoLines(QString::asprintf("%.1f", std::max(value(heating, 4), 0.0)),
                            QString::asprintf("%.1f", std::max(value(cooling, 4), 0.0)));
    case 7: return QString::number(index + 1);
    case 8: return both(40, "%.0f");                            // weight of each coil
    case 9: return twoLines(number(value(heating, 38)), number(value(cooling, 38)));
    case 10: return number(value(pair, 3) * 3600.0);            // the loop's liquid flow, l/h
    case 11: {
        if (auto *p = dynamic_cast<const CBatteriaRecuperoSect *>(&from); p && p->TipoRecupero == 0)
            return QStringLiteral("1");
        const double total = value(pair, 11);
        return number(total > 0 ? std::max(value(pair, 10) / total, 0.0) : 0.0);
    }
    default: return QString();
    }
}

bool CCoilAdvancedOptionView::FillCandidateGrid()
{
    if (GetOptionValue(QStringLiteral("SHOWADVOPTION")) != 2)
        return false;
    CBatteriaSect *s = holder();
    const bool was = m_loading;
    m_loading = true;
    m_grid->setRowCount(0);
    bool filled = true;
    if (s && s->IsCalcolata()) {
        for (int i = 0; i < s->NumCandidatiTps && i < s->RisultatiCalcolo.GetSize(); ++i) {
            const COILMULTIRESULT r = s->RisultatiCalcolo.GetAt(i);
            if (r.IsUnused(0)) {
                // A candidate without result: its code in value 71.
                const QString text = CandidateErrorText(s->COSTRUTTORE, int(r.GetDouble(71)));
                if (!text.isEmpty())
                    AfxMessageBox(text, MB_OK);
                filled = false;
                break;
            }
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            auto *tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            tick->setCheckState(s->CandidatoTps == i + 1 ? Qt::Checked : Qt::Unchecked);
            m_grid->setItem(row, 0, tick);
            for (int c = 1; c < int(std::size(kColumns)); ++c) {
                auto *item = new QTableWidgetItem(cellText(*s, i, c));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (c >= 2 && c != 7)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(row, c, item);
            }
        }
    }
    m_grid->resizeRowsToContents();
    // A value column is at least as wide as its header and its texts.
    const double scale = logicalDpiX() / 96.0;
    const QFontMetrics metrics(m_grid->font());
    for (int c = 2; c < int(std::size(kColumns)); ++c) {
        if (c == 7)
            continue;
        int width = std::max(int(kColumns[c].width * scale), m_grid->horizontalHeader()->sectionSizeHint(c));
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (const QTableWidgetItem *item = m_grid->item(r, c))
                for (const QString &line : item->text().split(QLatin1Char('\n')))
                    width = std::max(width, metrics.horizontalAdvance(line) + 12);
        m_grid->setColumnWidth(c, width);
    }
    m_loading = was;
    return filled;
}

void CCoilAdvancedOptionView::commonStart()
{
    CBatteriaSect *s = coil();
    if (!s || s->m_nTipo != 29)
        return;
    if (COffer *u = s->m_pOffer)
        u->ResetPrice();
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

void CCoilAdvancedOptionView::commonEnd()
{
    if (CBatteriaSect *s = coil())
        s->Ranghi = 0;
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

void CCoilAdvancedOptionView::OnAutoFinPitch()
{
    commonStart();
    DoDataExchange(true);
    commonEnd();
}

void CCoilAdvancedOptionView::OnFinnedDimensions()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    commonStart();
    DoDataExchange(true);
    if (s->AlettatoDato) {
        Edit(1009)->setEnabled(true);
        Edit(1010)->setEnabled(true);
        s->BaseAlettataData = s->BASE;
        s->AltAlettataData = s->ALT;
        Edit(1011)->setEnabled(false);
        Edit(1012)->setEnabled(false);
        s->FUORITUTTOL = s->FUORITUTTOH = -1.0;
        s->FuoriTuttoHDato = 0;
    } else {
        Edit(1009)->setEnabled(false);
        Edit(1010)->setEnabled(false);
        s->BaseAlettataData = s->AltAlettataData = -1.0;
    }
    DoDataExchange(false);
    commonEnd();
}

void CCoilAdvancedOptionView::OnOverallDimensions()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    commonStart();
    DoDataExchange(true);
    if (s->FuoriTuttoHDato) {
        Edit(1011)->setEnabled(true);
        Edit(1012)->setEnabled(true);
        if (const COffer *u = s->m_pOffer) {
            s->FUORITUTTOL = u->GetOuterBaseAt(s->m_nPosizione) - u->GetPanelThicknessFor(s);
            s->FUORITUTTOH = u->GetOuterAltezzaAt(s->m_nPosizione) - u->GetCoilCasingAllowance(s, 1);
        }
        Edit(1009)->setEnabled(false);
        Edit(1010)->setEnabled(false);
        s->AltAlettataData = s->BaseAlettataData = -1.0;
        s->AlettatoDato = 0;
    } else {
        Edit(1011)->setEnabled(false);
        Edit(1012)->setEnabled(false);
        s->FUORITUTTOH = s->FUORITUTTOL = -1.0;
        Control(1686)->setEnabled(true);
    }
    DoDataExchange(false);
    commonEnd();
}

void CCoilAdvancedOptionView::OnHeaderSizeGiven()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    commonStart();
    DoDataExchange(true);
    if (!s->CollDimensioneData) {
        s->COLLDIMENSIONE = 0;
        s->COLLDIMENSIONEOUT = 0;
        Combo(1706)->setCurrentIndex(0);
        Combo(1709)->setCurrentIndex(0);
        Combo(1709)->setEnabled(false);
    }
    DoDataExchange(false);
    commonEnd();
}

void CCoilAdvancedOptionView::OnHeaderCombo(int id)
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    commonStart();
    QComboBox *c = Combo(id);
    switch (id) {
    case 1706: s->COLLDIMENSIONE = c->currentIndex(); break;
    case 1709: s->COLLDIMENSIONEOUT = c->currentIndex(); break;
    case 1705: s->COLLDIREZIONE = c->currentIndex(); break;
    case 1704: s->COLLMATERIALE = c->currentData().isValid() ? c->currentData().toInt() : -1; break;
    default: break;
    }
    commonEnd();
}

void CCoilAdvancedOptionView::OnEditChanged(int id)
{
    if (id != 1011 && id != 1012 && id != 1716)
        return;
    commonStart();
    DoDataExchange(true);
    commonEnd();
}

bool CCoilAdvancedOptionView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_RELOADVIEW:
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_TABCHANGING:
            DoDataExchange(true);
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_GRIDCELLCHANGED:
            if (m->lParam() == -99)
                OnCandidateTicked();
            m->setResult(0);
            return true;
        default:
            break;
        }
    }
    return CAdvancedOptionView::event(event);
}
