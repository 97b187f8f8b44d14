#include "sections/recovery/RecoveryPieces.h"

#include "platform/Paths.h"

#include <QDir>

namespace qv {

bool LoadRecoveryPiece(CEMF &piece, const QString &name)
{
    if (!isPlainFileName(name))
        return false;
    QString svg = name;
    if (svg.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive))
        svg = svg.left(svg.size() - 4) + QStringLiteral(".svg");
    for (const QString &folder : {drawingsFolder(), picturesFolder()}) {
        const QStringList found = QDir(folder).entryList({svg}, QDir::Files | QDir::CaseSensitive);
        const QStringList any = found.isEmpty() ? QDir(folder).entryList(QDir::Files) : found;
        for (const QString &file : any)
            if (file.compare(svg, Qt::CaseInsensitive) == 0 && piece.Load(QDir(folder).filePath(file)))
                return true;
    }
    return false;
}

} // namespace qv
