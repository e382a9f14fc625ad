#pragma once
// TextFit (QML singleton): the largest font size at which a text fits a box in so many lines,
// so that a title shrinks before it is cut. Answers are remembered (a shelf coming back into
// view asks again for the same titles), a few thousand at most.
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TextFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit TextFit(QObject *parent = nullptr) : QObject(parent) { }

    // Pixel size between smallest and largest (inclusive) at which text, wrapped to width,
    // takes at most maxLines lines and at most maxHeight; smallest when none does.
    // weight is a QML font weight (400 regular, 900 black).
    Q_INVOKABLE int fitPixelSize(const QString &text, const QString &family, int weight, double width,
        int maxLines, double maxHeight, int largest, int smallest) const;

    static bool fits(const QString &text, const QString &family, int weight, double width, int maxLines,
        double maxHeight, int pixelSize);

private:
    int search(const QString &text, const QString &family, int weight, double width, int maxLines,
        double maxHeight, int largest, int smallest) const;
    mutable QHash<QString, int> m_known;
};
