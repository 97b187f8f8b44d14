#pragma once
// CSplashWnd: the borderless window with the intro picture, centred on the
// screen while the main window comes up. It goes by itself after a short
// time, or at the first key press or mouse press anywhere in the program; that
// key or click still reaches its target.

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    // The application switches the splash on once its data are ready.
    static void EnableSplashScreen(bool enable);
    // Shows the splash unless it is switched off or already shown. The
    // picture: "introbrand.bmp" of the program's working folder for a
    // branded installation (CFGBRAND 1) when there, else splash/bmp253.svg of
    // the bitmaps folder.
    static void ShowSplashScreen(const QString &workingFolder, QWidget *parent = nullptr);
    // Starts drawing the intro picture of splash/bmp253.svg on a thread of
    // its own while the start goes on (the databases open meanwhile); it also
    // loads the application font, which the main window needs next.
    // ShowSplashScreen takes the picture when it is the one it shows; the
    // fonts go on loading while the window is built.
    static void PrepareSplashScreen();
    // Waits for a picture being drawn and the fonts being loaded, and drops
    // the picture (a start that stopped, a splash that is not shown, the
    // start's end).
    static void DiscardPreparedSplash();
    // The splash on screen, or null.
    static CSplashWnd *Current();
    // Hides and destroys the splash (nothing when there is none).
    static void HideSplashScreen();

    bool BrandPicture() const { return m_brand; }
    // Milliseconds the splash stays at least, counted from when it showed.
    static constexpr int ShownFor = 2000;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CSplashWnd(const QPixmap &picture, bool brand, const QString &brandFile, QWidget *parent);
    void hideSplash();

    QPixmap m_picture;
    bool m_brand = false;
    QString m_brandFile;
    static bool s_enabled;
    static QPointer<CSplashWnd> s_current;
};
