/*
 * Keeps per-tape resume points and running times, plus one captions choice, as keys in a single
 * QSettings that is either passed in or made here. Writes change that object, sync it to disk and
 * then signal, so a slot that reads back sees the new value. Reads check what they find and fall
 * back to 0, or to the captions setting. QML gets the registered instance, or a new one when none
 * is registered.
 */
#include "state/viewerchoices.h"
#include "hub/settings.h"
#include "state/resumesalvage.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSettings>
#include <cmath>

namespace {

QString resumeKey(qint64 tapeId)
{
    return QStringLiteral("resume.tape.") + QString::number(tapeId);
}

QString durationKey(qint64 tapeId)
{
    return QStringLiteral("duration.tape.") + QString::number(tapeId);
}

const QString kCaptionsKey = QStringLiteral("captions");

// The instance create() hands QML.
QPointer<ViewerChoices> registered;

} // namespace

ViewerChoices::ViewerChoices(QSettings *settings, QObject *parent) : QObject(parent)
{
    if (settings) {
        settings_ = settings;
    } else {
        ownSettings_ = std::make_unique<QSettings>(
            QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillbay"), QStringLiteral("resume"));
        settings_ = ownSettings_.get();
    }
    salvageResumeEntries(*settings_);
}

ViewerChoices::~ViewerChoices() = default;

void ViewerChoices::setInstance(ViewerChoices *choices)
{
    registered = choices;
}

// The QPointer turns null by itself once the registered object is destroyed.
ViewerChoices *ViewerChoices::instance()
{
    return registered;
}

ViewerChoices *ViewerChoices::create(QQmlEngine *, QJSEngine *)
{
    if (registered) {
        // Set before the object reaches QML, so the engine never deletes an instance its host
        // owns.
        QJSEngine::setObjectOwnership(registered, QJSEngine::CppOwnership);
        return registered;
    }
    auto *own = new ViewerChoices(nullptr);
    QJSEngine::setObjectOwnership(own, QJSEngine::JavaScriptOwnership);
    return own;
}

double ViewerChoices::resumePosition(qint64 tapeId) const
{
    bool ok = false;
    const double v = settings_->value(resumeKey(tapeId)).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

bool ViewerChoices::saveResume(qint64 tapeId, double seconds)
{
    // A position that is not a number would come back as a resume point nobody can seek to.
    if (!(seconds >= 60) || !std::isfinite(seconds))
        settings_->remove(resumeKey(tapeId));
    else
        settings_->setValue(resumeKey(tapeId), seconds);
    // On disk before returning: a crash a moment later loses nothing.
    settings_->sync();
    emit resumeChanged(tapeId);
    return settings_->status() == QSettings::NoError;
}

bool ViewerChoices::clearResume(qint64 tapeId)
{
    settings_->remove(resumeKey(tapeId));
    settings_->sync();
    emit resumeChanged(tapeId);
    return settings_->status() == QSettings::NoError;
}

double ViewerChoices::tapeDuration(qint64 tapeId) const
{
    bool ok = false;
    const double v = settings_->value(durationKey(tapeId)).toDouble(&ok);
    return ok && std::isfinite(v) && v > 0 ? v : 0;
}

bool ViewerChoices::saveDuration(qint64 tapeId, double seconds)
{
    if (!(seconds > 0) || !std::isfinite(seconds))
        return false;
    // Compared with the stored value, not the last one offered, so small drifts add up: with 3600
    // stored, 3600.4 is skipped without a signal, and 3600.6 is then written.
    if (std::fabs(tapeDuration(tapeId) - seconds) <= 0.5)
        return true;
    settings_->setValue(durationKey(tapeId), seconds);
    settings_->sync();
    emit resumeChanged(tapeId);
    return settings_->status() == QSettings::NoError;
}

bool ViewerChoices::captions() const
{
    const QString v = settings_->value(kCaptionsKey).toString();
    // Any other text, or no entry, counts as no choice made.
    if (v == QLatin1String("on") || v == QLatin1String("off"))
        return v == QLatin1String("on");
    return Settings::current().viewer.captions;
}

void ViewerChoices::setCaptions(bool shown)
{
    // Read before the write, since captions() would return the new choice afterwards. A first
    // choice equal to the setting is stored without a signal.
    const bool before = captions();
    settings_->setValue(kCaptionsKey, shown ? QStringLiteral("on") : QStringLiteral("off"));
    settings_->sync();
    if (shown != before)
        emit captionsChanged();
}
