/*
 * Finds the largest pixel size at which wrapped text stays within a line count and a height.
 * fitPixelSize answers from m_known and runs search only for a new key; search tries sizes through
 * fits, which lays the text out. The smallest size also comes back when nothing fits, so a result
 * does not prove a fit.
 */
#include "textfit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

static QFont fitFont(const QString &family, int weight, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    return font;
}

bool TextFit::fits(const QString &text, const QString &family, int weight, double width, int maxLines,
    double maxHeight, int pixelSize)
{
    const QFont font = fitFont(family, weight, pixelSize);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    double height = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        height += line.height();
        // One line too many settles the answer, so long text is not laid out to its end.
        if (++lines > maxLines)
            break;
    }
    layout.endLayout();
    return lines <= maxLines && height <= maxHeight + 0.5;
}

int TextFit::fitPixelSize(const QString &text, const QString &family, int weight, double width, int maxLines,
    double maxHeight, int largest, int smallest) const
{
    // Holds all that search is given; 17 digits keep close doubles apart.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|")
                            .arg(family)
                            .arg(weight)
                            .arg(width, 0, 'g', 17)
                            .arg(maxLines)
                            .arg(maxHeight, 0, 'g', 17)
                            .arg(largest)
                            .arg(smallest)
        + text;
    if (const auto it = m_known.constFind(key); it != m_known.cend())
        return *it;
    const int size = search(text, family, weight, width, maxLines, maxHeight, largest, smallest);
    if (m_known.size() >= 4096)
        m_known.clear();
    m_known.insert(key, size);
    return size;
}

int TextFit::search(const QString &text, const QString &family, int weight, double width, int maxLines,
    double maxHeight, int largest, int smallest) const
{
    // Order matters: largest is raised to the corrected smallest, so the range is never empty.
    smallest = std::max(1, smallest);
    largest = std::max(smallest, largest);
    if (text.isEmpty() || !std::isfinite(width) || width <= 0 || maxLines < 1)
        return largest;
    // A box still being laid out asks with next to no height: when not even one line of the
    // smallest size fits, no size does, and no text need be laid out to say so.
    const QFontMetricsF smallestLine(fitFont(family, weight, smallest));
    if (smallestLine.ascent() + smallestLine.descent() > maxHeight + 0.5)
        return smallest;
    if (fits(text, family, weight, width, maxLines, maxHeight, largest))
        return largest;
    // largest has just failed, so it is left out.
    int lo = smallest, hi = largest - 1;
    // Binary search for the largest size that fits; lo is returned when nothing fits.
    while (lo < hi) {
        // Rounded up so the range shrinks: with lo 10 and hi 11, a mid of 10 that fits would loop
        // forever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(text, family, weight, width, maxLines, maxHeight, mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}
