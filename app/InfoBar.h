#pragma once
// The information bar under the toolbar: model, air flow, dimensions, weight
// and surface of the unit in labels addressed by their control ids, and the
// text formats the frame fills them with.

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

class CMyDialogBar : public QWidget {
    Q_OBJECT
public:
    explicit CMyDialogBar(QWidget *parent = nullptr);
    // Label of control id 1081, 1082, 1160, 1162, 1130, 1196, 1068, 1161 or 1149; null otherwise.
    QLabel *label(int controlId) const { return m_labels.value(controlId); }
    QString text(int controlId) const;
    void setText(int controlId, const QString &text);
    // Bold labels, the red ones, and the fixed captions 1196 and 1068.
    void InitLabels();

private:
    QHash<int, QLabel *> m_labels;
};

namespace qv {
// Row letters of a unit position: 1 "A", 26 "Z", 27 "AA", 52 "AZ", 53 "AAA".
QString UnitRowLetters(int posMacchina);
// "%d:%04d-%02d/%s - %s" of a unit row in the row combo box.
QString UnitRowText(int index, int progr, int anno, int posMacchina, const QString &riferimento);
// "(LxWxH) : %dx%dx%s mm", or "%d(EXT %d)x%sx%d mm" when the heat recovery is
// wider; the height is the unit's height text ("960" or "960 + 100").
// The bar's sizes; a technical compartment's width follows the unit's
// ("1100+650"), as the printout prints it.
QString UnitDimensionsText(bool extended, int length, int width, const QString &height, int recoveryWidth,
                           const QString &compartment = QString());
// Air flow with its unit label: one value, or supply " / " return.
QString AirFlowText(double supply, double ret, int decimals, const QString &label, bool withReturn);
} // namespace qv
