#pragma once
// HLS streams of a library's recordings, made by ffmpeg into the media cache when first asked for
// (or all ahead with --prepare), at most `jobs` at once. H.264 and AAC are copied into the stream,
// anything else transcoded to them. A finished stream is a folder of plain files,
//   <media>/streams/<key>/picture.m3u8, seg_00000.ts ..., index.m3u8 and, with captions,
//   captions.m3u8 and captions.vtt, and package.json (the picture's first timestamp),
// that any web server can serve as they are. A lock file per stream keeps two hubs sharing one
// cache from making it twice.
#include "librarycatalogue.h"
#include "sidecars.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct Package {
    QString dir;
    double start = 0; // the picture's first timestamp, seconds
    double seconds = 0; // its running time as the playlist says
};

class Packager {
public:
    Packager(const QString &mediaDir, int jobs);
    ~Packager();

    // The stream when it is ready; else starts making it and waits up to `wait`. None while it
    // is still being made (error empty) or when it can't be made (error says why).
    std::optional<Package> get(const LibraryTape &t, std::chrono::milliseconds wait, QString *error);
    // Writes the stream's captions files again from the recording's sidecar, when the stream exists.
    void refreshCaptions(const LibraryTape &t);
    // Makes every stream not yet made; returns how many could not be made.
    int prepareAll(const std::vector<std::shared_ptr<const LibraryTape>> &tapes);
    // Takes no new work and wakes every waiter; stop() then waits for the workers.
    void interrupt();
    void stop();

    QString streamDir(const LibraryTape &t) const;

private:
    struct Job {
        std::shared_ptr<const LibraryTape> tape;
        bool done = false;
        QString error;
    };
    std::optional<Package> ready(const QString &dir) const;
    QString make(const LibraryTape &t); // empty on success, else why not
    std::shared_ptr<Job> enqueue(const LibraryTape &t);
    void work();

    QString mediaDir_;
    int jobs_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<QString, std::shared_ptr<Job>> byKey_; // by media key
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

// The static captions files of a stream folder (index.m3u8 included) for these cues, or without
// captions for none.
void writeStreamPlaylists(const QString &dir, const Package &p, const std::optional<QList<Cue>> &cues);
