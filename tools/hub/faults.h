#pragma once
// Faults switched on through the control endpoint, one per hub path (or path prefix ending in '*').
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

struct Fault {
    std::string path; // exact request path, or a prefix when it ends in '*'
    std::optional<int> status; // answer with this status instead
    int64_t delayMs = 0; // wait this long before answering
    std::string body; // kind of body, see docs/hubs.md ("" keeps the real body)
    int64_t times = -1; // requests left to spoil; -1 for every request
    int64_t trickleMs = 200; // trickle: pause between chunks
    int64_t chunk = 16; // trickle: bytes per chunk
    int64_t depth = 100000; // nested: depth of the arrays
    int64_t sizeMb = 50; // huge: body size in megabytes
    std::string custom; // custom: the body to send
    std::string contentType; // custom: its content type
};

class Faults {
public:
    static const char *const kinds[]; // the body kinds understood, for the error message

    static bool knownKind(const std::string &kind);
    void set(Fault f);
    void clear(const std::optional<std::string> &path);
    // The fault for a request path, counting it down; none when the path is healthy.
    std::optional<Fault> take(const std::string &path);
    std::map<std::string, Fault> all() const;

    // Held requests ("hang") and delays end early when the generation moves on (reset, stop).
    uint64_t generation() const { return generation_.load(); }
    void release() { ++generation_; }

private:
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::atomic<uint64_t> generation_{0};
};
