// Texts of the production drawing: the plain and number texts on the
// dimension layer, the panel labels, the omega code, the title block made of
// the template and filled with the offer's values, and the small layout
// answers about the unit.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <cmath>

using namespace qv::cad;

QString qv::PrintedSectionNumber(const CBaseSect &section)
{
    return section.m_nNumero > 0 ? QString::number(section.m_nNumero) : QString();
}

namespace {

LayerPtr dimensionLayer()
{
    const LayerPtr l = CProduzioneDwgBase::engine().dimensionLayer;
    if (!l)
        throw CadError::invalidPointer(QStringLiteral("layer quote"));
    return l;
}

// The number after a value code's marker ("/v12 m3/h" -> 12).
int codeNumber(const QString &code, qsizetype from)
{
    qsizetype i = from;
    while (i < code.size() && code.at(i) == QLatin1Char(' '))
        ++i;
    int n = 0;
    while (i < code.size() && code.at(i).isDigit() && n < 100000000)
        n = n * 10 + code.at(i++).digitValue();
    return n;
}

} // namespace

// --- texts ----------------------------------------------------------------------------

void CProduzioneDwgBase::AddText(double x, double y, double, double, double, int, const QString &text)
{
    GraphicPtr g = dimensionLayer()->AddText(text, x, y, 50.0);
    g->properties().Set(QStringLiteral("TextFont"), QStringLiteral("Arial"));
}

void CProduzioneDwgBase::AddNumberText(double x, double y, int, double value, double angle)
{
    GraphicPtr g = dimensionLayer()->AddText(QString::asprintf("%.0f", value), x, y, m_textHeight);
    if (angle != 0.0 && std::isfinite(angle)) {
        const Vertex &v = g->vertices().first();
        g->Rotate(angle, v.x, v.y);
    }
    g->properties().Set(QStringLiteral("TextFont"), QStringLiteral("Arial"));
}

void CProduzioneDwgBase::AddFreeText(double x, double y, double, double, double, int, const QString &text,
                                     int height, double scale, double ox, double oy, double cx, double cy,
                                     bool transform)
{
    double h = height;
    if (transform) {
        x = x * scale + ox - cx * scale;
        y = y * scale + oy - cy * scale;
        h = std::trunc(height * scale);
    }
    GraphicPtr g = dimensionLayer()->AddText(text, x, y, h);
    g->properties().Set(QStringLiteral("TextFont"), QStringLiteral("Arial"));
}

GraphicPtr CProduzioneDwgBase::AddValueDimension(double x1, double y1, double x2, double y2, int layout,
                                                 const QString &valueText)
{
    GraphicPtr g = productionGraphics().AddGraphic(QStringLiteral("TCW25DimLin"));
    SetDimensionStyle(g->properties());
    g->SetLayer(dimensionLayerName());
    const double O = m_verticalOrigin;
    // The layout 2 sets the second point 4 units along x.
    const double bx = layout == 2 ? x2 + 4.0 : x2;
    const double y1p = y1 + O, y2p = y2 + O;
    const double xm = (x1 + bx) * 0.5, ym = (y1p + y2p) * 0.5;
    g->AddVertex(xm, ym, 0, flagsFrom("FFFFFF"));
    g->AddVertex(x1, y1p, 0, flagsFrom("FTFTTF"));
    g->AddVertex(bx, y2p, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x1, y1p, 1.0, flagsFrom("FTFTFF"));
    g->AddVertex(xm, ym, 0, flagsFrom("FTFTFT"));
    g->AddVertex(xm, ym, 0, flagsFrom("FFFFFF"));
    if (valueText != QString(QChar(0xFFFF))) {
        g->properties().Set(QStringLiteral("$DIMVALUE"), valueText);
        g->properties().Set(QStringLiteral("Info"), valueText);
    }
    return g;
}

QString CProduzioneDwgBase::GetOmegaCode(int, int, double, double, qint16) const
{
    if (!m_offer)
        return QString();
    const int p = int(m_offer->GetPanelThickness2x(-1) / 2);
    const int e = m_offer->GetProfileExtraHeight();
    int q = (p == 40 || e == 70) ? 50 : p;
    if (e == 60)
        q = 45;
    if (m_offer->m_profilo7 != 0)
        return QStringLiteral("OM6045TT");
    return QString::asprintf("OM%d%d", e, q);
}

