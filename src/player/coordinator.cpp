/*
 * Stored connections tie the player's signals to this object between attach() and detach(). Starts
 * and pauses go straight to report(), while position changes pass through onPosition(), which lets
 * through only those in a new interval. Both paths share lastInterval_.
 */
#include "player/coordinator.h"

#include "player/playerlog.h"
#include "player/videoplayer.h"

#include <cmath>

Coordinator::~Coordinator()
{
    detach();
}

QString Coordinator::fallbackFailure()
{
    return QStringLiteral("The tape wouldn't play. It may still be being archived.");
}

void Coordinator::attach(VideoPlayer *player, const QUrl &url, double startAt)
{
    detach();
    if (!player)
        return;
    player_ = player;
    // No position from 0 up falls in interval -1, so the first one seen while playing is reported.
    lastInterval_ = -1;
    connections_ << connect(player, &VideoPlayer::positionChanged, this, &Coordinator::onPosition);
    // The first picture of the load: the time the player starts playing from.
    connections_ << connect(player, &VideoPlayer::started, this, &Coordinator::report);
    connections_ << connect(player, &VideoPlayer::pausedChanged, this, [this] {
        if (player_ && player_->paused() && !player_->ended())
            report();
    });
    connections_ << connect(player, &VideoPlayer::endReached, this, [this] {
        qCDebug(lcPlayer, "finished");
        emit finished();
    });
    connections_ << connect(player, &VideoPlayer::failed, this,
        [this](const QString &message) { emit failure(message.isEmpty() ? fallbackFailure() : message); });
    player->setStartPosition(startAt > kSeekThreshold ? startAt : 0.0);
    player->setPaused(false);
    player->setSource(url);
    emit attachedChanged();
}

void Coordinator::detach()
{
    for (const auto &c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    // With no player held nothing is emitted, so a repeated detach is harmless.
    if (player_) {
        qCDebug(lcPlayer, "detached");
        player_ = nullptr;
        emit attachedChanged();
    }
}

void Coordinator::onPosition()
{
    if (!player_ || !player_->playing())
        return;
    const qint64 interval = qint64(std::floor(player_->position() / kReportInterval));
    // Unequal rather than greater, so a jump back reports too: 34 s to 12 s goes from 3 to 1.
    if (interval != lastInterval_)
        report();
}

void Coordinator::report()
{
    if (!player_)
        return;
    const double pos = player_->position();
    // Noted for every report: after a pause at 34 s stores 3, positions up to 40 s add none
    // through onPosition().
    lastInterval_ = qint64(std::floor(pos / kReportInterval));
    qCDebug(lcPlayer, "report %.3f", pos);
    emit progress(pos);
}
