/*
 * Fills a coil page's combo boxes from catalogues written out in the code, then reads the choices
 * back into a RefrigerantPageContext. Text ids become captions through uiText, while a maker's
 * code and thickness travel as one packed integer in the item data. The tube, fin and pitch
 * fillers that depend on the geometry read it from combo 1014, so that list has to be filled and
 * chosen first. The combined fillers at the end also carry the shown pitch over the rebuilding of
 * its list.
 */
#include "sections/coils/ui/RefrigerantMakerLists.h"

#include "core/Language.h"
#include "platform/MessageBox.h"
#include "sections/coils/ui/CoilPageControls.h"
#include "sections/coils/ui/RefrigerantMakerCalc.h"
#include "sections/framework/ui/BaseView.h"

#include <QComboBox>
#include <QLabel>

#include <cmath>

namespace qv {

namespace {

// The views' text hook goes first when it is set; otherwise the interface language supplies the
// text.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// Code in the upper bits, thickness in thousandths of a mm in the lower 16: code 2 with 0.11 mm
// gives 131072 + 110 = 131182. Rounding matters because a product such as 0.11 * 1000 need not be
// exact in binary. A thickness must stay below 65.536 mm or it would run into the code.
int itemData(const MakerListItem &i) { return (i.code << 16) | int(std::lround(i.thickness * 1000.0)); }

} // namespace

void FillMakerItems(QComboBox *c, std::initializer_list<MakerListItem> items)
{
    c->clear();
    for (const MakerListItem &i : items)
        c->addItem(i.text ? uiText(i.text) : QString(), itemData(i));
}

void FillPitchList(QComboBox *c, const QStringList &pitches, const QString &remembered, int fallback)
{
    c->clear();
    c->addItems(pitches);
    // The match is on the exact text, so both lists must write a pitch alike, "2.0 mm" and not "2
    // mm".
    const int kept = remembered.isEmpty() ? -1 : c->findText(remembered);
    // The fallback is a position, not a pitch, and is capped at the last entry; an empty list
    // gives -1, no selection.
    c->setCurrentIndex(kept >= 0 ? kept : std::min(fallback, int(c->count()) - 1));
}

QStringList Latin1List(std::initializer_list<const char *> values)
{
    QStringList l;
    for (const char *v : values)
        l << QString::fromLatin1(v);
    return l;
}

void FillGeometryList(QComboBox *g, std::initializer_list<std::pair<const char *, int>> items)
{
    g->clear();
    for (const auto &[name, id] : items)
        g->addItem(QString::fromLatin1(name), id);
    // Needs at least two entries; with fewer, Qt leaves the list without a selection.
    g->setCurrentIndex(1);
}

void FillMakerCommonLists(const CCoilPageControls &page, std::initializer_list<int> humidity)
{
    QComboBox *selection = page.Combo(1047);
    selection->clear();
    selection->addItem(uiText(47710), 0);
    selection->setCurrentIndex(0);
    QComboBox *kind = page.Combo(1029);
    kind->clear();
    for (int i = 0; i < 4; ++i)
        kind->addItem(uiText(47230 + 10 * i), i);
    kind->setCurrentIndex(2);
    QComboBox *humidityKinds = page.Combo(1031);
    humidityKinds->clear();
    // Every humidity kind carries the data 0, so only its position tells it apart; the order given
    // by the caller is what RefrigerantPageOf passes on.
    for (int id : humidity)
        humidityKinds->addItem(uiText(id), 0);
    humidityKinds->setCurrentIndex(0);
}

void FillHidriaTubesAndFins(const CCoilPageControls &page)
{
    // With no geometry chosen the invalid data reads as 0, which takes the branch for geometries
    // other than 2.
    const int g = page.Combo(1014)->currentData().toInt();
    if (g == 2)
        FillMakerItems(page.Combo(1016), {{48120, 0, 0.35}, {48121, 0, 0.40}, {48122, 0, 0.70}});
    else
        FillMakerItems(page.Combo(1016), {{48140, 0, 0.40}, {48141, 0, 0.60}, {48142, 0, 0.75}, {48143, 0, 1.00}});
    // Only the first fin depends on the geometry: its packed thickness is 100 for geometry 2 and
    // 105 otherwise.
    const MakerListItem first = g == 2 ? MakerListItem{48160, 0, 0.10} : MakerListItem{48190, 0, 0.105};
    FillMakerItems(page.Combo(1027), {first, {48170, 1, 0.11}, {48180, 2, 0.11}, {48200, 0, 0.18}, {48210, 1, 0.18}});
}

QStringList HidriaPitches()
{
    return Latin1List({"1.6 mm", "1.8 mm", "2.0 mm", "2.1 mm", "2.4 mm", "2.5 mm", "3.0 mm", "3.2 mm", "4.0 mm", "4.5 mm",
                       "4.8 mm", "5.0 mm"});
}

void FillTpsFins(const CCoilPageControls &page)
{
    FillMakerItems(page.Combo(1027),
                   {{48321, 1, 0.12}, {48322, 2, 0.11}, {48340, 3, 0.11}, {48339, 2, 0.20}, {48323, 3, 0.20}});
}

QStringList TpsPitches()
{
    return Latin1List({"1.6 mm", "1.8 mm", "2.0 mm", "2.1 mm", "2.4 mm", "2.5 mm", "2.8 mm", "3.0 mm", "3.2 mm", "3.5 mm",
                       "4.0 mm", "4.5 mm", "5.0 mm", "5.5 mm", "6.0 mm"});
}

void FillFacoTubesAndFins(const CCoilPageControls &page)
{
    QComboBox *tubes = page.Combo(1016);
    QComboBox *fins = page.Combo(1027);
    if (page.Combo(1014)->currentData().toInt() == 2) {
        // Both tubes are 0.35 mm thick, so the code alone separates them: 350 against 131422.
        FillMakerItems(tubes, {{48450, 0, 0.35}, {48460, 2, 0.35}});
        FillMakerItems(fins, {{48530, 0, 0.10}, {48540, 0, 0.13}, {48550, 0, 0.20}, {48560, 0, 0.25}, {48580, 1, 0.13},
                              {48610, 2, 0.11}, {48620, 2, 0.20}, {48630, 3, 0.11}, {48640, 3, 0.20}});
    } else {
        FillMakerItems(tubes, {{48470, 0, 0.40}, {48480, 0, 0.70}, {48490, 0, 1.00}, {48500, 2, 0.40}, {48510, 2, 0.70},
                               {48520, 2, 1.00}, {48525, 1, 1.50}});
        FillMakerItems(fins, {{48540, 0, 0.13}, {48550, 0, 0.20}, {48560, 0, 0.25}, {48570, 0, 0.40}, {48580, 1, 0.13},
                              {48590, 1, 0.25}, {48600, 1, 0.40}, {48610, 2, 0.11}, {48620, 2, 0.20}, {48630, 3, 0.11},
                              {48640, 3, 0.20}});
    }
}

QStringList FacoPitches()
{
    return Latin1List({"1.6 mm", "2.0 mm", "2.5 mm", "3.0 mm", "4.0 mm", "5.0 mm", "6.0 mm", "7.0 mm", "8.0 mm"});
}

void FillHcCoilsTubesAndFins(const CCoilPageControls &page)
{
    if (page.Combo(1014)->currentData().toInt() == 2)
        FillMakerItems(page.Combo(1016), {{49090, 0, 0.35}});
    else
        FillMakerItems(page.Combo(1016), {{49091, 0, 0.41}});
    // These fins have thickness 0, so their data is the shifted code alone, 65536 for code 1.
    FillMakerItems(page.Combo(1027), {{48400, 1, 0}, {48410, 2, 0}, {48445, 3, 0}, {105420, 4, 0}});
}

void FillHidriaTubesFins(const CCoilPageControls &page)
{
    // Taken as a copy before any list is rebuilt, since FillPitchList clears the combo it came
    // from.
    const QString pitch = page.Combo(1015)->currentText();
    FillHidriaTubesAndFins(page);
    FillPitchList(page.Combo(1015), HidriaPitches(), pitch, 2);
}

void FillTpsFinsPitches(const CCoilPageControls &page, const QString &pitch)
{
    FillTpsFins(page);
    FillPitchList(page.Combo(1015), TpsPitches(), pitch, 2);
}

void FillFacoTubesFins(const CCoilPageControls &page)
{
    const QString pitch = page.Combo(1015)->currentText();
    FillFacoTubesAndFins(page);
    FillPitchList(page.Combo(1015), FacoPitches(), pitch, 1);
}

void FillHcCoilsTubesFins(const CCoilPageControls &page)
{
    const int g = page.Combo(1014)->currentData().toInt();
    FillHcCoilsTubesAndFins(page);
    QStringList pitches;
    // Geometry 2 starts at 6 by inch, the others at 4; a shown "4 by inch" therefore falls back to
    // "6 by inch" on a change to geometry 2.
    for (int n = g == 2 ? 6 : 4; n <= 12; ++n)
        pitches << QStringLiteral("%1 by inch").arg(n);
    // The shown text is copied into the argument before the call clears the list, so it can still
    // be found again.
    FillPitchList(page.Combo(1015), pitches, page.Combo(1015)->currentText(), 0);
}

RefrigerantPageContext RefrigerantPageOf(const CCoilPageControls &page, int frameCombo)
{
    // The choices are read once, here; a later change on the page needs a new context. The
    // section, requested, makerMessage and alignThickness stay at their defaults, and calling an
    // empty std::function throws.
    RefrigerantPageContext p;
    const auto data = [&page](int id) {
        const QVariant d = page.Combo(id)->currentData();
        // -1 marks a list without a choice, which plain toInt would turn into 0, a valid item's
        // data.
        return d.isValid() ? d.toInt() : -1;
    };
    p.fluid = data(1044);
    p.finData = data(1027);
    p.tubeData = data(1016);
    p.kind = data(1029);
    p.humidityPosition = page.Combo(1031)->currentIndex();
    p.connectionPosition = page.Combo(1224)->currentIndex();
    p.message = [](const QString &text) { AfxMessageBox(text, MB_OK); };
    // Holds the page by reference, as selectFrame and unitLabel do, so the page must outlive the
    // context.
    p.note = [&page](const QString &text) {
        QLabel *l = page.Label(1152);
        // Notes accumulate: the first replaces a blank label, later ones follow after an empty
        // line, and an empty text wipes them all.
        l->setText(text.isEmpty() ? QString() : l->text().trimmed().isEmpty() ? text : l->text() + QStringLiteral("\n\n") + text);
    };
    p.selectFrame = [&page, frameCombo](int row) { page.Combo(frameCombo)->setCurrentIndex(row); };
    p.unitLabel = [&page](const QString &text) { page.Label(1617)->setText(text); };
    return p;
}

} // namespace qv
