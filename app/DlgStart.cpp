// The start dialog.

#include "app/DlgStart.h"
#include "core/SqlDialect.h"

#include "app/CTAApp.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "core/Options.h"
#include "platform/Paths.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

QString text(int id, const char *fallback)
{
    return CMainFrame::Text(id, QString::fromUtf8(fallback));
}

// The picture of a series from the bitmaps folder ("SERIE<n>" as bitmap,
// PNG or SVG); empty when there is none.
QString seriePictureFile(int serie)
{
    const QString folder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"));
    // The order is the preference: with both SERIE9.bmp and SERIE9.png in the folder, the bitmap
    // is used.
    for (const char *ext : {".bmp", ".png", ".svg"}) {
        const QString path = qv::fileInFolder(folder, QStringLiteral("SERIE%1").arg(serie) + QLatin1String(ext));
        if (!path.isEmpty() && QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

const QList<CDlgStart::SeriePicture> &CDlgStart::pictures()
{
    // Control id, series, lowest and highest air temperature. Series 10 stands here twice with
    // different ranges, so a series number alone does not identify an entry.
    static const QList<SeriePicture> list = {
        {1636, 8, -20.0, 45.0},  {1043, 1, -30.0, 65.0},  {1037, 9, -20.0, 45.0},  {1038, 10, -30.0, 65.0},
        {1039, 11, -30.0, 65.0}, {1040, 10, -20.0, 45.0}, {1042, 13, -30.0, 65.0},
    };
    return list;
}

// Answers only when the series has one range: 9 gives -20 and 45, while 10 returns false because
// its two entries differ, as does a series not in the list. On false the outputs are left
// untouched, so the caller must check the result.
bool CDlgStart::SeriesLimits(int serie, double *tMin, double *tMax)
{
    bool found = false;
    double low = 0.0, high = 0.0;
    for (const SeriePicture &p : pictures()) {
        if (p.serie != serie)
            continue;
        if (found && (p.tMin != low || p.tMax != high))
            return false;
        low = p.tMin;
        high = p.tMax;
        found = true;
    }
    if (found) {
        *tMin = low;
        *tMax = high;
    }
    return found;
}

CDlgStart::CDlgStart(CMainFrame *frame, QSqlDatabase machines, QWidget *parent)
    : QDialog(parent ? parent : frame), m_frame(frame)
{
    setObjectName(QStringLiteral("CDlgStart"));
    OnInitDialog(machines);
}

void CDlgStart::OnInitDialog(QSqlDatabase machines)
{
    // "Quarvelo Startup": one space between the words, none after.
    setWindowTitle((QStringLiteral("Quarvelo") + QStringLiteral("  Startup ")).simplified());
    setStyleSheet(QStringLiteral("CDlgStart { background: rgb(255, 255, 255); }"));
    const QFont font(QStringLiteral("Verdana"), 10);

    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(text(3430030, "Inizia: cosa vuoi fare?"), this);
    question->setObjectName(QStringLiteral("question"));
    layout->addWidget(question);

    auto *buttons = new QHBoxLayout;
    // The object name made from the id is what control() searches for. Auto default is off so that
    // Enter does not press whichever button has the focus. The button is returned for further
    // settings such as the flat look.
    auto addButton = [&](int id, int textId, const char *fallback, void (CDlgStart::*slot)()) {
        auto *b = new QPushButton(text(textId, fallback), this);
        b->setObjectName(QStringLiteral("control%1").arg(id));
        b->setFont(font);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    addButton(1270, 47820, "Nuova unità", &CDlgStart::OnNewUnit)->setFlat(true);
    addButton(1271, 47830, "Apri offerta", &CDlgStart::OnOpenOffer);
    addButton(1272, 47850, "Esci", &CDlgStart::OnQuit);
    layout->addLayout(buttons);

    // The series the catalogue has: a picture without a series row is left out.
    QHash<int, QString> names;
    // Run passes an invalid handle, which is replaced by the application's own connection. If that
    // is not open either, no names are read and no series button appears.
    if (!machines.isValid() && AfxGetApp())
        machines = QSqlDatabase::database(AfxGetApp()->machinesConnection());
    if (machines.isOpen()) {
        QSqlQuery q(machines);
        if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDSERIE, NOME FROM [SERIE MACCHINE] ORDER BY IDSERIE"))))
            while (q.next())
                names.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    }
    // Counts the offered pictures per series. The bounds check keeps a series number of 16 or more
    // from writing past the array.
    int perSerie[16] = {};
    for (const SeriePicture &p : pictures())
        if (names.contains(p.serie) && p.serie >= 0 && p.serie < 16)
            ++perSerie[p.serie];

    auto *group = new QGroupBox(text(47810, "Serie"), this);
    auto *grid = new QGridLayout(group);
    int n = 0;
    for (const SeriePicture &p : pictures()) {
        if (!names.contains(p.serie))
            continue;
        QString caption = names.value(p.serie);
        // The two buttons of series 10 become "(-30 / 65 °C)" and "(-20 / 45 °C)" after the name;
        // a series with one picture shows its name alone.
        if (p.serie < 16 && perSerie[p.serie] > 1) // one line with two ranges of air temperatures
            caption += QStringLiteral(" (%1 / %2 °C)").arg(p.tMin, 0, 'f', 0).arg(p.tMax, 0, 'f', 0);
        auto *b = new QPushButton(group);
        b->setObjectName(QStringLiteral("control%1").arg(p.id));
        b->setAutoDefault(false);
        b->setFont(font);
        b->setToolTip(caption);
        const QString file = seriePictureFile(p.serie);
        const QPixmap pixmap = file.isEmpty() ? QPixmap() : QPixmap(file);
        if (!pixmap.isNull()) {
            b->setIcon(QIcon(pixmap));
            // Limits the icon area to 240 by 160 and never enlarges it: a picture of 100 by 80
            // keeps its size.
            b->setIconSize(pixmap.size().boundedTo(QSize(240, 160)));
        }
        b->setText(caption);
        const SeriePicture picture = p;
        connect(b, &QPushButton::clicked, this, [this, picture] { OnSerie(picture); });
        grid->addWidget(b, n / 3, n % 3);
        ++n;
        m_offered.append(p.serie);
    }
    layout->addWidget(group);
}

void CDlgStart::keyPressEvent(QKeyEvent *event)
{
    // The dialog holds the main window while it is open, never the help:
    // F1 opens the help above the dialog.
    if (event->key() == Qt::Key_F1 || event->matches(QKeySequence::HelpContents)) {
        OnHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// An open help window becomes a child of this dialog, since a modal dialog blocks windows that are
// not its own. Changing the parent hides a window in Qt, so Show has to follow.
void CDlgStart::OnHelp()
{
    // The main window's help window, when open, comes above the dialog.
    if (m_frame)
        if (auto *open = m_frame->findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly))
            open->setParent(this, open->windowFlags());
    CHelpWindow::Show(this);
}

// Null for an id without a button, for instance a series missing from the catalogue.
QPushButton *CDlgStart::control(int id) const
{
    return findChild<QPushButton *>(QStringLiteral("control%1").arg(id));
}

void CDlgStart::OnNewUnit()
{
    // Hides the dialog at once, but exec() returns only after this slot, so the new offer is
    // started before Run goes on.
    accept();
    if (!m_frame)
        return;
    m_frame->OnNewOffer();
    if (GetOptionValue(QStringLiteral("OPENSELAHU")) == 0)
        m_frame->OnSelectSize();
}

void CDlgStart::OnOpenOffer()
{
    accept();
    if (m_frame)
        m_frame->OnOpenOffer();
}

void CDlgStart::OnQuit()
{
    // The main window asks its own save question; the dialog stays until then.
    if (m_frame) {
        // close() returns false when the main window refuses, and then the dialog stays open.
        if (m_frame->close())
            reject();
    } else {
        reject();
    }
}

void CDlgStart::OnSerie(const SeriePicture &picture)
{
    accept();
    if (!m_frame)
        return;
    // The limits are in place before the new unit's wizard reads them.
    SetTemperatureLimits(picture.tMin, picture.tMax);
    m_frame->unitState().preselectedSerie = picture.serie;
    // True only while the new offer is being made, so that later offers do not take the start
    // limits for theirs.
    m_frame->unitState().startLimits = true;
    m_frame->OnNewOffer();
    m_frame->unitState().startLimits = false;
}

// Overwrites the limits of every section type in the application, not just those of one unit; they
// stay until set again. Without an application object nothing happens.
void CDlgStart::SetTemperatureLimits(double tMin, double tMax)
{
    if (CCTAApp *app = AfxGetApp())
        for (infoCfgSezione &s : app->sectionTypes()) {
            s.TMIN = tMin;
            s.TMAX = tMax;
        }
}

// The help window must change parent before this function ends, because the dialog is destroyed
// here and takes its children with it.
int CDlgStart::Run(CMainFrame *frame, QWidget *parent)
{
    CDlgStart dialog(frame, QSqlDatabase(), parent);
    const int result = dialog.exec();
    // A help window opened from the dialog stays, with the main window.
    if (auto *help = dialog.findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly)) {
        QWidget *owner = frame ? static_cast<QWidget *>(frame) : nullptr;
        // Read before the parent changes, as that hides the window. A window that was already
        // hidden is deleted instead of being kept.
        const bool shown = help->isVisible();
        help->setParent(owner, help->windowFlags());
        if (shown)
            help->show();
        else
            help->deleteLater();
    }
    return result;
}
