#pragma once
// A static text with its own text colour, background colour and font; it can
// flash its text or its background and open its text as a link when clicked.

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QTimer>
#include <optional>

class CLabel : public QLabel {
    Q_OBJECT
public:
    enum FlashKind { FlashNone = 0, FlashTextKind = 1, FlashBackgroundKind = 2 };

    explicit CLabel(QWidget *parent = nullptr);
    explicit CLabel(const QString &text, QWidget *parent = nullptr);

    CLabel &SetBkColor(const QColor &colour);
    CLabel &SetTextColor(const QColor &colour);
    CLabel &SetText(const QString &text);
    CLabel &SetFontBold(bool bold);
    CLabel &SetFontName(const QString &faceName);
    CLabel &SetFontUnderline(bool on);
    CLabel &SetFontItalic(bool on);
    CLabel &SetFontSize(int size);
    CLabel &SetSunken(bool on);
    CLabel &SetBorder(bool on);
    CLabel &FlashText(bool on);
    CLabel &FlashBackground(bool on);
    CLabel &SetLink(bool on);
    CLabel &SetLinkCursor(const QCursor &cursor);

    std::optional<QColor> backgroundColour() const { return m_bk; }
    QColor textColour() const { return m_textColour; }
    FlashKind flashKind() const { return m_flashKind; }
    bool flashState() const { return m_flashState; }
    bool isFlashing() const { return m_timer.isActive(); }
    bool isLink() const { return m_link; }
    // Whether the background brush is painted in the current phase.
    bool paintsBackground() const;

    // Opens a link text; replaceable for tests.
    static std::function<void(const QString &)> &linkOpener();

signals:
    void linkClicked(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void init();
    void onTick();
    void applyFont(const QFont &font);

    QColor m_textColour;
    std::optional<QColor> m_bk;
    QString m_savedText;
    bool m_flashState = false;
    bool m_link = true;
    FlashKind m_flashKind = FlashNone;
    std::optional<QCursor> m_linkCursor;
    QTimer m_timer;
};
