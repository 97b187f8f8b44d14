/*
 * Builds the numbered controls that coil pages share and carries values between them and the coil
 * section. Each numbered control made here passes through enter, which files it under its id;
 * Edit, Combo, Label, Check and CalcButton look it up again and give null when the id belongs to
 * another kind of widget. The row builders take the next free grid row by reference and move it
 * on, so they can be called one after another. makeResults comes after the other groups, because
 * it sizes the combo boxes and grids that exist at that moment. Lookups of maker flags and
 * options, and the room a coil has in its unit, complete the set.
 */
#include "sections/coils/ui/CoilPageControls.h"
#include "sections/framework/ui/NumberField.h"

#include "app/CTAApp.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/ui/BaseView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

// The s_text hook of the views takes precedence when it is set; otherwise the text comes from the
// interface language.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

} // namespace

QLineEdit *CCoilPageControls::Edit(int id) const { return qobject_cast<QLineEdit *>(Control(id)); }
QComboBox *CCoilPageControls::Combo(int id) const { return qobject_cast<QComboBox *>(Control(id)); }
QLabel *CCoilPageControls::Label(int id) const { return qobject_cast<QLabel *>(Control(id)); }
QCheckBox *CCoilPageControls::Check(int id) const { return qobject_cast<QCheckBox *>(Control(id)); }
QPushButton *CCoilPageControls::CalcButton() const { return qobject_cast<QPushButton *>(Control(1045)); }

template <class W> W *CCoilPageControls::enter(int id, W *w)
{
    w->setObjectName(QStringLiteral("c%1").arg(id));
    m_ctl.insert(id, w);
    return w;
}

QLabel *CCoilPageControls::makeLabel(int id, const QString &text) { return enter(id, new QLabel(text, m_page)); }

// The range is only remembered here: typing is not restricted, and readNumber applies the limits
// when the field is read.
QLineEdit *CCoilPageControls::makeEdit(int id, double lo, double hi)
{
    m_ranges.insert(id, {lo, hi});
    return enter(id, new QLineEdit(m_page));
}

QComboBox *CCoilPageControls::makeCombo(int id) { return enter(id, new QComboBox(m_page)); }
QCheckBox *CCoilPageControls::makeCheck(int id) { return enter(id, new QCheckBox(m_page)); }
QPushButton *CCoilPageControls::makeButton(int id) { return enter(id, new QPushButton(m_page)); }

// Caption, field and unit fill columns 0 to 2 of row r. A unitId of 0 leaves the unit column
// empty.
void CCoilPageControls::captionedEdit(QGridLayout *g, int &r, int captionId, int editId, double lo, double hi,
                                      int unitId, const QString &unit)
{
    g->addWidget(makeLabel(captionId), r, 0);
    g->addWidget(makeEdit(editId, lo, hi), r, 1);
    if (unitId)
        g->addWidget(makeLabel(unitId, unit), r, 2);
    ++r;
}

void CCoilPageControls::captionedCombo(QGridLayout *g, int &r, int captionId, int comboId)
{
    g->addWidget(makeLabel(captionId), r, 0);
    g->addWidget(makeCombo(comboId), r++, 1);
}

void CCoilPageControls::captionedResult(QGridLayout *g, int &r, int captionId, int valueId)
{
    g->addWidget(makeLabel(captionId), r, 0);
    g->addWidget(makeLabel(valueId), r++, 1);
}

// Rows run from 0: the list 1238, the two captioned sizes in 1 and 2, the computed pair in 3, 1468
// in 4, the list 1047 in 5 and the check boxes in 6 to 8. The id of the last check box is the
// caller's choice.
void CCoilPageControls::makeSizeGroup(QGridLayout *g, int thermostatId)
{
    int r = 0;
    g->addWidget(makeCombo(1238), r++, 0, 1, 3);
    captionedEdit(g, r, 1263, 1081, 0, 32767, 1267, QStringLiteral("mm"));
    captionedEdit(g, r, 1264, 1266, 0, 32767, 1268, QStringLiteral("mm"));
    // The computed width and height, in place of 1081/1266 when the overall
    // dimensions are given.
    g->addWidget(makeEdit(1082, 0, 32767), r, 0);
    g->addWidget(makeEdit(1269, 0, 32767), r++, 1);
    captionedEdit(g, r, 1265, 1468, 0, 10000000, 1508);
    g->addWidget(makeCombo(1047), r++, 0, 1, 3);
    for (int id : {1465, 1466, thermostatId})
        g->addWidget(makeCheck(id), r++, 0, 1, 3);
    // The empty row after the last control takes the spare height, so the rows above stay together
    // at the top.
    g->setRowStretch(r, 1);
}

