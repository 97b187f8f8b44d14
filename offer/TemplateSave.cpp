// The unit saved into the template database.

#include "offer/TemplateSave.h"

#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "platform/Paths.h"

#include <QFile>

namespace qv {

bool SaveUnitAsTemplate(COffer &unit, StoredUnit &stored, QSqlDatabase &db, const UnitEnvironment &env,
                        const std::function<void(const QString &)> &progress, const QString &pictureFolder)
{
    SaveOptions options;
    options.progress = progress;
    // No number is asked: a template takes the next one of its year.
    options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
    const bool newOffer = unit.m_bNuovaOfferta;
    const bool overwrite = !unit.m_bNuovaUnita;
    const int oldRow = unit.IDOfferRighe;
    if (!SaveNewOffer(unit, stored, db, env, options))
        return false;
    if (newOffer) {
        unit.m_numeroOfferta = QStringLiteral("TMP%1").arg(unit.PROGR);
        stored.m_numeroOfferta = unit.m_numeroOfferta;
    }
    // The drawing of the template unit saved over goes with its old row.
    if (overwrite && oldRow != -1 && !pictureFolder.isEmpty()) {
        const QString picture = fileInFolder(pictureFolder, QStringLiteral("Template%1.emf").arg(oldRow));
        if (!picture.isEmpty())
            QFile::remove(picture);
    }
    return true;
}

} // namespace qv
