#include "solid3d/ui/Dlg3DIntegration.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/framework/Integrator3D.h"
#include "solid3d/Solid3DModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString moduleWord()
{
    const QString t = InterfaceLanguage().GetText(110115);
    return t.trimmed().isEmpty() || t.startsWith(QLatin1Char('#')) ? QStringLiteral("Modulo") : t;
}

// An interface text, or its fallback when the language tables lack it.
QString uiText(int id, const QString &fallback) { return qv::InterfaceTextOr(id, fallback); }

} // namespace

CDlg3DIntegration::CDlg3DIntegration(COffer *offer, QWidget *parent) : QDialog(parent), m_offer(offer)
{
    setObjectName(QStringLiteral("10133"));
    setWindowTitle(uiText(3515001, QStringLiteral("3D Integration")));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    const auto keep = [this](int id, QWidget *w) {
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        return w;
    };
    grid->addWidget(keep(10221, new QLabel(uiText(3515002, QStringLiteral("Solid model engine")), this)), 0, 0);
    auto *engine = new QComboBox(this);
    // The one engine with a generator: STEP files through OpenCASCADE.
    engine->addItem(QStringLiteral("STEP"));
    engine->setCurrentIndex(0);
    grid->addWidget(keep(10220, engine), 0, 1);
    grid->addWidget(keep(10223, new QLabel(uiText(3515003, QStringLiteral("Unit modules")), this)), 1, 0);
    auto *modules = new QComboBox(this);
    modules->addItem(uiText(3515004, QStringLiteral("Complete unit")));
    if (offer) {
        const int n = int(offer->m_moduli.size());
        const int technical = offer->VanoTecnico != 0 ? offer->GetNumVaniTecnici() : 0;
        const QString word = moduleWord();
        for (int i = 0; i < n; ++i) {
            QString entry = QStringLiteral("%1 %2").arg(word).arg(i + 1);
            if (technical > 0 && i >= n - technical)
                entry += QStringLiteral(" (VT)");
            modules->addItem(entry);
        }
    }
    modules->setCurrentIndex(0);
    grid->addWidget(keep(10222, modules), 1, 1);
    // The option boxes, each with its text of the language tables (the
    // dialog's own text when the tables lack it).
    static const struct {
        int id;
        int text;
        const char *fallback;
    } boxes[] = {{10225, 3515005, "Usa modelli semplificati"},  {10228, 3515006, "Assembla Omega"},
                 {10229, 3515007, "Assembla pannelli"},         {10227, 3515008, "Assembla componenti"},
                 {10226, 3515009, "Assembla lamiere"},          {10231, 3515010, "Assembla basamento"},
                 {10233, 3515011, "Crea lavorazioni su profili_"}, {10232, 3515012, "Crea lavorazioni su pannelli"},
                 {10230, 3515013, "Crea lavorazioni su lamiere"}};
    int row = 2;
    for (const auto &b : boxes) {
        auto *box = new QCheckBox(uiText(b.text, QString::fromUtf8(b.fallback)), this);
        box->setChecked(false);
        grid->addWidget(keep(b.id, box), row++, 0, 1, 2);
    }
    // A unit that is not divided into transport modules has no solid model:
    // the dialog says so as it opens, before any box is ticked.
    if (!offer || offer->m_moduli.isEmpty()) {
        auto *note = new QLabel(uiText(3515016, QStringLiteral("L'unità non è divisa in moduli di trasporto: nessun modello solido")),
                                this);
        note->setWordWrap(true);
        grid->addWidget(keep(10234, note), row++, 0, 1, 2);
    }
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto *create = new QPushButton(uiText(3515014, QStringLiteral("Crea modello solido")), this);
    create->setDefault(true);
    auto *close = new QPushButton(uiText(3515015, QStringLiteral("Chiudi")), this);
    buttons->addStretch();
    buttons->addWidget(keep(1, create));
    buttons->addWidget(keep(2, close));
    connect(create, &QPushButton::clicked, this, &CDlg3DIntegration::OnCreateModel);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CDlg3DIntegration::~CDlg3DIntegration() = default;

QString CDlg3DIntegration::OutputFolder()
{
    QString folder = qv::folderSetting(QStringLiteral("Modelli3DPath"), QStringLiteral(".\\MODELLI3D\\"));
    while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
        folder.chop(1);
    return folder;
}

void CDlg3DIntegration::OnCreateModel()
{
    m_generator.reset();
    auto *engine = controlAs<QComboBox>(10220);
    if (!m_offer || !engine || engine->currentIndex() != 0)
        return;
    // A unit that is not divided into transport modules (a catalogue unit
    // keeps the casing of its catalogue) has no module to build: an empty
    // unit file would not be its model.
    if (m_offer->m_moduli.isEmpty()) {
        AfxMessageBox(uiText(3515016, QStringLiteral("L'unità non è divisa in moduli di trasporto: nessun modello solido")),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The generator comes from the solid-model module, opened now; without
    // it the user is told which file is missing and nothing is built.
    QString missing;
    std::unique_ptr<C3DIntegrator> generator = qv::solid3d::NewGenerator(&missing);
    if (!generator) {
        AfxMessageBox(missing, MB_OK | MB_ICONSTOP);
        return;
    }
    generator->SetOutputFolder(OutputFolder());
    generator->SetLibraryFolder(QStringLiteral("solid3d"));
    if (generator->Connect(this) != 0)
        return;
    const auto checked = [this](int id) {
        auto *b = controlAs<QCheckBox>(id);
        return b && b->isChecked();
    };
    generator->m_bSemplificati = checked(10225);
    generator->m_bOmega = checked(10228);
    generator->m_bPannelli = checked(10229);
    generator->m_bComponenti = checked(10227);
    generator->m_bLamiere = checked(10226);
    generator->m_bBasamento = checked(10231);
    generator->m_bLavProfili = checked(10233);
    generator->m_bLavPannelli = checked(10232);
    generator->m_bLavLamiere = checked(10230);
    auto *modules = controlAs<QComboBox>(10222);
    generator->m_nModulo = qint16((modules ? modules->currentIndex() : 0) - 1);
    m_generator = std::move(generator);
    m_generator->BuildUnit(m_offer);
    const bool built = m_generator->Failure() == 0;
    m_generator.reset();
    // Written: the main window's status line says where, as for a document.
    const QString unitFile = OutputFolder() + QStringLiteral("/Centrale1.step");
    auto *window = qobject_cast<QMainWindow *>(parentWidget());
    if (built && window && QFileInfo::exists(unitFile)) {
        const QString where = uiText(60370, QStringLiteral("Documento scritto in: %1"));
        const QString path = QDir::toNativeSeparators(unitFile);
        window->statusBar()->showMessage(where.contains(QLatin1String("%1")) ? where.arg(path)
                                                                             : where + QLatin1Char(' ') + path);
    }
}

namespace qv {

void Show3DIntegration(COffer *offer, QWidget *mainWindow)
{
    if (!offer)
        return;
    CDlg3DIntegration dialog(offer, mainWindow);
    dialog.exec();
}

} // namespace qv
