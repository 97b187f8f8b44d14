/*
 * Builds a bar of labels keyed by numeric control id and formats the strings shown in it. The
 * constructor creates and places empty labels; InitLabels then sets fonts, captions and minimum
 * widths, and CMainFrame writes the values through setText when it updates the bar. The qv
 * functions keep no state and only turn their arguments into text.
 */
#include "app/InfoBar.h"

#include "app/MainFrame.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

namespace {
// The grid placement and InitLabels use these ids without a null check, so an id dropped here must
// be dropped there too.
constexpr int kLabelIds[] = {1081, 1082, 1160, 1162, 1130, 1196, 1068, 1161, 1149};
}

CMyDialogBar::CMyDialogBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Dialog Bar"));
    setFixedHeight(70);
    setAutoFillBackground(true);
    for (int id : kLabelIds) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("label%1").arg(id));
        m_labels.insert(id, l);
    }
    // Two rows, each caption before its value: "Model:" with the model and
    // the air flow, "Size" with the dimensions, the weight and the surface.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(2);
    const struct {
        int id, row, column;
    } places[] = {{1196, 0, 0}, {1081, 0, 1}, {1082, 0, 2}, {1161, 0, 3}, {1149, 0, 4},
                  {1068, 1, 0}, {1160, 1, 1}, {1162, 1, 2}, {1130, 1, 3}};
    for (const auto &p : places)
        layout->addWidget(m_labels.value(p.id), p.row, p.column);
    // The empty sixth column takes the spare width, which keeps the labels packed to the left.
    layout->setColumnStretch(5, 1);
}

QString CMyDialogBar::text(int controlId) const
{
    const QLabel *l = label(controlId);
    return l ? l->text() : QString();
}

void CMyDialogBar::setText(int controlId, const QString &text)
{
    // An id without a label is ignored.
    if (QLabel *l = label(controlId))
        l->setText(text);
}

void CMyDialogBar::InitLabels()
{
    for (int id : {1081, 1082, 1160, 1162, 1130, 1161, 1149}) {
        QFont f = m_labels[id]->font();
        f.setBold(true);
        m_labels[id]->setFont(f);
    }
    // The model, the air flow and the first row's last value read in red.
    for (int id : {1081, 1082, 1149}) {
        QPalette red = m_labels[id]->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        m_labels[id]->setPalette(red);
    }
    setText(1196, CMainFrame::Text(70720, QStringLiteral("Modello:")));
    setText(1068, CMainFrame::Text(26180, QStringLiteral("Grandezza")));
    // Each value keeps room for its longest usual text in its own font, so
    // that a narrow window never cuts a size or a weight.
    const struct {
        int id;
        const char *sample;
    } widest[] = {{1081, "BRM-060-0000"},
                  {1082, "000000 / 000000 m3/h"},
                  {1160, "(LxWxH) : 00000x00000x0000 + 000 mm"},
                  {1162, "00000.0 kg"},
                  {1130, "0000.0 Mq"}};
    // Runs after the bold fonts are set, because fontMetrics measures with the label's current
    // font.
    for (const auto &w : widest) {
        QLabel *l = m_labels.value(w.id);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1String(w.sample)) + 8);
    }
    for (int id : {1196, 1068})
        m_labels[id]->setMinimumWidth(m_labels[id]->sizeHint().width());
}

namespace qv {

QString UnitRowLetters(int n)
{
    // k counts the leading letters A: 53 gives k = 2 and 53 - 52 + 64 = 65, so AAA. Positions
    // start at 1.
    const int k = n <= 26 ? 0 : (n - 27) / 26 + 1;
    return QString(k, QLatin1Char('A')) + QChar(n - 26 * k + 64);
}

QString UnitRowText(int index, int progr, int anno, int posMacchina, const QString &riferimento)
{
    // Letters and reference go in through one arg call, so a "%1" inside the reference is not
    // replaced. Index 0, progr 12, anno 2024 and position 1 give "1:0012-24/A - " before the
    // reference.
    return QStringLiteral("%1:%2-%3/%4 - %5")
        .arg(index + 1)
        .arg(progr, 4, 10, QLatin1Char('0'))
        .arg(anno - 2000, 2, 10, QLatin1Char('0'))
        .arg(UnitRowLetters(posMacchina), riferimento);
}

QString UnitDimensionsText(bool extended, int length, int width, const QString &height, int recoveryWidth,
                           const QString &compartment)
{
    const QString w = QString::number(width) + compartment;
    // This form puts the length last: width 1100, recovery 1400, height 960 and length 3000 give
    // "1100(EXT 1400)x960x3000 mm", otherwise "(LxWxH) : 3000x1100x960 mm".
    if (extended)
        return QStringLiteral("%1(EXT %2)%3x%4x%5 mm").arg(width).arg(recoveryWidth).arg(compartment, height).arg(length);
    return QStringLiteral("(LxWxH) : %1x%2x%3 mm").arg(length).arg(w, height);
}

QString AirFlowText(double supply, double ret, int decimals, const QString &label, bool withReturn)
{
    // Supply and return share the same number of decimals.
    const QString q1 = QString::number(supply, 'f', decimals);
    if (!withReturn)
        return q1 + QLatin1Char(' ') + label;
    return q1 + QStringLiteral(" / ") + QString::number(ret, 'f', decimals) + QLatin1Char(' ') + label;
}

} // namespace qv
