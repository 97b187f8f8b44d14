#pragma once
// What the unit selection wizard needs around its pages: the database
// connections it reads, translated texts, the document's update hints, and
// the operations on the unit that the size page calls.

#include <QString>
#include <QVariant>
#include <functional>

class COffer;
class CCTADoc;
class QLineEdit;
class QWidget;

namespace qv::wizard {

// Connection names of the machines and the common database: the ones set by
// setConnections, else those of the running application.
QString machinesConnection();
QString commonConnection();
// Overrides the connections (tests, tools); empty names go back to the application's.
void setConnections(const QString &machines, const QString &common);

// The interface text of an id; `fallback` when the text is missing or the
// language is not open.
QString text(int id, const QString &fallback = QString());

// Lets a field take only what can become a number: an optional sign, digits
// and, with `decimals`, one decimal point or comma.
void acceptNumbersOnly(QLineEdit *field, bool decimals);
// The number a field's text holds (a comma reads as the decimal point);
// false for an empty text or one that is not a number.
bool numberOf(const QString &text, double &value);
// The message for a value outside its range: "<field>: enter a number from
// <lower> to <upper> <unit>" in the interface language.
QString rangeMessage(const QString &field, double lower, double upper, const QString &unit);

// Sends an update hint to every view of the document (nothing without one).
void sendHint(CCTADoc *doc, int hint, int value = 0);

// The value of a numeric option, -1 when absent.
double option(const char *key);

// Air pressure (Pa) at an altitude (m) of the standard atmosphere.
double pressureAtAltitude(double altitude);

// The internal-use level of the user: the profile integer Options/<text of
// option USOINTERNO>, 0 by default.
int internalUseLevel();

// ---- unit operations of the size page ----------------------------------------
// Reads TEMPLATE and BMPSTAMPA of a series: the unit's picture name becomes
// BMPSTAMPA ("" for series 9), the template kind 0 when option TEMPLATE is 1;
// a series with TEMPLATE 1 or 2 sets the unit's template flag (kind 3 for 2)
// and answers true. A negative series answers false.
bool LoadSerieTemplate(COffer &unit, int serie);

// Stores the size data of a branch: supply (flag true) into sigla, Altezza,
// Base, NumeroMacchina, Velgas, Alt1, Base1; return into the return fields.
// A non-standard code other than -1 goes to DIMNOSTD; then BASE2 = Base and
// ALTEZZA2 = Altezza.
void SetDatiMacchina(COffer &unit, bool supply, const QString &name, double velocity, int height, int width,
                     int size, int passageHeight, int passageWidth, int nonStandard);

// A value of the insulation row with that id (column ordinal 1-based); an
// invalid value when there is no such row.
QVariant GetIsolanteValue(int idIsolante, int column);

// True when the base frame of the unit (its Basamento) is a real frame: listed,
// not -1, with a height above 0.
bool HasBasamento(const COffer &unit);
// True when the unit holds a mixing box of type 7 or 8 or a heat recovery (22, 23).
bool HasMixingOrRecovery(const COffer &unit);
// True when the unit holds a mixing box of type 8.
bool HasRipresaMixingBox(const COffer &unit);

// The panel code shown on the size page: profile offset and panel thickness.
QString GetSiglaPannello(const COffer &unit);

// Label of an air-flow unit of measure (empty when unknown).
QString flowUnitLabel(int unitId);

// The catalogue units' operations the size page calls: the available static
// pressure of a catalogue size (COffer::CheckAvailablePressure) and the
// catalogue step (COffer::LoadCatalogueUnit; "UTA missing. Operation aborted"
// and false without the size's catalogue row). Tests may put others in place.
struct CatalogueServices {
    std::function<bool(COffer &unit, double requiredPressure, int flow, int serie, int sizeId)> checkAvailablePressure;
    std::function<bool(COffer &unit, int sizeId, bool keep, int coilType, bool sideBySide)> selectCatalogueUnit;
};
CatalogueServices &catalogueServices();

} // namespace qv::wizard