void CCoilPageControls::makeGeometryRows(QGridLayout *g, int &r)
{
    captionedCombo(g, r, 1023, 1014);
    captionedCombo(g, r, 1025, 1016);
    captionedCombo(g, r, 1026, 1027);
    captionedCombo(g, r, 1024, 1015);
}

void CCoilPageControls::makeInletAirRows(QGridLayout *g, int &r)
{
    g->addWidget(makeLabel(1028), r++, 0, 1, 3);
    captionedEdit(g, r, 1030, 1009, -40, 80, 1151, QStringLiteral("°C"));
    g->addWidget(makeCombo(1031), r, 0);
    g->addWidget(makeEdit(1011, -40, 100), r++, 1);
    g->addWidget(makeCombo(1029), r, 0);
    g->addWidget(makeEdit(1010, -50, 10000000), r++, 1);
}

// All values share one grid row, each in the column it names. The caption goes before or after its
// figure according to captionFirst, and the trailing stretch keeps the two side by side.
void CCoilPageControls::makeResults(QGridLayout *results, std::initializer_list<ResultValue> values)
{
    int r = 0;
    results->addWidget(makeLabel(1208), r, 0);
    results->addWidget(makeLabel(1046), r++, 1, 1, 5);
    for (const ResultValue &v : values) {
        auto *line = new QHBoxLayout;
        if (v.captionFirst)
            line->addWidget(makeLabel(v.captionId, v.caption));
        line->addWidget(makeLabel(v.id));
        if (!v.captionFirst)
            line->addWidget(makeLabel(v.captionId, v.caption));
        line->addStretch(1);
        results->addLayout(line, r, v.column);
    }
    ++r;
    results->addWidget(makeLabel(1207), r, 0, 1, 2);
    results->addWidget(makeLabel(1684), r, 2, 1, 2);
    results->addWidget(makeLabel(1097), r++, 4, 1, 2);
    results->addWidget(reservedNoteRoom(makeLabel(1152), 3, m_page), r++, 0, 1, 6);
    results->addWidget(reservedNoteRoom(makeLabel(1154), 2, m_page), r, 0, 1, 5);
    results->addWidget(makeButton(1045), r++, 5);
    // A combo box now asks for the width of about ten characters instead of its longest entry.
    // Boxes created after this loop keep Qt's default sizing.
    for (QComboBox *c : m_page->findChildren<QComboBox *>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
    }
    CalcButton()->setEnabled(false);
    reserveResultRoom();
    Label(1152)->setWordWrap(true);
    Label(1154)->setWordWrap(true);
}

void CCoilPageControls::reserveResultRoom()
{
    // The lines of the chosen coil (its face, sizes and casing) span their
    // columns without widening them.
    for (int id : {1046, 1207, 1684, 1097})
        if (QLabel *l = Label(id))
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Each figure keeps the room of ten digits and a point, shown or not.
    for (int id : {1052, 1067, 1068, 1069, 1070, 1075, 1076, 1107, 1108, 1109, 1110, 1111, 1112, 1144, 1146, 1147, 1162,
                   1566, 1791, 1793, 1795, 1797, 1798})
        if (QLabel *l = Label(id)) {
            // With the Ignored policy the text no longer influences the layout, so a new result
            // does not shift the page; the minimum width alone holds the place.
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 2 * l->margin() + 2);
        }
    // A figure that asks for no width of its own would leave its group
    // asking for less than the room it must keep, and the group beside the
    // others would get less than it needs: its long captions would be cut.
    // The figure's column asks for that room instead.
    for (QGridLayout *g : m_page->findChildren<QGridLayout *>())
        for (int i = 0; i < g->count(); ++i) {
            // A nested layout has no widget and is passed over here, and so are the figures that
            // makeResults puts inside its line layouts.
            auto *l = qobject_cast<QLabel *>(g->itemAt(i)->widget());
            // The long lines such as 1046 are Ignored too but have no minimum width, so the last
            // test leaves their columns alone.
            if (!l || l->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored || l->minimumWidth() <= 0)
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            g->getItemPosition(i, &row, &column, &rows, &columns);
            // A label spanning several columns cannot be charged to one of them. Otherwise the
            // widest figure decides: minimums of 70 and 90 in one column give 90.
            if (columns == 1)
                g->setColumnMinimumWidth(column, std::max(g->columnMinimumWidth(column), l->minimumWidth()));
        }
}