void CProduzioneDwgBase::DrawPanelLabels(int side, double y0)
{
    COffer *u = m_offer;
    if (!u)
        throw CadError::invalidPointer(QStringLiteral("unità"));
    const double t = u->GetProfileOffset();
    const bool V = u->Verticale;
    const int R = u->PosRipresa;
    double Xc = m_currentX, Xs = m_secondX;
    QList<infoPannelliSezione> &modules = u->m_moduli;
    int mirror = -1;
    if (V)
        for (int i = 0; i < modules.size(); ++i)
            if (modules[i].inizioRipresa) {
                mirror = i;
                break;
            }
    CBaseSect *atR = nullptr;
    if (V) {
        atR = R >= 0 ? u->GetSezione(R) : nullptr;
        u->CalcBranchLength(1);
    }
    // A two-level unit without a section at its return start gets the plain
    // numbering.
    const bool canReverse = atR != nullptr;
    const bool hasReturnSections = u->RipresaLowerStart != -1 || u->RipresaTopStart != -1;
    const QChar letter = QChar(QLatin1Char('A').unicode() + side);
    for (int i = 0; i < modules.size(); ++i) {
        infoPannelliSezione &M = modules[i];
        if (i == mirror)
            Xc = 0;
        infoPareteSezione *wall = M.Parete(side);
        const bool upper = M.superiore != 0;
        const bool up = M.inizioRipresa != 0;
        if (wall) {
            const QList<svilPann> &panels = wall->pannelli;
            const int N = int(panels.size());
            for (int j = 0; j < N; ++j) {
                const svilPann &P = panels[j];
                if (pann::x(P) == 0 || pann::y(P) == 0 || (pann::bEmpty(P) && !pann::bSoloLamiera(P)))
                    continue;
                double x = pann::posx(P) + pann::x(P) * 0.5 + t;
                double y = y0 + pann::posy(P) + pann::y(P) * 0.5 + t;
                const bool sideWall = side != 0 && side != 2;
                if (sideWall)
                    x += upper ? Xs : Xc;
                const svilPann *sizeOf = &P;
                bool reversed = false;
                if ((V && up) || upper) {
                    if (side == 4 || side == 5)
                        y += u->GetBaseAt(99) + 2 * t + 200;
                    else
                        y += u->GetAltezzaAt(99) + 2 * t;
                    if (sideWall && (canReverse || !V)) {
                        const svilPann &Q = panels[N - j - 1];
                        x = pann::posx(Q) + pann::x(Q) * 0.5 + t;
                        x += upper ? Xs : 2 * t + (atR ? atR->GetLunghezza() : 0);
                        if (i < mirror - 1 && i + 1 < modules.size())
                            x += 2 * t + modules[i + 1].lunghezza;
                        if (V && up) {
                            reversed = true;
                            sizeOf = &Q;
                        }
                    }
                }
                const QString code = reversed ? QString::asprintf("%d%c%d", i + 1, letter.toLatin1(), N - j)
                                              : QString::asprintf("%d%c%d", i + 1, letter.toLatin1(), j + 1);
                const QString size = FormatTrimmedNumber(pann::x(*sizeOf), 1) + QStringLiteral(" x ")
                    + FormatTrimmedNumber(pann::y(*sizeOf), 1);
                AddText(x, y + 25, 0, 0, 0, 2, code);
                AddText(x, y - 25, 0, 0, 0, 2, size);
                if (pann::bSoloLamiera(P))
                    AddText(x, y - 75, 0, 0, 0, 2, QStringLiteral("Solo lamiera"));
            }
        }
        if (upper)
            Xs += 2 * t + M.lunghezza;
        else
            Xc += 2 * t + M.lunghezza;
        if (up && hasReturnSections)
            Xs += 2 * t + M.lunghezza;
    }
}

// --- layout state and answers about the unit -----------------------------------------

void CProduzioneDwgBase::ResetDrawingState()
{
    m_currentX = m_secondX = m_runningX = 0.0;
    for (double &v : m_stateBlock)
        v = 0.0;
    m_moduleDimensionsOff = false;
    m_rowScale = 0.75;
    m_omegaIndex = -1;
    m_viewGap = 1000.0;
    m_upperCopy = true;
    m_captionX = -300.0;
}

qint16 CProduzioneDwgBase::GetEndModuleOption() const
{
    return m_offer ? m_offer->VanoTecnico : qint16(0);
}

int CProduzioneDwgBase::GetEndModulePosition() const
{
    // The compartment's module stands beside the unit's far side (at a
    // positive lateral place) or before its near side.
    if (!m_offer || GetEndModuleOption() == 0 || m_offer->m_moduli.isEmpty())
        return 0;
    return m_offer->m_moduli.last().posZ < 0 ? 1 : 0;
}

