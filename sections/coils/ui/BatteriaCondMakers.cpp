// The condensing coil page and the makers of the coil makers' library
// (HIDRIA, TPS-IMP, FACO, HCCOILS): their set-ups (geometries, pitches,
// frames, steam and refrigerants, calculation mode, header sizes), their
// tube-and-fin lists and their calculations.

#include "sections/coils/ui/BatteriaCondView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/ui/RefrigerantMakerCalc.h"
#include "sections/coils/ui/RefrigerantMakerLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

using Item = qv::MakerListItem;

// A text hook set in CBaseView::s_text comes before the interface language, so each caption here
// goes through this one function.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }


} // namespace

// An empty fluids list leaves combo 1044 untouched, while an empty frames list would empty combo
// 1022. The frame argument is a position in the frames list, not a text id.
void CBatteriaCondView::fillMakerCommon(std::initializer_list<int> humidity,
                                        std::initializer_list<std::pair<const char *, int>> fluids,
                                        const QList<int> &frames, int frame)
{
    qv::FillMakerCommonLists(*this, humidity);
    Combo(1022)->clear();
    // Each frame carries its text id as data, but DoDataExchange keeps the position in TELAIO.
    // Reordering these ids would therefore give a stored coil another frame.
    for (int id : frames)
        addItem(1022, id, id);
    Combo(1022)->setCurrentIndex(frame);
    if (fluids.size() > 0) {
        // Steam first, then the maker's refrigerants.
        Combo(1044)->clear();
        // steam() recognises steam by the data value 9, so this value must stay the same in each
        // list.
        addItem(1044, 47290, 9);
        for (const auto &[name, id] : fluids)
            Combo(1044)->addItem(QString::fromLatin1(name), id);
        Combo(1044)->setCurrentIndex(0);
    }
    // The section's geometry is selected again if this maker has it. Otherwise the combo stands as
    // it is and settleChoices later writes its choice into the section.
    if (CBatteriaCondSect *s = coil(); s && Combo(1014)->findData(int(s->TipoBatt)) >= 0)
        selectData(1014, s->TipoBatt);
}

// Works in the opposite direction to the fills: a code in the section that the new lists do not
// know is replaced by what the combo shows. With geometry 3 stored and a list holding 2 and 1,
// findData gives -1 and TipoBatt takes the current entry. It has to run after the lists are
// complete.
void CBatteriaCondView::settleChoices()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    if (Combo(1014)->findData(int(s->TipoBatt)) < 0)
        s->TipoBatt = qint16(Combo(1014)->currentData().toInt());
    if (Combo(1044)->findData(int(s->TipoLiq)) < 0)
        s->TipoLiq = qint16(Combo(1044)->currentData().toInt());
    settleListChoices(*s, 1022);
}

void CBatteriaCondView::FillHidriaLists()
{
    qv::FillGeometryList(Combo(1014), {{"12I", 2}, {"16I", 1}});
    fillMakerCommon({47130},
                    {{"R134a", 4}, {"R22", 5}, {"R290", 25}, {"R404a", 13}, {"R407c", 12}, {"R410A", 16}, {"R507A", 15},
                     {"R717", 6}},
                    {48080, 48090, 48100, 48110}, 0);
    FillHidriaTubesFins();
    selectPitch(2.0);
    enable(1027, true);
    settleChoices();
}

void CBatteriaCondView::FillHidriaTubesFins()
{
    qv::FillHidriaTubesFins(*this);
}

void CBatteriaCondView::FillTpsLists()
{
    qv::FillGeometryList(Combo(1014), {{"6030V", 1}, {"3329S", 2}});
    QList<int> frames;
    // The two runs give 13 and 12 frames, 25 in all. The preselected position 9 falls in the first
    // run, on 48309.
    for (int id = 48300; id <= 48312; ++id)
        frames << id;
    for (int id = 48324; id <= 48335; ++id)
        frames << id;
    fillMakerCommon({47130},
                    {{"R404a", 13}, {"R407c", 12}, {"R134a", 4}, {"R410A", 16}, {"R507A", 15}, {"R22", 5}, {"R12", 7}},
                    frames, 9);
    // Needs the geometry and fluid that fillMakerCommon has just set. Steam is selected at this
    // point, so the first fill gives the single 0.70 tube; OnSelChangeFluid fills again for the
    // fluid finally chosen.
    FillTpsTubesFins();
    selectPitch(2.0);
    Combo(1027)->setCurrentIndex(1);
    enable(1027, true);
    for (int id : {1224, 1040, 1165, 1021})
        show(id, false);
    settleChoices();
}

