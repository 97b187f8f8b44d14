#pragma once
// The lists the coil pages build alike for the makers of the coil makers'
// library: the makers' tube, fin and fin-pitch catalogues (every coil page),
// and on the condensing and direct-expansion pages the geometries, the lists
// every maker's set-up starts from and what a maker's calculation is told
// of the page.

#include <QStringList>

#include <initializer_list>
#include <utility>

class CCoilPageControls;
class QComboBox;

namespace qv {

struct RefrigerantPageContext;

// A tube or fin of a maker's catalogue: its text id (0: no text), the
// maker's code and the thickness in mm; the item's data packs the two.
struct MakerListItem {
    int text;
    int code;
    double thickness;
};
void FillMakerItems(QComboBox *c, std::initializer_list<MakerListItem> items);
// The pitch list kept on the pitch it showed, else on its fallback position.
void FillPitchList(QComboBox *c, const QStringList &pitches, const QString &remembered, int fallback);
QStringList Latin1List(std::initializer_list<const char *> values);
// The geometry list (name, id), its second entry chosen.
void FillGeometryList(QComboBox *g, std::initializer_list<std::pair<const char *, int>> items);

// Selection type (1047), what is specified (1029, outlet air chosen) and the
// humidity kinds (1031), each on its first choice but 1029.
void FillMakerCommonLists(const CCoilPageControls &page, std::initializer_list<int> humidity);

// A maker's tube (1016) and fin (1027) catalogue for the geometry chosen
// (1014), and its fin pitches; TPS-IMP's tubes depend on the page.
void FillHidriaTubesAndFins(const CCoilPageControls &page);
void FillFacoTubesAndFins(const CCoilPageControls &page);
void FillHcCoilsTubesAndFins(const CCoilPageControls &page);
void FillTpsFins(const CCoilPageControls &page);
QStringList HidriaPitches();
QStringList TpsPitches();
QStringList FacoPitches();

// The tube, fin and fin-pitch (1015) lists of a maker on the refrigerant
// pages; the pitch shown stays when the new list has it.
void FillHidriaTubesFins(const CCoilPageControls &page);
void FillFacoTubesFins(const CCoilPageControls &page);
void FillHcCoilsTubesFins(const CCoilPageControls &page);
// TPS-IMP's fins and pitches (its tubes depend on the page's fluid).
void FillTpsFinsPitches(const CCoilPageControls &page, const QString &pitch);

// What a maker's calculation is told of the page: the list choices, the
// messages, the caption notes, the frame list (frameCombo) and label 1617.
// The page adds its section, the value requested and its maker messages.
RefrigerantPageContext RefrigerantPageOf(const CCoilPageControls &page, int frameCombo);

} // namespace qv