// Puts the note in a borderless scroll area of fixed height, so a long text scrolls vertically
// instead of pushing the page apart. The area takes ownership of the label, which is still reached
// by its id. The caller must add the returned area to the layout, not the label.
QWidget *CCoilPageControls::reservedNoteRoom(QLabel *label, int lines, QWidget *parent)
{
    auto *room = new QScrollArea(parent);
    room->setObjectName(label->objectName() + QStringLiteral("Room"));
    room->setFrameShape(QFrame::NoFrame);
    room->setWidgetResizable(true);
    room->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    room->viewport()->setAutoFillBackground(false);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(false);
    room->setWidget(label);
    QFont bold = label->font();
    bold.setBold(true);
    // Measured with the bold font, so that a note shown in bold has its lines too: 3 lines at a
    // spacing of 16 give 3 * 16 + 4 = 52 pixels.
    room->setFixedHeight(lines * QFontMetrics(bold).lineSpacing() + 4);
    // Nor does a long note ask for width: it wraps within what the page gives.
    room->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return room;
}

// False means that the control is missing or its text was refused. Only a refusal is recorded, and
// m_badField keeps the first one, so after reading a whole page it names the earliest bad field.
// An id without a stored range is practically unlimited.
bool CCoilPageControls::readNumber(int id, double &value)
{
    QLineEdit *e = Edit(id);
    if (!e)
        return false;
    const auto range = m_ranges.value(id, {-1e300, 1e300});
    if (!qv::ReadRangedNumber(e, range.first, range.second, value)) {
        if (!m_badField)
            m_badField = id;
        return false;
    }
    return true;
}

// Uses a decimal point whatever the system locale and drops trailing zeros: 12.3456 with 2
// decimals appears as 12.35, and 12.5 as 12.5. The id must belong to an existing edit field.
void CCoilPageControls::writeNumber(int id, double value, int decimals)
{
    Edit(id)->setText(QLocale::c().toString(RoundToDecimals(value, decimals), 'g', 12));
}

void CCoilPageControls::addItem(int comboId, int textId, int data) { Combo(comboId)->addItem(uiText(textId), data); }

// Data that is not in the list gives index -1, which leaves the combo box with no selection.
void CCoilPageControls::selectData(int comboId, int data)
{
    QComboBox *c = Combo(comboId);
    c->setCurrentIndex(c->findData(data));
}

// Compares the number before the first blank of each entry, so "2.5 mm" matches 2.5. The first
// match wins; without one the selection is cleared.
void CCoilPageControls::selectPitch(double pitch)
{
    QComboBox *c = Combo(1015);
    int found = -1;
    for (int i = 0; i < c->count() && found < 0; ++i)
        if (std::fabs(c->itemText(i).section(QLatin1Char(' '), 0, 0).toDouble() - pitch) < 1e-6)
            found = i;
    c->setCurrentIndex(found);
}

void CCoilPageControls::show(int id, bool visible)
{
    if (QWidget *w = Control(id))
        w->setVisible(visible);
}

void CCoilPageControls::enable(int id, bool on)
{
    if (QWidget *w = Control(id))
        w->setEnabled(on);
}

// Hands SelectThickness the data of both lists with their current indices, then shows the indices
// it leaves.
void CCoilPageControls::alignThickness(CBatteriaSect *s)
{
    QComboBox *tubeList = Combo(1016);
    QComboBox *finList = Combo(1027);
    QList<int> tubes, fins;
    for (int i = 0; i < tubeList->count(); ++i)
        tubes.append(tubeList->itemData(i).toInt());
    for (int i = 0; i < finList->count(); ++i)
        fins.append(finList->itemData(i).toInt());
    int tubeSel = tubeList->currentIndex(), finSel = finList->currentIndex();
    s->SelectThickness(Combo(1238)->currentData().toInt(), tubes, tubeSel, fins, finSel, s->SpessoreTubo,
                       s->SpessoreAletta);
    // The previous value is restored rather than false, so a call made during a larger update does
    // not end that update's guard.
    const bool was = m_updating;
    m_updating = true;
    tubeList->setCurrentIndex(tubeSel);
    finList->setCurrentIndex(finSel);
    m_updating = was;
}

