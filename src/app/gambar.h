// The program's pictures: the message panel's icons and the image lists of the
// main window. They are drawn once in code, so the program carries no image files.
#pragma once

#include <QPixmap>
#include <QString>
#include <QVector>
#include <functional>

class QPainter;

// A transparent w x h picture drawn by draw with antialiasing on.
QPixmap painted_pixmap(int w, int h, const std::function<void(QPainter &)> &draw);

// A named picture: "Img_error" (32 x 32), "Img_Confirm", "Img_sukses",
// "Img_sukses2" (42 x 42), "Img_confirm2" (48 x 48). An unknown name gives a null pixmap.
QPixmap gambar_resource(const QString &name);

// A list of same-sized pictures reached by index.
class ImageList {
public:
    ImageList() = default;
    explicit ImageList(int size) : size_(size) {}
    int size() const { return size_; }
    int count() const { return int(items_.size()); }
    // A null pixmap for an index outside the list (the caller leaves its image empty).
    QPixmap get(int index) const;
    void add(const QPixmap &p) { items_.push_back(p); }

private:
    int size_ = 0;
    QVector<QPixmap> items_;
};

// The window's image lists. 28 and 32: 0 group arrow, 1 sub-item bullet, 2 to 7 the
// window buttons (Minimize, Maximize, Close; normal then hover). 38: the side-menu
// icons, a normal and a hover picture per entry (0 to 15).
const ImageList &ImageList_28();
const ImageList &ImageList_32();
const ImageList &ImageList_38();
