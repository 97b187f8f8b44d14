#pragma once
// A report cell that shows one image of an image list: its value is the
// index of the image shown. A left click on a cell whose index lies inside
// the list shows the next image (the last one is followed by the first).
// The cell is painted with the window's brush and the image centred in it
// (at the cell's edge when the image is larger than the cell).

#include <QList>
#include <QPixmap>
#include <QWidget>

class CFlagItem : public QWidget {
    Q_OBJECT
public:
    CFlagItem(const QList<QPixmap> &images, int index, QWidget *parent = nullptr);

    int Value() const { return m_index; }
    void SetValue(int index);
    int ImageCount() const { return int(m_images.size()); }
    // Where the image is drawn in a cell of the given size.
    QPoint ImageOrigin(const QSize &cell) const;
    QSize sizeHint() const override;

signals:
    void valueChanged(int index);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QList<QPixmap> m_images;
    int m_index;
};