bool CProduzioneDwgBase::HasSectionTable() const
{
    return !m_offer || m_offer->SERIEMAC != 10;
}

double CProduzioneDwgBase::GetEndModuleX() const
{
    COffer *u = m_offer;
    if (!u)
        return 0.0;
    const int option = GetEndModuleOption();
    const int R = u->PosRipresa;
    const bool V = u->Verticale;
    const double t = u->GetProfileOffset();
    const int n = u->GetNumSezioni();
    double sum = 0.0;
    if (option != 1) {
        for (int i = (V && R >= 0) ? R : 0; i < n; ++i) {
            CBaseSect *s = u->GetSezione(i);
            if (!s)
                continue;
            if (COffer::IsWetSection(s))
                break;
            sum += s->GetLunghezza();
        }
    }
    if (option == 999 && R >= 0) {
        if (V) {
            CBaseSect *s = R < n ? u->GetSezione(R) : nullptr;
            sum = (s ? s->GetLunghezza() : 0) + 2 * t;
        } else {
            sum = 0.0;
            for (int i = 0; i <= R && i < n; ++i) {
                CBaseSect *s = u->GetSezione(i);
                if (s && !s->m_bRipresa)
                    sum += s->GetLunghezza();
            }
            sum += 2 * t;
        }
    }
    return sum;
}

// --- the title block --------------------------------------------------------------------

void CProduzioneDwgBase::MakeTitleBlock()
{
    static const QString name = QStringLiteral("Cartiglio");
    Drawing &d = activeDrawing();
    Graphics &graphics = d.graphics();
    GraphicPtr group = graphics.AddGraphic();
    while (graphics.Count() > 1) {
        GraphicPtr g = graphics.Remove(0);
        if (!g)
            throw CadError::invalidPointer(QStringLiteral("grafico del cartiglio"));
        g->flag = 0;
        group->members().append(g);
    }
    m_titleBlocks = &d.blocks();
    // A template that brings a "Cartiglio" of its own: its insertions are
    // opened into their graphics, and the new definition takes its place.
    if (d.blocks().Item(name)) {
        QList<GraphicPtr> members;
        for (const GraphicPtr &g : std::as_const(group->members())) {
            if (g->kind() == Kind::BlockInsert && g->blockName.compare(name, Qt::CaseInsensitive) == 0)
                members += g->Explode();
            else
                members.append(g);
        }
        group->members() = members;
        d.blocks().Remove(name);
    }
    m_titleBlock = d.blocks().Add(name, group);
    // The block owns the template's graphics; the group in the drawing keeps
    // copies of them.
    QList<GraphicPtr> copies;
    for (const GraphicPtr &g : std::as_const(group->members()))
        copies.append(g->Duplicate());
    group->members() = copies;
}

QString CProduzioneDwgBase::StripUnderlineCodes(const QString &text)
{
    QString s = text;
    s.remove(QStringLiteral("%%u%%u"));
    s.remove(QStringLiteral("%%u"));
    return s;
}

