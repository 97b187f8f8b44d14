#pragma once
// Pictures: the section-picture holder CEMF (section schematics as SVG files,
// resolved by name with a series variant and the extra-drawings folder), the
// bitmap CDib and SaveBitmapFile, which writes an image as a ".bmp" file.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

// A picture held in memory: an SVG drawing or a raster image.
class CPicture {
public:
    CPicture();
    ~CPicture();
    CPicture(const CPicture &) = delete;
    CPicture &operator=(const CPicture &) = delete;

    // False when the file cannot be opened (the picture held stays as it was).
    // A file that opens but cannot be decoded leaves no picture held and
    // still answers true.
    bool LoadFile(const QString &path);
    // The SVG picture of these bytes (parsed once while bytes equal to them
    // stay among the pictures read); false when they are no SVG picture.
    bool LoadSvgData(const QByteArray &data);
    void Release();
    bool IsEmpty() const;
    // Size in pixels at 96 dots per inch; (0, 0) without a picture.
    QSize GetSize() const;
    int GetWidth() const { return GetSize().width(); }
    int GetHeight() const { return GetSize().height(); }
    // Draws the picture into the target rectangle; a null rectangle takes the
    // picture's own size. False without a picture.
    bool Render(QPainter &painter, const QRectF &target) const;
    // The picture as an image of its own size; a null image without a picture.
    QImage ToImage() const;
    // How many picture files the program has read and parsed: a file already
    // read is taken from memory until it changes on disk.
    static int FilesRead();

private:
    std::shared_ptr<QSvgRenderer> m_svg;
    QImage m_image;
};

// The section-picture holder.
class CEMF {
public:
    CEMF() = default;

    // Loads a picture by name (a path, usually in the drawings folder): with a
    // series prefix from the current unit the variant "<name>_<prefix>.svg"
    // is tried first, then the name itself; in both cases the extra-drawings
    // folder first. ".emf" and ".wmf" names are looked up as ".svg". A name
    // whose picture is loaded is not read again. A failed load clears the
    // picture held.
    bool Load(const QString &name);
    // Holds the SVG picture of these bytes (no file, no name); false, with no
    // picture held, when they are no SVG picture.
    bool LoadSvgData(const QByteArray &data);
    // Forgets the picture and its name, so that the next load reads the file.
    void Reset() { Clear(); m_strRequested.clear(); m_strAsked.clear(); m_strLastRequest.clear(); }
    // Draws the loaded picture into the rectangle; nothing when none is loaded.
    void Draw(QPainter &painter, const QRectF &rect, double srcX = 0.0, double srcY = 0.0) const;
    int GetWidth() const { return m_picture.GetWidth(); }
    int GetHeight() const { return m_picture.GetHeight(); }
    // Height divided by width; 0 without a picture.
    double GetAspectRatio() const;
    bool IsLoaded() const { return m_bLoaded; }
    // Whether the picture held is what the last load found for this request
    // (and the current series prefix); such a load would answer at once.
    bool Holds(const QString &request) const;
    QString CurrentName() const { return m_strCurrent; }
    QString RequestedName() const { return m_strRequested; }
    // How many pictures were loaded since construction (from a file or from
    // the pictures already read).
    int FilesRead() const { return m_nFilesRead; }

    // The series prefix of picture names: the designation text of the current
    // unit up to its first "-", empty without "-". Set by the unit model; a
    // prefix holding a separator or ".." is refused and cleared.
    static void SetSeriesPrefix(const QString &designation);
    static QString SeriesPrefix();

private:
    bool TryLoad(const QString &path);
    bool find(const QString &requested, const QString &prefix);
    void Clear();

    CPicture m_picture;
    QString m_strCurrent;
    QString m_strRequested;
    QString m_strAsked;       // the name asked for when the current picture loaded
    // The request and the series prefix of the last load that succeeded: the
    // same request again answers at once, without looking for its variants.
    QString m_strLastRequest;
    QString m_strLastPrefix;
    bool m_bLoaded = false;
    int m_nFilesRead = 0;
};

// A bitmap with transparent drawing.
class CDib {
public:
    bool LoadFile(const QString &path);
    // Draws the source rectangle of the bitmap (whole when null) into the
    // destination. False without a bitmap.
    bool Draw(QPainter &painter, const QRect &dest, const QRect &src = QRect()) const;
    // Draws at (x, y) leaving the pixels of the transparent colour out.
    void DrawTransparent(QPainter &painter, int x, int y, const QColor &transparent) const;
    void DeleteObject() { m_image = QImage(); }
    bool HasPalette() const { return m_image.colorCount() > 0; }
    bool IsNull() const { return m_image.isNull(); }
    const QImage &Image() const { return m_image; }

private:
    QImage m_image;
};

namespace qv {
// The drawings folder (Path/DisegniPath, default ".\\disegni\\") and the
// extra-drawings folder (Path/ExtraDisegniPath, default the drawings folder),
// the pictures folder (Path/BmpPath, default ".\\bmp\\").
QString drawingsFolder();
QString extraDrawingsFolder();
QString picturesFolder();
// While one lives (a drawing), the three folders are read from the settings
// once: every picture of the drawing is looked up in the same folders, and
// each picture file found is checked against its file once.
class PictureFoldersScope {
public:
    PictureFoldersScope();
    ~PictureFoldersScope();
    PictureFoldersScope(const PictureFoldersScope &) = delete;
    PictureFoldersScope &operator=(const PictureFoldersScope &) = delete;
};
// What a scope of this thread (one drawing, or one print of many units)
// found about a file of the program's folders, the first time it was asked:
// nothing outside a scope, or for a question not asked yet in it.
std::optional<bool> KeptInFolderScope(const QString &question);
// Keeps the answer until the outermost scope closes (outside a scope: not at all).
void KeepInFolderScope(const QString &question, bool answer);
// The kept answer to the question, else look()'s (kept while a scope is open).
template <class Look>
bool AnswerInFolderScope(const QString &question, Look &&look)
{
    if (const std::optional<bool> known = KeptInFolderScope(question))
        return *known;
    const bool answer = look();
    KeepInFolderScope(question, answer);
    return answer;
}
} // namespace qv

// Writes the image as an uncompressed ".bmp" file: 14-byte file header, 40-byte
// info header, a colour table only for 8 bits per pixel or less. Shows
// "Invalid bitmap" or "Unable to open bmp %s" and returns false on failure.
bool SaveBitmapFile(const QImage &image, const QString &path);