void CBatteriaCondView::FillTpsTubesFins()
{
    // The pitch text is taken before the lists are rebuilt and is handed on to the fin and pitch
    // fill at the end.
    const QString pitch = Combo(1015)->currentText();
    const bool g2 = Combo(1014)->currentData().toInt() == 2;
    // Steam takes the 0.70 mm tube only.
    if (steam())
        qv::FillMakerItems(Combo(1016), {g2 ? Item{48320, 1, 0.70} : Item{48317, 1, 0.70}});
    else if (g2)
        qv::FillMakerItems(Combo(1016), {{48319, 1, 0.40}, {48320, 1, 0.70}});
    else
        qv::FillMakerItems(Combo(1016), {{48316, 1, 0.40}, {48317, 1, 0.70}});
    qv::FillTpsFinsPitches(*this, pitch);
}

void CBatteriaCondView::FillFacoLists()
{
    CBatteriaCondSect *s = coil();
    qv::FillGeometryList(Combo(1014), {{"P3012", 2}, {"P4016", 3}});
    fillMakerCommon({47130, 47160},
                    {{"NH3", 26}, {"R12", 7}, {"R124", 28}, {"R134a", 4}, {"R22", 5}, {"R227", 27}, {"R402A", 29},
                     {"R404A", 13}, {"R407C", 12}, {"R410A", 16}, {"R502", 8}, {"R507", 30}, {"R718", 31}},
                    {48400, 48410, 48420, 48430, 48440}, 0);
    Combo(1199)->clear();
    for (int id : {48650, 48660, 48670})
        addItem(1199, id, id);
    show(1199, true);
    show(1034, true);
    setText(1034, uiText(168140));
    // A stored mode survives only while the sections are loading and only within 0 to 2, the three
    // positions of list 1199. A stored 5, or a maker chosen by hand, takes the option's value
    // instead.
    if (s && !(loading() && s->MODOCALCOLO >= 0 && s->MODOCALCOLO <= 2))
        s->MODOCALCOLO = qint16(GetOptionValue(QStringLiteral("MODALITAFACO")));
    if (s)
        Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
    FillFacoTubesFins();
    selectPitch(2.0);
    enable(1027, true);
    show(1048, false);
    show(1232, false);
    settleChoices();
}

void CBatteriaCondView::FillFacoTubesFins()
{
    qv::FillFacoTubesFins(*this);
}

void CBatteriaCondView::FillHcCoilsLists()
{
    CBatteriaCondSect *s = coil();
    qv::FillGeometryList(Combo(1014), {{"1/2inch", 2}, {"5/8inch", 3}});
    // The fluid list stays as the page built it.
    fillMakerCommon({47130, 47160}, {}, {49130, 49140, 49150}, 0);
    // Filled although it stays hidden: DoDataExchange still passes MODOCALCOLO through this combo,
    // and an empty list would turn it into -1 on the next save.
    Combo(1199)->clear();
    for (int id : {48650, 48660, 48670})
        addItem(1199, id, id);
    show(1199, false);
    show(1034, false);
    if (s && !(loading() && s->MODOCALCOLO >= 0 && s->MODOCALCOLO <= 2))
        s->MODOCALCOLO = qint16(GetOptionValue(QStringLiteral("MODALITAFACO")));
    FillHcCoilsTubesFins();
    Combo(1015)->setCurrentIndex(0);
    enable(1027, true);
    // DIMCOLL counts from 1 and the combo from 0, so a value of 0 would select position -1, which
    // is no entry.
    if (s && s->DIMCOLL < 1)
        s->DIMCOLL = 1;
    settleChoices();
}

void CBatteriaCondView::FillHcCoilsTubesFins()
{
    qv::FillHcCoilsTubesFins(*this);
}

// ---- the calculations ----------------------------------------------------------------------------

namespace {

// Built anew for each calculation, so the request is the one the section holds at that moment. The
// section must exist, because ValoreSelezione is read at once.
qv::RefrigerantPageContext context(CBatteriaCondView &v, CBatteriaCondSect *s)
{
    qv::RefrigerantPageContext p = qv::RefrigerantPageOf(v, 1022);
    p.condenser = s;
    p.requested = s->ValoreSelezione;
    // The calculation reports by code alone; ShowMakerMessage turns the code into a text according
    // to the section's maker.
    p.makerMessage = [&v](int code) { v.ShowMakerMessage(code); };
    return p;
}

} // namespace

bool CBatteriaCondView::CalcHidria(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantHidria(p, in, out);
}

bool CBatteriaCondView::CalcTpsImp(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    // Of the four calculations here, this is the one that passes a thickness callback. It looks
    // the section up when it is called, not when it is created.
    p.alignThickness = [this] { alignThickness(coil()); };
    return qv::CalcRefrigerantTpsImp(p, in, out);
}

bool CBatteriaCondView::CalcFaco(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantFaco(p, in, out);
}

bool CBatteriaCondView::CalcHcCoils(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantHcCoils(p, in, out);
}