void CProduzioneDwgBase::FillBlockTexts(const GraphicPtr &insertion, CBaseSect *section, const GraphicPtr &group,
                                        const QString &accessoryText)
{
    if (!insertion || !group)
        throw CadError::invalidPointer(QStringLiteral("blocco"));
    Drawing *d = insertion->drawing();
    if (!d)
        throw CadError::invalidPointer(QStringLiteral("disegno del blocco"));
    const BlockPtr block = d->blocks().Item(insertion->blockName);
    if (!block)
        throw CadError::invalidPointer(QStringLiteral("blocco %1").arg(insertion->blockName));
    // The block's texts as inserted, in the block's order.
    const QList<GraphicPtr> placed = insertion->InsertedTexts();
    for (int i = 0; i < placed.size(); ++i) {
        const GraphicPtr &text = placed[i];
        if (text->TypeCode() != 6)
            continue;
        QString code = text->properties().Value(QStringLiteral("Info")).toString();
        if (code.isEmpty())
            continue;
        const QString tag = attributeTag(code);
        QString value = text->text;
        bool filled = false;
        if (code.contains(QLatin1String("/vAccessorio"))) {
            value = accessoryText;
            value.replace(QChar(0x00B3), QLatin1Char('3'));
            code.clear();
            filled = true;
        }
        qsizetype p = code.indexOf(QLatin1String("/v"));
        if (p >= 0) {
            QString v;
            if (section)
                section->GetReportVar(codeNumber(code, p + 2), v);
            else if (m_offer)
                m_offer->GetPrintValue(int(p), code, v);
            const qsizetype blank = code.indexOf(QLatin1Char(' '), p);
            value = code.left(p) + v + (blank >= 0 ? code.mid(blank) : QString());
            if (value.isEmpty())
                value = QStringLiteral(" ");
            filled = true;
        }
        p = code.indexOf(QLatin1String("/d"));
        if (p >= 0) {
            const int n = codeNumber(code, p + 2);
            QString v;
            if (section) {
                if (code == QLatin1String("/d0")) {
                    // The number the section is printed with; a junction's
                    // row has none.
                    v = qv::PrintedSectionNumber(*section);
                    if (v.isEmpty())
                        v = QStringLiteral(" ");
                } else {
                    section->GetReportDescr(n, v);
                }
            } else if (m_offer) {
                v = m_offer->GetGlossaryText(n);
            }
            value = v;
            filled = true;
        }
        if (!filled)
            continue;
        // The insertion's filled text of that tag where the block shows it
        // (a block may show one code in several places).
        const Vertex at = text->vertices().isEmpty() ? Vertex{} : text->vertices().first();
        Attribute *a = nullptr;
        for (Attribute &e : insertion->attributes)
            if (e.tag == tag && std::fabs(e.x - at.x) < 1e-9 && std::fabs(e.y - at.y) < 1e-9)
                a = &e;
        if (!a) {
            insertion->attributes.append(Attribute{});
            a = &insertion->attributes.last();
            a->tag = tag;
        }
        a->value = value;
        a->x = at.x;
        a->y = at.y;
        a->height = text->height;
        a->rotation = text->rotation;
        a->layer = text->Layer();
    }
}

void CProduzioneDwgBase::DrawExecutiveTable(const GraphicPtr &group, const GraphicPtr &titleBlock)
{
    if (!group || !titleBlock)
        throw CadError::invalidPointer(QStringLiteral("cartiglio"));
    const Box box = titleBlock->BoundingBox();
    if (!box.valid)
        throw CadError::invalidPointer(QStringLiteral("ingombro del cartiglio"));
    FillBlockTexts(titleBlock, nullptr, group, QString());
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    // One row a section, and a row for each section linked to it, from the
    // left of the title block downwards.
    double x = -2.35, y = 36.95;
    if (u.SERIEMAC != 10) {
        for (CBaseSect *section : u.Sezioni()) {
            if (!section)
                continue;
            AddSectionTableRow(group, section, x, y);
            for (int i = 0; i < 16; ++i) {
                CBaseSect *linked = section->GetCondensateSection(i);
                if (!linked)
                    break;
                AddSectionTableRow(group, linked, x, y);
            }
        }
    }
}

