/*
 * Moves the focus between items by direction, from their geometry on screen. target gathers the
 * focusable items under a root, folds those in a focus section the focus is outside of into one
 * candidate, scores each candidate's rectangle against the focused item's and takes the lowest
 * score. A winning section then yields its member nearest to the old focus. Nothing is cached: the
 * item tree is read anew on each call, so changed layouts need no notice.
 */
#include "app/navigator.h"

#include <QQuickWindow>
#include <cmath>
#include <limits>

namespace {

// An item without the property gives an invalid QVariant, which reads as false, so only items that
// want a flag declare it.
bool flag(const QQuickItem *item, const char *name)
{
    return item->property(name).toBool();
}

// activeFocusOnTab is the mark of a navigation target. Items without an area are left out, as
// there is nothing to see focused.
bool isFocusable(const QQuickItem *item)
{
    return item->activeFocusOnTab() && item->isVisible() && item->isEnabled() && item->width() > 0
        && item->height() > 0;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

struct Candidate {
    QQuickItem *item = nullptr; // the focusable, or the section when grouped
    QList<QQuickItem *> members; // for a section: its focusables
};

void collect(QQuickItem *item, QQuickItem *root, QQuickItem *from, QList<QQuickItem *> &out)
{
    // A hidden or disabled item takes its whole subtree with it.
    if (!item->isVisible() || !item->isEnabled())
        return;
    // A barrier closes its subtree to searches from outside; a search rooted at the barrier itself
    // still looks in.
    if (item != root && flag(item, "focusBarrier"))
        return;
    if (isFocusable(item) && item != from && !(from && item->isAncestorOf(from)))
        out.append(item);
    // A focusable that holds no further focusables (the usual card) still lets us look inside:
    // nested focusables are rare but legal.
    for (QQuickItem *child : item->childItems())
        collect(child, root, from, out);
}

// The outermost section between item and root that does not contain `from`.
QQuickItem *groupOf(QQuickItem *item, QQuickItem *root, QQuickItem *from)
{
    QQuickItem *group = nullptr;
    for (QQuickItem *p = item->parentItem(); p && p != root; p = p->parentItem()) {
        // Overwriting group on the way up leaves the outermost match. Sections around from don't
        // count, so inside its own section the focus moves item by item.
        if (flag(p, "focusSection") && !(from && p->isAncestorOf(from)))
            group = p;
    }
    return group;
}

QList<Candidate> candidates(QQuickItem *root, QQuickItem *from)
{
    QList<QQuickItem *> found;
    collect(root, root, from, found);
    QList<Candidate> out;
    // Maps a section to its index in out; a pointer to the element could dangle when out grows.
    QHash<QQuickItem *, int> sections;
    for (QQuickItem *item : found) {
        QQuickItem *group = groupOf(item, root, from);
        if (!group) {
            out.append(Candidate{item, {item}});
            continue;
        }
        auto it = sections.find(group);
        if (it == sections.end()) {
            sections.insert(group, int(out.size()));
            out.append(Candidate{group, {item}});
        } else {
            out[*it].members.append(item);
        }
    }
    return out;
}

double centreDistance(const QRectF &a, const QRectF &b)
{
    const QPointF d = a.center() - b.center();
    return std::hypot(d.x(), d.y());
}

QQuickItem *nearestMember(const Candidate &c, const QRectF &from)
{
    QQuickItem *best = nullptr;
    double bestD = std::numeric_limits<double>::max();
    for (QQuickItem *m : c.members) {
        const double d = centreDistance(sceneRect(m), from);
        if (d < bestD) {
            bestD = d;
            best = m;
        }
    }
    return best;
}

QQuickItem *topLeftMost(const QList<QQuickItem *> &items)
{
    QQuickItem *best = nullptr;
    QRectF bestR;
    for (QQuickItem *i : items) {
        const QRectF r = sceneRect(i);
        // Tops within half a pixel count as one row: with tops 10.0 and 10.3, the item further
        // left wins.
        if (!best || r.top() < bestR.top() - 0.5
            || (std::abs(r.top() - bestR.top()) <= 0.5 && r.left() < bestR.left())) {
            best = i;
            bestR = r;
        }
    }
    return best;
}

// Distance score of c seen from f in direction; negative when c is not in that direction.
double score(const QRectF &f, const QRectF &c, const QString &dir)
{
    // An example for "right", with 100 by 100 items and f at (0, 0): an item at (120, 0) scores
    // 20. One at (105, 110) has major 5, minor 10 and offset 110, so 5 + 30 + 5.5 = 40.5, and
    // loses although its gap is smaller.
    double major, minor, offset;
    const double eps = 0.5;
    if (dir == QLatin1String("right") || dir == QLatin1String("left")) {
        const bool right = dir == QLatin1String("right");
        // Both the centre and the far edge must lie beyond f's. With f spanning 0 to 100, an item
        // spanning 60 to 90 has its centre further right but ends at 90, so it doesn't count.
        if (right ? !(c.center().x() > f.center().x() + eps && c.right() > f.right() - eps)
                  : !(c.center().x() < f.center().x() - eps && c.left() < f.left() + eps))
            return -1;
        major = right ? c.left() - f.right() : f.left() - c.right();
        // 0 when the two overlap vertically, otherwise the gap between them.
        minor = std::max({0.0, c.top() - f.bottom(), f.top() - c.bottom()});
        offset = std::abs(c.center().y() - f.center().y());
    } else if (dir == QLatin1String("down") || dir == QLatin1String("up")) {
        const bool down = dir == QLatin1String("down");
        if (down ? !(c.center().y() > f.center().y() + eps && c.bottom() > f.bottom() - eps)
                 : !(c.center().y() < f.center().y() - eps && c.top() < f.top() + eps))
            return -1;
        major = down ? c.top() - f.bottom() : f.top() - c.bottom();
        minor = std::max({0.0, c.left() - f.right(), f.left() - c.right()});
        offset = std::abs(c.center().x() - f.center().x());
    } else {
        return -1;
    }
    // Items in line with the focused one win over nearer items off to the side.
    return std::max(0.0, major) + 3 * minor + 0.05 * offset;
}

} // namespace

QQuickItem *Navigator::target(QQuickItem *root, QQuickItem *from, const QString &direction)
{
    if (!root)
        return nullptr;
    // Focus outside root gives no starting point, so the search falls back to the top-left item.
    if (from && from != root && !root->isAncestorOf(from))
        from = nullptr;
    if (from && !from->activeFocusOnTab())
        from = nullptr; // a scope holding focus but not itself a target: start afresh
    const QList<Candidate> all = candidates(root, from);
    if (all.isEmpty())
        return nullptr;
    if (!from) {
        QList<QQuickItem *> flat;
        for (const Candidate &c : all)
            flat += c.members;
        return topLeftMost(flat);
    }
    const QRectF f = sceneRect(from);
    const Candidate *best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (const Candidate &c : all) {
        const double s = score(f, sceneRect(c.item), direction);
        if (s < 0)
            continue;
        // Scores this close count as equal, and the nearer centre decides.
        if (s < bestScore - 1e-6
            || (std::abs(s - bestScore) <= 1e-6 && best
                && centreDistance(sceneRect(c.item), f) < centreDistance(sceneRect(best->item), f))) {
            bestScore = s;
            best = &c;
        }
    }
    if (!best)
        return nullptr;
    // A lone item is its own only member. A section never is, so even one with a single member
    // goes through nearestMember.
    return best->members.size() == 1 && best->members.first() == best->item ? best->item
                                                                            : nearestMember(*best, f);
}

bool Navigator::move(QQuickItem *root, const QString &direction)
{
    if (!root || !root->window())
        return false;
    // May be null, in which case target picks the top-left item whatever the direction.
    QQuickItem *from = root->window()->activeFocusItem();
    QQuickItem *to = target(root, from, direction);
    if (!to)
        return false;
    to->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

bool Navigator::focusFirst(QQuickItem *root)
{
    // With no from, target doesn't read the direction, so an empty one will do.
    QQuickItem *to = target(root, nullptr, QString());
    if (!to)
        return false;
    to->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

bool Navigator::hasFocusWithin(QQuickItem *root) const
{
    if (!root || !root->window())
        return false;
    QQuickItem *f = root->window()->activeFocusItem();
    // A focus scope that isn't itself a target doesn't count, in line with how target treats it.
    return f && f->activeFocusOnTab() && (f == root || root->isAncestorOf(f));
}
