#pragma once
// The floor of a printout: the words, lines, fills and pictures a print
// draws, taken down once as plain drawing calls (at the PDF writer's own
// resolution and page size, so every text is measured and cut as the print
// cuts it), and drawn again by a bare QPdfWriter with a bare QPainter, page
// by page. The bare side does no layout, no filling and no measuring: it is
// what any program writing the same pages must do at least.

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>

#include <functional>
#include <variant>
#include <vector>

namespace bench {

struct BareState {
    QPen pen;
    QBrush brush;
    QFont font;
    QTransform transform;
    bool clip = false;
    QPainterPath clipPath;
    Qt::ClipOperation clipOperation = Qt::NoClip;
    qreal opacity = 1.0;
};

struct BareText {
    QPointF at;
    QString text;
    QFont font;
};
struct BareLines {
    std::vector<QLineF> lines;
};
struct BareRects {
    std::vector<QRectF> rects;
};
struct BarePath {
    QPainterPath path;
};
struct BarePolygon {
    QPolygonF polygon;
    QPaintEngine::PolygonDrawMode mode;
};
struct BareImage {
    QRectF target;
    QImage image;
    QRectF source;
};
using BareCall = std::variant<BareState, BareText, BareLines, BareRects, BarePath, BarePolygon, BareImage>;
using BarePage = std::vector<BareCall>;

// Takes the calls down; every feature is claimed so that the painter hands
// each call over as it was made.
class BareRecorderEngine : public QPaintEngine {
public:
    BareRecorderEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<BarePage> pages{1};

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &s) override
    {
        const QPaintEngine::DirtyFlags f = s.state();
        if (f & DirtyPen)
            m_state.pen = s.pen();
        if (f & DirtyBrush)
            m_state.brush = s.brush();
        if (f & DirtyFont)
            m_state.font = s.font();
        if (f & DirtyTransform)
            m_state.transform = s.transform();
        if (f & DirtyOpacity)
            m_state.opacity = s.opacity();
        if (f & DirtyClipEnabled)
            m_state.clip = s.isClipEnabled();
        if (f & DirtyClipPath) {
            m_state.clip = s.clipOperation() != Qt::NoClip;
            m_state.clipPath = s.clipPath();
            m_state.clipOperation = s.clipOperation();
        }
        if (f & DirtyClipRegion) {
            m_state.clip = s.clipOperation() != Qt::NoClip;
            QPainterPath path;
            path.addRegion(s.clipRegion());
            m_state.clipPath = path;
            m_state.clipOperation = s.clipOperation();
        }
        page().push_back(m_state);
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        page().push_back(BareText{p, item.text(), item.font()});
    }
    void drawLines(const QLineF *lines, int n) override { page().push_back(BareLines{{lines, lines + n}}); }
    void drawLines(const QLine *lines, int n) override
    {
        BareLines b;
        for (int i = 0; i < n; ++i)
            b.lines.emplace_back(lines[i]);
        page().push_back(std::move(b));
    }
    void drawRects(const QRectF *rects, int n) override { page().push_back(BareRects{{rects, rects + n}}); }
    void drawRects(const QRect *rects, int n) override
    {
        BareRects b;
        for (int i = 0; i < n; ++i)
            b.rects.emplace_back(rects[i]);
        page().push_back(std::move(b));
    }
    void drawPath(const QPainterPath &path) override { page().push_back(BarePath{path}); }
    void drawPolygon(const QPointF *points, int n, PolygonDrawMode mode) override
    {
        page().push_back(BarePolygon{QPolygonF(QList<QPointF>(points, points + n)), mode});
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        page().push_back(BareImage{r, pm.toImage(), sr});
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        page().push_back(BareImage{r, image, sr});
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &) override
    {
        page().push_back(BareImage{r, pm.toImage(), QRectF(QPointF(0, 0), pm.size())});
    }

private:
    BarePage &page() { return pages.back(); }
    BareState m_state;
};

// A PDF writer whose pages are taken down instead of written: its sizes and
// resolution are the writer's.
class BarePageRecorder : public QPdfWriter {
public:
    BarePageRecorder() : QPdfWriter(&m_sink) {}
    bool newPage() override
    {
        m_engine.pages.emplace_back();
        return true;
    }
    const std::vector<BarePage> &pages() const { return m_engine.pages; }

protected:
    QPaintEngine *paintEngine() const override { return &m_engine; }

private:
    QBuffer m_sink;
    mutable BareRecorderEngine m_engine;
};

// The pages drawn by a bare QPdfWriter: A4 at the given resolution, written
// whole to the file.
inline bool writeBarePdf(const std::vector<BarePage> &pages, const QString &file, int resolution = 300)
{
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(resolution);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&writer))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const BareCall &call : pages[i]) {
            if (const auto *s = std::get_if<BareState>(&call)) {
                p.setPen(s->pen);
                p.setBrush(s->brush);
                p.setFont(s->font);
                p.setOpacity(s->opacity);
                p.setTransform(s->transform);
                if (s->clip && s->clipOperation != Qt::NoClip)
                    p.setClipPath(s->clipPath, s->clipOperation);
                else
                    p.setClipping(false);
            } else if (const auto *t = std::get_if<BareText>(&call)) {
                p.setFont(t->font);
                p.drawText(t->at, t->text);
            } else if (const auto *l = std::get_if<BareLines>(&call)) {
                p.drawLines(l->lines.data(), int(l->lines.size()));
            } else if (const auto *r = std::get_if<BareRects>(&call)) {
                p.drawRects(r->rects.data(), int(r->rects.size()));
            } else if (const auto *pa = std::get_if<BarePath>(&call)) {
                p.drawPath(pa->path);
            } else if (const auto *pg = std::get_if<BarePolygon>(&call)) {
                if (pg->mode == QPaintEngine::PolylineMode)
                    p.drawPolyline(pg->polygon);
                else
                    p.drawPolygon(pg->polygon, pg->mode == QPaintEngine::WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            } else if (const auto *im = std::get_if<BareImage>(&call)) {
                p.drawImage(im->target, im->image, im->source);
            }
        }
    }
    return p.end();
}

// The pages a print function draws on a PDF writer, taken down.
inline std::vector<BarePage> recordPages(const std::function<bool(QPdfWriter &)> &print, int resolution = 300)
{
    BarePageRecorder recorder;
    recorder.setPageSize(QPageSize(QPageSize::A4));
    recorder.setResolution(resolution);
    if (!print(recorder))
        return {};
    return recorder.pages();
}

} // namespace bench