void CProduzioneDwgBase::PlaceSideMarkers()
{
    if (!m_offer || !engine().graphics)
        return;
    COffer &u = *m_offer;
    qv::cad::Graphics &graphics = *engine().graphics;
    const auto marker = [&](const QString &block, const QString &file, double mx, double my) -> GraphicPtr {
        if (m_missingBlocks.contains(block.toUpper()))
            return {};
        const GraphicPtr g = InsertBlock(block, mx, my, 0.0, 10.0, 10.0, 0.0, 0.0, QString(), file);
        if (!g)
            m_missingBlocks.insert(block.toUpper());
        return g;
    };
    // The drawing's two ends: the section blocks of the layout drawing as
    // the drawing leaves them, else (the views by module) all it holds.
    struct End {
        double x = 0.0, foot = 0.0;
        bool set = false;
    } left, right;
    const auto take = [&](const Box &b) {
        if (!b.valid)
            return;
        if (!left.set || b.minX < left.x)
            left = {b.minX, b.minY, true};
        if (!right.set || b.maxX > right.x)
            right = {b.maxX, b.minY, true};
    };
    for (const GraphicPtr &g : graphics.list())
        if (g && g->kind() == qv::cad::Kind::BlockInsert
            && g->properties().Value(QStringLiteral("LAYOUTVIEW"), 0).toInt() > 0)
            take(g->BoundingBox());
    if (!left.set) {
        // The views by module: the unit's length runs along x in every view;
        // the markers stand at the foot of the first view, on its base line.
        const Box all = graphics.BoundingBox();
        take(all);
        if (all.valid)
            left.foot = right.foot = m_structureMode ? double(m_verticalOrigin) : all.minY;
    }
    const double gap = m_drawingSource == 2 ? 50.0 : 200.0;
    if (u.SERIEMAC == 9) {
        // The Pradel's one marker, the arrow pointing into the unit: beside
        // its right end by the gap, at the foot of the block there, as DX
        // stands beside the other series'; with nothing drawn, where the
        // drawing's frame keeps it.
        const GraphicPtr arrow = marker(QStringLiteral("ARROWL"), QStringLiteral("blocchiesecutivo89.dxf"), 100.0, 150.0);
        if (arrow && left.set) {
            const Box b = arrow->BoundingBox();
            if (b.valid)
                arrow->Move(right.x + gap - b.minX, right.foot - b.minY, 0.0);
        }
        return;
    }
    if (!left.set)
        return;
    // Beside the ends by a gap, each at the foot of the block it stands by:
    // SX before the left end, DX after the right one.
    if (const GraphicPtr sx = marker(QStringLiteral("SX"), QStringLiteral("blocchiesecutivo.dxf"), left.x, left.foot)) {
        const Box b = sx->BoundingBox();
        if (b.valid)
            sx->Move(left.x - gap - b.maxX, left.foot - b.minY, 0.0);
    }
    if (const GraphicPtr dx = marker(QStringLiteral("DX"), QStringLiteral("blocchiesecutivo.dxf"), right.x, right.foot)) {
        const Box b = dx->BoundingBox();
        if (b.valid)
            dx->Move(right.x + gap - b.minX, right.foot - b.minY, 0.0);
    }
}

QString CProduzioneDwgBase::TableRowBlockName(CBaseSect *section)
{
    if (!section)
        return QString();
    QString name = section->GetCfgNameCar();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

void CProduzioneDwgBase::AddSectionTableRow(const GraphicPtr &group, CBaseSect *section, double &x, double &y)
{
    const QString name = TableRowBlockName(section);
    if (!name.isEmpty())
        InsertTableRow(group, section, name, x, y);
}

GraphicPtr CProduzioneDwgBase::InsertTableRow(const GraphicPtr &group, CBaseSect *section, const QString &blockName,
                                              double x, double &y)
{
    if (!group)
        throw CadError::invalidPointer(QStringLiteral("gruppo della tabella"));
    const int size = m_offer ? m_offer->NumeroMacchina : 0;
    const QString file = section ? QStringLiteral("BlocchiEsecutivo%1.dxf").arg(size)
                                 : QStringLiteral("BlocchiEsecutivo89.dxf");
    // A row the installation lacks is said once a redraw, and leaves the
    // position as it is.
    const QString key = file.toUpper() + QLatin1Char('/') + blockName.toUpper();
    if (m_missingBlocks.contains(key))
        return nullptr;
    if (!LoadLibraryBlock(blockLibraryPath(file), blockName)) {
        m_missingBlocks.insert(key);
        showMessage(UserText(949811, QStringLiteral("Errore nell'inserimento del blocco %1")).arg(blockName));
        return nullptr;
    }
    Graphics &graphics = productionGraphics();
    const GraphicPtr row = graphics.AddBlockInsert(blockName, x, y, 0.0, 1.0, 1.0, 0.0);
    if (!row)
        return nullptr;
    row->SetLayer(QStringLiteral("TABELLA"));
    const Box b = row->BoundingBox();
    if (!b.valid) {
        graphics.Remove(row);
        return nullptr;
    }
    // Its lower-left corner on the point, then one row height down.
    const double h = b.height();
    row->Move(x - b.minX, y - b.minY - h, 0.0);
    FillBlockTexts(row, section, group, QString());
    // The row moves and scales with the title block.
    graphics.Remove(row);
    group->members().append(row);
    row->setDrawing(group->drawing());
    y -= h;
    return row;
}

void CProduzioneDwgBase::FillTitleBlock(const GraphicPtr &titleBlock, const GraphicPtr &group)
{
    if (!titleBlock || !group)
        throw CadError::invalidPointer(QStringLiteral("cartiglio"));
    DrawExecutiveTable(group, titleBlock);
    // The inserted title block moves and scales with its group.
    if (Drawing *d = titleBlock->drawing())
        d->graphics().Remove(titleBlock);
    if (!group->members().contains(titleBlock))
        group->members().append(titleBlock);
    titleBlock->setDrawing(group->drawing());
}
