#pragma once
// The viewer's own choices, kept across starts (QML singleton ViewerChoices): where each tape
// was left off, each played tape's real running time, and whether captions are shown. Lives on
// the GUI thread. The program makes one on the state file (statefiles::resumeFile()) and
// registers it (setInstance) before loading QML; every engine then hands that one to QML.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QJSEngine;
class QQmlEngine;
class QSettings;

class ViewerChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Captions shown in the players: the viewer's last choice, kept beside the resume positions;
    // until there is one, the captions setting.
    Q_PROPERTY(bool captions READ captions WRITE setCaptions NOTIFY captionsChanged)

public:
    // settings: where the choices live; null means $XDG_CONFIG_HOME/quillbay/resume.ini.
    // No default constructor: QML would use it instead of create().
    explicit ViewerChoices(QSettings *settings, QObject *parent = nullptr);
    ~ViewerChoices() override;

    // The instance every engine hands QML from then on (null: none). The caller keeps ownership
    // and keeps it alive for as long as an engine uses it.
    static void setInstance(ViewerChoices *);
    static ViewerChoices *instance(); // the registered one, or null
    // The registered instance; without one, an instance of the engine's own (default file),
    // which the engine deletes with itself.
    static ViewerChoices *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE double resumePosition(qint64 tapeId) const;
    // Below 60 seconds the entry is removed. Written through to disk before returning;
    // false when the file could not be written.
    Q_INVOKABLE bool saveResume(qint64 tapeId, double seconds);
    Q_INVOKABLE bool clearResume(qint64 tapeId);
    // A tape's real running time, once it has played (0: not known). Kept beside the resume
    // position; written to disk only when it changes by more than half a second. Not for
    // positions: the end of a tape clears the resume position, never the running time.
    Q_INVOKABLE double tapeDuration(qint64 tapeId) const;
    Q_INVOKABLE bool saveDuration(qint64 tapeId, double seconds);

    bool captions() const;
    void setCaptions(bool shown);

signals:
    // a resume position or a running time was written or removed
    void resumeChanged(qint64 tapeId);
    void captionsChanged(); // also when the captions setting changes (the settings screen)

private:
    QSettings *settings_ = nullptr;
    std::unique_ptr<QSettings> ownSettings_;
};
