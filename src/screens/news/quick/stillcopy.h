#pragma once
// StillCopy { source: ShaderEffectSource { sourceItem: still; hideSource: true; opacity: 0 } }:
// shows the source's texture in the item's rectangle by copying it into the frame (a
// framebuffer blit), not by drawing it as a textured, blended quad. On a software renderer a
// copy costs a small part of what drawing the same pixels costs, so a screen's static picture,
// drawn once into the texture, is nearly free on every frame that something else moves.
// The copy is opaque and overwrites whatever lies under it, items drawn before it included
// (the renderer draws opaque items first): only blended items may overlap it. The texture
// should be as large in pixels as the item is on screen; otherwise it is scaled (linear).
// It draws straight into the window: inside a layer or an offscreen render, and on a scene
// graph other than OpenGL, it draws nothing. Where OpenGL cannot blit (ES 2) it draws the
// texture as a quad.
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class StillCopy : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit StillCopy(QQuickItem *parent = nullptr);
    QQuickItem *source() const { return source_; }
    void setSource(QQuickItem *s);

signals:
    void sourceChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QPointer<QQuickItem> source_;
};