// Brings choices stored in the section back within the lists; the lists themselves are not
// changed. TipoTubo counts from 1, TipoAletta and TELAIO from 0: with five tubes and the third
// selected, a stored 7 becomes 3. An empty list has index -1, which max turns into the first
// choice.
void CCoilPageControls::settleListChoices(CBatteriaSect &s, int frameCombo) const
{
    const auto count = [this](int id) { return Combo(id)->count(); };
    if (s.TipoTubo < 1 || s.TipoTubo > count(1016))
        s.TipoTubo = qint16(std::max(0, Combo(1016)->currentIndex()) + 1);
    if (s.TipoAletta < 0 || s.TipoAletta >= count(1027))
        s.TipoAletta = qint16(std::max(0, Combo(1027)->currentIndex()));
    if (s.TELAIO < 0 || s.TELAIO >= count(frameCombo))
        s.TELAIO = std::max(0, Combo(frameCombo)->currentIndex());
    if (s.TipoUmgin < 1 || s.TipoUmgin > count(1031))
        s.TipoUmgin = 1;
    const auto number = [](const QString &text) { return text.section(QLatin1Char(' '), 0, 0).toDouble(); };
    bool pitch = false;
    for (int i = 0; i < count(1015) && !pitch; ++i)
        pitch = std::fabs(number(Combo(1015)->itemText(i)) - s.PassoAlette) < 1e-6;
    // A pitch missing from the list is replaced by the one selected; with no selection the text is
    // empty and the pitch becomes 0.
    if (!pitch)
        s.PassoAlette = number(Combo(1015)->currentText());
}

int CCoilPageControls::makerFlag(int k, bool openConnection)
{
    if (const CCTAApp *app = AfxGetApp())
        return app->MakerFlag(k);
    // Without the application's cache: the row of the machines database.
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), openConnection));
    // k counts from 1 while columns count from 0, so flag 3 is read from column 2 of the first
    // row. A k outside 1 to 24, a failed query or an empty table gives 0.
    if (k < 1 || k > 24 || !q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM COSTRUTTORI"))) || !q.next())
        return 0;
    return q.value(k - 1).toInt();
}

// A lookup in two steps: the option USOINTERNO holds the name of a key, and the level is the
// number under that key in the Options section. Without either, the level is 0.
int CCoilPageControls::internalUseLevel()
{
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    return key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
}

// Adds a second line below the refusal with both sizes in whole millimetres, as in "1250 x 800 mm
// > 1200 x 750 mm" after the label.
QString CCoilPageControls::OverhangMessage(const QString &refusal, const QString &overallLabel, double length,
                                           double height, double roomWidth, double roomHeight)
{
    const auto mm = [](double w, double h) { return QString::asprintf("%.0f x %.0f mm", w, h); };
    return refusal + QLatin1Char('\n') + overallLabel + QLatin1Char(' ') + mm(length, height) + QStringLiteral(" > ") +
           mm(roomWidth, roomHeight);
}

// The room is the outer size at the section's position less the panel thickness in width and the
// casing allowance in height: 1300 outside with 50 of panel leaves 1250.
void CCoilPageControls::CoilRoom(const COffer &u, CBaseSect *s, double &width, double &height)
{
    const int pos = s->m_nPosizione;
    width = u.GetOuterBaseAt(pos) - u.GetPanelThicknessFor(s);
    height = u.GetOuterAltezzaAt(pos) - u.GetCoilCasingAllowance(s, pos);
    // With OTTIMIZZAHRIPRESA set, a section with m_bSopra, or one up to PosRipresa in a Verticale
    // unit, takes both outer height and allowance at position 99. The two must change together;
    // the width stays that of the section's own position.
    if (((u.Verticale && pos <= u.PosRipresa) || s->m_bSopra) && u.OTTIMIZZAHRIPRESA)
        height = u.GetOuterAltezzaAt(99) - u.GetCoilCasingAllowance(s, 99);
}
