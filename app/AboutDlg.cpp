/*
 * Builds a modal about box from texts looked up by number, version numbers read from library files
 * and the state of the cloud storage. Its labels and buttons are filled once, in the constructor,
 * so a later change of language or cloud state does not show in an open box. Texts come through a
 * replaceable lookup function, with a built-in table behind it for numbers that the lookup leaves
 * empty. The release line is built by a free function, which needs no dialog but uses the same
 * lookup.
 */
#include "app/AboutDlg.h"
#include "cloud/ui/DlgUpdateRemoteOffer.h"

#include "app/CTAApp.h"
#include "cloud/CloudManager.h"
#include "core/Language.h"
#include "platform/MessageBox.h"
#include "core/Options.h"
#include "core/QtTranslations.h"
#include "core/ui/Label.h"
#include "core/ui/ModuleVersion.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The last resort for a text: a number outside this list gives a null string, so a text newly used
// by the dialog needs a case here as well.
QString defaultText(int id)
{
    switch (id) {
    case 17270: return QStringLiteral("Archivio remoto disponibile");
    case 17271: return QStringLiteral("Archivio remoto non disponibile");
    case 17272: return QStringLiteral("Aggiorna offerte remote");
    case 3100143: return QStringLiteral("OK");
    case 3100120: return QStringLiteral("About %1");
    case 3100121: return QStringLiteral("Show DLL Version");
    case 3430020: return QStringLiteral("Date");
    default: return QString();
    }
}

// The format must take exactly four integers. A missing file or one without version data gives an
// empty line, not an error.
QString libraryLine(const QString &file, const char *format)
{
    CModuleVersion mv;
    if (file.isEmpty() || !mv.GetFixedFileInfo(file))
        return {};
    const auto &n = mv.numbers();
    return QString::asprintf(format, n[0], n[1], n[2], n[3]);
}
} // namespace

// Returns a reference, so a caller can put its own lookup in place for the whole program. It may
// also be set to an empty function, which is why the callers test it before the call.
std::function<QString(int)> &CAboutDlg::textLookup()
{
    static std::function<QString(int)> lookup = defaultText;
    return lookup;
}

QString AboutReleaseText(const QString &programFile)
{
    QString text = qv::GetProfileString(QStringLiteral("Settings"), QStringLiteral("Version"), QStringLiteral("Rel. N/A"));
    const QFileInfo fi(programFile);
    // Without an existing program file the line ends after the version text, with no date word.
    if (!programFile.isEmpty() && fi.exists()) {
        // The word and the date in the interface language.
        QString date = CAboutDlg::textLookup() ? CAboutDlg::textLookup()(3430020) : QString();
        if (date.trimmed().isEmpty())
            date = defaultText(3430020);
        text += QLatin1Char(' ') + date.trimmed() + QLatin1Char(' ')
                + qv::interfaceLocale().toString(fi.lastModified(), QLocale::LongFormat);
    }
    return text;
}

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent)
{
    const QString product = QStringLiteral("Quarvelo");
    setObjectName(QStringLiteral("CAboutDlg"));
    auto text = [](int id) {
        // An empty answer from the lookup counts as missing and falls back to the built-in text.
        const QString t = textLookup() ? textLookup()(id) : QString();
        return t.isEmpty() ? defaultText(id) : t;
    };
    const QString title = text(3100120);
    // A translation without the marker is taken as it stands, since arg() on it would only log a
    // warning.
    setWindowTitle(title.contains(QLatin1String("%1")) ? title.arg(product) : title);
    m_product = new QLabel(product, this);
    m_release = new QLabel(this);
    m_release2 = new QLabel(this);
    m_coil = new QLabel(this);
    m_recovery = new QLabel(this);
    m_cloud = new CLabel(this);
    m_cloud->setAlignment(Qt::AlignCenter);
    m_dllVersion = new QPushButton(text(3100121), this);
    m_remoteOffer = new QPushButton(text(17272), this);
    auto *ok = new QPushButton(text(3100143), this);
    ok->setDefault(true);

    auto *lay = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{m_product, m_release, m_release2, m_coil, m_recovery, m_cloud})
        lay->addWidget(w);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_dllVersion);
    buttons->addWidget(m_remoteOffer);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    lay->addLayout(buttons);

    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    f.setWeight(QFont::Black);
    m_cloud->setFont(f);
    m_cloud->SetBkColor(palette().color(QPalette::Window)).SetFontBold(true).SetTextColor(QColor(255, 0, 0));

    const QString release = AboutReleaseText(QCoreApplication::applicationFilePath());
    m_release->setText(release);
    // The second release control carries the same text; the box shows it once.
    m_release2->setText(release);
    m_release2->hide();

    const CCTAApp *app = AfxGetApp();
    // Without an application object the libraries are sought under the data root.
    const QString installation = app ? app->installationFolder() : qv::dataRoot();
    m_coil->setText(libraryLine(qv::installationFile(installation, QStringLiteral("calcdll")),
                                "COIL DLL - Internal Release: %d.%d.%d.%d"));
    QString recovery = libraryLine(qv::installationFile(installation, QStringLiteral("files.dll/recamB")),
                                   "RECOVERY DLL 1 - Internal Release: %d.%d.%d.%d");
    // The leading newline puts the second library on its own line of the shared label.
    const QString second = libraryLine(qv::installationFile(installation, QStringLiteral("heatex32")),
                                       "\nRECOVERY DLL 2 - Internal Release: %d.%d.%d.%d");
    m_recovery->setText(recovery + second);

    const bool available = CCloudManager::instance().IsAvailable();
    // Two separate conditions: the cloud state greys the button, while the option REMOTEPROJECT
    // decides whether it shows. It shows only for the value 1.
    m_remoteOffer->setEnabled(available);
    m_cloud->SetText(text(available ? 17270 : 17271));
    m_remoteOffer->setText(text(17272));
    m_remoteOffer->setVisible(GetOptionValue(QStringLiteral("REMOTEPROJECT")) == 1.0);

    connect(m_dllVersion, &QPushButton::clicked, this, &CAboutDlg::OnShowDllVersion);
    // Button 1534: the never-sent offers of a period go to the cloud.
    connect(m_remoteOffer, &QPushButton::clicked, this, [this] {
        CDlgUpdateRemoteOffer dlg(AfxGetApp() ? AfxGetApp()->mainFrame() : nullptr, this);
        dlg.exec();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::OnShowDllVersion()
{
    if (CCTAApp *app = AfxGetApp())
        app->CheckVersion(QCoreApplication::applicationFilePath(), 2010, QStringLiteral("SharedMDBPath"), false, true);
}
